#include "platform/save_temporaries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/folder.h"
#include "platform/temporary_files.h"

namespace platform {
namespace {

// A temporary's name is the target's own name, a dot, the writing process's
// id, a hyphen, a number counted in that process, and ".tmp": it shows what
// it was, and is unique among the saves of one machine. A name so long that
// it would not leave room for the rest is cut, and its temporaries end in
// ".cut.tmp" instead: they may belong to any target whose name starts the
// same, so they never pass for the temporaries of a name kept whole. The
// copies of old content end in ".saved" (".cut.saved"), which no cleanup
// takes.
constexpr std::size_t kKeptNameBytes = 200;
constexpr std::string_view kEnding = ".tmp";
constexpr std::string_view kCutEnding = ".cut.tmp";
constexpr std::string_view kCopyEnding = ".saved";
constexpr std::string_view kCutCopyEnding = ".cut.saved";

struct Naming {
  std::string stem;  // the target's name, cut when too long
  bool cut = false;
  std::string_view ending() const { return cut ? kCutEnding : kEnding; }
};

Naming NamingOf(const std::string& name) {
  std::size_t end = std::min(name.size(), kKeptNameBytes);
  // Cut between characters, not inside one.
  while (end > 0 && end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return {name.substr(0, end), end < name.size()};
}

// A name of this process's own, never given before.
std::string UniqueName(const Naming& naming, std::string_view ending) {
  static std::atomic<unsigned> counter{0};
  return naming.stem + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
         std::string(ending);
}

// A decimal number as std::to_string writes it: digits only, without a
// leading zero.
std::optional<unsigned long long> Decimal(std::string_view text) {
  if (text.empty() || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  unsigned long long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Whether `entry` is named as a save of the target writes its temporaries.
bool IsTemporaryOf(std::string_view entry, const Naming& naming) {
  const std::string_view stem = naming.stem;
  const std::string_view ending = naming.ending();
  if (entry.size() <= stem.size() + 1 + ending.size() || entry.substr(0, stem.size()) != stem ||
      entry[stem.size()] != '.' || entry.substr(entry.size() - ending.size()) != ending) {
    return false;
  }
  const std::string_view middle =
      entry.substr(stem.size() + 1, entry.size() - stem.size() - 1 - ending.size());
  const std::size_t hyphen = middle.find('-');
  if (hyphen == std::string_view::npos) return false;
  const auto pid = Decimal(middle.substr(0, hyphen));
  const auto count = Decimal(middle.substr(hyphen + 1));
  return pid && count && *pid != 0 &&
         *pid <= static_cast<unsigned long long>(std::numeric_limits<pid_t>::max()) &&
         *count <= std::numeric_limits<unsigned>::max();
}

// Whether the file just made as `name` is locked and still under that name:
// a cleanup may have taken it for a leftover in the moment between its
// making and its lock. Where the file system has no locks, no cleanup can
// lock it either, and it is kept unlocked.
bool LockedInPlace(int fd, const Folder& folder, const std::string& name) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR)) return false;
  const std::optional<FileIdentity> opened = IdentityOf(fd);
  return opened && opened == folder.ChildIdentity(name);
}

// Removes `name` when it is a regular file that no one holds locked. The
// lock is taken without waiting and kept until the name is gone, so no save
// can start writing it meanwhile.
void RemoveUnlessLocked(const Folder& folder, const std::string& name) {
  const int fd = ::openat(folder.Descriptor(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      folder.ChildIdentity(name) == FileIdentity{opened.st_dev, opened.st_ino}) {
    folder.RemoveFile(name);
  }
  ::close(fd);
}

}  // namespace

// Unnamed, the file is no one's to open, and it is made as any new file is,
// with the mode the process's umask or the folder's default ACL gives: a new
// target keeps it. A named one is made 0600, its final mode given at the end.
int CreateSaveTemporary(const Folder& folder, const std::string& folder_path, const std::string& name,
                        std::string& temporary) {
  temporary.clear();
  const int unnamed = ::openat(folder.Descriptor(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (unnamed >= 0) return unnamed;
  const Naming naming = NamingOf(name);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = UniqueName(naming, naming.ending());
    NoteTemporaryFile(folder_path + temporary);
    const int fd = ::openat(folder.Descriptor(), temporary.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const int error = errno;
    if (fd >= 0 && LockedInPlace(fd, folder, temporary)) return fd;
    if (fd >= 0) ::close(fd);
    ForgetTemporaryFile(folder_path + temporary);
    if (fd < 0 && error != EEXIST) break;
  }
  temporary.clear();
  return -1;
}

// Through the descriptor's name in /proc, which lets any user link a file
// made with O_TMPFILE, where linking the descriptor itself takes a
// capability.
bool LinkNewFile(int fd, const Folder& folder, const std::string& name) {
  const std::string opened = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, opened.c_str(), folder.Descriptor(), name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Locked before it has a name: no save held an unnamed file, so the lock is
// had at once.
bool LinkSaveTemporary(int fd, const Folder& folder, const std::string& folder_path, const std::string& name,
                       std::string& temporary) {
  ::flock(fd, LOCK_EX | LOCK_NB);
  const Naming naming = NamingOf(name);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = UniqueName(naming, naming.ending());
    NoteTemporaryFile(folder_path + temporary);
    if (LinkNewFile(fd, folder, temporary)) return true;
    const int error = errno;
    ForgetTemporaryFile(folder_path + temporary);
    if (error != EEXIST) break;
  }
  temporary.clear();
  return false;
}

int CreateSavedCopy(const Folder& folder, const std::string& name, std::string& copy) {
  const Naming naming = NamingOf(name);
  for (int attempt = 0; attempt < 100; ++attempt) {
    copy = UniqueName(naming, naming.cut ? kCutCopyEnding : kCopyEnding);
    const int fd =
        ::openat(folder.Descriptor(), copy.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The folder's names that end as temporaries do are kept from its first
// listing, by its path and identity, and each is looked at again only when
// its target is saved.
void RemoveAbandonedTemporaries(const Folder& folder, const std::string& folder_path,
                                const std::string& name) {
  static std::mutex mutex;
  static std::map<std::tuple<std::string, dev_t, ino_t>, std::vector<std::string>> listings;
  const Naming naming = NamingOf(name);
  const std::optional<FileIdentity> identity = folder.Identity();
  if (naming.stem.empty() || !identity) return;
  std::vector<std::string> own;
  {
    const std::lock_guard lock(mutex);
    const auto [listing, first] = listings.try_emplace({folder_path, identity->device, identity->inode});
    if (first) {
      for (std::string& entry : folder.Names()) {
        if (entry.ends_with(kEnding)) listing->second.push_back(std::move(entry));
      }
    }
    std::erase_if(listing->second, [&](const std::string& entry) {
      if (!IsTemporaryOf(entry, naming)) return false;
      own.push_back(entry);
      return true;
    });
  }
  for (const std::string& temporary : own) RemoveUnlessLocked(folder, temporary);
}

}  // namespace platform
