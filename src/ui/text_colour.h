#pragma once
// Text screens change colour only when the display mode allows colours
// (below 25); the background is always black. With 30 or 40 the screen
// stays light grey on black.
#include "workspace/program.h"

namespace korvane {

void TextColour(Program& program, int foreground);

}  // namespace korvane
