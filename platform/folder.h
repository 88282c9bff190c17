// Folders worked on through a descriptor held open: what is removed, listed
// or made in it stays in the folder that was opened and checked, though its
// path be swapped meanwhile for a link or for another folder.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/export.h"

namespace platform {

// Which file a name or a descriptor stood for when it was asked: two names of
// one file, and only they, have the same identity.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of what `path` names, following a link there or not.
WB_EXPORT std::optional<FileIdentity> IdentityOf(const std::string& path, bool follow_link);
// The identity of the file open at `descriptor`.
WB_EXPORT std::optional<FileIdentity> IdentityOf(int descriptor);

// A folder held open by its descriptor, closed when it goes.
class WB_EXPORT Folder {
 public:
  // The folder `path` names; with `follow_link` false, not when its last
  // name is a link. Not open when it cannot be opened.
  Folder(const std::string& path, bool follow_link);
  // Takes over `descriptor`, a folder opened elsewhere.
  explicit Folder(int descriptor) : fd_(descriptor) {}
  ~Folder();
  Folder(Folder&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }

  // The subfolder `name`, never through a link.
  Folder Child(const std::string& name) const;
  std::optional<FileIdentity> Identity() const;
  // The identity of the entry `name` itself, a link's and not its target's.
  std::optional<FileIdentity> ChildIdentity(const std::string& name) const;
  // Every entry's name but "." and "..".
  std::vector<std::string> Names() const;

  // Removes the entry `name` when it is no folder (a link goes, never what
  // it names).
  bool RemoveFile(const std::string& name) const;
  // Removes the empty subfolder `name` only while that name still stands
  // for `identity`.
  bool RemoveChildFolder(const std::string& name, const FileIdentity& identity) const;
  // Removes the files and links the folder holds and, with `subfolders`,
  // each subfolder with all it holds, depth first, opened without following a
  // link. What cannot be removed stays.
  void RemoveEntries(bool subfolders) const;

 private:
  int fd_ = -1;
};

// Removes all that the folder open at `folder` holds, depth first; the folder
// itself goes from `path` only while that path still names it. Takes
// `folder` over and closes it.
WB_EXPORT void RemoveOpenFolder(int folder, const std::string& path);

}  // namespace platform
