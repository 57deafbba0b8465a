/*
 * Draws the main and quit menus and turns the chosen row into the next Place. Showing the main
 * menu and reading its keys are separate places, so a screen that has put the menu back itself, as
 * DirectorySetting does, returns to MainMenuKeys without a redraw.
 */
#include "main_menu/main_menu.h"

#include <optional>

#include "ui/text_colour.h"
#include "ui/text_menu.h"

namespace korvane {

Place ShowMainMenu(Program& program) {
  program.Screen().ResetTextViewport();
  program.session.errorContext = error_context::kMainMenu;
  ShowTextMenu(program, kMainMenu);
  TextColour(program.Screen(), program.session.displayMode, 15);
  return Place::MainMenuKeys;
}

Place RunMainMenu(Program& program) {
  for (;;) {
    const std::optional<Place> leadsTo = RunTextMenu(program, kMainMenu).leadsTo;
    // The blank row leaves the highlight where it is.
    if (!leadsTo) continue;
    const Place chosen = *leadsTo;
    if (chosen == Place::ChooseDrawing) program.session.errorContext = error_context::kChooseDrawing;
    return chosen;
  }
}

Place QuitMenu(Program& program) {
  ShowTextMenu(program, kQuitMenu);
  TextColour(program.Screen(), program.session.displayMode, 15);
  // A row without a place confirms quitting, and only then is the screen cleared.
  if (const auto leadsTo = RunTextMenu(program, kQuitMenu).leadsTo) return *leadsTo;
  TextColour(program.Screen(), program.session.displayMode, 7);
  program.Screen().Clear();
  return Place::End;
}

}  // namespace korvane
