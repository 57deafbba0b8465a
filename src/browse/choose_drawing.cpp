#include "browse/choose_drawing.h"

namespace korvane {
namespace {

// The main menu, saved on page 1, back on the screen with its highlight as it was.
Place BackToMainMenu(platform::Display& screen) {
  screen.CopyPage(1, 0);
  screen.SetPages(0, 0);
  return Place::MainMenuKeys;
}

}  // namespace

Place ChooseDrawing(Program& program, FileSelectLists& lists) {
  platform::Display& screen = program.Screen();
  screen.CopyPage(0, 1);
  const FileChoice choice = FileSelect(program.pc, program.session, program.state, lists, SelectPurpose::EditOrNew);
  if (choice.path.empty()) return BackToMainMenu(screen);
  program.session.drawingName = choice.name;
  program.session.drawingPath = choice.path;
  return Place::StartDrawing;
}

}  // namespace korvane
