/*
 * Puts up the main and quit menus and turns the highlighted row into the next place. Showing the
 * main menu and reading its keys are separate steps, so a screen can return to the keys without a
 * redraw.
 */
#include "shell/main_menu.h"

#include "ui/text_colour.h"
#include "ui/text_menu.h"

namespace korvane {

Place ShowMainMenu(Program& program) {
  program.Screen().ResetTextViewport();
  program.menu.lastOffset = 7;
  program.menu.menuNumber = menu_number::kMain;
  program.session.errorContext = error_context::kMainMenu;
  program.menu.title = "MAIN MENU  ";
  ShowTextMenu(program);
  TextColour(program, 15);
  return Place::MainMenuKeys;
}

Place RunMainMenu(Program& program) {
  static constexpr Place kItems[] = {Place::ChooseDrawing, Place::DirectorySetting, Place::TemplateMenu,
                                     Place::DisplayMenu,   Place::SaveSetupMenu,    Place::InformationPages,
                                     Place::MainMenuKeys,  Place::QuitMenu};
  for (;;) {
    RunTextMenu(program);
    // The table runs parallel to the rows from firstRow: with item 1 on row 5, row 7 gives index
    // 2, the template menu. It needs lastOffset + 1 entries.
    const Place chosen = kItems[program.menu.currentRow - program.menu.firstRow];
    // The blank row leaves the highlight where it is.
    if (chosen == Place::MainMenuKeys) continue;
    if (chosen == Place::ChooseDrawing) program.session.errorContext = error_context::kChooseDrawing;
    return chosen;
  }
}

Place QuitMenu(Program& program) {
  program.menu.lastOffset = 1;
  program.menu.menuNumber = menu_number::kNoYes;
  program.menu.title = "QUIT MENU  ";
  ShowTextMenu(program);
  TextColour(program, 15);
  RunTextMenu(program);
  // Row 5 holds the first item, which goes back; the other one clears the screen and ends the
  // loop.
  if (program.menu.currentRow == 5) return Place::MainMenu;
  TextColour(program, 7);
  program.Screen().Clear();
  return Place::End;
}

}  // namespace korvane
