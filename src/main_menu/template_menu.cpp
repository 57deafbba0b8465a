/*
 * Leads from the menu row through the file choice to the written template. LoadDrawing works on
 * the program's own drawing and view tables, not on a private copy, and HeaderOf then takes the
 * header from the program, which is why the tables are cleared on both sides of that step. Page 1
 * holds the screen to come back to.
 */
#include "main_menu/template_menu.h"

#include <array>
#include <optional>
#include <string>

#include "drawing/drawing_record.h"
#include "drawing/open_drawing.h"
#include "native_formats/template_file.h"
#include "ui/key_wait.h"
#include "ui/text_colour.h"
#include "ui/text_menu.h"

namespace korvane {
namespace {

constexpr std::array<const char*, 4> kExplanation = {
    "YES will allow you to select one of your drawing files",
    "to be used as the basis for KORVANE's default drawing",
    "parameters. When starting a new drawing, this Template",
    "will be used to set a variety of settings.",
};

// The tables a header read may fill, emptied before it and after the write,
// so that nothing of the chosen drawing is left in them.
void ClearReadTables(DrawingDatabase& d, ViewState& view) {
  d.points.Clear();
  d.lineEnds.Clear();
  d.auxRows.Clear();
  d.lineAttrs.Clear();
  view.paletteMap.Clear();
}

// The blanks clear columns 1 to 68 first, so a short message leaves nothing of a longer one before
// it.
void ShowOnRow1(platform::Display& screen, int displayMode, const std::string& text) {
  TextColour(screen, displayMode, 15);
  screen.PrintAt(1, 1, std::string(68, ' '));
  screen.PrintAt(1, 1, text);
}

}  // namespace

Place TemplateMenu(Program& program, FileSelectLists& lists) {
  platform::Display& screen = program.Screen();
  program.session.errorContext = error_context::kTemplateMenu;
  ShowTextMenu(program, kTemplateMenu);
  // Page 1 keeps the menu without the explanation, for every way back.
  screen.CopyPage(0, 1);
  TextColour(program.Screen(), program.session.displayMode, 6);
  for (size_t i = 0; i < kExplanation.size(); ++i) screen.PrintAt(6 + int(i), 5, kExplanation[i]);
  TextColour(program.Screen(), program.session.displayMode, 15);
  const std::optional<Place> leadsTo = RunTextMenu(program, kTemplateMenu).leadsTo;
  screen.CopyPage(1, 0);
  if (leadsTo) return *leadsTo;

  const FileChoice choice = FileSelect(program.pc, program.session, program.state, lists, SelectPurpose::UseAsTemplate);
  // An empty path means that no file was chosen; the tables have not been cleared yet and no
  // template is written.
  if (choice.path.empty()) {
    screen.SetPages(0, 0);
    return Place::MainMenu;
  }
  program.session.errorContext = error_context::kChooseDrawing;
  ClearReadTables(program.drawing, program.view);
  ShowOnRow1(program.Screen(), program.session.displayMode, "Reading: " + choice.name);
  // A refused file leaves before WriteTemplate, so the existing template file is not replaced.
  if (LoadDrawing(program, choice.path, true) == LoadResult::Refused) return Place::End;
  WriteTemplate(program.pc.Files(), kTemplateFileName, TemplateFrom(HeaderOf(program)));
  ClearReadTables(program.drawing, program.view);
  ShowOnRow1(program.Screen(), program.session.displayMode,
             "New Template File has been created. Press any key to continue.");
  WaitKey(program.pc, program.state);
  screen.Clear();
  screen.SetTextViewport(1, 25);
  // ShowMainMenu does not call BuildTitleScreen, so the frame and panels have to come back from
  // the copy on page 1.
  screen.CopyPage(1, 0);
  screen.SetPages(0, 0);
  return Place::MainMenu;
}

}  // namespace korvane
