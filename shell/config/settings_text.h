// The text of the per-user settings file, in the layout the toolkit's own
// store gave it when it kept the settings, so that a file written then loads
// now and one written now loads there: "[section]" lines, "key=value" lines
// below them, a value escaped as a C string (quoted where it holds ";", ","
// or "=", or starts or ends with a blank), and typed by what it starts with:
// "@ByteArray(...)" for bytes, "@String(...)" or a doubled "@" for a text
// that would look typed, anything else a plain text.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <map>
#include <optional>

class SettingsText {
 public:
  // Reads `text`. Sections and keys named with other than letters, digits
  // and "_", and lines that are neither a section nor an entry, are passed
  // over; of a key given twice the last counts.
  static SettingsText Parse(QByteArrayView text);

  bool IsEmpty() const { return sections_.empty(); }

  // The value of the key in the section when it is a text or bytes.
  std::optional<QString> Text(const QString& section, const QString& key) const;
  std::optional<QByteArray> Bytes(const QString& section, const QString& key) const;

  void SetText(const QString& section, const QString& key, const QString& text);
  void SetBytes(const QString& section, const QString& key, const QByteArray& bytes);

  // The file's text: the sections, and their keys, in order of their names.
  QByteArray ToFile() const;

 private:
  // Each value unescaped, its type still marked as the file marks it.
  std::map<QString, std::map<QString, QString>> sections_;
};
