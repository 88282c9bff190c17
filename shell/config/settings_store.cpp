#include "shell/config/settings_store.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>
#include <array>
#include <cerrno>
#include <optional>

#include "platform/exceptions.h"
#include "platform/whole_file.h"
#include "shell/config/settings_text.h"

namespace {

const QString kGeneral = "General";
const QString kHistory = "HistoryList";
const QString kPlacementValue = "WMainParameters";
const QString kStateValue = "WMainState";
const QString kHistProjectPrefix = "HistProject";
const QString kHistCalcPrefix = "HistCalc";
constexpr qsizetype kPlacementBytes = 16;

// Ten paths as long as a path may be, each byte escaped as the longest escape
// writes it, fit with room to spare.
constexpr std::uint64_t kMaxSettingsBytes = 256 << 10;

QString SlotName(const QString& prefix, int slot) { return prefix + QString::number(slot); }

// The settings store, read: empty when nothing is stored yet, nothing when
// what is there cannot be the store (a folder, a pipe, a device, a file too
// large to be one, one that cannot be read), which then stays as it is.
std::optional<SettingsText> ReadStore(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0)
    return errno == ENOENT ? std::optional(SettingsText()) : std::nullopt;
  try {
    return SettingsText::Parse(
        QByteArray::fromStdString(platform::ReadWholeFile(path, "", kMaxSettingsBytes)));
  } catch (const Exception&) {
    return std::nullopt;
  }
}

void WriteHistory(SettingsText& store, const QString& prefix, int slot_count, const QStringList& list) {
  for (int slot = 0; slot < slot_count; ++slot) {
    store.SetText(kHistory, SlotName(prefix, slot), slot < list.size() ? list[slot] : QString());
  }
}

QStringList ReadHistory(const SettingsText& store, const QString& prefix, int slot_count) {
  QStringList list;
  for (int slot = 0; slot < slot_count; ++slot) {
    const QString path = store.Text(kHistory, SlotName(prefix, slot)).value_or(QString());
    if (!path.isEmpty()) list.append(path);
  }
  return list;
}

// Saved as every file is: never through a link to a device, a pipe or a
// folder, and never through another user's link in a shared folder. The
// settings only spare the user some steps: a store that cannot be written
// keeps the program neither from starting nor from closing.
void WriteStore(const QString& path, const MainWindowSettings& settings) {
  SettingsText store;
  store.SetBytes(kGeneral, kPlacementValue, EncodePlacement(settings.placement));
  store.SetText(kGeneral, kStateValue, QString::number(settings.state));
  WriteHistory(store, kHistProjectPrefix, kHistProjectSlots, settings.hist_projects);
  WriteHistory(store, kHistCalcPrefix, kHistCalcSlots, settings.hist_calcs);
  QDir().mkpath(QFileInfo(path).path());
  try {
    platform::WriteWholeFile(QFile::encodeName(path).toStdString(), store.ToFile().toStdString(), "");
  } catch (const Exception&) {
  }
}

}  // namespace

// Where the toolkit's own store kept it, so that the settings of earlier
// versions still load: below $XDG_CONFIG_HOME, or ~/.config without it.
QString SettingsFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/TALVO/System.conf";
}

QByteArray EncodePlacement(const WindowPlacement& placement) {
  const std::array<qint32, 4> fields = {placement.left, placement.top, placement.height, placement.width};
  QByteArray bytes(kPlacementBytes, '\0');
  for (std::size_t i = 0; i < fields.size(); ++i) qToLittleEndian(fields[i], bytes.data() + 4 * i);
  return bytes;
}

std::optional<WindowPlacement> DecodePlacement(const QByteArray& bytes) {
  if (bytes.size() != kPlacementBytes) return std::nullopt;
  const auto field = [&bytes](int i) { return qFromLittleEndian<qint32>(bytes.constData() + 4 * i); };
  return WindowPlacement{field(0), field(1), field(2), field(3)};
}

MainWindowSettings LoadMainWindowSettings(const MainWindowSettings& current) {
  const QString path = SettingsFile();
  MainWindowSettings settings{current.placement, current.state, {}, {}};
  const std::optional<SettingsText> store = ReadStore(QFile::encodeName(path).toStdString());
  if (!store) return settings;
  if (store->IsEmpty()) {
    WriteStore(path, settings);
    return settings;
  }
  if (const auto placement = store->Bytes(kGeneral, kPlacementValue)) {
    if (const auto decoded = DecodePlacement(*placement)) settings.placement = *decoded;
  }
  bool is_number = false;
  const int state = store->Text(kGeneral, kStateValue).value_or(QString()).toInt(&is_number);
  if (is_number && state >= 0 && state <= 2) settings.state = state;
  settings.hist_projects = ReadHistory(*store, kHistProjectPrefix, kHistProjectSlots);
  settings.hist_calcs = ReadHistory(*store, kHistCalcPrefix, kHistCalcSlots);
  return settings;
}

void SaveMainWindowSettings(const MainWindowSettings& settings) { WriteStore(SettingsFile(), settings); }
