#pragma once
// The one error handler: shows one line on row 1 followed by the message
// suffix (row 1 stays blank for a file not found that no place names), waits
// for a key and names the place to continue, from the kind of failure, where
// it happened and the screen's error context.
#include <string>

#include "platform/errors.h"
#include "shell/place.h"
#include "workspace/program.h"

namespace korvane {

// Failures that the handler treats by where they happened.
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

// The words for a failure, before the message suffix; empty for a file not
// found outside the places that name it.
std::string ErrorMessage(platform::ErrorKind kind, FailurePlace place);

Place HandleError(Program& program, const platform::ProgramError& error);

}  // namespace korvane
