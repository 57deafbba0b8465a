#include "main_menu/error_handler.h"

#include "program_state/display_system.h"
#include "ui/display_mode_setting.h"
#include "ui/key_wait.h"
#include "ui/text_colour.h"
#include "ui/text_menu.h"

namespace korvane {

using platform::ErrorKind;

std::string ErrorMessage(ErrorKind kind, FailurePlace place) {
  switch (kind) {
    case ErrorKind::DiskFull: return "Disk is full, unable to save file.";
    case ErrorKind::BadFileName: return "Bad file name.";
    case ErrorKind::DriveNotReady: return "Disk not ready.";
    case ErrorKind::WriteProtected: return "Disk write protect label.";
    case ErrorKind::MediaError: return "Disk media error.";
    case ErrorKind::BadFileNameOrNumber:
    case ErrorKind::PathNotFound: return "Invalid directory.";
    case ErrorKind::OutOfMemory: return "Out of memory.";
    case ErrorKind::Overflow: return "Internal error 101.";
    case ErrorKind::IndexOutOfRange: return "Internal error 102.";
    case ErrorKind::DivisionByZero: return "Internal error 103.";
    case ErrorKind::ReadPastEnd: return "Internal error 104.";
    case ErrorKind::InvalidArgument: return "Internal error 105.";
    case ErrorKind::DeviceUnavailable: return "Device unavailable.";
    case ErrorKind::DeviceTimeout: return "Device timeout.";
    case ErrorKind::DeviceFault: return "Device fault.";
    case ErrorKind::OutOfPaper: return "Out of paper.";
    case ErrorKind::HostError: break;
    case ErrorKind::FileNotFound:
      if (place == FailurePlace::SetupRead) return "File: KORVANE.CFG not found. Program configurations.";
      if (place == FailurePlace::LoadDrawing) return "File not found.";
      return "";
  }
  return "Internal error 106.";
}

Continuation ContinuationAfter(int errorContext, FailurePlace place, bool inGraphics) {
  if (place == FailurePlace::SetupRead) return {Place::StartUpLabels, Recovery::SetupDefaults};
  // Whatever the context (3D DRAW cancelled leaves it at choosing a drawing): page 1 may hold
  // an older title screen, so the main menu is drawn over the screen as it is.
  if (place == FailurePlace::SetupWrite) return {Place::MainMenu, Recovery::None};
  switch (errorContext) {
    case error_context::kMainMenu: return {Place::MainMenuKeys, Recovery::TextPageBack};
    case error_context::kTemplateMenu: return {Place::MainMenu, Recovery::TextPageBack};
    case error_context::kChooseDrawing:
      // From graphics, as on a normal return from the drawing screen: a complete title screen.
      return inGraphics ? Continuation{Place::TitleScreen, Recovery::BackToTextMode}
                        : Continuation{Place::MainMenu, Recovery::TextPageShown};
    case error_context::kImageMenu:
    case error_context::kSaving: return {Place::ImageMenu, Recovery::None};
    case error_context::kViewMenu: return {Place::ViewMenu, Recovery::None};
    default: return {Place::TitleScreen, Recovery::None};
  }
}

namespace {

void Recover(platform::Display& screen, SessionState& session, MenuLabels& labels, Recovery recovery) {
  switch (recovery) {
    case Recovery::None: break;
    case Recovery::SetupDefaults:
      SetDisplayMode(screen, session, display_mode::kDefault);
      session.drawingDirectory = "B:";
      break;
    case Recovery::TextPageBack: screen.CopyPage(1, 0); break;
    case Recovery::TextPageShown:
      screen.CopyPage(1, 0);
      screen.SetPages(0, 0);
      break;
    case Recovery::BackToTextMode:
      screen.SetMode(platform::ScreenMode::Text);
      screen.Clear();
      FillTextMenuLabels(labels);
      break;
  }
}

}  // namespace

Place HandleError(Program& program, const platform::ProgramError& error) {
  platform::Display& screen = program.Screen();
  SessionState& session = program.session;
  const auto* placed = dynamic_cast<const PlacedError*>(&error);
  const FailurePlace place = placed ? placed->Where() : FailurePlace::Elsewhere;

  // The failed operation's files were closed as it unwound. The loader's
  // header-only switch is an argument of each load, so no failure leaves it on.
  DrawingTextColour(program.Screen(), program.session.displayMode, 15);
  screen.SetTextViewport(1, 25);
  screen.Locate(1, 1);
  screen.Print(std::string(session.errorContext == error_context::kStartUp ? 80 : 68, ' '));
  screen.Locate(1, 1);
  // A file not found where no place names it leaves row 1 blank, suffix and all.
  if (const std::string message = ErrorMessage(error.Kind(), place); !message.empty())
    screen.Print(message + session.messageSuffix);
  SetFlag(program.state, slot::messagePending, true);
  WaitKey(program.pc, program.state);

  const Continuation next = ContinuationAfter(session.errorContext, place, screen.Mode() != platform::ScreenMode::Text);
  Recover(screen, session, program.labels, next.recovery);
  return next.place;
}

}  // namespace korvane
