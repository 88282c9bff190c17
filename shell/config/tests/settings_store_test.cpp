/*
 * Tests the settings store against the toolkit's QSettings INI files in a temporary
 * XDG_CONFIG_HOME: the placement's byte layout, where the file lies, the first run, history with
 * gaps, unreadable values, byte-for-byte agreement with what QSettings writes, and paths that
 * cannot be the store. Each test writes through QSettings in its own scope so the file is flushed
 * when the QSettings object is destroyed, before the code under test reads it.
 */
#include "shell/config/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <optional>

#include "shell/config/tests/settings_folder.h"

namespace {

// Every test gets its own empty per-user store in a temporary folder, and
// reads and writes it through the toolkit's own store as well, which kept the
// settings before.
class SettingsStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Emplaced only after the folder is known to exist; declared after dir_, settings_ is
    // destroyed first, so the environment is restored before the folder goes.
    settings_.emplace(dir_.path());
  }

  QSettings Store() const { return QSettings(File(), QSettings::IniFormat); }
  // The same path SettingsFile() gives while settings_ points the config home at dir_.
  QString File() const { return dir_.filePath("TALVO/System.conf"); }

  // Left 366, top 275, height 452, width 635, normal state, no history.
  static MainWindowSettings Design() { return {{366, 275, 452, 635}, 0, {}, {}}; }

  QTemporaryDir dir_;
  std::optional<SettingsFolder> settings_;
};

TEST_F(SettingsStoreTest, PlacementIsSixteenLittleEndianBytesWithHeightBeforeWidth) {
  const QByteArray bytes = EncodePlacement({10, -2, 600, 800});
  // 10 is 0a000000, -2 is feffffff, height 600 is 58020000 and width 800 is 20030000, in that
  // order; 15 bytes are refused.
  EXPECT_EQ(bytes.toHex(), "0a000000feffffff5802000020030000");
  EXPECT_EQ(DecodePlacement(bytes), (WindowPlacement{10, -2, 600, 800}));
  EXPECT_FALSE(DecodePlacement(bytes.left(15)).has_value());
}

TEST_F(SettingsStoreTest, TheFileIsWhereTheToolkitsStoreKeptIt) {
  EXPECT_EQ(SettingsFile(), File());
  EXPECT_EQ(SettingsFile(),
            QSettings(QSettings::NativeFormat, QSettings::UserScope, "TALVO", "System").fileName());
}

// No file yet, so loading writes one with the given placement and all ten slots empty; childKeys
// lists the HistCalc slots before the HistProject ones.
TEST_F(SettingsStoreTest, FirstRunCreatesTheKeyWithTheDesignPlacementAndTenEmptySlots) {
  const MainWindowSettings loaded = LoadMainWindowSettings(Design());
  EXPECT_EQ(loaded.placement, (WindowPlacement{366, 275, 452, 635}));
  EXPECT_EQ(loaded.state, 0);
  EXPECT_TRUE(loaded.hist_projects.isEmpty());
  EXPECT_TRUE(loaded.hist_calcs.isEmpty());

  QSettings store = Store();
  EXPECT_EQ(store.value("WMainParameters").toByteArray(), EncodePlacement({366, 275, 452, 635}));
  EXPECT_EQ(store.value("WMainState").toInt(), 0);
  store.beginGroup("HistoryList");
  EXPECT_EQ(store.childKeys(),
            QStringList({"HistCalc0", "HistCalc1", "HistCalc2", "HistCalc3", "HistCalc4", "HistCalc5",
                         "HistProject0", "HistProject1", "HistProject2", "HistProject3"}));
  for (const QString& key : store.childKeys())
    EXPECT_EQ(store.value(key).toString(), "") << key.toStdString();
}

// Empty and missing slots are skipped on load; saving packs the lists, so HistCalc4's path moves
// to HistCalc0 and HistCalc4 becomes "".
TEST_F(SettingsStoreTest, HistoryWithGapsReadsBackWithoutGapsAndIsWrittenBackPacked) {
  {
    QSettings store = Store();
    store.setValue("WMainParameters", EncodePlacement({1, 2, 600, 800}));
    store.setValue("WMainState", 2);
    store.setValue("HistoryList/HistProject0", "/p/a.spr");
    store.setValue("HistoryList/HistProject1", "");
    store.setValue("HistoryList/HistProject2", "/p/b.spr");
    store.setValue("HistoryList/HistProject3", "");
    store.setValue("HistoryList/HistCalc4", "/p/c.scl");
  }
  MainWindowSettings loaded = LoadMainWindowSettings(Design());
  EXPECT_EQ(loaded.placement, (WindowPlacement{1, 2, 600, 800}));
  EXPECT_EQ(loaded.state, 2);
  EXPECT_EQ(loaded.hist_projects, QStringList({"/p/a.spr", "/p/b.spr"}));
  EXPECT_EQ(loaded.hist_calcs, QStringList({"/p/c.scl"}));

  SaveMainWindowSettings(loaded);
  QSettings store = Store();
  store.beginGroup("HistoryList");
  QStringList values;
  for (const char* key :
       {"HistProject0", "HistProject1", "HistProject2", "HistProject3", "HistCalc0", "HistCalc4"})
    values.append(store.value(key).toString());
  EXPECT_EQ(values, QStringList({"/p/a.spr", "/p/b.spr", "", "", "/p/c.scl", ""}));
}

TEST_F(SettingsStoreTest, UnreadableValuesLeaveTheCurrentPlacementAndState) {
  {
    QSettings store = Store();
    // Twelve bytes fail DecodePlacement's size check and "maximized" fails toInt, so both current
    // values stay.
    store.setValue("WMainParameters", QByteArray(12, '\1'));
    store.setValue("WMainState", "maximized");
  }
  const MainWindowSettings loaded = LoadMainWindowSettings(Design());
  EXPECT_EQ(loaded.placement, Design().placement);
  EXPECT_EQ(loaded.state, 0);
}

// Texts with every character the layout escapes or quotes, and placement
// bytes of every kind: what the toolkit's store wrote loads, and what is saved
// now is the very file it wrote.
TEST_F(SettingsStoreTest, TheFileIsTheToolkitsToTheByteBothWays) {
  // The literals are split so "\0" is not read with "1" as one escape nor "\x01" with "9a"; the
  // sixteenth byte is the literal's closing zero.
  const QByteArray bytes(
      "\0"
      "1;,= \x7f\x80\xff\"\\\n\x01"
      "9a",
      16);
  // Covers a Cyrillic folder with a blank, a leading '@' with all three quoting characters, blanks
  // at both ends, hex digits after a control code, 0x7f in a text, a character above the BMP, and
  // a text that looks like bytes.
  const MainWindowSettings settings{
      *DecodePlacement(bytes),
      1,
      {"/p/Проекты/a b.spr", "@at;comma,eq=.spr", " lead and trail ",
       QString("tab\t\"q\"\\\x01"
               "1f\x7f")},
      {"#hash", QString::fromUtf8("\xF0\x9F\x98\x80.scl"), "@ByteArray(x)", "", "", "plain"}};
  {
    QSettings store = Store();
    store.setValue("WMainParameters", bytes);
    store.setValue("WMainState", 1);
    for (int slot = 0; slot < kHistProjectSlots; ++slot)
      store.setValue("HistoryList/HistProject" + QString::number(slot), settings.hist_projects.value(slot));
    for (int slot = 0; slot < kHistCalcSlots; ++slot)
      store.setValue("HistoryList/HistCalc" + QString::number(slot), settings.hist_calcs.value(slot));
  }
  QFile toolkits(File());
  ASSERT_TRUE(toolkits.open(QIODevice::ReadOnly));
  const QByteArray written = toolkits.readAll();
  toolkits.close();

  const MainWindowSettings loaded = LoadMainWindowSettings(Design());
  EXPECT_EQ(loaded.placement, settings.placement);
  EXPECT_EQ(loaded.state, 1);
  EXPECT_EQ(loaded.hist_projects, settings.hist_projects);
  // The two empty slots drop out on load.
  EXPECT_EQ(loaded.hist_calcs,
            QStringList({"#hash", QString::fromUtf8("\xF0\x9F\x98\x80.scl"), "@ByteArray(x)", "plain"}));
  // Removed so the comparison is against a file the save creates fresh; the slots saved as ""
  // match the toolkit's empty values.
  ASSERT_TRUE(QFile::remove(File()));
  SaveMainWindowSettings(settings);
  ASSERT_TRUE(toolkits.open(QIODevice::ReadOnly));
  EXPECT_EQ(toolkits.readAll(), written);
}

// What cannot be the store reads as nothing stored and is not written
// through: a link to a device (one of the test's own where it may make one,
// as root, whose save would replace the system's), a pipe and a folder stay
// as they are. A file larger than settings take (two gigabytes that take no
// room) is not read, and the next save replaces it.
TEST_F(SettingsStoreTest, WhatCannotBeTheStoreIsNeitherReadNorWrittenThrough) {
  ASSERT_TRUE(QDir().mkpath(dir_.filePath("TALVO")));
  const std::string store = QFile::encodeName(File()).toStdString();
  std::string device = QFile::encodeName(dir_.filePath("zero")).toStdString();
  // Making a device needs privilege; without it the system's own null device is the link target.
  if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) device = "/dev/null";
  const MainWindowSettings saved{{1, 2, 300, 400}, 2, {"/p/a.spr"}, {}};
  const struct {
    const char* what;
    std::function<bool()> make;
    std::function<bool()> kept;
  } cases[] = {
      {"device", [&] { return symlink(device.c_str(), store.c_str()) == 0; },
       [&] { return std::filesystem::is_character_file(device); }},
      {"pipe", [&] { return mkfifo(store.c_str(), 0600) == 0; },
       [&] { return std::filesystem::is_fifo(store); }},
      {"folder", [&] { return mkdir(store.c_str(), 0700) == 0; },
       [&] { return std::filesystem::is_directory(store) && std::filesystem::is_empty(store); }},
      {"too large",
       [&] {
         QFile large(File());
         // Real content followed by a sparse extension to two gigabytes, far over the read limit,
         // so the content must not be read.
         return large.open(QIODevice::WriteOnly) && large.write("[General]\nWMainState=2\n") > 0 &&
                large.resize(qint64{2} << 30);
       },
       [&] { return LoadMainWindowSettings(Design()).placement == saved.placement; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left at the store's path.
    std::filesystem::remove_all(store);
    ASSERT_TRUE(c.make());
    const MainWindowSettings loaded = LoadMainWindowSettings(Design());
    EXPECT_EQ(loaded.placement, Design().placement);
    EXPECT_EQ(loaded.state, 0);
    // Must not throw; the save either replaces the store or silently leaves it.
    SaveMainWindowSettings(saved);
    EXPECT_TRUE(c.kept());
  }
}

}  // namespace
