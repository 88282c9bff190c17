#include "platform/save_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "platform/exceptions.h"
#include "platform/quoted.h"

namespace platform {
namespace {

constexpr int kMaxLinks = 40;  // as many as the kernel follows

// The kernel applies its rule to the links it follows itself, those in the
// folders of the path; this one the save follows, so it applies the rule.
bool MayFollow(const Folder& folder, const struct stat& link) {
  struct stat status {};
  if (::fstat(folder.Descriptor(), &status) != 0) return false;
  const bool shared = (status.st_mode & S_ISVTX) != 0 && (status.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == ::geteuid() || link.st_uid == status.st_uid;
}

}  // namespace

SaveTarget FindSaveTarget(const std::string& path, const std::string& create_error) {
  std::string current = path;
  for (int link = 0; link <= kMaxLinks; ++link) {
    const std::size_t slash = current.rfind('/');  // npos + 1 is 0
    SaveTarget target{Folder(slash == std::string::npos ? "." : current.substr(0, slash + 1), true),
                      current.substr(0, slash + 1), current.substr(slash + 1)};
    if (!target.folder.IsOpen() || target.name.empty() || target.name == "." || target.name == "..") break;
    const int at = target.folder.Descriptor();
    target.exists = ::fstatat(at, target.name.c_str(), &target.status, AT_SYMLINK_NOFOLLOW) == 0;
    if (!target.exists || !S_ISLNK(target.status.st_mode)) return target;
    if (!MayFollow(target.folder, target.status)) {
      throw EFCreateError(create_error + " " + Quoted(path) +
                          " — ссылка чужого пользователя в общей папке: через нее файл не сохраняется.");
    }
    char named[PATH_MAX];
    const ssize_t length = ::readlinkat(at, target.name.c_str(), named, sizeof named);
    if (length <= 0 || static_cast<std::size_t>(length) == sizeof named) break;
    // A relative link names a file from the link's own folder.
    current =
        (named[0] == '/' ? "" : target.folder_path) + std::string(named, static_cast<std::size_t>(length));
  }
  throw EFCreateError(create_error);
}

}  // namespace platform
