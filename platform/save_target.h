// Where a whole-file save writes: the file a path names once its symbolic
// links are followed, held as its folder's descriptor and its name there, so
// that nothing swapped into the path meanwhile leads the save elsewhere.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/folder.h"

namespace platform {

struct SaveTarget {
  Folder folder;
  std::string folder_path;  // as the path names it, with its closing slash; "" for the current folder
  std::string name;
  bool exists = false;  // and then, as it was found:
  struct stat status {};
};

// Follows the links `path` ends in as the kernel would, with its rule for
// shared folders (fs.protected_symlinks): in a folder that anyone may write
// and that keeps each file to its owner (world-writable and sticky, as /tmp
// is), a link is followed only when it belongs to the saver or to the
// folder's owner. EFCreateError with `create_error` when the path leads to no
// folder, or, followed by the reason naming the file, to a link not followed.
SaveTarget FindSaveTarget(const std::string& path, const std::string& create_error);

}  // namespace platform
