#include "platform/save_attributes.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

namespace platform {
namespace {

// What a listing or a value of extended attributes holds, asked for its size
// first; nullopt when it cannot be read. `none` is what a file system without
// extended attributes, or an attribute that is not there, says.
template <typename Call>
std::optional<std::string> Sized(Call call, int none) {
  for (;;) {
    const ssize_t size = call(nullptr, 0);
    if (size < 0) return errno == none ? std::optional<std::string>("") : std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const ssize_t got = call(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<std::size_t>(got));
      return bytes;
    }
    if (errno != ERANGE) return std::nullopt;
  }
}

std::vector<std::string> Names(const std::string& listing) {
  std::vector<std::string> names;
  for (std::size_t start = 0; start < listing.size();) {
    const std::size_t end = listing.find('\0', start);
    names.push_back(listing.substr(start, end - start));
    start = end == std::string::npos ? listing.size() : end + 1;
  }
  return names;
}

// The attributes go from the target's name in /proc: the file may be one
// the saver can write but not read, and is not opened.
bool TakeExtendedAttributes(int fd, const std::string& target) {
  const auto target_names =
      Sized([&](char* into, std::size_t size) { return ::llistxattr(target.c_str(), into, size); }, ENOTSUP);
  const auto own_names =
      Sized([&](char* into, std::size_t size) { return ::flistxattr(fd, into, size); }, ENOTSUP);
  if (!target_names || !own_names) return false;
  const std::vector<std::string> wanted = Names(*target_names);
  for (const std::string& name : wanted) {
    const auto value = Sized(
        [&](char* into, std::size_t size) { return ::lgetxattr(target.c_str(), name.c_str(), into, size); },
        ENODATA);
    const auto own = Sized(
        [&](char* into, std::size_t size) { return ::fgetxattr(fd, name.c_str(), into, size); }, ENODATA);
    if (!value) return false;
    if (own != value && ::fsetxattr(fd, name.c_str(), value->data(), value->size(), 0) != 0) return false;
  }
  for (const std::string& name : Names(*own_names)) {
    if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() &&
        ::fremovexattr(fd, name.c_str()) != 0)
      return false;
  }
  return true;
}

}  // namespace

// The owner and group first: their change drops the set-ID bits and the
// file capabilities, which the attributes and the mode then give back.
bool TakeAttributes(int fd, const Folder& folder, const std::string& name, const struct stat& status) {
  struct stat own {};
  if (::fstat(fd, &own) != 0) return false;
  if (own.st_uid != status.st_uid || own.st_gid != status.st_gid) {
    const uid_t owner = own.st_uid != status.st_uid ? status.st_uid : static_cast<uid_t>(-1);
    const gid_t group = own.st_gid != status.st_gid ? status.st_gid : static_cast<gid_t>(-1);
    if (::fchown(fd, owner, group) != 0) return false;
  }
  const std::string target = "/proc/self/fd/" + std::to_string(folder.Descriptor()) + "/" + name;
  if (!TakeExtendedAttributes(fd, target) || ::fstat(fd, &own) != 0) return false;
  return (own.st_mode & 07777) == (status.st_mode & 07777) || ::fchmod(fd, status.st_mode & 07777) == 0;
}

}  // namespace platform
