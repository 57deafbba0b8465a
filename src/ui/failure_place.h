#pragma once
// Failures that the error handler treats by where they happened: a screen
// marks the operation, the handler reads the mark.
#include <exception>

#include "pc/errors.h"

namespace korvane {

enum class FailurePlace { Elsewhere, SetupRead, SetupWrite, LoadDrawing };

class PlacedError : public platform::ProgramError {
 public:
  PlacedError(const platform::ProgramError& error, FailurePlace place) : platform::ProgramError(error), place_(place) {}
  FailurePlace Where() const { return place_; }

 private:
  FailurePlace place_;
};

// Runs `operation`; a failure in it is rethrown marked with `place`. The
// host's own failures too, worded as the program's kinds, so that a failed
// allocation in the setup read still ends in the defaults.
template <typename Operation>
auto AtPlace(FailurePlace place, Operation&& operation) {
  try {
    return operation();
  } catch (const PlacedError&) {
    throw;
  } catch (const std::exception& failure) {
    throw PlacedError(platform::AsProgramError(failure), place);
  }
}

}  // namespace korvane
