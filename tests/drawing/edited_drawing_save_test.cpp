#include <gtest/gtest.h>

#include <cstring>

#include "drawing/save_drawing.h"
#include "edit/edit_fixture.h"

namespace korvane {
namespace {

using testing::EditHarness;

// MOVE RIGHT then SCALE .50 HEIGHT SMALLER, saved: every point field of the
// file as computed, and the unit and factor with them.
TEST(MoveAndScale, TheSavedFileHoldsTheChangedPoints) {
  // MOVE MENU: RIGHT; SCALE; .50, HEIGHT, SMALLER; IMAGE.
  const std::string keys =
      "{Down}{Enter}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}"
      "{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{Down}{Down}{Enter}"
      "{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Enter}"
      "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}x";
  EditHarness pc(1, keys, {{{6900, 3, -7000}, {-100, 5, 250}}, {{0, -3, 1}, {6999, 7000, -6999}}});
  Program& p = pc.program();
  EditCommand(p, edit_code::kMove);
  SaveDrawing(p);
  const std::string bytes = testing::ReadFile(pc.folder() / "TEST.KVN");
  const auto int16At = [&bytes](size_t at) { return int16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8); };
  EXPECT_EQ(int16At(96), 200) << "moveUnit";
  float factor;
  std::memcpy(&factor, bytes.data() + 98, 4);
  EXPECT_EQ(factor, 0.5f) << "scaleFactor";
  ASSERT_EQ(int16At(118), 2) << "lines";
  const size_t points = 120 + 2 * 14;
  ASSERT_EQ(int16At(points), 4) << "points";
  const int16_t expected[4][3] = {{7000, 2, -7000}, {100, 2, 250}, {200, -2, 1}, {7000, 3500, -6999}};
  for (int n = 0; n < 4; ++n)
    for (int f = 0; f < 3; ++f) EXPECT_EQ(int16At(points + 2 + size_t(6 * n + 2 * f)), expected[n][f]) << n << "," << f;
}

}  // namespace
}  // namespace korvane
