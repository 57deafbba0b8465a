#pragma once
// The one error handler: shows one line on row 1 followed by the message
// suffix (row 1 stays blank for a file not found that no place names), waits
// for a key and names the place to continue, from the kind of failure, where
// it happened and the screen's error context.
#include <string>

#include "pc/errors.h"
#include "ui/failure_place.h"
#include "ui/place.h"
#include "workspace/program.h"

namespace korvane {

// The words for a failure, before the message suffix; empty for a file not
// found outside the places that name it.
std::string ErrorMessage(platform::ErrorKind kind, FailurePlace place);

Place HandleError(Program& program, const platform::ProgramError& error);

}  // namespace korvane
