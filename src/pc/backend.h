#pragma once
// What a frontend gives the PC: it shows frames, hands over keys, sounds
// tones and keeps the clock. The hosts' window, headless runner and browser
// page are backends, and so are the export's picture and the benchmark, which
// run with nobody at the keyboard; nothing else in the program knows which one runs.
#include <functional>
#include <utility>

#include "pc/display.h"
#include "pc/key.h"

namespace korvane::platform {

class Backend {
 public:
  virtual ~Backend() = default;

  // Shows the screen if it changed since it was last shown, then blocks until
  // a key comes. Throws ProgramEnd when the run is over.
  virtual Key NextKey(const Display& screen) = 0;
  // Holds the program for `seconds` (real time in the window, virtual time headless).
  virtual void Pause(double seconds, const Display& screen) = 0;
  // A square tone of `hertz` for `ticks` clock ticks of 1/18.2 s; the program does not wait for it.
  virtual void Tone(double hertz, double ticks) = 0;
  // Time of day in seconds since midnight.
  virtual double SecondsSinceMidnight() = 0;

  // The program says here how to tell whether it holds work that ending now
  // would lose (until it does, or after nullptr, it holds none); a host asks
  // before it lets the user close the window or leave the page.
  void WatchUnsavedWork(std::function<bool()> holdsUnsavedWork) { holdsUnsavedWork_ = std::move(holdsUnsavedWork); }
  bool HoldsUnsavedWork() const { return holdsUnsavedWork_ && holdsUnsavedWork_(); }

 private:
  std::function<bool()> holdsUnsavedWork_;
};

}  // namespace korvane::platform
