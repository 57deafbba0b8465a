#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/colours_menu.h"
#include "edit/palette_list.h"
#include "edit_fixture.h"
#include "hosts/dumps/text_dump.h"
#include "pc/number_format.h"

namespace korvane {
namespace {

using testing::EditHarness;

const testing::LineOf kTwoLines[] = {{{-1000, 0, 0}, {1000, 0, 0}, 12}, {{0, -1000, 0}, {0, 1000, 0}, 15}};

std::string Downs(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "{Down}";
  return keys;
}
// Enter on the COLORS menu's row, then `then`.
std::string ColoursRow(int row, const std::string& then = "") { return Downs(row - 5) + "{Enter}" + then; }
// From the first row of a colour list, Enter on attribute `a`'s row; the markers stay there.
std::string ListRow(int fromRow, int row) { return Downs(row - fromRow) + "{Enter}"; }

// What the display shows for colour number `number` in the mode, taken from a fresh screen.
uint32_t RgbOf(int displayMode, int number) {
  EditHarness scratch(displayMode, "");
  SetAttribute(scratch.program().Screen(), 1, scratch.program().view.paletteValues(number + 1));
  return scratch.screen().PaletteRgb(1);
}

struct Snapshot {
  std::vector<uint8_t> pixels;
  std::string text;
  bool operator==(const Snapshot&) const = default;
};
Snapshot SnapshotOf(EditHarness& pc) {
  const platform::Display& s = pc.screen();
  const uint8_t* p = s.VisiblePixels();
  return {{p, p + size_t(s.Info().width) * size_t(s.Info().height)}, platform::TextDump(s)};
}

constexpr const char* kPalettePrompt = "Select palette to change.";

// Cycling the colour number of attribute 4 from each start: left from 0 gives
// 63, right from 63 gives 0; Enter keeps the colour shown, Esc restores both
// the entry and the display's register; other keys do nothing.
TEST(PaletteCycling, WrapsAndEndsWithEnterOrEsc) {
  const struct {
    int mode;
    int16_t start;
    const char* keys;
    int16_t entry;  // afterwards
  } cases[] = {
      {1, 0, "{Left}{Enter}", 63},
      {3, 63, "{Right}{Enter}", 0},
      {1, 62, "{Right}{Right}{Right}{Enter}", 1},
      {1, 4, "{Right}{Right}{Right}{Esc}", 4},
      {3, 4, "{Left}{Left}{Esc}", 4},
      {1, 4, "{Right}x{F1}{Up}{Right}{Enter}", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EditHarness pc(c.mode, c.keys, {kTwoLines[0]});
    Program& p = pc.program();
    p.view.paletteMap(4) = c.start;
    SetAttribute(p.Screen(), 4, p.view.paletteValues(c.start + 1));
    ChangePalette(p, kPalettePrompt, 4);
    EXPECT_EQ(p.view.paletteMap(4), c.entry);
    EXPECT_EQ(pc.screen().PaletteRgb(4), RgbOf(c.mode, c.entry));
    EXPECT_EQ(pc.At(1, 1, 25), "Select palette to change.");
    EXPECT_EQ(pc.At(9, 74, 2), platform::FormatUsing("##", c.entry));
  }
}

// A colour number from a drawing file may be anything: cycling steps from 0 then.
TEST(PaletteCycling, StepsStayWithinTheSixtyFourNumbers) {
  const struct {
    int number, step, cycled;
  } cases[] = {{0, -1, 63}, {63, 1, 0}, {10, 1, 11}, {10, -1, 9}, {99, 1, 1}, {-5, -1, 63}, {64, -1, 63}};
  for (const auto& c : cases) EXPECT_EQ(CycledColourNumber(c.number, c.step), c.cycled) << c.number << " " << c.step;
}

// While the keys cycle, the register follows at once with the number and its
// swatch; the entry itself waits for Enter.
TEST(PaletteCycling, TheDisplayFollowsEachStep) {
  EditHarness pc(3, "{Right}{Right}", {kTwoLines[0]});
  Program& p = pc.program();
  pc.RunUntilKeysEnd([](Program& program) { ChangePalette(program, kPalettePrompt, 4); });
  EXPECT_EQ(pc.screen().PaletteRgb(4), RgbOf(3, 6));
  EXPECT_EQ(p.view.paletteMap(4), 4);
  EXPECT_EQ(pc.At(1, 53, 3), " 6 ");
  EXPECT_EQ(pc.At(1, 57, 6), "██████");
  EXPECT_NE(pc.At(1, 1, 5), "Selec");
}

TEST(Foreground, AttributeZeroCannotBeChanged) {
  // FOREGROUND, its row 5, then CANCEL.
  EditHarness pc(1, ColoursRow(6) + "{Enter}" + ListRow(5, 23), {kTwoLines[0]});
  Program& p = pc.program();
  const uint32_t black = pc.screen().PaletteRgb(0);
  pc.RunUntilKeysEnd([](Program& program) { EditCommand(program, edit_code::kColours); });
  EXPECT_EQ(pc.At(1, 1, 33), "Palette No. 0 can not be changed.");
  EXPECT_EQ(pc.screen().PaletteRgb(0), black);
  for (int a = 1; a <= 15; ++a) EXPECT_EQ(p.view.paletteMap(a), a);
}

// BACKGROUND redraws the drawing on the new background and comes back to
// COLORS; LINE COLOR goes straight back to the caller without a redraw.
TEST(ColoursMenu, BackgroundRedrawsAndLineColourLeaves) {
  EditHarness pc(1, ColoursRow(5, ListRow(5, 6)) + ColoursRow(7, ListRow(5, 17)), {kTwoLines[0]});
  Program& p = pc.program();
  EditCommand(p, edit_code::kColours);
  EXPECT_EQ(p.state(slot::backgroundColour), 1);
  EXPECT_EQ(p.state(slot::lineColour), 12);
  EXPECT_EQ(pc.ColoursInDrawingArea(), (std::set<int>{1, 12})) << "the line on blue";
}

TEST(ChangeLine, WithoutASelectionAMessageUntilAKey) {
  EditHarness pc(1, ColoursRow(8), {kTwoLines[0]});
  Program& p = pc.program();
  pc.RunUntilKeysEnd([](Program& program) { EditCommand(program, edit_code::kColours); });
  EXPECT_EQ(pc.At(1, 1, 48), "A line has not been selected yet. Press Any Key.");
  EXPECT_EQ(p.state(slot::messagePending), 1);

  EditHarness after(1, ColoursRow(8, "x"), {kTwoLines[0]});
  after.RunUntilKeysEnd([](Program& program) { EditCommand(program, edit_code::kColours); });
  EXPECT_EQ(after.At(1, 1, 48), std::string(48, ' '));
  EXPECT_EQ(after.At(3, 71, 6), "COLORS");
  EXPECT_EQ(after.At(8, 70, 1), "►") << "the menu stays on its row";
}

// Three colours tried on the selected line; the last stays in its data and on
// the screen, and the selection is kept.
TEST(ChangeLine, EachColourTriedIsDrawnAndTheLastStays) {
  EditHarness pc(1, ColoursRow(8) + ListRow(5, 8) + ListRow(8, 10) + ListRow(10, 14) + ListRow(14, 23),
                 {kTwoLines[0], kTwoLines[1]});
  Program& p = pc.program();
  p.state(slot::selectionState) = 2;
  p.state(slot::selectedLine) = 1;
  EditCommand(p, edit_code::kColours);
  EXPECT_EQ(p.drawing.lineAttrs(1, 1), 9);
  EXPECT_EQ(p.drawing.lineAttrs(2, 1), 15);
  EXPECT_EQ(p.state(slot::selectionState), 2);
  EXPECT_EQ(pc.ColoursInDrawingArea(), (std::set<int>{0, 9, 15}));
}

// COLR BARS: sixteen boxes under their numbers, then, in EGA, the screen
// exactly as before with the COLORS menu on the same row; in VGA the screen
// rebuilt and the COLORS menu drawn anew.
TEST(ColourBars, SixteenBoxesThenTheScreenBack) {
  for (int mode : {1, 3}) {
    SCOPED_TRACE(mode);
    EditHarness bars(mode, ColoursRow(9), {kTwoLines[0], kTwoLines[1]});
    bars.RunUntilKeysEnd([](Program& program) { EditCommand(program, edit_code::kColours); });
    const platform::Display& s = bars.screen();
    for (int k = 0; k < 16; ++k) {
      EXPECT_EQ(s.VisiblePixels()[100 * s.Info().width + 40 * k + 20], k) << k;
      const std::string number = platform::FormatNumber(k);
      EXPECT_EQ(bars.At(1, 2 + 5 * k, int(number.size())), number) << k;
    }
    EXPECT_EQ(bars.At(s.Info().textRows - 2, 26, 27), " Press any key to continue.");

    EditHarness before(mode, Downs(4), {kTwoLines[0], kTwoLines[1]});
    before.RunUntilKeysEnd([](Program& program) { EditCommand(program, edit_code::kColours); });
    EditHarness after(mode, ColoursRow(9, "x"), {kTwoLines[0], kTwoLines[1]});
    after.RunUntilKeysEnd([](Program& program) { EditCommand(program, edit_code::kColours); });
    if (mode == 1) {
      EXPECT_EQ(SnapshotOf(after), SnapshotOf(before));
    } else {
      EXPECT_EQ(after.At(3, 71, 6), "COLORS");
      EXPECT_EQ(after.At(5, 70, 1), "►");
      EXPECT_EQ(after.DrawingAreaPixels(), before.DrawingAreaPixels());
    }
  }
}

// In black and white: five rows, the fifth leaving; lists of numbers without
// bars; a background stored without a redraw; the palette map changed without
// a register; EDIT LINE changing no line.
TEST(ColoursMenu, BlackAndWhiteRules) {
  {
    EditHarness pc(20, Downs(9) + "{Enter}", {kTwoLines[0]});
    EditCommand(pc.program(), edit_code::kColours);  // returns: the fifth row leaves
    EXPECT_EQ(pc.At(10, 71, 9), "         ") << "no sixth row";
  }
  {
    EditHarness pc(20, ColoursRow(5), {kTwoLines[0]});
    pc.RunUntilKeysEnd([](Program& program) { EditCommand(program, edit_code::kColours); });
    EXPECT_EQ(pc.At(6, 71, 10), " 1        ");
    EXPECT_EQ(pc.At(20, 71, 10), "15        ");
  }
  {
    EditHarness pc(20, ColoursRow(5, ListRow(5, 6)), {kTwoLines[0]});
    const std::vector<int> area = pc.DrawingAreaPixels();
    pc.RunUntilKeysEnd([](Program& program) { EditCommand(program, edit_code::kColours); });
    EXPECT_EQ(pc.program().state(slot::backgroundColour), 1);
    EXPECT_EQ(pc.DrawingAreaPixels(), area);
    EXPECT_EQ(pc.At(3, 71, 6), "COLORS");
  }
  {
    EditHarness pc(20, "{Right}{Right}{Enter}", {kTwoLines[0]});
    const uint32_t ink = pc.screen().PaletteRgb(4);
    ChangePalette(pc.program(), kPalettePrompt, 4);
    EXPECT_EQ(pc.program().view.paletteMap(4), 6);
    EXPECT_EQ(pc.screen().PaletteRgb(4), ink);
    EXPECT_EQ(pc.At(1, 57, 6), "      ") << "no swatch";
  }
  {
    EditHarness pc(20, ColoursRow(8) + ListRow(5, 8) + ListRow(8, 23), {kTwoLines[0]});
    Program& p = pc.program();
    p.state(slot::selectionState) = 2;
    p.state(slot::selectedLine) = 1;
    const std::vector<int> area = pc.DrawingAreaPixels();
    EditCommand(p, edit_code::kColours);
    EXPECT_EQ(p.drawing.lineAttrs(1, 1), 12);
    EXPECT_EQ(pc.DrawingAreaPixels(), area);
  }
}

}  // namespace
}  // namespace korvane
