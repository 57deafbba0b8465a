#pragma once
// The program is one loop over places: each screen runs until it knows where
// to continue and returns that place. Every failure, anywhere, ends up in the
// one error handler the loop is run with, which reports it and names the
// place to continue.
#include <array>
#include <functional>

#include "pc/errors.h"
#include "program_state/program.h"
#include "ui/place.h"

namespace korvane {

using Screen = std::function<Place(Program&)>;
using ErrorHandler = Place (*)(Program&, const platform::ProgramError&);

class ScreenLoop {
 public:
  // Each layer registers the screens it builds.
  void Register(Place place, Screen screen);

  // Runs from `start` until a screen returns Place::End; `handler` names
  // where to continue after a failure.
  void Run(Program& program, Place start, ErrorHandler handler) const;

 private:
  std::array<Screen, static_cast<size_t>(Place::Count)> screens_{};
};

}  // namespace korvane
