// What makes a saved file the same file to its users, beside its content:
// owner, group, mode, ACL and other extended attributes, handed from the file
// a save replaces to the temporary that takes its place.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/folder.h"

namespace platform {

// Gives the file open at `fd` the owner, group, extended attributes (the ACL
// among them) and mode of `target`, the entry `name` of `folder` as it was
// found (`status`), and takes from it every extended attribute the target
// has not. False when the saver may not or the system cannot: the file
// would then not be the same to its users.
bool TakeAttributes(int fd, const Folder& folder, const std::string& name, const struct stat& status);

}  // namespace platform
