// Whole files in one piece: read at once, or written so that the previous
// content gives way only to a complete new one. Every file the system saves
// goes through here, so a failed save never leaves a cut file behind nor
// changes anything of the file but its content; every file it reads from
// outside opens here, so that a pipe, a device or a file of absurd size never
// holds the program up.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/export.h"
#include "platform/save_target.h"

namespace platform {

// Opens a file for reading without waiting on what the name stands for (a
// pipe without a writer opens at once) and keeps it only when it is a
// regular file. EFOpenError with `open_error` when it cannot be opened, and
// with `open_error` followed by the reason, naming the file, when it is a
// folder, a pipe or a device. The caller closes the stream.
WB_EXPORT std::FILE* OpenRegularFile(const std::string& path, const std::string& open_error);

// The whole content of a regular file, opened as OpenRegularFile opens it. A
// file longer than `max_bytes`, the most its format can hold, is refused from
// its size before anything is read: EReadError with `open_error` followed by
// the reason. EFOpenError with `open_error` when it cannot be read.
WB_EXPORT std::string ReadWholeFile(const std::string& path, const std::string& open_error,
                                    std::uint64_t max_bytes);

// A regular file read front to back a field at a time, so that its reader
// can refuse a field that cannot be (a length longer than what is left, a
// count no file holds) before it reads the bytes that field announces. The
// file is opened as OpenRegularFile opens it and read as long as it was when
// it was opened; a file longer than `max_bytes`, the most its format can hold,
// is refused from its size before anything is read (EReadError with
// `open_error` followed by the reason), and a read error is an EFOpenError
// with `open_error`. Bytes already in memory are read the same way.
class WB_EXPORT SequentialReader {
 public:
  SequentialReader(const std::string& path, const std::string& open_error, std::uint64_t max_bytes);
  explicit SequentialReader(std::string_view bytes);
  ~SequentialReader();
  SequentialReader(const SequentialReader&) = delete;
  SequentialReader& operator=(const SequentialReader&) = delete;

  // How many bytes are left to read.
  std::uint64_t Remaining() const { return remaining_; }
  // Copies the next `count` bytes into `into`; false, taking nothing, when
  // fewer are left.
  bool Read(void* into, std::size_t count);
  // Copies the `count` bytes that lie `skip` bytes ahead without reading on;
  // false, taking nothing, when the file ends before them.
  bool Peek(std::uint64_t skip, void* into, std::size_t count);

 private:
  std::FILE* file_ = nullptr;
  std::string_view bytes_;
  std::uint64_t remaining_ = 0;
  std::string open_error_;
};

// Saves whose files are made durable together, by one sync of each file
// system they wrote once they are all written, and not each by itself.
class WB_EXPORT SyncBatch {
 public:
  SyncBatch() = default;
  ~SyncBatch();
  SyncBatch(const SyncBatch&) = delete;
  SyncBatch& operator=(const SyncBatch&) = delete;

  // The folder open at `folder` holds a file a save of the batch wrote;
  // false when the batch cannot take it.
  bool Add(int folder);
  // Makes what the batch's saves wrote durable; false when the system could
  // not.
  bool Sync();

 private:
  std::mutex mutex_;
  std::vector<std::pair<dev_t, int>> file_systems_;  // a folder descriptor on each
};

// A save of a whole file that changes its content and nothing else: owner,
// group, mode, ACL and other extended attributes, and hard links stay. The
// new content goes into a temporary file beside the file it replaces, private
// from its making, never through a link or a file already under its name,
// locked for as long as the save writes it and noted as a temporary file
// once it has a name. It takes the file's place only when the save is
// finished and it has been given all the file's attributes, and the folder is
// then synced. Where it cannot be the same file (the saver may not give it the
// file's owner, group or attributes, or the file has more than one hard
// link), the file is written in place instead: its old content is first
// copied beside it (CreateSavedCopy) and synced, and it comes back from that
// copy when the save fails; the copy goes once the save is done. A symbolic
// link stays: the file it points to is the one saved, as far as the kernel
// would follow the link (FindSaveTarget). What the path names must be a
// regular file that the user may write, or nothing yet: a folder, a pipe, a
// device and a file the user may not write are refused as any failed save is.
class WB_EXPORT WholeFileSave {
 public:
  // Starts the save of `path`, first removing the temporaries that earlier
  // saves of the same file left when they were killed half-way. Throws
  // EFCreateError with `create_error` (followed by the reason, naming the
  // file, for a file the user may not write or a link not followed) when the
  // save cannot start. With `batch`, the save is made durable by the batch's
  // sync, not by its own.
  WholeFileSave(const std::string& path, std::string create_error, SyncBatch* batch = nullptr);
  // A save not finished leaves the previous file as it was and no temporary.
  ~WholeFileSave();
  WholeFileSave(const WholeFileSave&) = delete;
  WholeFileSave& operator=(const WholeFileSave&) = delete;

  // The file the new content goes to, open for writing.
  int Descriptor() const { return fd_; }
  // Appends `bytes`; false when they could not all be written, which Finish
  // then refuses.
  bool Write(std::string_view bytes);

  // Flushes the new content to disk and puts it in the file's place. On any
  // failure, a failed Write included, the previous file stays as it was, no
  // temporary is left, and EFCreateError with `create_error` is thrown.
  void Finish();

 private:
  void StartReplacing(const struct stat& previous);
  void StartInPlace(const struct stat& previous);
  bool FinishReplacing();
  bool FinishInPlace();
  void Abandon() noexcept;

  SaveTarget target_;
  std::string create_error_;
  SyncBatch* batch_;
  std::string temporary_;  // the temporary's name, once it has one
  std::string copy_;       // the old content's copy, while a file is written in place
  int copy_fd_ = -1;
  int fd_ = -1;
  bool new_file_ = false;
  bool named_ = false;  // a temporary made under a name where the file system makes none without
  bool in_place_ = false;
  bool cut_ = false;  // the file written in place has lost its old content
  bool write_failed_ = false;
};

// Saves `bytes` as the whole content of `path` (WholeFileSave).
WB_EXPORT void WriteWholeFile(const std::string& path, std::string_view bytes,
                              const std::string& create_error);

// The same with the content written by `write` to the temporary file's
// descriptor, for content too large to be built in memory first. `write`
// returns false when it failed; an exception from it goes on to the caller,
// after the temporary file was removed.
WB_EXPORT void WriteWholeFileFrom(const std::string& path, const std::function<bool(int fd)>& write,
                                  const std::string& create_error);

}  // namespace platform
