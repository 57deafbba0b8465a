#pragma once
// Redrawing the lines an editing command has changed: each line projected
// anew and drawn at once, over a drawing area cleared once with the axes.
#include "view/projection.h"
#include "view/redraw.h"
#include "workspace/program.h"

namespace korvane {

// Reprojecting a line: both end points of line `i` projected into
// screenPoints and the line drawn by the line colour rule. Made once for a
// pass over the lines, so that the display mode and the view's coefficients
// are read once.
class LineReprojector {
 public:
  explicit LineReprojector(Program& program);
  void operator()(int i) const;

 private:
  Program& program_;
  LineColours colours_;
  Projector project_;
};

// The drawing area cleared with the editing command's window, and the axes
// drawn: what every pass over the lines starts from.
void ClearForEditedLines(Program& program);

}  // namespace korvane
