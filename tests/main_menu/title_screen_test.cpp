/*
 * Builds the title screen under several display modes and from several screen modes, then checks
 * the attributes and texts of single cells. The session's display mode decides the colours and the
 * graphics-system line, while the screen has to end in text mode on page 0 whatever it showed
 * before.
 */
#include "main_menu/title_screen.h"

#include <gtest/gtest.h>

#include "main_menu/main_menu.h"
#include "support/harness.h"
#include "ui/text_menu.h"

namespace korvane {
namespace {

using testing::Harness;

// The attribute of a cell of the visible page, (row, column) from 1.
int Attribute(Harness& pc, int row, int column) {
  // Cells are stored row by row, 80 to a row and counted from 0: row 15, column 12 is cell 14 * 80
  // + 11 = 1131.
  return pc.screen().VisibleCells()[(row - 1) * 80 + (column - 1)].attribute;
}

TEST(TitleScreen, TakesItsColoursOnlyBelowDisplayMode25) {
  const struct {
    int row, column, attribute;
    const char* what;
  } cells[] = {
      {1, 39, 0x0F, "the notice"},
      {2, 1, 0x0B, "the frame"},
      {2, 80, 0x0B, "the frame's top line"},
      {13, 30, 0x0B, "the panel caption"},
      {17, 30, 0x0B, "the second caption"},
      {22, 68, 0x0B, "the frame's inner line"},
      {19, 5, 0x0C, "a panel label"},
      {21, 5, 0x0C, "the last panel label"},
      {19, 20, 0x0E, "the drawing directory"},
      {20, 20, 0x0E, "a directory value"},
      {3, 70, 0x0E, "the menu title"},
      {5, 69, 0x0F, "the highlight"},
      {6, 70, 0x0F, "a menu label"},
  };
  for (const int displayMode : {1, 3, 20, 30, 40}) {
    Harness pc("");
    Program& program = pc.program();
    program.session.displayMode = int16_t(displayMode);
    FillTextMenuLabels(program.labels);
    BuildTitleScreen(program.Screen(), program.session);
    ShowMainMenu(program);
    // From 25 upwards the listed cells are all expected in 0x07, plain light grey on black; the
    // nearest modes tried are 20 below and 30 above.
    const bool coloured = displayMode < 25;
    for (const auto& cell : cells)
      EXPECT_EQ(Attribute(pc, cell.row, cell.column), coloured ? cell.attribute : 0x07)
          << "mode " << displayMode << ": " << cell.what;
    // The graphics-system line in light green, where the mode has one.
    if (displayMode != 30 && displayMode != 40) {
      EXPECT_EQ(Attribute(pc, 15, 12), 0x0A) << "mode " << displayMode;
    }
  }
}

TEST(TitleScreen, IsBuiltOnTheTextScreenFromAnyScreen) {
  for (const platform::ScreenMode mode :
       {platform::ScreenMode::Ega, platform::ScreenMode::Vga, platform::ScreenMode::Cga, platform::ScreenMode::Text}) {
    Harness pc("");
    Program& program = pc.program();
    // Fixed while the screen's own mode varies, so the line on row 15 must come from the session
    // and not from the mode the screen was in.
    program.session.displayMode = 3;
    pc.screen().SetMode(mode);
    BuildTitleScreen(program.Screen(), program.session);
    EXPECT_EQ(pc.screen().Mode(), platform::ScreenMode::Text) << int(mode);
    EXPECT_EQ(pc.screen().ActivePage(), 0) << int(mode);
    EXPECT_EQ(pc.screen().VisiblePage(), 0) << int(mode);
    EXPECT_EQ(pc.At(15, 9, 51), DisplaySystemOf(3).titleLine) << int(mode);
    EXPECT_EQ(pc.At(19, 5, 17), "Drawing Files: B:") << int(mode);
    EXPECT_EQ(pc.At(23, 68, 1), "╩") << int(mode);
  }
}

}  // namespace
}  // namespace korvane
