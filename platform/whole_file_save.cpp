#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/exceptions.h"
#include "platform/quoted.h"
#include "platform/save_attributes.h"
#include "platform/save_temporaries.h"
#include "platform/temporary_files.h"
#include "platform/whole_file.h"

namespace platform {
namespace {

// Copies the whole content of `from` over that of `to`, from their starts.
bool CopyContent(int from, int to) {
  if (::ftruncate(to, 0) != 0) return false;
  std::vector<char> buffer(1 << 16);
  for (off_t offset = 0;;) {
    const ssize_t got = ::pread(from, buffer.data(), buffer.size(), offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0;
    for (ssize_t done = 0; done < got;) {
      const ssize_t written =
          ::pwrite(to, buffer.data() + done, static_cast<std::size_t>(got - done), offset + done);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      done += written;
    }
    offset += got;
  }
}

// The mode a file made anew takes under the process's umask, read without
// setting it: umask() would set it for every thread at once.
mode_t NewFileMode() {
  unsigned mask = 022;
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
      if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
    }
    std::fclose(status);
  }
  return 0666 & ~static_cast<mode_t>(mask);
}

}  // namespace

SyncBatch::~SyncBatch() {
  for (const auto& [device, fd] : file_systems_) ::close(fd);
}

bool SyncBatch::Add(int folder) {
  struct stat status {};
  if (::fstat(folder, &status) != 0) return false;
  const std::lock_guard lock(mutex_);
  for (const auto& [device, fd] : file_systems_) {
    if (device == status.st_dev) return true;
  }
  const int kept = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
  if (kept < 0) return false;
  file_systems_.emplace_back(status.st_dev, kept);
  return true;
}

bool SyncBatch::Sync() {
  const std::lock_guard lock(mutex_);
  bool synced = true;
  for (const auto& [device, fd] : file_systems_) synced = ::syncfs(fd) == 0 && synced;
  return synced;
}

WholeFileSave::WholeFileSave(const std::string& path, std::string create_error, SyncBatch* batch)
    : target_(FindSaveTarget(path, create_error)), create_error_(std::move(create_error)), batch_(batch) {
  // Only a regular file is saved over: a pipe or a device stays as it is,
  // and nothing is opened that could wait.
  const struct stat& previous = target_.status;
  new_file_ = !target_.exists;
  if (!new_file_ && !S_ISREG(previous.st_mode)) throw EFCreateError(create_error_);
  // The kernel's own judgement, as for a write in place: a file its owner
  // made read-only stays so, while root keeps root's rights.
  if (!new_file_ && ::faccessat(target_.folder.Descriptor(), target_.name.c_str(), W_OK, AT_EACCESS) != 0) {
    throw EFCreateError(create_error_ + " Файл " + Quoted(path) + " защищен от записи.");
  }
  RemoveAbandonedTemporaries(target_.folder, target_.folder_path, target_.name);
  try {
    if (!new_file_ && previous.st_nlink > 1) {
      StartInPlace(previous);
    } else {
      StartReplacing(previous);
    }
  } catch (...) {
    Abandon();
    throw;
  }
}

WholeFileSave::~WholeFileSave() { Abandon(); }

// A temporary that cannot be made the same file as the one it would replace
// gives way to a write in place.
void WholeFileSave::StartReplacing(const struct stat& previous) {
  fd_ = CreateSaveTemporary(target_.folder, target_.folder_path, target_.name, temporary_);
  if (fd_ < 0) throw EFCreateError(create_error_);
  named_ = !temporary_.empty();
  if (new_file_ || TakeAttributes(fd_, target_.folder, target_.name, previous)) return;
  Abandon();
  StartInPlace(previous);
}

// The old content is copied and synced, under the copy's name, before the
// file is cut: a save that dies half-way leaves it beside the file.
void WholeFileSave::StartInPlace(const struct stat& previous) {
  in_place_ = true;
  const int at = target_.folder.Descriptor();
  fd_ = ::openat(at, target_.name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (IdentityOf(fd_) != FileIdentity{previous.st_dev, previous.st_ino}) throw EFCreateError(create_error_);
  copy_fd_ = CreateSavedCopy(target_.folder, target_.name, copy_);
  if (copy_fd_ < 0 || !CopyContent(fd_, copy_fd_) || ::fsync(copy_fd_) != 0 || ::fsync(at) != 0) {
    throw EFCreateError(create_error_);
  }
  cut_ = true;
  if (::ftruncate(fd_, 0) != 0) throw EFCreateError(create_error_);
}

bool WholeFileSave::Write(std::string_view bytes) {
  while (!bytes.empty() && !write_failed_) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    write_failed_ = written <= 0;
    if (!write_failed_) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return !write_failed_;
}

void WholeFileSave::Finish() {
  if (fd_ < 0 || write_failed_ || (in_place_ ? !FinishInPlace() : !FinishReplacing())) {
    Abandon();
    throw EFCreateError(create_error_);
  }
}

bool WholeFileSave::FinishInPlace() {
  if (::fsync(fd_) != 0) return false;
  ::close(fd_);
  fd_ = -1;
  ::close(copy_fd_);
  copy_fd_ = -1;
  target_.folder.RemoveFile(copy_);
  return true;
}

// A new file takes its name at once. A file is replaced by a rename while
// its temporary is still open and locked, so that no cleanup can take it for
// a leftover before it has its final name. With a batch, the file and its
// folder are synced by the batch, or by the save where the batch cannot take
// them.
bool WholeFileSave::FinishReplacing() {
  const int at = target_.folder.Descriptor();
  if (batch_ == nullptr && ::fsync(fd_) != 0) return false;
  if (named_ || !new_file_ || !LinkNewFile(fd_, target_.folder, target_.name)) {
    if (!named_ && !LinkSaveTemporary(fd_, target_.folder, target_.folder_path, target_.name, temporary_)) {
      return false;
    }
    // Best done: a file system that keeps no modes leaves the file private.
    if (named_ && new_file_) ::fchmod(fd_, NewFileMode());
    if (::renameat(at, temporary_.c_str(), at, target_.name.c_str()) != 0) return false;
    ForgetTemporaryFile(target_.folder_path + temporary_);
    temporary_.clear();
  }
  const bool durable = (batch_ != nullptr && batch_->Add(at)) ||
                       ((batch_ == nullptr || ::fsync(fd_) == 0) && ::fsync(at) == 0);
  ::close(fd_);
  fd_ = -1;
  return durable;
}

// A file written in place gets its old content back from the copy, which
// goes once it is back, and stays where it could not be put back.
void WholeFileSave::Abandon() noexcept {
  if (copy_fd_ >= 0 && (!cut_ || (CopyContent(copy_fd_, fd_) && ::fsync(fd_) == 0))) {
    target_.folder.RemoveFile(copy_);
  }
  if (copy_fd_ >= 0) ::close(copy_fd_);
  copy_fd_ = -1;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (temporary_.empty()) return;
  target_.folder.RemoveFile(temporary_);
  ForgetTemporaryFile(target_.folder_path + temporary_);
  temporary_.clear();
}

void WriteWholeFileFrom(const std::string& path, const std::function<bool(int fd)>& write,
                        const std::string& create_error) {
  WholeFileSave save(path, create_error);
  if (!write(save.Descriptor())) throw EFCreateError(create_error);
  save.Finish();
}

void WriteWholeFile(const std::string& path, std::string_view bytes, const std::string& create_error) {
  WholeFileSave save(path, create_error);
  save.Write(bytes);
  save.Finish();
}

}  // namespace platform
