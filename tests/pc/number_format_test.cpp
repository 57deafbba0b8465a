/*
 * Compares number formatting and rounding with tables of inputs and exact expected results. Each
 * table is walked by one loop whose checks don't stop at a failure, so one run reports every wrong
 * row with its input.
 */
#include "pc/number_format.h"

#include <gtest/gtest.h>

namespace korvane::platform {
namespace {

TEST(NumberFormat, SignedDecimalsHaveABlankForPlusAndOneAfter) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, " 0 "}, {5, " 5 "}, {-12, "-12 "}, {7000, " 7000 "}, {-7000, "-7000 "}};
  for (auto [value, text] : cases) EXPECT_EQ(FormatNumber(value), text) << value;
}

TEST(NumberFormat, FixedFormatsRightAlignAndRound) {
  // A number too wide for its format is printed whole behind a '%': 12345 in "####" gives
  // "%12345". The minus sign takes up a place, and ties go to the even digit, so 2.5 gives " 2"
  // but 3.5 gives " 4".
  struct Case {
    const char* format;
    double value;
    const char* text;
  } cases[] = {
      {"####", 5, "   5"},   {"####", 1234, "1234"}, {"####", 12345, "%12345"}, {"####", -12, " -12"},
      {"##", 7, " 7"},       {"##", 2.5, " 2"},      {"##", 3.5, " 4"},         {".##", 0.9, ".90"},
      {".##", 0.956, ".96"}, {".##", 0.5, ".50"},    {".##", 1.5, "%1.50"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatUsing(c.format, c.value), c.text) << c.format << " " << c.value;
}

TEST(NumberFormat, RealsRoundHalvesToTheEvenNeighbour) {
  // From 2^51 to 2^52 doubles lie 0.5 apart, so ties still occur; from 2^52 on every double is
  // whole.
  constexpr int64_t k51 = int64_t(1) << 51, k52 = int64_t(1) << 52;
  const std::pair<double, int64_t> cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {-0.5, 0},
      {-1.5, -2},
      {2.49, 2},
      {-2.51, -3},
      {6999.5, 7000},
      {32767.5, 32768},
      {-32768.5, -32768},
      {-0.0, 0},
      {-0.49, 0},
      // Both sides of 2^51, where the way of rounding changes; halves up to 2^52.
      {0x1p51 - 1.5, k51 - 2},
      {0x1p51 - 0.5, k51},
      {0x1p51 + 0.5, k51},
      {0x1p51 + 1, k51 + 1},
      {0x1p51 + 1.5, k51 + 2},
      {-0x1p51 + 0.5, -k51},
      {-0x1p51 - 0.5, -k51},
      {-0x1p51 - 1.5, -k51 - 2},
      {0x1p52 - 0.5, k52},
      {0x1p52 + 2, k52 + 2},
      {-0x1p59, -(int64_t(1) << 59)},
  };
  for (auto [value, rounded] : cases) EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

}  // namespace
}  // namespace korvane::platform
