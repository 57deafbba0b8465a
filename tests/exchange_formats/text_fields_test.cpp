// Numbers of model files: the quick reading of plain decimals gives the very
// double the full reading gives, and every other form is read or refused as before.
#include "exchange_formats/text_fields.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>

namespace korvane {
namespace {

// The reading of the standard library alone, for the same text.
std::optional<double> FullReading(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

void ExpectSameReading(const std::string& text) {
  const std::optional<double> expected = FullReading(text), got = ParseNumber(text);
  ASSERT_EQ(got.has_value(), expected.has_value()) << '"' << text << '"';
  // Bit for bit: -0 stays -0, and no last digit of a coordinate moves.
  if (got) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*got), std::bit_cast<std::uint64_t>(*expected)) << '"' << text << '"';
  }
  // The form that reads into a variable gives the same, and leaves it alone for a text that is no number.
  double value = 0.25;
  ASSERT_EQ(ParseNumber(text, value), expected.has_value()) << '"' << text << '"';
  EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected.value_or(0.25)))
      << '"' << text << '"';
}

TEST(ParseNumber, EveryFormReadsAsTheStandardLibraryReadsIt) {
  const char* cases[] = {
      "0",
      "-0",
      "0.0",
      "-0.0",
      "7",
      "+7",
      "-7",
      "3000.0",
      "-6999.0",
      "0.1",
      "0.3",
      "-0.30000000000000004",
      "123456789012345",
      "-12345678901234.5",
      "100.000",
      "-0.000",
      "12.50",
      "-5040.0",
      "0.0000000000000010",
      "1234567890123456",
      "0.000000000000001",
      "9007199254740993",
      "1e3",
      "-2.5E-3",
      "1e400",
      "inf",
      "nan",
      ".5",
      "5.",
      "-.5",
      "007",
      "00.100",
      "+-5",
      "--5",
      "-",
      "+",
      ".",
      "",
      "1.2.3",
      "12a",
      " 1",
      "1 ",
      "0x10",
      "1,5",
  };
  for (const char* text : cases) ExpectSameReading(text);
}

// Random plain decimals of every length up to 17 digits and every place of the point.
TEST(ParseNumber, RandomPlainDecimalsReadBitForBitAsTheStandardLibraryReadsThem) {
  std::mt19937_64 random(1988);
  for (int i = 0; i < 20000; ++i) {
    const int digits = 1 + int(random() % 17), point = int(random() % std::uint64_t(digits + 1));
    std::string text = random() % 2 ? "-" : "";
    for (int d = 0; d < digits; ++d) {
      if (d == point && d > 0) text += '.';
      text += char('0' + random() % 10);
    }
    ExpectSameReading(text);
  }
}

}  // namespace
}  // namespace korvane
