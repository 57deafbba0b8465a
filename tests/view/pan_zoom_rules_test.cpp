/*
 * Feeds single key presses to StepPanZoom and compares the outcome and the resulting view with a
 * table of expected values. Each row is a complete case: a starting window with its two levels, a
 * key, and what must come back. No program, screen or key queue is involved, and no state passes
 * from one row to the next, so rows can be added or reordered freely.
 */
#include "view/pan_zoom_rules.h"

#include <gtest/gtest.h>

#include <ostream>

namespace korvane {

// Lets a failed comparison print the window corners and both levels. It stands outside the unnamed
// namespace because GoogleTest finds it by argument-dependent lookup in the namespace of
// PanZoomView.
std::ostream& operator<<(std::ostream& out, const PanZoomView& v) {
  return out << "(" << v.window.x1 << ", " << v.window.y1 << ")-(" << v.window.x2 << ", " << v.window.y2 << ") level "
             << v.level << " previous " << v.previous;
}

namespace {

using platform::Key;
using O = PanZoomOutcome;
namespace scan = platform::scan;

// 6000 units on a side and centred on the origin, so a pan from here moves by 2000 and one zoom
// level moves each side by 375, giving 2625.
constexpr PanZoomWindow kNormal{-3000, -3000, 3000, 3000};

// One key from one place: what happens and where the window and the levels end up.
TEST(StepPanZoom, EachKeyFromAWindowAndLevel) {
  const struct {
    const char* what;
    // The window comes first, then the level, then the previous level. The new level counts from
    // the level, but the window's change counts from the previous one: {kNormal, 6, 8} with + goes
    // to level 5 and moves each side by (8 - 5) * 375 = 1125, to 1875.
    PanZoomView from;
    Key key;
    // Needed beside the view, since a digit for the current level gives Zoomed with the view
    // unchanged, just as a refusal leaves it.
    PanZoomOutcome outcome;
    // Equal to the starting view in the rows that are refused, ignored or ended.
    PanZoomView to;
  } cases[] = {
      {"right: a third of the width",
       {kNormal, 8, 8},
       Key::Extended(scan::Right),
       O::Panned,
       {{-1000, -3000, 5000, 3000}, 8, 8}},
      {"home: left and up", {kNormal, 8, 8}, Key::Extended(scan::Home), O::Panned, {{-5000, -1000, 1000, 5000}, 8, 8}},
      {"pgdn: right and down",
       {kNormal, 8, 8},
       Key::Extended(scan::PgDn),
       O::Panned,
       {{-1000, -5000, 5000, 1000}, 8, 8}},
      {"a third rounded", {{0, 0, 1000, 1000}, 8, 8}, Key::Extended(scan::Up), O::Panned, {{0, 333, 1000, 1333}, 8, 8}},
      {"up at the limit: tested before the move",
       {{-3000, 0, 3000, 6000}, 8, 8},
       Key::Extended(scan::Up),
       O::Panned,
       {{-3000, 2000, 3000, 8000}, 8, 8}},
      {"up past the limit",
       {{-3000, 1, 3000, 6001}, 8, 8},
       Key::Extended(scan::Up),
       O::Refused,
       {{-3000, 1, 3000, 6001}, 8, 8}},
      {"left past the limit",
       {{-6001, -3000, 0, 3000}, 8, 8},
       Key::Extended(scan::Left),
       O::Refused,
       {{-6001, -3000, 0, 3000}, 8, 8}},
      {"right from past the left limit",
       {{-6001, -3000, 0, 3000}, 8, 8},
       Key::Extended(scan::Right),
       O::Panned,
       {{-4001, -3000, 2000, 3000}, 8, 8}},
      {"a window wider than single precision holds",
       {{-3e38, -3000, 3e38, 3000}, 8, 8},
       Key::Extended(scan::Down),
       O::Refused,
       {{-3e38, -3000, 3e38, 3000}, 8, 8}},
      {"another extended key", {kNormal, 8, 8}, Key::Extended(scan::F1), O::Ignored, {kNormal, 8, 8}},
      {"+ one level closer", {kNormal, 8, 8}, Key::Char('+'), O::Zoomed, {{-2625, -2625, 2625, 2625}, 7, 7}},
      {"- one level further", {{-2625, -2625, 2625, 2625}, 7, 7}, Key::Char('-'), O::Zoomed, {kNormal, 8, 8}},
      {"+ at the closest level", {kNormal, 1, 1}, Key::Char('+'), O::Refused, {kNormal, 1, 1}},
      {"- at the normal level", {kNormal, 8, 8}, Key::Char('-'), O::Refused, {kNormal, 8, 8}},
      {"3 jumps two levels in", {kNormal, 8, 8}, Key::Char('3'), O::Zoomed, {{-2250, -2250, 2250, 2250}, 6, 6}},
      {"1 at the normal level", {kNormal, 8, 8}, Key::Char('1'), O::Refused, {kNormal, 8, 8}},
      {"8 at the closest level", {kNormal, 1, 1}, Key::Char('8'), O::Refused, {kNormal, 1, 1}},
      {"5 at its own level repaints", {kNormal, 4, 4}, Key::Char('5'), O::Zoomed, {kNormal, 4, 4}},
      {"counted from the previous level",
       {kNormal, 6, 8},
       Key::Char('+'),
       O::Zoomed,
       {{-1875, -1875, 1875, 1875}, 5, 5}},
      {"a zoom that turns the window over",
       {{-250, -250, 250, 250}, 8, 8},
       Key::Char('+'),
       O::Refused,
       {{-250, -250, 250, 250}, 8, 8}},
      {"a zoom past the reals",
       {{-3.4e38, -3000, 3.4e38, 3000}, 2, 2},
       Key::Char('-'),
       O::Refused,
       {{-3.4e38, -3000, 3.4e38, 3000}, 2, 2}},
      {"R from anywhere", {{500, 700, 900, 1100}, 3, 3}, Key::Char('R'), O::Zoomed, {kNormal, 8, 8}},
      {"r too", {{500, 700, 900, 1100}, 3, 5}, Key::Char('r'), O::Zoomed, {kNormal, 8, 8}},
      {"another character", {kNormal, 8, 8}, Key::Char('x'), O::Ignored, {kNormal, 8, 8}},
      {"9 is no level", {kNormal, 8, 8}, Key::Char('9'), O::Ignored, {kNormal, 8, 8}},
      {"Esc", {{1, 2, 3, 4}, 5, 5}, Key::Char(platform::ascii::Esc), O::Ended, {{1, 2, 3, 4}, 5, 5}},
  };
  for (const auto& c : cases) {
    const PanZoomStep step = StepPanZoom(c.from, c.key);
    // EXPECT rather than ASSERT, so one failing row does not hide the later ones.
    EXPECT_EQ(step.outcome, c.outcome) << c.what;
    EXPECT_EQ(step.view, c.to) << c.what;
  }
}

}  // namespace
}  // namespace korvane
