#pragma once
// The program is one loop over places: each screen runs until it knows where
// to continue and returns that place. Every failure, anywhere, ends up in the
// one error handler here, which reports it and names the place to continue.
#include <array>
#include <functional>

#include "shell/place.h"
#include "workspace/program.h"

namespace korvane {

using Screen = std::function<Place(Program&)>;

class ScreenLoop {
 public:
  // Each layer registers the screens it builds; a place nobody registered
  // is one whose screen the program does not have yet.
  void Register(Place place, Screen screen);
  bool Has(Place place) const;

  // Runs from `start` until a screen returns Place::End.
  void Run(Program& program, Place start) const;

 private:
  std::array<Screen, static_cast<size_t>(Place::Count)> screens_{};
};

// The places of the shell's own screens: start-up, title screen, main and quit menus.
void RegisterShellScreens(ScreenLoop& loop);

}  // namespace korvane
