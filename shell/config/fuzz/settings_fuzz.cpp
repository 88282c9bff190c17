// The per-user settings file as the store reads it: whatever it holds reads
// into values that save back to a file which reads into the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "shell/config/settings_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const SettingsText read = SettingsText::Parse(QByteArrayView(data, static_cast<qsizetype>(size)));
  const QByteArray saved = read.ToFile();
  if (SettingsText::Parse(saved).ToFile() != saved) std::abort();
  read.Bytes("General", "WMainParameters");
  read.Text("HistoryList", "HistProject0");
  return 0;
}
