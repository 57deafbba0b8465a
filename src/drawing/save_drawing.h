#pragma once
// SAVE FILE: the drawing written under the drawing directory and name.
#include "program_state/program.h"
#include "ui/place.h"

namespace korvane {

// Writes the drawing under the drawing directory and name, with "Saving: "
// and then "NAME has been saved." on row 1 and a key wait. The new file
// takes the old one's place only when complete, so a failed save leaves the
// old file as it was; the failure goes to the error handler.
void SaveDrawing(Program& program);

// The save of a window closed with its changes to be saved: the file and its
// messages as SAVE FILE writes them, then, instead of the key wait, the
// message shown for a moment before the program ends (Place::End). A failure
// goes to the error handler as SAVE FILE's does, and the program goes on.
Place SaveBeforeEnd(Program& program);

}  // namespace korvane
