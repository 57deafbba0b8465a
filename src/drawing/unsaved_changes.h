#pragma once
// Whether the drawing on the drawing screen holds changes that were not
// saved: lines drawn, erased, moved, scaled or recoloured, or colours,
// settings, window or view changed since it was opened or last saved. Told
// by comparing what SAVE FILE would write now with what it would have
// written then, so that no way of changing the drawing can be missed; only
// the cursor's place is left out, since moving the cursor loses nothing.
// The hosts ask through the PC (Pc::WatchUnsavedWork): the window before it
// closes, the page before it is left.
#include "program_state/program.h"

namespace korvane {

bool HoldsUnsavedChanges(const Program& program);

// The drawing as it is now counts as saved: it was just opened or saved.
void MarkDrawingSaved(Program& program);

// No drawing is on the drawing screen any more, so nothing there to save.
void ForgetSavedDrawing(Program& program);

}  // namespace korvane
