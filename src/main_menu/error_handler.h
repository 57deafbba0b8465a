#pragma once
// The one error handler: shows one line on row 1 followed by the message
// suffix (row 1 stays blank for a file not found that no place names), waits
// for a key and names the place to continue, from the kind of failure, where
// it happened and the screen's error context.
#include <string>

#include "pc/errors.h"
#include "program_state/program.h"
#include "ui/failure_place.h"
#include "ui/place.h"

namespace korvane {

// The words for a failure, before the message suffix; empty for a file not
// found outside the places that name it.
std::string ErrorMessage(platform::ErrorKind kind, FailurePlace place);

// What the handler does to the screen and the session before it goes on.
enum class Recovery {
  None,
  SetupDefaults,   // the default display system and drawing directory
  TextPageBack,    // text page 1 copied back to page 0
  TextPageShown,   // the same, with page 0 made active and visible
  BackToTextMode,  // out of graphics, the screen cleared, the text-menu labels filled
};

struct Continuation {
  Place place;
  Recovery recovery;
  friend bool operator==(const Continuation&, const Continuation&) = default;
};

// Where the program goes on after a failure: from the screen's error
// context, the place of failure, and whether the screen was in graphics.
Continuation ContinuationAfter(int errorContext, FailurePlace place, bool inGraphics);

Place HandleError(Program& program, const platform::ProgramError& error);

}  // namespace korvane
