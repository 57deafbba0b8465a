#include "ui/screen_loop.h"

#include <stdexcept>

namespace korvane {

void ScreenLoop::Register(Place place, Screen screen) { screens_[static_cast<size_t>(place)] = std::move(screen); }

void ScreenLoop::Run(Program& program, Place start, ErrorHandler handler) const {
  Place next = start;
  while (next != Place::End) {
    const Screen& screen = screens_[static_cast<size_t>(next)];
    if (!screen) throw std::logic_error("no screen for place " + std::to_string(int(next)));
    try {
      try {
        next = screen(program);
      } catch (const platform::ProgramError& error) {
        next = handler(program, error);
      } catch (const std::exception& failure) {
        // The host's own failures (a failed allocation above all) are worded like the program's.
        next = handler(program, platform::AsProgramError(failure));
      }
    } catch (const platform::SaveThenEnd&) {
      // The window was closed, from a screen or from the handler's key wait, with the drawing to be saved first.
      next = Place::SaveAndEnd;
    }
  }
}

}  // namespace korvane
