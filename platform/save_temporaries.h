// The files that whole-file saves make beside their target: the temporary
// that takes the target's place, and the copy of the old content kept while
// a target is written in place. A temporary's name tells its target; the lock
// that its save holds on it for as long as it writes tells a leftover of a
// killed save from a save under way, in this process, another one, another
// PID namespace or on another machine sharing the folder.
#pragma once

#include <string>

#include "platform/folder.h"

namespace platform {

// A temporary for the target `name` in `folder`, private from its making:
// unnamed until it takes a name (LinkNewFile, LinkSaveTemporary) where the
// file system allows, otherwise made under a name of its own with mode 0600,
// never through a link or a file already under its name. Locked, once it has
// a name, for as long as its descriptor stays open. Gives its descriptor, or
// -1 when it cannot be made, and its name in the folder in `temporary` (""
// while it has none). A name is noted (NoteTemporaryFile, as `folder_path`
// and the name) before the file takes it; when -1 comes back it has been
// forgotten again.
int CreateSaveTemporary(const Folder& folder, const std::string& folder_path, const std::string& name,
                        std::string& temporary);

// Gives the unnamed file open at `fd` the name `name` in `folder`; false,
// with errno EEXIST when something has that name.
bool LinkNewFile(int fd, const Folder& folder, const std::string& name);

// Gives the unnamed temporary open at `fd` a temporary's name of `name` in
// `folder`, noted as CreateSaveTemporary notes it, and stores it in
// `temporary`; false when it cannot.
bool LinkSaveTemporary(int fd, const Folder& folder, const std::string& folder_path, const std::string& name,
                       std::string& temporary);

// Makes a new file for the copy of the old content of `name` in `folder`,
// with mode 0600, named as no temporary is, so that no cleanup ever takes it:
// the name, a dot, this process's id, a hyphen, a number and ".saved". Gives
// its descriptor, or -1, and its name in `copy`.
int CreateSavedCopy(const Folder& folder, const std::string& name, std::string& copy);

// Removes the temporaries of the target `name` that no save holds locked,
// from what the folder held the first time a save in this process looked
// into it: the folder is listed once, not at every save. Nothing else goes:
// not the temporaries of other targets or of saves under way, nor anything
// that merely looks like a temporary without being a regular file.
void RemoveAbandonedTemporaries(const Folder& folder, const std::string& folder_path,
                                const std::string& name);

}  // namespace platform
