#pragma once
// Text screens change colour only when the display mode allows colours
// (below 25); the background is always black. With 30 or 40 the screen
// stays light grey on black.
#include "program_state/program.h"

namespace korvane {

void TextColour(Program& program, int foreground);

// Text on the drawing screen, and on row 1 wherever a message or an input
// line goes: EGA sets the foreground on background 0, VGA the foreground
// alone, the black-and-white systems nothing.
void DrawingTextColour(Program& program, int colour);

}  // namespace korvane
