/*
 * Runs HandleError on one failure at a time and checks the place it returns, the words on row 1
 * and the state it leaves behind. Two tests call it directly, with screen, error context and setup
 * values prepared beforehand; the third lets a screen throw C++ exceptions that ScreenLoop passes
 * on to it. The handler waits for a key, so the script must hold one, and a dump command ahead of
 * that key captures the message while it still shows.
 */
#include "main_menu/error_handler.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <stdexcept>

#include "support/harness.h"
#include "ui/screen_loop.h"

namespace korvane {
namespace {

using platform::ErrorKind;
using platform::ScreenMode;
using testing::Harness;

// The text must not be longer than the width: the subtraction is unsigned and would wrap to a huge
// count.
std::string Padded(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

// Row `row` (from 1) of a text dump.
std::string DumpRow(const std::string& dump, int row) {
  // Row 1 starts at 0 and each pass moves past one newline. The dump must hold the row asked for,
  // since npos + 1 wraps to 0 and the search would start again at the top.
  size_t at = 0;
  for (int r = 1; r < row; ++r) at = dump.find('\n', at) + 1;
  return dump.substr(at, dump.find('\n', at) - at);
}

std::optional<std::string> PageMarker(Harness& pc) {
  // Nine characters fit PAGE ZERO exactly; PAGE ONE has eight, so the match is by prefix.
  for (const char* marker : {"PAGE ZERO", "PAGE ONE"})
    if (pc.At(10, 10, 9).starts_with(marker)) return marker;
  return std::nullopt;
}

struct ContinuationCase {
  const char* what;
  int context;
  // Can overrule the context: context 8 goes on at MainMenuKeys for Elsewhere, but at MainMenu for
  // SetupWrite.
  FailurePlace place;
  ErrorKind kind;
  bool graphics;  // the failure came on a graphics screen
  Place next;
  const char* message;  // row 1 while the handler waits for its key
  // With 68, twelve of the x characters stay at columns 69 to 80; with 80, none do.
  int blanks;           // how much of row 1 is blanked first
  // Null for the graphics cases, which skips the checks of text mode, page numbers and marker.
  const char* page0;    // what page 0 holds afterwards, when it is the text screen
};

TEST(HandleError, ShowsTheMessageAndContinuesWhereTheContextSays) {
  const ContinuationCase cases[] = {
      {"start-up", 11, FailurePlace::Elsewhere, ErrorKind::MediaError, false, Place::TitleScreen,
       "Disk media error. Press a key.", 80, "PAGE ZERO"},
      {"setup file missing", 11, FailurePlace::SetupRead, ErrorKind::FileNotFound, false, Place::StartUpLabels,
       "File: KORVANE.CFG not found. Program configurations. Press a key.", 80, "PAGE ZERO"},
      {"setup file unreadable", 11, FailurePlace::SetupRead, ErrorKind::DriveNotReady, false, Place::StartUpLabels,
       "Disk not ready. Press a key.", 80, "PAGE ZERO"},
      {"main menu", 8, FailurePlace::Elsewhere, ErrorKind::DiskFull, false, Place::MainMenuKeys,
       "Disk is full, unable to save file. Press a key.", 68, "PAGE ONE"},
      {"SAVE SETUP", 8, FailurePlace::SetupWrite, ErrorKind::DiskFull, false, Place::MainMenu,
       "Disk is full, unable to save file. Press a key.", 68, "PAGE ZERO"},
      // 3D DRAW cancelled leaves the context at 2; page 1 then holds the title screen of before.
      {"SAVE SETUP after 3D DRAW", 2, FailurePlace::SetupWrite, ErrorKind::WriteProtected, false, Place::MainMenu,
       "Disk write protect label. Press a key.", 68, "PAGE ZERO"},
      {"template menu", 9, FailurePlace::Elsewhere, ErrorKind::BadFileName, false, Place::MainMenu,
       "Bad file name. Press a key.", 68, "PAGE ONE"},
      {"choosing a drawing", 2, FailurePlace::Elsewhere, ErrorKind::PathNotFound, false, Place::MainMenu,
       "Invalid directory. Press a key.", 68, "PAGE ONE"},
      {"loading a drawing", 2, FailurePlace::LoadDrawing, ErrorKind::FileNotFound, true, Place::TitleScreen,
       "File not found. Press a key.", 68, nullptr},
      {"image menu", 1, FailurePlace::Elsewhere, ErrorKind::IndexOutOfRange, true, Place::ImageMenu,
       "Internal error 102. Press a key.", 68, nullptr},
      {"saving", 13, FailurePlace::Elsewhere, ErrorKind::DriveNotReady, true, Place::ImageMenu,
       "Disk not ready. Press a key.", 68, nullptr},
      {"view menu", 4, FailurePlace::Elsewhere, ErrorKind::DivisionByZero, true, Place::ViewMenu,
       "Internal error 103. Press a key.", 68, nullptr},
      {"a context of no screen", 0, FailurePlace::Elsewhere, ErrorKind::Overflow, false, Place::TitleScreen,
       "Internal error 101. Press a key.", 68, "PAGE ZERO"},
      // No place names this file: row 1 stays blank, without the suffix.
      {"file not found elsewhere", 8, FailurePlace::Elsewhere, ErrorKind::FileNotFound, false, Place::MainMenuKeys, "",
       68, "PAGE ONE"},
  };
  for (const ContinuationCase& c : cases) {
    Harness pc("{dump message}x");
    Program& program = pc.program();
    platform::Display& screen = pc.screen();
    // The two pages get different markers so that page 0 tells afterwards whether page 1 was
    // copied over it.
    screen.SetPages(1, 1);
    screen.Locate(10, 10);
    screen.Print("PAGE ONE");
    screen.SetPages(0, 0);
    screen.Locate(10, 10);
    screen.Print("PAGE ZERO");
    if (c.graphics) screen.SetMode(ScreenMode::Ega);
    // Printed after the mode change, so that the x characters are on the screen the failure comes
    // on and blanked columns show as spaces.
    screen.Locate(1, 1);
    screen.Print(std::string(80, 'x'));
    program.session.errorContext = int16_t(c.context);
    // This mode and the directory below differ from the defaults, 30 and B:, so that a reset can
    // be told from a kept value.
    program.session.displayMode = 1;
    program.session.drawingDirectory = "C:\\KEPT";

    const Place next = HandleError(program, PlacedError(platform::ProgramError(c.kind, "test"), c.place));
    EXPECT_EQ(next, c.next) << c.what;
    const std::string dump = testing::ReadFile(pc.folder() / "message.txt");
    const std::string tail = c.blanks == 80 ? "" : std::string(size_t(80 - c.blanks), 'x');
    // For the bad file name, the 27 characters of the message are padded with 41 spaces to 68,
    // then 12 x fill the 80 columns.
    EXPECT_EQ(DumpRow(dump, 1), Padded(c.message, size_t(c.blanks)) + tail) << c.what;
    if (c.page0) {
      EXPECT_EQ(screen.Mode(), ScreenMode::Text) << c.what;
      EXPECT_EQ(screen.ActivePage(), 0) << c.what;
      EXPECT_EQ(screen.VisiblePage(), 0) << c.what;
      EXPECT_EQ(PageMarker(pc), c.page0) << c.what;
    }
    // A graphics screen is left for the image and view menus, not for the title screen.
    if (c.graphics) {
      EXPECT_EQ(screen.Mode() == ScreenMode::Text, c.next == Place::TitleScreen) << c.what;
    }
    if (c.graphics && c.next == Place::TitleScreen) {
      EXPECT_EQ(program.labels(2, 1), " 3D DRAW    ") << c.what << ": the text-menu labels again";
    }
    EXPECT_EQ(program.session.errorContext, c.context) << c.what;
    EXPECT_EQ(program.state(slot::messagePending), 0) << c.what;
    const bool defaults = c.place == FailurePlace::SetupRead;
    EXPECT_EQ(program.session.displayMode, defaults ? 30 : 1) << c.what;
    EXPECT_EQ(program.session.drawingDirectory, defaults ? "B:" : "C:\\KEPT") << c.what;
  }
}

TEST(HandleError, SetsColoursOnlyForTheTwoColourModes) {
  // The colours the handler leaves on row 1, from light grey on red before it.
  const std::pair<int, int> modes[] = {{1, 0x0F}, {3, 0x4F}, {20, 0x47}, {30, 0x47}, {40, 0x47}};
  // An attribute is the background times 16 plus the foreground, so colour 7 on 4 is 0x47. Mode 1
  // changes both halves, to 15 on 0; mode 3 changes the foreground alone, to 15 on 4; the other
  // modes listed keep 0x47.
  for (const auto& [displayMode, attribute] : modes) {
    Harness pc("x");
    Program& program = pc.program();
    program.session.displayMode = int16_t(displayMode);
    program.session.errorContext = 1;  // no page is copied over row 1
    pc.screen().SetColour(7, 4);
    HandleError(program, platform::ProgramError(ErrorKind::DiskFull, "test"));
    EXPECT_EQ(pc.screen().VisibleCells()[0].attribute, attribute) << "mode " << displayMode;
  }
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

// The host's own failures reach the one handler through the screen loop, worded as the program's kinds.
TEST(ScreenLoop, WordsTheHostsFailuresAndContinuesWhereTheContextSays) {
  const struct {
    const char* what;
    std::function<void()> fail;
    const char* message;
  } cases[] = {
      {"a failed allocation", [] { throw std::bad_alloc(); }, "Out of memory. Press a key."},
      {"an overflow", [] { throw std::overflow_error("sum"); }, "Internal error 101. Press a key."},
      {"an index", [] { throw std::out_of_range("at"); }, "Internal error 102. Press a key."},
      {"anything else", [] { throw std::runtime_error("host"); }, "Internal error 106. Press a key."},
  };
  for (const auto& c : cases) {
    Harness pc("{dump message}x");
    Program& program = pc.program();
    program.session.errorContext = error_context::kMainMenu;
    ScreenLoop loop;
    // The failure leaves this screen before its return. The main menu's context then sends the
    // loop to MainMenuKeys, whose screen below ends the run.
    loop.Register(Place::MainMenu, [&](Program&) -> Place {
      c.fail();
      return Place::End;
    });
    loop.Register(Place::MainMenuKeys, [](Program&) { return Place::End; });
    loop.Run(program, Place::MainMenu, HandleError);
    // Nothing else was printed on row 1, so the message is padded to the full 80 columns rather
    // than to the 68 that the handler blanks.
    EXPECT_EQ(Padded(c.message, 80), DumpRow(testing::ReadFile(pc.folder() / "message.txt"), 1)) << c.what;
  }
}

}  // namespace
}  // namespace korvane
