// Test helper: while it lives, the per-user settings store lies in a folder
// of the test's own, as the toolkit's own store would, and the user's stays
// untouched.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

class SettingsFolder {
 public:
  explicit SettingsFolder(const QString& folder) : previous_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
  }
  ~SettingsFolder() {
    if (previous_.isNull()) {
      qunsetenv("XDG_CONFIG_HOME");
    } else {
      qputenv("XDG_CONFIG_HOME", previous_);
    }
  }
  SettingsFolder(const SettingsFolder&) = delete;
  SettingsFolder& operator=(const SettingsFolder&) = delete;

 private:
  QByteArray previous_;
};
