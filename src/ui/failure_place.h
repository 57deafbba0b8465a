#pragma once
// Failures that the error handler treats by where they happened: a screen
// marks the operation, the handler reads the mark.
#include "platform/errors.h"

namespace korvane {

enum class FailurePlace { Elsewhere, SetupRead, SetupWrite, LoadDrawing };

class PlacedError : public platform::ProgramError {
 public:
  PlacedError(const platform::ProgramError& error, FailurePlace place)
      : platform::ProgramError(error), place_(place) {}
  FailurePlace Where() const { return place_; }

 private:
  FailurePlace place_;
};

// Runs `operation`; a failure in it is rethrown marked with `place`.
template <typename Operation>
auto AtPlace(FailurePlace place, Operation&& operation) {
  try {
    return operation();
  } catch (const PlacedError&) {
    throw;
  } catch (const platform::ProgramError& error) {
    throw PlacedError(error, place);
  }
}

}  // namespace korvane
