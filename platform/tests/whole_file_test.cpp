#include "platform/whole_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/exceptions.h"
#include "platform/temporary_files.h"
#include "platform/tests/file_size_limit.h"
#include "platform/tests/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::ReadWholeFile;
using platform::WriteWholeFile;

class WholeFile : public testing::Test {
 protected:
  std::string File(const std::string& name) const { return temporary_.File(name); }
  // Everything in the folder, so that a temporary left behind shows.
  std::size_t Entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }

  // Runs `work` in a child become the unprivileged user 65534, in `groups`:
  // whether it did, or nothing where no such user can be become.
  static std::optional<bool> AsNobody(const std::function<bool()>& work,
                                      const std::vector<gid_t>& groups = {}) {
    const pid_t child = fork();
    if (child == 0) {
      if (setgroups(groups.size(), groups.data()) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
          setresuid(kNobody, kNobody, kNobody) != 0) {
        _exit(2);
      }
      _exit(work() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 2)
      return std::nullopt;
    return WEXITSTATUS(status) == 0;
  }

  static constexpr uid_t kNobody = 65534;
  const TemporaryFolder temporary_;
  const fs::path& folder_ = temporary_.Path();
};

TEST_F(WholeFile, BytesRoundTripAndAReplacementKeepsTheOldPermissions) {
  const std::string bytes("a\0b\xff\n", 5);
  WriteWholeFile(File("f"), bytes, "create");
  EXPECT_EQ(ReadWholeFile(File("f"), "open", 5), bytes);
  ASSERT_EQ(chmod(File("f").c_str(), 0640), 0);
  WriteWholeFile(File("f"), "second", "create");
  EXPECT_EQ(ReadWholeFile(File("f"), "open", 6), "second");
  struct stat status {};
  ASSERT_EQ(stat(File("f").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(), 1u);

  // Large enough to be read into large pages.
  std::string large(5 << 20, '\0');
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 / 3);
  WriteWholeFile(File("large"), large, "create");
  EXPECT_EQ(ReadWholeFile(File("large"), "open", large.size()), large);
}

// Each refusal comes at once, before anything is read: a pipe without a
// writer would hold a blocking open or read for ever.
TEST_F(WholeFile, WhatIsNotARegularFileOfItsFormatsSizeIsRefusedAtOnce) {
  const std::string kOpen = "Невозможно открыть файл !";
  struct Case {
    const char* what;
    std::function<std::string()> make;
    std::string message;
    bool too_large;
  };
  const std::string pipe = File("pipe");
  const Case cases[] = {
      {"missing", [&] { return File("missing"); }, kOpen, false},
      {"folder", [&] { return folder_.string(); },
       kOpen + " «" + folder_.string() + "» — не обычный файл, а папка, канал или устройство.", false},
      {"pipe", [&] { return mkfifo(pipe.c_str(), 0600) == 0 ? pipe : ""; },
       kOpen + " «" + pipe + "» — не обычный файл, а папка, канал или устройство.", false},
      {"device", [] { return std::string("/dev/zero"); },
       kOpen + " «/dev/zero» — не обычный файл, а папка, канал или устройство.", false},
      {"one byte over",
       [&] {
         WriteWholeFile(File("big"), "12345", "create");
         return File("big");
       },
       kOpen + " Файл «" + File("big") + "» длиннее 4 байт: файл этого вида не бывает таким большим.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = c.make();
    try {
      ReadWholeFile(path, kOpen, 4);
      ADD_FAILURE() << "read";
    } catch (const EFOpenError& e) {
      EXPECT_FALSE(c.too_large);
      EXPECT_EQ(e.Message(), c.message);
    } catch (const EReadError& e) {
      EXPECT_TRUE(c.too_large);
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// The link stays a link; what it names gets the new bytes, and its
// temporary file is made beside it, not beside the link.
TEST_F(WholeFile, ASaveThroughSymbolicLinksReplacesTheFileTheyName) {
  fs::create_directory(folder_ / "data");
  WriteWholeFile(File("data/target"), "old", "create");
  fs::create_symlink("data/target", folder_ / "relative");
  fs::create_symlink(folder_ / "relative", folder_ / "chained");
  fs::create_symlink("data/absent", folder_ / "dangling");
  WriteWholeFile(File("chained"), "new", "create");
  WriteWholeFile(File("dangling"), "made", "create");
  EXPECT_TRUE(fs::is_symlink(folder_ / "relative") && fs::is_symlink(folder_ / "chained") &&
              fs::is_symlink(folder_ / "dangling"));
  EXPECT_EQ(ReadWholeFile(File("data/target"), "open", 3), "new");
  EXPECT_EQ(ReadWholeFile(File("data/absent"), "open", 4), "made");
  EXPECT_EQ(Entries(), 4u);

  fs::create_symlink("loop", folder_ / "loop");
  EXPECT_THROW(WriteWholeFile(File("loop"), "x", "create"), EFCreateError);
}

// A temporary name must stay a legal name when the file's own is as long as
// a name may be.
TEST_F(WholeFile, AFileWithTheLongestNameCanBeSaved) {
  std::string letters;
  for (int i = 0; i < 100; ++i) letters += "Я";
  const std::string name = File(std::string(55, 'x') + letters);
  ASSERT_EQ(fs::path(name).filename().string().size(), 255u);
  WriteWholeFile(name, "long", "create");
  EXPECT_EQ(ReadWholeFile(name, "open", 4), "long");
}

// A pipe or a device, named directly or through a link, is neither replaced
// nor waited on: the save fails with its own message and makes nothing. The
// device is one of the test's own where it may make one (as root, where a
// save that went wrong would replace the system's); elsewhere the system's
// own through a link, which only root could replace.
TEST_F(WholeFile, ASaveRefusesWhatIsNotARegularFile) {
  ASSERT_EQ(mkfifo(File("pipe").c_str(), 0600), 0);
  std::string device = File("null");
  if (mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) device = "/dev/null";
  fs::create_symlink(device, folder_ / "device");
  fs::create_directory(folder_ / "folder");
  for (const char* name : {"pipe", "device", "folder"}) {
    SCOPED_TRACE(name);
    try {
      WriteWholeFile(File(name), "x", "Невозможно создать файл !");
      ADD_FAILURE() << "saved";
    } catch (const EFCreateError& e) {
      EXPECT_EQ(e.Message(), "Невозможно создать файл !");
    }
  }
  EXPECT_TRUE(fs::is_fifo(folder_ / "pipe"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "device") && fs::is_character_file(device));
  EXPECT_TRUE(fs::is_empty(folder_ / "folder"));
  EXPECT_EQ(Entries(), device == "/dev/null" ? 3u : 4u);
}

// A save killed half-way leaves its temporary beside the target; the next
// save of that target removes it unless a save holds it locked, whatever
// process, PID namespace or machine that save runs in and whatever its name
// says of it, and removes nothing that is not one of its leftovers. A name too
// long to keep whole is cleaned the same way.
TEST_F(WholeFile, ASaveRemovesTheTemporariesOfItsTargetThatNoSaveHolds) {
  const std::string cut(200, 'c');  // what a temporary keeps of the long name
  const std::string long_name = cut + std::string(50, 'c');
  const struct {
    std::string name;
    bool locked;
    bool removed;
  } entries[] = {
      {"f.77-0.tmp", false, true},                // left by a killed save
      {"f.4194305-4294967295.tmp", false, true},  // a pid beyond this machine's, the highest count
      {"f.77-1.tmp", true, false},                // a save under way elsewhere
      {cut + ".77-0.cut.tmp", false, true},       // left by a save of the long name
      {cut + ".77-1.cut.tmp", true, false},       // a save of it under way
      {"g.77-0.tmp", false, false},               // another target's
      {"f.1-2.tmp.77-0.tmp", false, false},       // the target "f.1-2.tmp"'s
      {"f.77-0.cut.tmp", false, false},           // of a long name that starts with "f"
      {"f.077-0.tmp", false, false},              // not as a save writes its number
      {"f.77-4294967296.tmp", false, false},      // a count no save reaches
      {"f.77-0.tmp.keep", false, false},
  };
  // Made before any save here: a save looks into its folder once.
  std::vector<int> locks;
  for (const auto& entry : entries) {
    std::ofstream(File(entry.name)) << "x";
    if (!entry.locked) continue;
    locks.push_back(open(File(entry.name).c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(flock(locks.back(), LOCK_EX | LOCK_NB), 0);
  }
  fs::create_directory(folder_ / "f.77-2.tmp");
  fs::create_symlink("g.77-0.tmp", folder_ / "f.77-3.tmp");

  WriteWholeFile(File("f"), "new", "create");
  WriteWholeFile(File(long_name), "new", "create");
  for (const int lock : locks) close(lock);
  EXPECT_EQ(ReadWholeFile(File("f"), "open", 3), "new");
  for (const auto& entry : entries) EXPECT_EQ(fs::exists(File(entry.name)), !entry.removed) << entry.name;
  EXPECT_TRUE(fs::is_directory(File("f.77-2.tmp")));
  EXPECT_TRUE(fs::is_symlink(File("f.77-3.tmp")));
}

// A file the user may not write stays as it is: the save is refused with its
// create error naming the file. Root may write any file, so the save is tried
// as an unprivileged user where the test runs as root, and root's own save
// still replaces the file.
TEST_F(WholeFile, AFileTheUserMayNotWriteIsNotReplaced) {
  const std::string file = File("read-only");
  WriteWholeFile(file, "kept", "create");
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  const std::string refusal = "Невозможно создать файл ! Файл «" + file + "» защищен от записи.";
  const auto refused = [&] {
    try {
      WriteWholeFile(file, "new", "Невозможно создать файл !");
    } catch (const EFCreateError& e) {
      return e.Message() == refusal;
    }
    return false;
  };
  if (geteuid() != 0) {
    EXPECT_TRUE(refused());
  } else {
    ASSERT_EQ(chown(folder_.c_str(), kNobody, kNobody) | chown(file.c_str(), kNobody, kNobody), 0);
    const std::optional<bool> as_nobody = AsNobody(refused);
    if (!as_nobody) GTEST_SKIP() << "no unprivileged user to become";
    EXPECT_TRUE(*as_nobody);
  }
  EXPECT_EQ(ReadWholeFile(file, "open", 4), "kept");
  EXPECT_EQ(Entries(), 1u);
  if (geteuid() != 0) return;
  WriteWholeFile(file, "root", "create");
  EXPECT_EQ(ReadWholeFile(file, "open", 4), "root");
}

// A POSIX access ACL as the kernel keeps it: version 2, then the tag, the
// permissions and the id of each entry, in the kernel's order. Here: the
// owner, `user` and the mask read and write, the group reads, others nothing.
std::string AccessAcl(std::uint32_t user) {
  std::string acl("\2\0\0\0", 4);
  const auto add = [&acl](std::uint16_t tag, std::uint16_t permissions, std::uint32_t id) {
    acl.append(reinterpret_cast<const char*>(&tag), 2).append(reinterpret_cast<const char*>(&permissions), 2);
    acl.append(reinterpret_cast<const char*>(&id), 4);
  };
  add(0x01, 6, ~0u);
  add(0x02, 6, user);
  add(0x04, 4, ~0u);
  add(0x10, 6, ~0u);
  add(0x20, 0, ~0u);
  return acl;
}

std::string Attribute(const std::string& file, const char* name) {
  std::string value(256, '\0');
  const ssize_t size = getxattr(file.c_str(), name, value.data(), value.size());
  value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
  return value;
}

// Root saves a user's file as its user left it: owner, group, mode, an ACL
// entry and a user attribute stay, and the new content is no one else's to
// read before it takes the file's place.
TEST_F(WholeFile, RootsSaveOfAUsersFileChangesItsContentAndNothingElse) {
  if (geteuid() != 0) GTEST_SKIP() << "only root saves another user's file";
  const struct {
    const char* name;
    mode_t mode;
    gid_t group;
    const char* attribute;
    std::string value;
  } cases[] = {
      {"private", 0600, 1000, nullptr, ""},
      {"group-reads", 0640, 100, nullptr, ""},
      {"group-writes", 0664, 100, nullptr, ""},
      {"acl", 0660, 100, "system.posix_acl_access", AccessAcl(kNobody)},
      {"attribute", 0644, 1000, "user.origin", "survey"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = File(c.name);
    WriteWholeFile(file, "old", "create");
    ASSERT_EQ(chown(file.c_str(), 1000, c.group) | chmod(file.c_str(), c.mode), 0);
    if (c.attribute != nullptr &&
        setxattr(file.c_str(), c.attribute, c.value.data(), c.value.size(), 0) != 0) {
      ASSERT_EQ(errno, ENOTSUP) << "extended attributes are there but cannot be set";
      continue;
    }
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    {
      platform::WholeFileSave save(file, "create");
      save.Write("new");
      for (const auto& entry : fs::directory_iterator(folder_)) {
        struct stat other {};
        if (entry.path().filename().string().starts_with(std::string(c.name) + ".") &&
            stat(entry.path().c_str(), &other) == 0) {
          EXPECT_EQ(other.st_mode & 077, 0u) << entry.path();
        }
      }
      save.Finish();
    }
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(ReadWholeFile(file, "open", 3), "new");
    EXPECT_EQ(std::make_tuple(after.st_uid, after.st_gid, after.st_mode),
              std::make_tuple(before.st_uid, before.st_gid, before.st_mode));
    if (c.attribute != nullptr) {
      EXPECT_EQ(Attribute(file, c.attribute), c.value);
    }
  }
}

// A file that must stay the same file is written in place over a synced
// copy of its old content: a second hard link sees the new content, a failed
// write puts the old one back, a save that dies half-way leaves the copy,
// which no later save removes, and a co-user's save keeps the owner.
TEST_F(WholeFile, AFileThatMustStayTheSameFileIsWrittenInPlace) {
  const std::string file = File("shared");
  WriteWholeFile(file, "old", "create");
  ASSERT_EQ(link(file.c_str(), File("second").c_str()), 0);
  WriteWholeFile(file, "new", "create");
  EXPECT_EQ(ReadWholeFile(File("second"), "open", 3), "new");
  {
    const FileSizeLimit limit(5);
    EXPECT_THROW(WriteWholeFile(file, "longer than five", "create"), EFCreateError);
  }
  EXPECT_EQ(ReadWholeFile(file, "open", 3), "new");
  EXPECT_EQ(Entries(), 2u);

  const pid_t child = fork();
  if (child == 0) {
    platform::WholeFileSave save(file, "create");
    save.Write("half");
    _exit(0);
  }
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  WriteWholeFile(file, "next", "create");
  EXPECT_EQ(ReadWholeFile(File("second"), "open", 4), "next");
  ASSERT_EQ(Entries(), 3u);
  for (const auto& entry : fs::directory_iterator(folder_)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("shared.")) {
      EXPECT_TRUE(name.ends_with(".saved")) << name;
      EXPECT_EQ(ReadWholeFile(entry.path().string(), "open", 3), "new");
    }
  }

  if (geteuid() != 0) return;
  const std::string own = File("owner's");
  WriteWholeFile(own, "owner's", "create");
  ASSERT_EQ(chown(folder_.c_str(), 1000, 100) | chmod(folder_.c_str(), 0775), 0);
  ASSERT_EQ(chown(own.c_str(), 1000, 100) | chmod(own.c_str(), 0664), 0);
  const std::optional<bool> saved = AsNobody(
      [&] {
        WriteWholeFile(own, "co-user's", "create");
        return true;
      },
      {100});
  if (!saved) GTEST_SKIP() << "no unprivileged user to become";
  EXPECT_TRUE(*saved);
  struct stat status {};
  ASSERT_EQ(stat(own.c_str(), &status), 0);
  EXPECT_EQ(std::make_tuple(status.st_uid, status.st_gid, status.st_mode & 07777),
            std::make_tuple(1000u, 100u, 0664u));
  EXPECT_EQ(ReadWholeFile(own, "open", 9), "co-user's");
  EXPECT_EQ(Entries(), 4u);
}

// In a folder anyone may write that keeps each file to its owner, as /tmp
// is, a link is followed only when it is the saver's or the folder owner's:
// another user's link to root's file is refused, naming it, and the file
// stays as it was.
TEST_F(WholeFile, ALinkOfAnotherUserInASharedFolderIsFollowedOnlyAsTheKernelWould) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may make another user's link";
  const std::string victim = File("victim");
  WriteWholeFile(victim, "root's", "create");
  const struct {
    const char* link;
    uid_t link_owner;
    uid_t folder_owner;
    bool followed;
  } cases[] = {
      {"other's", kNobody, 0, false},
      {"own", 0, 0, true},
      {"folder owner's", kNobody, kNobody, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    ASSERT_EQ(chown(folder_.c_str(), c.folder_owner, 0) | chmod(folder_.c_str(), 01777), 0);
    const std::string link = File(c.link);
    fs::create_symlink("victim", link);
    ASSERT_EQ(lchown(link.c_str(), c.link_owner, c.link_owner), 0);
    const std::string before = ReadWholeFile(victim, "open", 100);
    try {
      WriteWholeFile(link, c.link, "Невозможно создать файл !");
      EXPECT_TRUE(c.followed);
    } catch (const EFCreateError& e) {
      EXPECT_FALSE(c.followed);
      EXPECT_EQ(e.Message(),
                "Невозможно создать файл ! «" + link +
                    "» — ссылка чужого пользователя в общей папке: через нее файл не сохраняется.");
    }
    EXPECT_EQ(ReadWholeFile(victim, "open", 100), c.followed ? c.link : before);
    EXPECT_TRUE(fs::is_symlink(link));
  }
}

TEST_F(WholeFile, AFailedWriteLeavesThePreviousFileAndNoTemporary) {
  EXPECT_THROW(WriteWholeFile(File("no/such/folder/f"), "x", "create"), EFCreateError);
  EXPECT_EQ(Entries(), 0u);

  WriteWholeFile(File("f"), "previous", "create");
  {
    const FileSizeLimit limit(4);
    EXPECT_THROW(WriteWholeFile(File("f"), "a much longer text", "create"), EFCreateError);
  }
  EXPECT_EQ(ReadWholeFile(File("f"), "open", 8), "previous");
  EXPECT_EQ(Entries(), 1u);
}

// Each save tells its temporary's name before the file takes it and once it
// is gone, renamed or removed, so that whoever ends a process half-way can
// remove what it left.
TEST_F(WholeFile, ASaveNotesItsTemporaryBeforeItIsMadeAndOnceItIsGone) {
  std::vector<std::pair<std::string, bool>> notes;
  const auto previous = platform::SetTemporaryFileHandler([&](const std::string& path, bool made) {
    EXPECT_FALSE(fs::exists(path)) << path;
    notes.emplace_back(path, made);
  });
  WriteWholeFile(File("f"), "whole", "create");
  WriteWholeFile(File("f"), "again", "create");
  {
    const FileSizeLimit limit(1);
    EXPECT_THROW(WriteWholeFile(File("f"), "cut", "create"), EFCreateError);
  }
  platform::SetTemporaryFileHandler(previous);
  ASSERT_GE(notes.size(), 2u);
  ASSERT_EQ(notes.size() % 2, 0u);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i].first.rfind(File("f."), 0), 0u) << notes[i].first;
    EXPECT_EQ(notes[i].second, i % 2 == 0);
    EXPECT_EQ(notes[i].first, notes[i - i % 2].first);
  }
  EXPECT_EQ(Entries(), 1u);
}

}  // namespace
