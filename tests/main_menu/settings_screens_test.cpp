/*
 * Drives the start-up setup read, the display menu and the directory prompt with scripted keys,
 * then checks the session and the screen left behind. KORVANE.CFG is built by hand as a 16-bit
 * mode, a 16-bit length and the directory text, so damaged files are as easy to make as good ones.
 * When a harness runs out of keys the program throws ProgramEnd, which lets the tests stop a
 * screen that is still waiting and look at it.
 */
#include "main_menu/settings_screens.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <vector>

#include "main_menu/error_handler.h"
#include "main_menu/main_menu.h"
#include "main_menu/start_up.h"
#include "main_menu/title_screen.h"
#include "support/harness.h"
#include "ui/display_mode_setting.h"
#include "ui/text_menu.h"

namespace korvane {
namespace {

using testing::Harness;

// Encodes the low byte first, as the setup file holds its numbers: 41 gives 29 00 in hex, and -1
// becomes FF FF.
std::string Int16(int value) {
  const auto bits = uint16_t(int16_t(value));
  return {char(bits & 0xFF), char(bits >> 8)};
}

// The text must not be longer than width, because the unsigned subtraction would wrap to a huge
// count, and it must be ASCII for bytes to equal columns.
std::string Padded(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

std::vector<std::string> Lines(const platform::Display& screen) {
  std::istringstream in(platform::TextDump(screen));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs a screen until it returns or the keys run out.
std::optional<Place> RunScreen(Program& program, Place (*screen)(Program&)) {
  try {
    return screen(program);
  } catch (const platform::ProgramEnd&) {
    // No place means the screen was still waiting for a key, which sets this apart from a screen
    // that returned.
    return std::nullopt;
  }
}

void ShowTitleScreen(Program& program) {
  FillTextMenuLabels(program.labels);
  BuildTitleScreen(program.Screen(), program.session);
}

struct StartCase {
  const char* name;
  std::optional<std::string> bytes;
  const char* message;  // row 1 before the key
};

// Error 102 goes with a length out of range (41 or -1), 104 with a file that ends before its data
// does, such as a length of 11 followed by 10 characters. Each case runs twice: without keys it
// stops at the message, with Enter it goes on to the main menu.
TEST(StartUpSetup, AnUnreadableFileIsReportedAndTheDefaultsFollow) {
  const StartCase cases[] = {
      {"no setup file", std::nullopt, "File: KORVANE.CFG not found. Program configurations. Press a key."},
      {"directory too long", Int16(1) + Int16(41) + std::string(41, 'X'), "Internal error 102. Press a key."},
      {"negative length", Int16(1) + Int16(-1) + "B:", "Internal error 102. Press a key."},
      {"length past the end", Int16(1) + Int16(9) + "B:", "Internal error 104. Press a key."},
      {"cut inside the directory", Int16(1) + Int16(11) + "C:\\DRAWING", "Internal error 104. Press a key."},
      {"cut short", Int16(1) + "\x02", "Internal error 104. Press a key."},
  };
  ScreenLoop loop;
  RegisterShellScreens(loop);
  RegisterSettingsScreens(loop);
  for (const StartCase& c : cases) {
    for (const bool keyGiven : {false, true}) {
      Harness pc(keyGiven ? "{Enter}" : "");
      if (c.bytes) testing::WriteFile(pc.folder() / "KORVANE.CFG", *c.bytes);
      // Starts from a look the defaults don't have, so finding Plain afterwards proves that it was
      // set.
      pc.screen().SetTextLook(platform::TextLook::Vga);
      EXPECT_THROW(loop.Run(pc.program(), Place::StartUp, HandleError), platform::ProgramEnd) << c.name;
      if (!keyGiven) {
        EXPECT_EQ(pc.Row(1), Padded(c.message, 80)) << c.name;
        continue;
      }
      // After the key: the title screen and the main menu with the defaults.
      EXPECT_EQ(pc.program().session.displayMode, 30) << c.name;
      EXPECT_EQ(pc.program().session.drawingDirectory, "B:") << c.name;
      EXPECT_EQ(pc.screen().Look(), platform::TextLook::Plain) << c.name << ": the default system's text screens";
      EXPECT_TRUE(pc.Row(5).ends_with("►3D DRAW   ◄")) << c.name;
      EXPECT_EQ(pc.Row(15), "║" + std::string(66, ' ') + "║" + std::string(12, ' ')) << c.name;
      EXPECT_EQ(pc.Row(19), "║" + Padded("   Drawing Files: B:", 66) + "║" + std::string(12, ' ')) << c.name;
    }
  }
}

struct SessionCase {
  const char* name;
  std::string bytes;
  int mode;  // the session's afterwards
  std::string directory;
  bool fails = false;
};

TEST(StartUpSetup, TakesTheFilesSettingsOrLeavesTheSessionToTheErrorHandler) {
  const SessionCase cases[] = {
      {"EGA", Int16(1) + Int16(2) + "A:", 1, "A:"},
      {"VGA and a path", Int16(3) + Int16(11) + "C:\\DRAWINGS", 3, "C:\\DRAWINGS"},
      {"CGA", Int16(20) + Int16(2) + "D:", 20, "D:"},
      {"mode 40 is accepted", Int16(40) + Int16(2) + "D:", 40, "D:"},
      {"mode 7 falls back to 30", Int16(7) + Int16(2) + "D:", 30, "D:"},
      {"mode 0 falls back to 30", Int16(0) + Int16(2) + "D:", 30, "D:"},
      {"mode 2 falls back to 30", Int16(2) + Int16(2) + "D:", 30, "D:"},
      {"mode 25 falls back to 30", Int16(25) + Int16(2) + "D:", 30, "D:"},
      {"mode -1 falls back to 30", Int16(-1) + Int16(2) + "D:", 30, "D:"},
      {"a damaged file changes nothing", Int16(1) + Int16(41) + std::string(41, 'X'), 3, "Q:\\BEFORE", true},
      {"a cut file changes nothing", Int16(1) + Int16(9) + "B:", 3, "Q:\\BEFORE", true},
  };
  for (const SessionCase& c : cases) {
    Harness pc("");
    testing::WriteFile(pc.folder() / "KORVANE.CFG", c.bytes);
    SessionState& session = pc.program().session;
    // Values to recognise afterwards: a failed read must leave both as they are here, so neither
    // setting may be stored before the whole file has been accepted.
    session.displayMode = 3;
    session.drawingDirectory = "Q:\\BEFORE";
    bool failed = false;
    try {
      EXPECT_EQ(ReadSetupAtStartUp(pc.program()), Place::StartUpLabels) << c.name;
    } catch (const PlacedError& error) {
      failed = true;
      EXPECT_EQ(error.Where(), FailurePlace::SetupRead) << c.name;
    }
    EXPECT_EQ(failed, c.fails) << c.name;
    EXPECT_EQ(session.displayMode, c.mode) << c.name;
    EXPECT_EQ(session.drawingDirectory, c.directory) << c.name;
    if (!c.fails) {
      EXPECT_EQ(pc.screen().Look(), DisplaySystemOf(c.mode).textLook) << c.name;
    }
  }
}

struct DisplayCase {
  const char* keys;
  int startMode;
  int mode;
  std::optional<Place> next;  // nothing: still in the menu when the keys ran out
};

// The cases give the rows in order as modes 20, 1 and 3, a blank, and the way back to the main
// menu. The highlight stays where Enter was pressed and stops at the last row: seven Downs end on
// the fifth row instead of wrapping round.
TEST(DisplayMenu, SetsTheModeAndShowsItsLineAlone) {
  const DisplayCase cases[] = {
      {"{Enter}", 30, 20, {}},
      {"{Down}{Enter}", 30, 1, {}},
      {"{Down}{Down}{Enter}", 30, 3, {}},
      {"{Down}{Enter}{Up}{Enter}", 30, 20, {}},
      {"{Down}{Down}{Enter}{Up}{Up}{Enter}", 1, 20, {}},
      {"{Enter}{Down}{Down}{Enter}", 30, 3, {}},
      {"{Down}{Enter}{Down}{Down}{Enter}", 30, 1, {}},  // the blank row does nothing
      {"{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}", 3, 3, Place::MainMenu},
      {"{Down}{Enter}{Down}{Down}{Down}{Enter}", 30, 1, Place::MainMenu},
      {"{Esc}a{F1}{Enter}", 30, 20, {}},
  };
  for (const DisplayCase& c : cases) {
    Harness pc(c.keys);
    Program& program = pc.program();
    SetDisplayMode(program.Screen(), program.session, int16_t(c.startMode));
    ShowTitleScreen(program);
    EXPECT_EQ(RunScreen(program, DisplayMenu), c.next) << c.keys;
    EXPECT_EQ(program.session.displayMode, c.mode) << c.keys;
    EXPECT_EQ(program.session.errorContext, 8) << c.keys;
    EXPECT_EQ(pc.screen().Look(), DisplaySystemOf(c.mode).textLook) << c.keys << ": the text screens follow at once";
    EXPECT_EQ(pc.Row(15),
              "║" + Padded(std::string(7, ' ') + DisplaySystemOf(c.mode).titleLine, 66) + "║" + std::string(12, ' '))
        << c.keys;
    const platform::TextCell& first = pc.screen().VisibleCells()[14 * 80 + 8];
    EXPECT_EQ(first.attribute, 0x0A) << c.keys << ": the line is light green once colours are on";
    // Counted back from the end because the frame characters take several bytes each, so a byte
    // offset from the left would not be a column.
    EXPECT_EQ(pc.Row(3).substr(pc.Row(3).size() - 11), "DISPLAY    ") << c.keys;
  }
}

struct DirectoryCase {
  std::string keys;
  std::string before;
  std::string after;
  int beeps;
};

// An empty entry or Esc keeps the old directory. A refused key beeps once: the third Bksp after
// two letters has nothing to delete, and the Z would be the 41st character.
TEST(DirectorySetting, TakesTheTypedTextAndRestoresTheScreen) {
  const std::string forty = "C:\\KORVANE\\DRAWINGS\\PROJECTS\\2024\\HOUSES";
  const DirectoryCase cases[] = {
      {"A{Enter}", "B:", "A", 0},
      {"c:\\plans{Enter}", "B:", "c:\\plans", 0},
      {"{Esc}", "B:", "B:", 0},
      {"C:\\X{Esc}", "B:", "B:", 0},
      {"{Enter}", "D:\\KEEP", "D:\\KEEP", 0},
      {"ab{Bksp}{Bksp}{Bksp}{Enter}", "B:", "B:", 1},
      {"A:{Enter}", forty, "A:", 0},
      {forty + "Z{Enter}", "B:", forty, 1},
  };
  for (const DirectoryCase& c : cases) {
    testing::TempFolder traceFolder;
    const auto trace = (traceFolder.Path() / "trace").string();
    std::string traced;
    {
      Harness pc(c.keys, trace);
      Program& program = pc.program();
      // A mode below 25, so that the title screen is coloured and the yellow checked below can
      // appear.
      program.session.displayMode = 1;
      program.session.drawingDirectory = c.before;
      ShowTitleScreen(program);
      ShowMainMenu(program);
      program.menu.currentRow = 6;  // DIRECTORY highlighted, as when chosen
      // The whole screen is taken before the prompt opens and only row 19 is changed, so anything
      // the prompt leaves behind elsewhere makes the comparison fail.
      std::vector<std::string> expected = Lines(pc.screen());
      expected[18] = "║   Drawing Files: " + Padded(c.after, 48) + "║" + std::string(12, ' ');
      EXPECT_EQ(RunScreen(program, DirectorySetting), Place::MainMenuKeys) << c.keys;
      EXPECT_EQ(program.session.drawingDirectory, c.after) << c.keys;
      EXPECT_EQ(program.menu.currentRow, 6) << c.keys;
      EXPECT_EQ(Lines(pc.screen()), expected) << c.keys;
      EXPECT_EQ(pc.screen().VisibleCells()[18 * 80 + 19].attribute, 0x0E) << c.keys << ": yellow";
    }
    // Read after the harness is gone, so that its output is complete; each line of the trace
    // counts as one beep.
    traced = testing::ReadFile(trace);
    EXPECT_EQ(int(std::count(traced.begin(), traced.end(), '\n')), c.beeps) << c.keys;
  }
}

}  // namespace
}  // namespace korvane
