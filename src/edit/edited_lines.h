#pragma once
// Redrawing the lines an editing command has changed: each line projected
// anew and drawn at once, over a drawing area cleared once with the axes.
#include "program_state/program.h"
#include "view/projection.h"
#include "view/redraw.h"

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
  platform::Display& screen_;
  DrawingDatabase& drawing_;
  LineColours colours_;
  Projector project_;
};

// The drawing area cleared with the editing command's window, and the axes
// drawn: what every pass over the lines starts from.
void ClearForEditedLines(Program& program);

// One pass over the lines after ClearForEditedLines: each line's first end
// point and then its second changed and the line reprojected and drawn at
// once. `change(points, count)` changes `count` adjacent point records in
// place, x, y and z each. A point two lines share is changed for each of
// them, and the first line is drawn before the second changes it again.
template <class Change>
void ChangeEveryLine(Program& program, Change change) {
  DrawingDatabase& d = program.drawing;
  ClearForEditedLines(program);
  if (LinesOwnTheirPoints(d)) {
    // Each point the lines use is the end of one line only: changing them
    // all at once, then projecting them and drawing the lines, leaves the
    // points and the screen as the pass line by line does, for less.
    const int points = 2 * (d.nextLine - 1);
    change(&d.points(1, 1), points);
    Projector(program.view.table).ProjectAll(&d.points(1, 1), &d.screenPoints(1, 1), points);
    DrawLines(program);
    return;
  }
  const LineReprojector reproject(program);
  for (int i = 1; i < d.nextLine; ++i) {
    change(&d.points(d.lineEnds(i, 1), 1), 1);
    change(&d.points(d.lineEnds(i, 2), 1), 1);
    reproject(i);
  }
}

}  // namespace korvane
