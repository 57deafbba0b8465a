#include "edit/edited_lines.h"

#include "view/projection.h"
#include "view/redraw.h"

namespace korvane {
LineReprojector::LineReprojector(Program& program)
    : program_(program), ownColours_(ColourScreen(program.session.displayMode)), project_(program.view.table) {}

void LineReprojector::operator()(int i) const {
  DrawingDatabase& d = program_.drawing;
  const int a = d.lineEnds(i, 1), b = d.lineEnds(i, 2);
  ProjectPoint(d, project_, a);
  ProjectPoint(d, project_, b);
  program_.Screen().Line(d.screenPoints(a, 1), d.screenPoints(a, 2), d.screenPoints(b, 1), d.screenPoints(b, 2),
                         ownColours_ ? d.lineAttrs(i, 1) : program_.view.inkColour, d.lineAttrs(i, 2));
}

void RedrawAllLines(Program& program) {
  const LineReprojector reproject(program);
  for (int i = 1; i < program.drawing.nextLine; ++i) reproject(i);
}

void DrawAxisLines(Program& program) {
  if (program.state(slot::axesShown) != 2) return;
  const AxisTable& a = program.view.spaceAxesScreen;
  for (int r = 1; r <= 3; ++r) program.Screen().Line(a(r, 1), a(r, 2), a(r, 4), a(r, 5), program.view.inkColour);
}

void ClearForEditedLines(Program& program) {
  ClearDrawingArea(program, WindowSource::WindowCopy);
  DrawAxisLines(program);
}

void DrawStoredLine(Program& program, int t, int colour, int style) {
  const DrawingDatabase& d = program.drawing;
  const int a = d.lineEnds(t, 1), b = d.lineEnds(t, 2);
  program.Screen().Line(d.screenPoints(a, 1), d.screenPoints(a, 2), d.screenPoints(b, 1), d.screenPoints(b, 2),
                        colour, style);
}

}  // namespace korvane
