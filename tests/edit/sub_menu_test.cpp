#include "edit/sub_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/colours_menu.h"
#include "edit/line_selection.h"
#include "edit/move_menu.h"
#include "edit/scale_menu.h"
#include "edit_fixture.h"

namespace korvane {
namespace {

using testing::EditHarness;

const testing::LineOf kTwoLines[] = {{{0, 0, 0}, {1000, 0, 0}, 12}, {{0, 0, 0}, {0, 1000, 0}, 15}};

MenuState MoveMenuState() {
  MenuState m;
  m.title = "MOVE MENU";
  m.menuNumber = menu_number::kMove;
  m.lastOffset = 11;
  return m;
}

std::vector<uint8_t> DrawingArea(EditHarness& pc) {
  const platform::Display& s = pc.screen();
  const int width = s.Info().width;
  std::vector<uint8_t> pixels;
  for (int y = pc.program().state(slot::drawTop); y <= pc.program().state(slot::drawBottom); ++y)
    for (int x = pc.program().state(slot::drawLeft); x < pc.program().state(slot::drawRight); ++x)
      pixels.push_back(s.VisiblePixels()[y * width + x]);
  return pixels;
}

// Every key of the row chooser on the MOVE MENU (rows 5 to 16): the row it
// returns with Enter and what it did to the view meanwhile.
TEST(SubMenuChooser, EveryKeyOfItsTable) {
  const struct {
    const char* keys;  // ended by the Enter that returns the row
    int row;
    int16_t axesShown;  // afterwards, from 1
    int16_t turn, tip;  // afterwards, from the view 30, 20
    bool repainted;
  } cases[] = {
      {"{Enter}", 5, 1, 30, 20, false},
      {"{Up}{Up}{Enter}", 5, 1, 30, 20, false},  // no wrap at the first row
      {"{Down}{Down}{Up}{Enter}", 6, 1, 30, 20, false},
      {"{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}", 16, 1, 30, 20,
       false},  // no wrap at the last row
      {"{F2}{Enter}", 5, 1, 30, 20, true},
      {"{F3}{Enter}", 5, 1, 270, 0, true},
      {"{F4}{Enter}", 5, 1, 90, 0, true},
      {"{F5}{Enter}", 5, 1, 0, 90, true},
      {"{Down}{F6}{Enter}", 6, 1, 0, 0, true},
      {"{F8}{Enter}", 5, 2, 30, 20, true},
      {"{F8}{F8}{Enter}", 5, 1, 30, 20, true},
      {"{F10}{Enter}", 5, 1, 30, 20, true},
      {"{Esc}a{F1}{F7}{F9}{Left}{Right}{Enter}", 5, 1, 30, 20, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EditHarness pc(1, c.keys, {kTwoLines[0], kTwoLines[1]});
    Program& p = pc.program();
    MenuState menu = MoveMenuState();
    ShowCommandBar(p, menu);
    // A mark that only a repaint wipes.
    p.Screen().Line(0, 0, 100, 100, 9);
    const std::vector<uint8_t> before = DrawingArea(pc);
    RunCommandBar(p, menu, AfterRepaint::Nothing);
    EXPECT_EQ(menu.currentRow, c.row);
    EXPECT_EQ(pc.At(c.row, 70, 1), "►");
    EXPECT_EQ(pc.At(c.row, 80, 1), "◄");
    for (int row = 5; row <= 16; ++row)
      if (row != c.row) {
        EXPECT_EQ(pc.At(row, 70, 1), " ") << row;
      }
    EXPECT_EQ(p.state(slot::axesShown), c.axesShown);
    EXPECT_EQ(p.state(slot::turnAngle), c.turn);
    EXPECT_EQ(p.state(slot::tipAngle), c.tip);
    EXPECT_EQ(DrawingArea(pc) != before, c.repainted);
  }
}

// Z and P, either case, zoom and pan from any sub-menu: afterwards the
// sub-menu is still shown with its current row, its prompt is back, and the
// command draws through the new window.
TEST(SubMenuChooser, PanAndZoomKeepTheSubMenuAndHandOverTheWindow) {
  for (const char* key : {"Z", "z", "P", "p"}) {
    SCOPED_TRACE(key);
    EditHarness pc(1, std::string("{Down}") + key + "+{Esc}{F10}{Enter}", {kTwoLines[0], kTwoLines[1]});
    Program& p = pc.program();
    MenuState menu;
    UseMenu(menu, kSelectMenu.title, kSelectMenu.menuNumber, kSelectMenu.rows.size(), kSelectMenu.prompt);
    ShowCommandBar(p, menu);
    const std::vector<uint8_t> before = DrawingArea(pc);
    RunCommandBar(p, menu, AfterRepaint::Nothing);
    EXPECT_EQ(menu.currentRow, 6);
    EXPECT_EQ(pc.At(6, 70, 1), "►");
    EXPECT_EQ(pc.At(3, 71, 9), "SELECT <>");
    EXPECT_EQ(pc.At(1, 1, 26), "Type and method to select.");
    // One level closer: 375 off every side of the window.
    const float zoomed[4] = {-2625, -2625, 2625, 2625};
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(p.view.table(view::windowX1 + i - 1), zoomed[i - 1]) << i;
      EXPECT_EQ(p.view.windowCopy(i), zoomed[i - 1]) << i;
    }
    // F10 repainted through the window copy: the drawing stays zoomed.
    const std::vector<uint8_t> zoomedArea = DrawingArea(pc);
    EXPECT_NE(zoomedArea, before);
    ReestablishDrawingWindow(p.Screen(), p.state, p.view);
    RedrawDrawing(p);
    EXPECT_EQ(DrawingArea(pc), zoomedArea);
  }
}

TEST(ShowCommandBar, WipesTheColumnAndShowsASubMenusTitleAndLabelsFromRowFive) {
  EditHarness pc(3, "");
  Program& p = pc.program();
  p.Screen().PrintAt(1, 1, "an old prompt");
  p.Screen().PrintAt(10, 71, "OLD LABEL");
  MenuState menu = MoveMenuState();
  menu.currentRow = 9;
  ShowCommandBar(p, menu);
  EXPECT_EQ(pc.At(1, 1, 13), "             ");
  EXPECT_EQ(pc.At(3, 71, 9), "MOVE MENU");
  EXPECT_EQ(pc.At(5, 71, 4), "LEFT");
  EXPECT_EQ(pc.At(10, 71, 9), "DOWN     ");
  EXPECT_EQ(pc.At(16, 71, 5), "IMAGE");
  EXPECT_EQ(menu.currentRow, 5);

  ShowCommandBarFrame(p, menu);
  EXPECT_EQ(pc.At(3, 71, 9), "MOVE MENU");
  EXPECT_EQ(pc.At(5, 71, 9), "         ") << "the rows are the command's to draw";
}

// Each sub-menu's own prompt; a sub-menu without one leaves row 1 as it is.
TEST(ShowMenuPrompt, EachSubMenuHasItsOwn) {
  const struct {
    const SubMenu* sub;
    const char* prompt;  // empty: row 1 keeps what it shows
  } cases[] = {
      {&kBackgroundList, "Select new background color from current palettes."},
      {&kPaletteList, "Select palette to change."},
      {&kLineColourList, "Select new line color from palettes."},
      {&kEditLineList, "Select new color for line."},
      {&kSelectMenu, "Type and method to select."},
      {&kMoveMenu, ""},
      {&kScaleMenu, ""},
      {&kColoursMenu, ""},
  };
  for (const auto& c : cases) {
    EditHarness pc(1, "");
    pc.program().Screen().PrintAt(1, 1, "kept");
    MenuState menu;
    UseMenu(menu, c.sub->title, c.sub->menuNumber, c.sub->rows.size(), c.sub->prompt);
    ShowMenuPrompt(pc.program().Screen(), pc.program().session.displayMode, menu);
    const std::string expected = *c.prompt ? c.prompt : "kept";
    EXPECT_EQ(pc.At(1, 1, int(expected.size())), expected) << c.sub->title;
  }
}

}  // namespace
}  // namespace korvane
