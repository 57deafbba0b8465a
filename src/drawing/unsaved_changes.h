#pragma once
// Whether the drawing holds changes not yet saved: the drawing as a save
// would write it, set against the bytes it had when it was last opened or
// saved, so that anything a save would keep counts, and nothing else.
#include "workspace/program.h"

namespace korvane {

// After a drawing's settings are applied on opening, and after a save.
void KeepDrawingAsSaved(Program& program);

bool HoldsUnsavedChanges(const Program& program);

}  // namespace korvane
