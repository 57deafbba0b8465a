#include "main_menu/information_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/dumps/text_dump.h"
#include "main_menu/main_menu.h"
#include "main_menu/title_screen.h"
#include "support/harness.h"
#include "ui/text_menu.h"

namespace korvane {
namespace {

using testing::Harness;

// The main menu with the highlight on SHAREWARE, as the menu leaves it.
void ShowMainMenuAtShareware(Program& program) {
  FillTextMenuLabels(program.labels);
  BuildTitleScreen(program.Screen(), program.session);
  ShowMainMenu(program);
  program.menu.currentRow = 10;
}

// Every cell of the visible page: its character and its colours.
std::vector<int> Cells(Harness& pc) {
  std::vector<int> cells;
  for (int i = 0; i < 80 * 25; ++i) {
    const platform::TextCell cell = pc.screen().VisibleCells()[i];
    cells.push_back(cell.code * 256 + cell.attribute);
  }
  return cells;
}

TEST(InformationPages, ThreePagesThenTheMainMenuAsItWas) {
  for (const int displayMode : {1, 30}) {
    // Function and arrow keys turn pages like any other.
    Harness pc("{F5}{Left}x{dump none}");
    Program& program = pc.program();
    program.session.displayMode = int16_t(displayMode);
    ShowMainMenuAtShareware(program);
    const std::vector<int> before = Cells(pc);
    EXPECT_EQ(InformationPages(program), Place::MainMenuKeys);
    EXPECT_EQ(Cells(pc), before) << "mode " << displayMode;
    EXPECT_EQ(program.menu.currentRow, 10);
  }
}

TEST(InformationPages, EachPageEndsInItsPromptInRed) {
  const struct {
    int row, column;
    const char* prompt;
  } pages[] = {
      {23, 25, "Press any key to continue."},
      {24, 25, "Press any key to continue."},
      {23, 22, "Press any key to return to Main Menu."},
  };
  for (int shown = 0; shown < 3; ++shown) {
    // Each page waits for its key; the script runs out on the page under test.
    Harness pc(std::string(size_t(shown), 'k'));
    Program& program = pc.program();
    program.session.displayMode = 30;  // colours even where the text screens have none
    ShowMainMenuAtShareware(program);
    EXPECT_THROW(InformationPages(program), platform::ProgramEnd);
    const auto& p = pages[shown];
    EXPECT_EQ(pc.At(p.row, p.column, int(std::string(p.prompt).size())), p.prompt) << "page " << shown + 1;
    EXPECT_EQ(pc.screen().VisibleCells()[(p.row - 1) * 80 + p.column - 1].attribute, 0x0C) << "page " << shown + 1;
    // Every line of the page is within the screen and in light grey.
    for (int row = 1; row <= 25; ++row) {
      if (row == p.row) continue;
      for (int column = 1; column <= 80; ++column) {
        const platform::TextCell cell = pc.screen().VisibleCells()[(row - 1) * 80 + column - 1];
        if (cell.code != ' ') {
          ASSERT_EQ(cell.attribute, 0x07) << "page " << shown + 1 << " row " << row;
        }
      }
    }
  }
}

}  // namespace
}  // namespace korvane
