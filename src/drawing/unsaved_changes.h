#pragma once
// Whether the drawing holds changes not yet saved: its lines (ends, colours,
// styles), points and names as a save would write them, set against what they
// were when the drawing was last opened or saved. The header's settings and
// view are not compared: the screens keep working values in its slots.
#include "workspace/program.h"

namespace korvane {

// After a drawing's settings are applied on opening, and after a save.
void KeepDrawingAsSaved(Program& program);

bool HoldsUnsavedChanges(const Program& program);

}  // namespace korvane
