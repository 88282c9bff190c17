/*
 * Works on folders through descriptors with the POSIX *at calls, so every step after the first
 * open is made relative to a folder already open rather than by a path looked up again. An
 * identity is the (device, inode) pair from fstatat. A subfolder is removed only while its name
 * still gives the identity taken when it was opened, so a name swapped in the meantime is left
 * alone. RemoveEntries goes depth first: it unlinks each name and goes into a name only when
 * unlinkat refused it with EISDIR, opening it through Child, which never follows a link.
 */
#include "platform/folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace platform {
namespace {

// O_DIRECTORY makes the open fail on anything that is not a folder, and O_CLOEXEC keeps the
// descriptor out of programs started later.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

std::optional<FileIdentity> IdentityAt(int folder, const char* name, int flags) {
  struct stat status {};
  if (::fstatat(folder, name, &status, flags) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path, bool follow_link) {
  if (path.empty()) return std::nullopt;
  return IdentityAt(AT_FDCWD, path.c_str(), follow_link ? 0 : AT_SYMLINK_NOFOLLOW);
}

std::optional<FileIdentity> IdentityOf(int descriptor) {
  if (descriptor < 0) return std::nullopt;
  // With AT_EMPTY_PATH and an empty name, fstatat describes the descriptor itself.
  return IdentityAt(descriptor, "", AT_EMPTY_PATH);
}

Folder::Folder(const std::string& path, bool follow_link)
    : fd_(::open(path.c_str(), kFolderFlags | (follow_link ? 0 : O_NOFOLLOW))) {}

Folder::~Folder() {
  if (fd_ >= 0) ::close(fd_);
}

Folder Folder::Child(const std::string& name) const {
  return Folder(fd_ < 0 ? -1 : ::openat(fd_, name.c_str(), kFolderFlags | O_NOFOLLOW));
}

std::optional<FileIdentity> Folder::Identity() const { return IdentityOf(fd_); }

std::optional<FileIdentity> Folder::ChildIdentity(const std::string& name) const {
  if (fd_ < 0 || name.empty()) return std::nullopt;
  return IdentityAt(fd_, name.c_str(), AT_SYMLINK_NOFOLLOW);
}

// Listed through a descriptor of its own: a listing reads on from where the
// descriptor's offset stands.
std::vector<std::string> Folder::Names() const {
  std::vector<std::string> names;
  // Opening "." again gives a descriptor with its own offset. fdopendir takes that descriptor over
  // and closedir closes it, so fd_ stays open and its offset is not moved. Only when fdopendir
  // fails must `own` be closed here.
  const int own = fd_ < 0 ? -1 : ::openat(fd_, ".", kFolderFlags);
  DIR* listing = own < 0 ? nullptr : ::fdopendir(own);
  if (listing == nullptr) {
    if (own >= 0) ::close(own);
    return names;
  }
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(listing);
  return names;
}

bool Folder::RemoveFile(const std::string& name) const {
  return fd_ >= 0 && ::unlinkat(fd_, name.c_str(), 0) == 0;
}

bool Folder::RemoveChildFolder(const std::string& name, const FileIdentity& identity) const {
  // On a closed folder or a missing name, ChildIdentity gives nullopt, the comparison is false,
  // and unlinkat is never reached.
  return ChildIdentity(name) == identity && ::unlinkat(fd_, name.c_str(), AT_REMOVEDIR) == 0;
}

void Folder::RemoveEntries(bool subfolders) const {
  for (const std::string& name : Names()) {
    // unlinkat without AT_REMOVEDIR fails with EISDIR on a folder. Any other failure, or
    // `subfolders` false, leaves the entry where it is.
    if (RemoveFile(name) || errno != EISDIR || !subfolders) continue;
    const Folder subfolder = Child(name);
    // The identity is taken from the opened descriptor, so the removal below removes the very
    // folder that was emptied.
    const std::optional<FileIdentity> identity = subfolder.Identity();
    if (!identity) continue;
    subfolder.RemoveEntries(true);
    RemoveChildFolder(name, *identity);
  }
}

void RemoveOpenFolder(int folder, const std::string& path) {
  const Folder opened(folder);
  const std::optional<FileIdentity> identity = opened.Identity();
  opened.RemoveEntries(true);
  // Without an identity the folder is emptied but stays.
  if (!identity) return;
  const std::size_t slash = path.rfind('/');
  // For "a/b" the parent is "a", for "/b" it is "/", and for "b" it is ".". When there is no
  // slash, npos + 1 is 0, so the name is the whole path.
  const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  Folder(parent, true).RemoveChildFolder(path.substr(slash + 1), *identity);
}

}  // namespace platform
