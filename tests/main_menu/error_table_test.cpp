// Every kind of failure in every error context, raised the way the program
// meets it (a step of the file services failing through their fault seam, a
// host failure, or a screen's own), through the screen loop into the one
// handler: the words on row 1 and the place the program goes on at.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/drawing_screen.h"
#include "main_menu/error_handler.h"
#include "native_formats/template_file.h"
#include "support/ending_places.h"
#include "support/harness.h"
#include "ui/failure_place.h"
#include "ui/screen_loop.h"

namespace korvane {
namespace {

using platform::DosFiles;
using platform::ErrorKind;
using platform::ScreenMode;
using testing::Harness;
using Step = DosFiles::Step;

// How a kind of failure comes about.
struct KindCase {
  ErrorKind kind;
  const char* message;  // before the suffix; a file not found is worded by place
  std::function<void(Harness&)> raise;
};

// A file of 10 bytes on C: that the failing operations use.
constexpr const char* kFile = "C:DATA.BIN";

// A whole read and a whole replacing write, so that every step of the file services is passed.
void UseFiles(Harness& pc) {
  platform::DosFile in = pc.files().OpenRead(kFile);
  in.ReadBytes(10);
  in.Close();
  platform::DosFile out = pc.files().OpenReplace(kFile);
  out.WriteBytes("0123456789");
  out.Close();
}

std::function<void(Harness&)> AtStep(Step step, ErrorKind kind) {
  return [step, kind](Harness& pc) {
    pc.files().InjectFault(step, kind, step == Step::Read || step == Step::Write ? 5 : 0);
    UseFiles(pc);
  };
}

template <typename Failure>
std::function<void(Harness&)> HostThrows() {
  return [](Harness&) { throw Failure("host"); };
}

std::function<void(Harness&)> ScreenThrows(ErrorKind kind) {
  return [kind](Harness&) { throw platform::ProgramError(kind, "screen"); };
}

const std::vector<KindCase>& Kinds() {
  static const std::vector<KindCase> kinds = {
      {ErrorKind::DiskFull, "Disk is full, unable to save file.", AtStep(Step::Write, ErrorKind::DiskFull)},
      {ErrorKind::BadFileName, "Bad file name.", [](Harness& pc) { pc.files().OpenReplace("C:BAD*NAME.KVN"); }},
      {ErrorKind::DriveNotReady, "Disk not ready.", AtStep(Step::Open, ErrorKind::DriveNotReady)},
      {ErrorKind::WriteProtected, "Disk write protect label.", AtStep(Step::Open, ErrorKind::WriteProtected)},
      {ErrorKind::MediaError, "Disk media error.", AtStep(Step::Read, ErrorKind::MediaError)},
      {ErrorKind::BadFileNameOrNumber, "Invalid directory.", AtStep(Step::Close, ErrorKind::BadFileNameOrNumber)},
      {ErrorKind::PathNotFound, "Invalid directory.",
       [](Harness& pc) { pc.files().OpenReplace("C:\\NOWHERE\\DATA.BIN"); }},
      {ErrorKind::OutOfMemory, "Out of memory.", [](Harness&) { throw std::bad_alloc(); }},
      {ErrorKind::Overflow, "Internal error 101.", HostThrows<std::overflow_error>()},
      {ErrorKind::IndexOutOfRange, "Internal error 102.", [](Harness&) { (void)std::vector<int>(3).at(3); }},
      {ErrorKind::DivisionByZero, "Internal error 103.", ScreenThrows(ErrorKind::DivisionByZero)},
      {ErrorKind::ReadPastEnd, "Internal error 104.", [](Harness& pc) { pc.files().OpenRead(kFile).ReadBytes(11); }},
      {ErrorKind::InvalidArgument, "Internal error 105.", ScreenThrows(ErrorKind::InvalidArgument)},
      {ErrorKind::DeviceUnavailable, "Device unavailable.", AtStep(Step::Open, ErrorKind::DeviceUnavailable)},
      {ErrorKind::DeviceTimeout, "Device timeout.", AtStep(Step::Write, ErrorKind::DeviceTimeout)},
      {ErrorKind::DeviceFault, "Device fault.", AtStep(Step::PutInPlace, ErrorKind::DeviceFault)},
      {ErrorKind::OutOfPaper, "Out of paper.", AtStep(Step::Close, ErrorKind::OutOfPaper)},
      {ErrorKind::FileNotFound, nullptr, [](Harness& pc) { pc.files().OpenRead("C:NONE.BIN"); }},
      {ErrorKind::HostError, "Internal error 106.", HostThrows<std::runtime_error>()},
  };
  return kinds;
}

// Where a failure happens and where the program goes on.
struct ContextCase {
  const char* what;
  int context;
  FailurePlace place;
  bool graphics;  // the failure comes on the drawing screen
  Place next;
  int blanks;            // how much of row 1 is blanked before the message
  const char* notFound;  // row 1 for a file not found here
  const char* page0;     // what the text screen's page 0 holds afterwards
};

const ContextCase kContexts[] = {
    {"start-up", 11, FailurePlace::Elsewhere, false, Place::TitleScreen, 80, "", "PAGE ZERO"},
    {"reading the setup file", 11, FailurePlace::SetupRead, false, Place::StartUpLabels, 80,
     "File: KORVANE.CFG not found. Program configurations.", "PAGE ZERO"},
    {"main menu", 8, FailurePlace::Elsewhere, false, Place::MainMenuKeys, 68, "", "PAGE ONE"},
    {"SAVE SETUP writing", 8, FailurePlace::SetupWrite, false, Place::MainMenu, 68, "", "PAGE ZERO"},
    {"template menu", 9, FailurePlace::Elsewhere, false, Place::MainMenu, 68, "", "PAGE ONE"},
    {"choosing a drawing", 2, FailurePlace::Elsewhere, false, Place::MainMenu, 68, "", "PAGE ONE"},
    {"loading a drawing", 2, FailurePlace::LoadDrawing, true, Place::TitleScreen, 68, "File not found.", nullptr},
    {"drawing screen before its menu", 2, FailurePlace::Elsewhere, true, Place::TitleScreen, 68, "", nullptr},
    {"image menu", 1, FailurePlace::Elsewhere, true, Place::ImageMenu, 68, "", nullptr},
    {"view menu", 4, FailurePlace::Elsewhere, true, Place::ViewMenu, 68, "", nullptr},
    {"saving a drawing", 13, FailurePlace::Elsewhere, true, Place::ImageMenu, 68, "", nullptr},
    {"a context no screen sets", 3, FailurePlace::Elsewhere, false, Place::TitleScreen, 68, "", "PAGE ZERO"},
};

std::string Padded(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

TEST(ErrorTable, EveryKindInEveryContextIsWordedAndGoesOnWhereTheContextSays) {
  for (const ContextCase& c : kContexts) {
    for (const KindCase& k : Kinds()) {
      const std::string what = std::string(c.what) + ", error " + std::to_string(int(k.kind));
      Harness pc("{dump message}x");
      testing::WriteFile(pc.folder() / "DATA.BIN", "abcdefghij");
      Program& program = pc.program();
      program.session.displayMode = 1;
      platform::Display& screen = pc.screen();
      screen.SetPages(1, 1);
      screen.PrintAt(10, 10, "PAGE ONE");
      screen.SetPages(0, 0);
      screen.PrintAt(10, 10, "PAGE ZERO");

      std::optional<Place> reached;
      ScreenLoop loop;
      testing::EndAtEveryPlace(loop, reached);
      loop.Register(Place::StartUp, [&](Program& p) -> Place {
        p.session.errorContext = int16_t(c.context);
        if (c.graphics) screen.SetMode(ScreenMode::Ega);
        screen.PrintAt(1, 1, std::string(80, 'x'));
        AtPlace(c.place, [&] { k.raise(pc); });
        ADD_FAILURE() << what << ": nothing failed";
        return Place::End;
      });
      loop.Run(program, Place::StartUp, HandleError);

      EXPECT_EQ(reached, c.next) << what;
      const std::string words = k.message ? k.message : c.notFound;
      const std::string shown = words.empty() ? "" : words + " Press a key.";
      const std::string row1 = testing::RowOf(testing::ReadFile(pc.folder() / "message.txt"), 1);
      EXPECT_EQ(row1, Padded(shown, size_t(c.blanks)) + std::string(size_t(80 - c.blanks), 'x')) << what;
      EXPECT_EQ(screen.Mode() == ScreenMode::Text, !c.graphics || c.next == Place::TitleScreen) << what;
      if (c.page0 && screen.Mode() == ScreenMode::Text) {
        EXPECT_EQ(screen.ActivePage(), 0) << what;
        EXPECT_EQ(screen.VisiblePage(), 0) << what;
        EXPECT_EQ(pc.At(10, 10, 9).substr(0, std::string(c.page0).size()), c.page0) << what;
      }
      EXPECT_EQ(program.session.errorContext, c.context) << what;
      // The old file is never lost to a failed replacement.
      EXPECT_EQ(testing::ReadFile(pc.folder() / "DATA.BIN").size(), 10u) << what;
    }
  }
}

// The third place the handler knows: the test whether a chosen drawing
// exists. A file not found there is a new drawing, without a word; any other
// failure is worded and brings back the main menu.
TEST(ErrorTable, TheExistenceTestOfAChosenDrawingStartsANewDrawingWhenTheFileIsNotThere) {
  const struct {
    const char* what;
    std::optional<ErrorKind> injected;  // else the file is simply not there
    Place next;
    const char* row1;
  } cases[] = {
      {"not there", std::nullopt, Place::ImageMenu, ""},
      {"drive not ready", ErrorKind::DriveNotReady, Place::MainMenu, "Disk not ready. Press a key."},
      {"media error", ErrorKind::MediaError, Place::MainMenu, "Disk media error. Press a key."},
  };
  for (const auto& c : cases) {
    Harness pc("{dump message}x");
    Program& program = pc.program();
    testing::WriteFile(pc.folder() / "KORVANE.TMP", EncodeTemplate(DefaultTemplate()));
    program.session.displayMode = 1;
    program.session.errorContext = error_context::kChooseDrawing;
    program.session.drawingName = "NEW";
    program.session.drawingPath = "B:NEW.KVN";
    if (c.injected) pc.files().InjectFault(Step::Open, *c.injected);
    std::optional<Place> reached;
    ScreenLoop loop;
    testing::EndAt(loop, reached, {Place::ImageMenu, Place::MainMenu, Place::TitleScreen});
    loop.Register(Place::StartDrawing, StartDrawing);
    loop.Run(program, Place::StartDrawing, HandleError);
    EXPECT_EQ(reached, c.next) << c.what;
    EXPECT_EQ(program.session.loadMode, c.injected ? 1 : 2) << c.what;
    if (c.injected) {
      EXPECT_EQ(testing::RowOf(testing::ReadFile(pc.folder() / "message.txt"), 1).substr(0, 68), Padded(c.row1, 68))
          << c.what;
    } else {
      // No message and no key wait: the new drawing is open with the template's settings.
      EXPECT_FALSE(std::filesystem::exists(pc.folder() / "message.txt")) << c.what;
      EXPECT_EQ(program.drawing.nextLine, 1) << c.what;
      EXPECT_EQ(program.state(slot::turnAngle), DefaultTemplate().turnAngle) << c.what;
    }
  }
}

}  // namespace
}  // namespace korvane
