#pragma once
// The PC as the program sees it: screen, keyboard, speaker, clock and DOS
// files, whatever frontend runs underneath.
#include <functional>
#include <string>
#include <utility>

#include "pc/backend.h"
#include "pc/display.h"
#include "pc/dos_files.h"
#include "pc/key.h"

namespace korvane::platform {

class Pc {
 public:
  // `commandLine` is what the program was started with, as DOS hands it on:
  // empty, or the DOS path of the drawing to open.
  Pc(Backend& backend, Display& screen, DosFiles& files, std::string commandLine = {})
      : backend_(backend), screen_(screen), files_(files), commandLine_(std::move(commandLine)) {}

  Display& Screen() { return screen_; }
  DosFiles& Files() { return files_; }
  const std::string& CommandLine() const { return commandLine_; }

  // From now on Ctrl+Break and Ctrl+C are swallowed. Until then Ctrl+Break
  // ends the run, as it would stop a program that has not trapped it.
  void TrapBreakKeys() { breakTrapped_ = true; }

  // Blocks until a key comes; without echo.
  Key WaitKey();
  // A tone for `ticks` clock ticks (18.2 a second); the program goes on at once.
  void Tone(double hertz, double ticks) { backend_.Tone(hertz, ticks); }
  // Seconds since midnight.
  double TimeOfDay() { return backend_.SecondsSinceMidnight(); }
  // Holds the program for a while, the screen still shown.
  void Pause(double seconds) { backend_.Pause(seconds, screen_); }
  // How the host can tell that the program holds unsaved work (Backend::WatchUnsavedWork).
  void WatchUnsavedWork(std::function<bool()> holdsUnsavedWork) {
    backend_.WatchUnsavedWork(std::move(holdsUnsavedWork));
  }
  bool HoldsUnsavedWork() const { return backend_.HoldsUnsavedWork(); }

 private:
  Backend& backend_;
  Display& screen_;
  DosFiles& files_;
  std::string commandLine_;
  bool breakTrapped_ = false;
};

}  // namespace korvane::platform
