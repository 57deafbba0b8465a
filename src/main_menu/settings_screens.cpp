/*
 * Carries the display mode and the drawing directory between the setup file, the session and the
 * text screen. Start-up fills the session from the file, the display and directory screens change
 * the session alone, and of these screens only SaveSetupMenu writes it back. Each handler returns
 * the place where the screen loop goes on.
 */
#include "main_menu/settings_screens.h"

#include <array>
#include <string>
#include <variant>

#include "main_menu/error_handler.h"
#include "main_menu/title_screen.h"
#include "native_formats/setup_file.h"
#include "program_state/display_system.h"
#include "ui/display_mode_setting.h"
#include "ui/input_line.h"
#include "ui/key_wait.h"
#include "ui/text_colour.h"
#include "ui/text_menu.h"

namespace korvane {
namespace {

// The setup file into the session; a damaged file fails and leaves the
// session as it was, for the error handler to set the defaults.
void ReadSetup(platform::Pc& pc, SessionState& session) {
  const Decoded<SetupRecord> decoded = ReadSetupFile(pc.Files());
  // The decoder hands a fault back as a value; it becomes a throw here, before the session is
  // touched.
  if (const DecodeError* error = std::get_if<DecodeError>(&decoded)) throw ProgramErrorOf(*error, kSetupFileName);
  const SetupRecord& record = std::get<SetupRecord>(decoded);
  // Any other code would reach the drawing screen with no graphics mode for it.
  SetDisplayMode(pc.Screen(), session,
                 FindDisplaySystem(record.displayMode) ? record.displayMode : display_mode::kDefault);
  session.drawingDirectory = record.drawingDirectory;
}

}  // namespace

// The error context is set before the read, so that it already stands when the read throws.
Place ReadSetupAtStartUp(Program& program) {
  program.session.errorContext = error_context::kStartUp;
  AtPlace(FailurePlace::SetupRead, [&program] { ReadSetup(program.pc, program.session); });
  return Place::StartUpLabels;
}

Place SaveSetupMenu(Program& program) {
  ShowTextMenu(program, kSaveSetupMenu);
  TextColour(program.Screen(), program.session.displayMode, 15);
  // A row with a place leaves without writing; the row without one goes on to save.
  if (const auto leadsTo = RunTextMenu(program, kSaveSetupMenu).leadsTo) return *leadsTo;

  AtPlace(FailurePlace::SetupWrite, [&program] {
    WriteSetupFile(program.pc.Files(), {program.session.displayMode, program.session.drawingDirectory});
  });
  platform::Display& screen = program.Screen();
  TextColour(program.Screen(), program.session.displayMode, 15);
  screen.PrintAt(3, 4, "New setup file has been saved. Press a key.");
  WaitKey(program.pc, program.state);
  // The message has 43 characters, so 50 blanks from column 4 cover it and end at column 53, clear
  // of the frame line at column 68.
  screen.PrintAt(3, 4, std::string(50, ' '));
  return Place::MainMenu;
}

Place DisplayMenu(Program& program) {
  program.session.errorContext = error_context::kMainMenu;
  ShowTextMenu(program, kDisplayMenu);
  TextColour(program.Screen(), program.session.displayMode, 15);
  // A chosen mode takes effect at once and the menu stays up for another try; only a row with a
  // place leaves it.
  for (;;) {
    const TextMenuRow& row = RunTextMenu(program, kDisplayMenu);
    if (row.leadsTo) return *row.leadsTo;
    if (row.displayMode == 0) continue;  // the blank row
    SetDisplayMode(program.Screen(), program.session, row.displayMode);
    // The whole panel row inside the frame, so that a shorter line leaves
    // nothing of a longer one.
    program.Screen().PrintAt(15, 2, std::string(66, ' '));
    // The 66 blanks fill columns 2 to 67, between the frame lines at 1 and 68. The new line then
    // starts at column 9, and the call leaves colour 15 set for the menu.
    ShowGraphicsSystemLine(program.Screen(), program.session);
  }
}

Place DirectorySetting(Program& program) {
  static constexpr std::array<const char*, 6> kExplanation = {
      "The Drive and Path specification may contain 2 to 40",  "characters. For a drive only specification, enter the",
      "letter for the disk drive followed by a colon, for",    "example: B:. To specify a disk drive and path, enter",
      "the disk drive letter followed by a colon, backslash,", "and pathname, for example: C:\\KORVANE\\DRAWINGS",
  };
  platform::Display& screen = program.Screen();
  // The explanation and the typed line go away with the page copied back.
  screen.CopyPage(0, 1);
  TextColour(program.Screen(), program.session.displayMode, 6);
  for (size_t i = 0; i < kExplanation.size(); ++i) screen.PrintAt(6 + int(i), 6, kExplanation[i]);
  TextColour(program.Screen(), program.session.displayMode, 15);
  screen.PrintAt(3, 4, "Enter New Drive\\Path: ");
  // The prompt has 22 characters and starts at column 4, so it ends at column 25 and typing begins
  // right after it.
  int column = 26;
  const InputLineResult typed = InputLine(program.pc, program.session.displayMode, program.state, column, 3,
                                          kMaxDirectoryLength, InputKind::Text);
  screen.CopyPage(1, 0);
  // An empty entry keeps the old directory. The page is copied back before this test, so both ways
  // out find the menu restored.
  if (typed.text.empty()) return Place::MainMenuKeys;

  program.session.drawingDirectory = typed.text;
  // MainMenuKeys does not redraw the panel, so the new value is printed here, at the position
  // ShowDirectoryValues uses. The blanks go first, one more than the longest path, or a shorter
  // path would leave the tail of a longer one.
  screen.PrintAt(19, 20, std::string(kMaxDirectoryLength + 1, ' '));
  TextColour(program.Screen(), program.session.displayMode, 14);
  screen.PrintAt(19, 20, program.session.drawingDirectory);
  TextColour(program.Screen(), program.session.displayMode, 15);
  return Place::MainMenuKeys;
}

void RegisterSettingsScreens(ScreenLoop& loop) {
  loop.Register(Place::ReadSetup, ReadSetupAtStartUp);
  loop.Register(Place::SaveSetupMenu, SaveSetupMenu);
  loop.Register(Place::DisplayMenu, DisplayMenu);
  loop.Register(Place::DirectorySetting, DirectorySetting);
}

}  // namespace korvane
