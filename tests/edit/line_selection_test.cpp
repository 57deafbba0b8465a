#include "edit/line_selection.h"

#include <gtest/gtest.h>

#include <vector>

#include "edit_fixture.h"

namespace korvane {
namespace {

using testing::EditHarness;
using testing::LineOf;

// Three lines far apart, each in a colour of its own, none white.
const LineOf kThree[] = {
    {{-2000, 0, 0}, {-2000, 2000, 0}, 10}, {{0, 0, 0}, {0, 2000, 0}, 11}, {{2000, 0, 0}, {2000, 2000, 0}, 12}};

// Each key of a stepping, with the count row 1 shows and the line shown
// highlighted (in white) while the key waits.
TEST(StepSelect, OffersEachLineOnceCountingOnRowOne) {
  const struct {
    int16_t direction;
    const char* keys;  // one {dump sN} before each key
    std::vector<int> offered;
    int16_t state, selected;  // afterwards; selected only counts when state is 2
  } cases[] = {
      {1, "{dump s1} {dump s2} {dump s3}{Enter}", {1, 2, 3}, 2, 3},
      {2, "{dump s1}{Enter}", {3}, 2, 3},
      {2, "{dump s1}x{dump s2}{Enter}", {3, 2}, 2, 2},
      {1, "{dump s1}{Down}{dump s2}{Esc}", {1, 2}, 1, 0},                // Esc: none, the old selection gone
      {1, "{dump s1}a{dump s2}b{dump s3}c", {1, 2, 3}, 1, 0},            // passed over every line: none
      {2, "{dump s1}{F1}{dump s2}{F10}{dump s3}{Up}", {3, 2, 1}, 1, 0},  // two-byte keys step as well
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EditHarness pc(1, std::string(c.keys) + "{dump after}", {kThree[0], kThree[1], kThree[2]});
    Program& p = pc.program();
    p.state(slot::selectionState) = 2, p.state(slot::selectedLine) = 1;  // an earlier selection
    p.state(slot::selectDirection) = c.direction;
    pc.RunUntilKeysEnd(StepSelect);
    for (size_t k = 0; k < c.offered.size(); ++k) {
      const std::string dump = "s" + std::to_string(k + 1);
      EXPECT_EQ(pc.DumpAt(dump, 1, 44, 14), " " + std::to_string(k + 1) + " of 3 lines.") << dump;
    }
    EXPECT_EQ(p.state(slot::selectionState), c.state);
    if (c.state == 2) {
      EXPECT_EQ(p.state(slot::selectedLine), c.selected);
    }
    // Only the line taken stays highlighted; the others are back in their colours.
    const auto colours = pc.ColoursInDrawingArea();
    EXPECT_EQ(colours.count(15), c.state == 2 ? 1u : 0u);
    for (int line = 1; line <= 3; ++line)
      EXPECT_EQ(colours.count(9 + line), c.state == 2 && line == c.selected ? 0u : 1u) << line;
  }
}

TEST(StepSelect, ADrawingWithoutLinesOffersNothing) {
  EditHarness pc(1, "");
  pc.program().state(slot::selectDirection) = 1;
  StepSelect(pc.program());
  EXPECT_EQ(pc.program().state(slot::selectionState), 1);
}

// Yellow for a white line and white for any other in colour; the ink in black and white; always broken.
TEST(HighlightLine, ColourByModeAndItsOwnColour) {
  const struct {
    int mode;
    int16_t own;
    int highlight;
  } cases[] = {{1, 15, 14}, {1, 12, 15}, {1, 14, 15}, {3, 15, 14}, {3, 2, 15}, {20, 15, 1}, {30, 7, 1}, {40, 15, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", colour " + std::to_string(c.own));
    EditHarness pc(c.mode, "", {{{-2000, -2000, 0}, {2000, 2000, 0}, c.own}});
    Program& p = pc.program();
    HighlightLine(p, 1);
    const int background = p.state(slot::backgroundColour);
    EXPECT_EQ(pc.ColoursInDrawingArea(), (std::set<int>{background, c.highlight}));
    // Broken: fewer pixels than the solid line the restore draws.
    const int broken = pc.LitPixelsInDrawingArea();
    RestoreLine(p, 1);
    EXPECT_LT(broken, pc.LitPixelsInDrawingArea());
    EXPECT_EQ(pc.ColoursInDrawingArea(), (std::set<int>{background, ColourScreen(c.mode) ? c.own : 1}));
  }
}

// SELECT through EditCommand: LINE >> steps, IMAGE leaves the selection as it was.
TEST(SelectMenu, LineStepsAndImageKeepsTheSelection) {
  const struct {
    const char* keys;
    int16_t state, selected;
  } cases[] = {
      {"{Enter}  {Enter}", 2, 3},
      {"{Down}{Enter}{Enter}", 2, 3},
      {"{Down}{Down}{Enter}", 2, 1},  // IMAGE: the earlier selection stands
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EditHarness pc(1, c.keys, {kThree[0], kThree[1], kThree[2]});
    Program& p = pc.program();
    p.state(slot::selectionState) = 2, p.state(slot::selectedLine) = 1;
    EditCommand(p, edit_code::kSelect);  // returns: every way out of SELECT leaves it
    EXPECT_EQ(p.state(slot::selectionState), c.state);
    EXPECT_EQ(p.state(slot::selectedLine), c.selected);
  }
  EditHarness pc(1, "{Enter}{dump prompt}{Esc}", {kThree[0]});
  EditCommand(pc.program(), edit_code::kSelect);
  // "<", a bar and a corner: the Enter key's arrow.
  EXPECT_EQ(pc.DumpAt("prompt", 1, 1, 2), "<─");
  EXPECT_EQ(pc.DumpAt("prompt", 1, 4, 40), " to select, any other key for next line.");
}

}  // namespace
}  // namespace korvane
