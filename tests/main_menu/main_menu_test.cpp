/*
 * Drives the main menu and the quit menu with scripted keys and checks where they lead. The
 * screens are drawn first, then the menu function under test reads the keys and returns the next
 * place. A menu still waiting when the script runs out ends in ProgramEnd, which RunKeys turns
 * into an empty result.
 */
#include "main_menu/main_menu.h"

#include <gtest/gtest.h>

#include <optional>

#include "main_menu/title_screen.h"
#include "support/harness.h"
#include "ui/text_menu.h"

namespace korvane {
namespace {

using testing::Harness;

std::string Times(int count, const std::string& keys) {
  std::string out;
  for (int i = 0; i < count; ++i) out += keys;
  return out;
}

void ShowTitleScreen(Program& program) {
  FillTextMenuLabels(program.labels);
  BuildTitleScreen(program.Screen(), program.session);
  ShowMainMenu(program);
}

// The main menu's key loop; nothing when it was still waiting as the keys ran out.
std::optional<Place> RunKeys(Program& program) {
  try {
    return RunMainMenu(program);
  } catch (const platform::ProgramEnd&) {
    return std::nullopt;
  }
}

TEST(MainMenu, EachRowLeadsToItsScreen) {
  // Indexed by row minus 5. MainMenuKeys marks the blank row 11, where Enter chooses nothing.
  const Place items[] = {Place::ChooseDrawing, Place::DirectorySetting, Place::TemplateMenu, Place::DisplayMenu,
                         Place::SaveSetupMenu, Place::InformationPages, Place::MainMenuKeys, Place::QuitMenu};
  for (int row = 5; row <= 12; ++row) {
    const Place item = items[row - 5];
    // The highlight starts on row 5, so that row needs no Down and row 12 needs seven.
    Harness pc(Times(row - 5, "{Down}") + "{Enter}");
    Program& program = pc.program();
    ShowTitleScreen(program);
    const std::optional<Place> next = RunKeys(program);
    // The blank row leaves the menu waiting.
    const bool goesOn = item != Place::MainMenuKeys;
    EXPECT_EQ(next, goesOn ? std::optional<Place>(item) : std::nullopt) << "row " << row;
    EXPECT_EQ(program.menu.currentRow, row) << "row " << row;
    // Choosing a drawing is the one row that changes the context, from 8 to 2.
    EXPECT_EQ(program.session.errorContext, goesOn && item == Place::ChooseDrawing ? 2 : 8) << "row " << row;
  }
}

TEST(QuitMenu, NoRedrawsTheMainMenuAndYesEndsOnAClearGreyScreen) {
  for (const int displayMode : {1, 30}) {
    // The highlight starts on No, so Enter alone declines; Yes takes one Down first.
    Harness no("{Enter}");
    no.program().session.displayMode = int16_t(displayMode);
    ShowTitleScreen(no.program());
    EXPECT_EQ(QuitMenu(no.program()), Place::MainMenu) << displayMode;
    EXPECT_EQ(no.At(3, 70, 11), "QUIT MENU  ") << displayMode;

    Harness yes("{Down}{Enter}");
    yes.program().session.displayMode = int16_t(displayMode);
    ShowTitleScreen(yes.program());
    EXPECT_EQ(QuitMenu(yes.program()), Place::End) << displayMode;
    for (int i = 0; i < 80 * 25; ++i) {
      const platform::TextCell cell = yes.screen().VisibleCells()[i];
      // ASSERT stops at the first wrong cell instead of reporting up to 2000 of them.
      ASSERT_EQ(cell.code, ' ') << displayMode << ", cell " << i;
      ASSERT_EQ(cell.attribute, 0x07) << displayMode << ", cell " << i;
    }
  }
}

}  // namespace
}  // namespace korvane
