#pragma once
// Redrawing the lines an editing command has changed: each line projected
// anew and drawn at once, over a drawing area cleared once with the axes.
#include "workspace/program.h"

namespace korvane {

// Projects both end points of line `i` into screenPoints and draws the line:
// in its own colour in the colour modes, in the ink colour in black and white,
// always with its style word.
void ReprojectLine(Program& program, int i);

// ReprojectLine for every line, in order.
void RedrawAllLines(Program& program);

// The three space axes from their stored projection, in the ink colour, when shown.
void DrawAxisLines(Program& program);

// The drawing area cleared with the editing command's window, and the axes
// drawn: what every pass over the lines starts from.
void ClearForEditedLines(Program& program);

}  // namespace korvane
