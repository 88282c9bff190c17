/*
 * Checks the number grammar of ParseNumber and ParseCellNumber and that NumberText is short and
 * reads back exactly. Fixed texts pin the accepted and refused forms. A large set of random
 * doubles checks the round trip bit for bit.
 */
#include "workbook/cell_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace workbook {
namespace {

TEST(CellNumberTest, PlainDecimalNumbersWithTheGivenSeparatorAndNothingElse) {
  const std::pair<const char16_t*, double> numbers[] = {
      {u"1,5", 1.5}, {u"  -2,25 ", -2.25}, {u"+7", 7.0},    {u",5", 0.5},
      {u"3,", 3.0},  {u"1,5E3", 1500.0},   {u"1e-2", 0.01}, {u"0100", 100.0}};
  for (const auto& [text, value] : numbers) EXPECT_EQ(ParseNumber(text, u','), value);
  EXPECT_EQ(ParseNumber(u"1.5", u'.'), 1.5);
  // Each text fails a different rule. Empty and blank texts and a lone sign or separator have no
  // digit. "1.5" stops at a point that is not the separator. "1e" and "1e+" have no exponent
  // digits. The "999" exponents leave the range of a double.
  for (const char16_t* text :
       {u"", u" ", u"-", u",", u"1.5", u"1,5,0", u"1 000", u"1e", u"1e+", u"e5", u"0x10", u"inf", u"nan",
        u"Infinity", u"1,5abc", u"--1", u"1e999", u"-1e999", u"1e-999"}) {
    EXPECT_FALSE(ParseNumber(text, u',').has_value()) << QString::fromUtf16(text).toStdString();
  }
  // Cell numbers take either separator.
  EXPECT_EQ(ParseCellNumber(u"1.5"), 1.5);
  EXPECT_EQ(ParseCellNumber(u"2,25"), 2.25);
  // The second separator ends the digits, so text is left over and the whole text is refused.
  EXPECT_FALSE(ParseCellNumber(u"1.5,0").has_value());
}

// Shortest round trip, in plain notation unless the exponent form is
// shorter; the texts are worked out by hand for these values.
TEST(CellNumberTest, NumberTextIsShortAndReadsBackBitForBit) {
  const std::pair<double, const char*> texts[] = {
      {1.5, "1.5"},         {100.0, "100"},           {0.1, "0.1"},
      {-0.0, "-0"},         {999999, "999999"},       {1234567, "1234567"},
      {2500000, "2500000"}, {1234567.5, "1234567.5"}, {123456789012, "123456789012"},
      {1e-7, "1e-07"},      {1e21, "1e+21"},          {1e6, "1e+06"},
  };
  // 1e6 picks the exponent form because "1e+06" is 5 characters against 7. 2500000 ties at 7
  // characters with "2.5e+06", so it stays plain.
  for (const auto& [value, text] : texts) EXPECT_EQ(NumberText(value), text);

  // The fixed seed makes every run test the same values.
  std::mt19937_64 bits(20240301);
  std::vector<double> values = {0.0,
                                -0.0,
                                std::numeric_limits<double>::denorm_min(),
                                -std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::max(),
                                -std::numeric_limits<double>::max(),
                                0.1 + 0.2};
  while (values.size() < 20000) {
    // Random bit patterns reach every exponent, denormals included. NaN and infinity patterns are
    // skipped because NumberText takes finite values only.
    const double value = std::bit_cast<double>(bits());
    if (std::isfinite(value)) values.push_back(value);
  }
  for (const double value : values) {
    const auto back = ParseCellNumber(NumberText(value));
    ASSERT_TRUE(back.has_value()) << NumberText(value).toStdString();
    // Comparing bits rather than values tells -0 from 0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(value))
        << NumberText(value).toStdString();
  }
}

}  // namespace
}  // namespace workbook
