#pragma once
// SAVE FILE: the drawing written under the drawing directory and name.
#include "workspace/program.h"

namespace korvane {

// Writes the drawing under the drawing directory and name, with "Saving: "
// and then "NAME has been saved." on row 1 and a key wait. The new file
// takes the old one's place only when complete, so a failed save leaves the
// old file as it was; the failure goes to the error handler.
void SaveDrawing(Program& program);

}  // namespace korvane
