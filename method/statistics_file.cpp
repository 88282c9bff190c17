#include "method/statistics_file.h"

#include <algorithm>
#include <charconv>
#include <locale>
#include <memory>
#include <streambuf>
#include <string_view>

#include "method/run_parameters.h"
#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "platform/quoted.h"
#include "platform/whole_file.h"

namespace {

// Hands what a stream writes on to a save, a buffer at a time, so that a
// repetition of millions of values is never held as text in memory.
class SaveBuffer : public std::streambuf {
 public:
  explicit SaveBuffer(platform::WholeFileSave& save)
      : save_(save), buffer_(std::make_unique_for_overwrite<char[]>(kBytes)) {
    Empty();
  }

 protected:
  int_type overflow(int_type c) override {
    if (sync() != 0) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }

  int sync() override {
    const bool written = save_.Write(std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase())));
    Empty();
    return written ? 0 : -1;
  }

 private:
  // Set aside, not filled: a run's thousands of files would each fill it.
  static constexpr std::size_t kBytes = 1 << 16;

  void Empty() { setp(buffer_.get(), buffer_.get() + kBytes); }

  platform::WholeFileSave& save_;
  std::unique_ptr<char[]> buffer_;
};

}  // namespace

std::string StatisticName(int test_kind) {
  switch (test_kind) {
    case kTestKindX2:
      return "stX2";
    case kTestKindT2:
      return "stT2";
    case kTestKindPairT:
      return "stPair_t";
    case kTestKindPairZ0:
      return "stPair_z0";
    case kTestKindIndividT:
      return "stIndivid_t";
    case kTestKindIndividZ0:
      return "stIndivid_z0";
    case kTestKindF:
      return "stF";
    default:
      return "";
  }
}

// Each value as the stream writes it with precision 6 in a field of ten, that
// is as "%10.6g" does, which to_chars gives exactly without the stream's
// locale machinery: that took as long as the file's writing itself.
void WriteStatisticValues(std::ostream& out, const std::string& name, const std::vector<double>& values) {
  out.imbue(std::locale::classic());
  out << name << '\n' << "0 " << values.size() << '\n';
  constexpr std::size_t kWidth = 10;
  char text[32];
  char line[kWidth + sizeof text];
  for (const double value : values) {
    char* const end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
    const auto length = static_cast<std::size_t>(end - text);
    const std::size_t pad = length < kWidth ? kWidth - length : 0;
    std::fill_n(line, pad, ' ');
    std::copy(text, end, line + pad);
    line[pad + length] = '\n';
    out.write(line, static_cast<std::streamsize>(pad + length + 1));
  }
}

void SaveStatistics(const RunState& run, std::int32_t k, const std::vector<double>& values,
                    platform::SyncBatch* files) {
  const std::string name = StatisticsFileName(platform::Cp1251ToUtf8(run.StatisticsPath), k + 1);
  platform::WholeFileSave save(name, "Невозможно создать файл статистик " + platform::Quoted(name), files);
  SaveBuffer buffer(save);
  std::ostream out(&buffer);
  WriteStatisticValues(out, StatisticName(run.TestKind), values);
  out.flush();
  save.Finish();
}

void SyncStatisticsFiles(platform::SyncBatch& files) {
  if (!files.Sync())
    throw EFCreateError("Невозможно сохранить файлы статистик на диске: система не записала их.");
}
