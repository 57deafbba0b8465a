#pragma once
// COLR BARS: the sixteen attributes side by side over the whole screen, each
// in a box under its number, until a key.
#include "program_state/program.h"

namespace korvane {

// Shows the bars until a key. Returns true where the display kept the screen
// on its saved page and put it back exactly; false where the frame and the
// drawing were rebuilt and the caller must draw its command column again.
bool ShowColourBars(Program& program);

}  // namespace korvane
