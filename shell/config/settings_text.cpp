/*
 * Reads and writes the settings file's text. Parse splits the bytes into lines, keeps "[section]"
 * and "key=value" lines whose names pass IsName, and stores each value through Unescaped with its
 * type marker intact. Text, Bytes, SetText and SetBytes add or strip those markers, and ToFile
 * writes each value through Escaped, whose escapes are the ones Unescaped reads back.
 */
#include "shell/config/settings_text.h"

#include <QList>
#include <QStringView>
#include <algorithm>
#include <string_view>

namespace {

const QString kBytesType = "@ByteArray(";
const QString kTextType = "@String(";

// The escapes of a C string that stand for a control character; any other
// letter escaped stands for itself.
constexpr std::string_view kEscapeLetters = "abfnrtv";
// Paired by position with kEscapeLetters: the letter at index 3, 'n', escapes the code at index 3,
// the newline.
constexpr std::string_view kEscapedCodes = "\a\b\f\n\r\t\v";

bool IsName(QStringView name) {
  return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
    // The 0x80 test keeps out letters and digits of other scripts that isLetterOrNumber accepts.
    return c == '_' || (c.unicode() < 0x80 && c.isLetterOrNumber());
  });
}

int DigitValue(char c, int base) {
  // A character that is no digit falls to base, so the one test value < base rejects it and also a
  // digit too large for the base: DigitValue('9', 8) gives -1, DigitValue('f', 16) gives 15.
  const int value = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : base;
  return value < base ? value : -1;
}

bool IsHexDigit(char32_t code) { return code < 0x80 && DigitValue(static_cast<char>(code), 16) >= 0; }

// A value's text without its quotes and escapes. Quotes only keep blanks and
// the characters ";,=" in; a hexadecimal or octal escape takes every digit
// that follows.
QString Unescaped(QByteArrayView raw) {
  QString text;
  QByteArray plain;  // UTF-8 not yet decoded
  // Bytes outside escapes gather in plain and are decoded as UTF-8 together, so a multi-byte
  // character is not split; take_plain runs before each escaped character is appended to keep the
  // order.
  const auto take_plain = [&] {
    text += QString::fromUtf8(plain);
    plain.clear();
  };
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    // A quote is dropped wherever it stands, so a literal quote must arrive escaped.
    if (c == '"') continue;
    if (c != '\\' || i + 1 == raw.size()) {
      plain += c;
      continue;
    }
    const char escaped = raw[++i];
    // An octal escape has no marker: its first digit is the escaped character itself, so next
    // starts at i for base 8 but past the 'x' for base 16.
    const int base = escaped == 'x' ? 16 : escaped >= '0' && escaped <= '7' ? 8 : 0;
    const std::size_t letter = kEscapeLetters.find(escaped);
    if (base == 0 && letter == kEscapeLetters.npos) {
      plain += escaped;
      continue;
    }
    take_plain();
    if (base == 0) {
      text += QChar(kEscapedCodes[letter]);
      continue;
    }
    char32_t code = 0;
    qsizetype next = base == 16 ? i + 1 : i;
    for (; next < raw.size() && DigitValue(raw[next], base) >= 0; ++next) {
      // Every digit that follows is taken, clamped at 0x110000 so a long run cannot overflow
      // char32_t: \x41 and \101 both give 65.
      code = std::min<char32_t>(code * base + static_cast<char32_t>(DigitValue(raw[next], base)), 0x110000);
    }
    // Leaves i on the last digit, so the loop's ++i resumes just after the number.
    i = next - 1;
    text += QString::fromUcs4(&code, 1);
  }
  take_plain();
  return text;
}

// Lowercase hex without padding, so 0x01 gives \x1; a hex digit written next would lengthen it.
QByteArray NumericEscape(char32_t code) { return "\\x" + QByteArray::number(static_cast<uint>(code), 16); }

// As the toolkit escapes a value: every digit after a numeric escape is
// escaped too, so that it does not lengthen the number; characters above
// 0x7e are escaped in a byte value, written as UTF-8 in a text.
QByteArray Escaped(const QString& value) {
  // Bytes are recognised by the marker alone; SetText stores a text such as "@ByteArray(x)" as
  // "@@ByteArray(x)", which stays in text mode.
  const bool bytes = value.startsWith(kBytesType);
  QByteArray out;
  bool quoted = false;
  bool escape_digit = false;
  for (const char32_t code : value.toUcs4()) {
    quoted = quoted || code == ';' || code == ',' || code == '=';
    // escape_digit is not reset here, so a whole run of hex digits after a numeric escape or \0 is
    // escaped: 0x01, '9', 'a' gives \x1\x39\x61.
    if (escape_digit && IsHexDigit(code)) {
      out += NumericEscape(code);
      continue;
    }
    const std::size_t letter =
        code != 0 && code < 0x80 ? kEscapedCodes.find(static_cast<char>(code)) : kEscapedCodes.npos;
    // Also set after a zero, since an octal digit after \0 would extend it.
    escape_digit = code == 0 || (letter == kEscapedCodes.npos && (code <= 0x1f || (bytes && code >= 0x7f)));
    if (code == 0) {
      out += "\\0";
    } else if (letter != kEscapedCodes.npos) {
      out += '\\' + QByteArray(1, kEscapeLetters[letter]);
    } else if (escape_digit) {
      out += NumericEscape(code);
    } else {
      if (code == '"' || code == '\\') out += '\\';
      out += QString::fromUcs4(&code, 1).toUtf8();
    }
  }
  // Blanks at either end need quotes because Parse trims each line before unescaping.
  if (quoted || out.startsWith(' ') || out.endsWith(' ')) return '"' + out + '"';
  return out;
}

}  // namespace

SettingsText SettingsText::Parse(QByteArrayView text) {
  SettingsText settings;
  QString section = "General";  // of the entries before any section line
  for (qsizetype start = 0; start < text.size();) {
    qsizetype end = text.indexOf('\n', start);
    if (end < 0) end = text.size();
    const QByteArrayView line = text.sliced(start, end - start).trimmed();
    start = end + 1;
    if (line.startsWith('[')) {
      // With no ']' indexOf gives -1, the max lifts it to 1 and the name is empty, so IsName fails
      // and the entries below are skipped until the next section line.
      section = QString::fromUtf8(line.sliced(1, std::max<qsizetype>(line.indexOf(']'), 1) - 1)).trimmed();
      continue;
    }
    const qsizetype equals = line.indexOf('=');
    if (equals < 0 || !IsName(section)) continue;
    // The key ends at the first '=', so a value may hold '=' and still read.
    const QString key = QString::fromUtf8(line.first(equals)).trimmed();
    if (IsName(key)) settings.sections_[section][key] = Unescaped(line.sliced(equals + 1).trimmed());
  }
  return settings;
}

std::optional<QString> SettingsText::Text(const QString& section, const QString& key) const {
  const auto found = sections_.find(section);
  if (found == sections_.end() || !found->second.contains(key)) return std::nullopt;
  const QString& value = found->second.at(key);
  // A doubled '@' loses one, @String(...) loses its eight-character marker and ')', and any other
  // '@' value is of another type and reads as no text.
  if (value.startsWith("@@")) return value.mid(1);
  if (value.startsWith(kTextType) && value.endsWith(')')) return value.sliced(8, value.size() - 9);
  if (value.startsWith('@')) return std::nullopt;
  return value;
}

std::optional<QByteArray> SettingsText::Bytes(const QString& section, const QString& key) const {
  const auto found = sections_.find(section);
  if (found == sections_.end() || !found->second.contains(key)) return std::nullopt;
  const QString& value = found->second.at(key);
  if (!value.startsWith(kBytesType) || !value.endsWith(')')) return std::nullopt;
  const QStringView inner =
      QStringView(value).sliced(kBytesType.size(), value.size() - kBytesType.size() - 1);
  // SetBytes stored one character per byte through fromLatin1, so a character above 0xff cannot be
  // a byte.
  if (std::any_of(inner.begin(), inner.end(), [](QChar c) { return c.unicode() > 0xff; }))
    return std::nullopt;
  return inner.toLatin1();
}

// A text that would look typed is marked as a text.
void SettingsText::SetText(const QString& section, const QString& key, const QString& text) {
  sections_[section][key] = text.contains(QChar(0)) ? kTextType + text + ')'
                            : text.startsWith('@')  ? '@' + text
                                                    : text;
}

void SettingsText::SetBytes(const QString& section, const QString& key, const QByteArray& bytes) {
  sections_[section][key] = kBytesType + QString::fromLatin1(bytes) + ')';
}

QByteArray SettingsText::ToFile() const {
  QByteArray file;
  for (const auto& [section, keys] : sections_) {
    // A blank line parts each section from the one before.
    if (!file.isEmpty()) file += '\n';
    file += '[' + section.toUtf8() + "]\n";
    for (const auto& [key, value] : keys) file += key.toUtf8() + '=' + Escaped(value) + '\n';
  }
  return file;
}
