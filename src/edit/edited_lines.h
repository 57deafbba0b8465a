#pragma once
// Redrawing the lines an editing command has changed: each line projected
// anew and drawn at once, over a drawing area cleared once with the axes.
#include "view/projection.h"
#include "workspace/program.h"

namespace korvane {

// Reprojecting a line: both end points of line `i` projected into
// screenPoints and the line drawn, in its own colour in the colour modes, in
// the ink colour in black and white, always with its style word. Made once
// for a pass over the lines, so that the display mode and the view's
// coefficients are read once.
class LineReprojector {
 public:
  explicit LineReprojector(Program& program);
  void operator()(int i) const;

 private:
  Program& program_;
  bool ownColours_;
  Projector project_;
};

// Every line reprojected, in order.
void RedrawAllLines(Program& program);

// The three space axes from their stored projection, in the ink colour, when shown.
void DrawAxisLines(Program& program);

// Line t drawn between its stored projected end points, over what the screen shows.
void DrawStoredLine(Program& program, int t, int colour, int style);

// The drawing area cleared with the editing command's window, and the axes
// drawn: what every pass over the lines starts from.
void ClearForEditedLines(Program& program);

}  // namespace korvane
