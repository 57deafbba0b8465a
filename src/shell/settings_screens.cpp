#include "shell/settings_screens.h"

#include <array>
#include <string>
#include <variant>

#include "files/setup_file.h"
#include "shell/error_handler.h"
#include "ui/input_line.h"
#include "ui/text_colour.h"
#include "ui/text_menu.h"
#include "shell/title_screen.h"
#include "ui/key_wait.h"

namespace korvane {
namespace {

void PrintAt(platform::Display& screen, int row, int column, const std::string& text) {
  screen.Locate(row, column);
  screen.Print(text);
}

void SetMenu(Program& program, const char* title, int menuNumber, int lastOffset) {
  program.menu.title = title;
  program.menu.menuNumber = int16_t(menuNumber);
  program.menu.lastOffset = int16_t(lastOffset);
}

// The display modes that have a drawing screen.
bool IsKnownDisplayMode(int mode) { return mode == 1 || mode == 3 || mode == 20 || mode == 30 || mode == 40; }

// The setup file into the session; a damaged file fails and leaves the
// session as it was, for the error handler to set the defaults.
void ReadSetup(Program& program) {
  const Decoded<SetupRecord> decoded = ReadSetupFile(program.pc.Files());
  if (const DecodeError* error = std::get_if<DecodeError>(&decoded)) throw ProgramErrorOf(*error, kSetupFileName);
  const SetupRecord& record = std::get<SetupRecord>(decoded);
  // Any other code would reach the drawing screen with no graphics mode for it.
  program.session.displayMode = IsKnownDisplayMode(record.displayMode) ? record.displayMode : int16_t(30);
  program.session.drawingDirectory = record.drawingDirectory;
}

}  // namespace

Place ReadSetupAtStartUp(Program& program) {
  program.session.errorContext = 11;
  AtPlace(FailurePlace::SetupRead, [&program] { ReadSetup(program); });
  return Place::StartUpLabels;
}

Place SaveSetupMenu(Program& program) {
  SetMenu(program, "SAVE SETUP ", 1, 1);
  ShowTextMenu(program);
  TextColour(program, 15);
  RunTextMenu(program);
  if (program.menu.currentRow == 5) return Place::MainMenu;

  AtPlace(FailurePlace::SetupWrite, [&program] {
    WriteSetupFile(program.pc.Files(), {program.session.displayMode, program.session.drawingDirectory});
  });
  platform::Display& screen = program.Screen();
  TextColour(program, 15);
  PrintAt(screen, 3, 4, "New setup file has been saved. Press a key.");
  WaitKey(program.pc, program.state);
  PrintAt(screen, 3, 4, std::string(50, ' '));
  return Place::MainMenu;
}

Place DisplayMenu(Program& program) {
  SetMenu(program, "DISPLAY  ", 3, 4);
  program.session.errorContext = 8;
  ShowTextMenu(program);
  TextColour(program, 15);
  for (;;) {
    RunTextMenu(program);
    int16_t mode = 0;
    switch (program.menu.currentRow) {
      case 5: mode = 20; break;
      case 6: mode = 1; break;
      case 7: mode = 3; break;
      case 9: return Place::MainMenu;
      default: continue;  // the blank row
    }
    program.session.displayMode = mode;
    // The whole panel row inside the frame, so that a shorter line leaves
    // nothing of a longer one.
    PrintAt(program.Screen(), 15, 2, std::string(66, ' '));
    ShowGraphicsSystemLine(program);
  }
}

Place DirectorySetting(Program& program) {
  static constexpr std::array<const char*, 6> kExplanation = {
      "The Drive and Path specification may contain 2 to 40",
      "characters. For a drive only specification, enter the",
      "letter for the disk drive followed by a colon, for",
      "example: B:. To specify a disk drive and path, enter",
      "the disk drive letter followed by a colon, backslash,",
      "and pathname, for example: C:\\KORVANE\\DRAWINGS",
  };
  platform::Display& screen = program.Screen();
  // The explanation and the typed line go away with the page copied back.
  screen.CopyPage(0, 1);
  TextColour(program, 6);
  for (size_t i = 0; i < kExplanation.size(); ++i) PrintAt(screen, 6 + int(i), 6, kExplanation[i]);
  TextColour(program, 15);
  PrintAt(screen, 3, 4, "Enter New Drive\\Path: ");
  int column = 26;
  const InputLineResult typed = InputLine(program, column, 3, kMaxDirectoryLength, InputKind::Text);
  screen.CopyPage(1, 0);
  if (typed.text.empty()) return Place::MainMenuKeys;

  program.session.drawingDirectory = typed.text;
  PrintAt(screen, 19, 20, std::string(kMaxDirectoryLength + 1, ' '));
  TextColour(program, 14);
  PrintAt(screen, 19, 20, program.session.drawingDirectory);
  TextColour(program, 15);
  return Place::MainMenuKeys;
}

void RegisterSettingsScreens(ScreenLoop& loop) {
  loop.Register(Place::ReadSetup, ReadSetupAtStartUp);
  loop.Register(Place::SaveSetupMenu, SaveSetupMenu);
  loop.Register(Place::DisplayMenu, DisplayMenu);
  loop.Register(Place::DirectorySetting, DirectorySetting);
}

}  // namespace korvane
