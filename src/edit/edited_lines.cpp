#include "edit/edited_lines.h"

#include "view/projection.h"
#include "view/redraw.h"

namespace korvane {
LineReprojector::LineReprojector(Program& program)
    : program_(program),
      colours_(program.drawing, program.session.displayMode, program.view.inkColour),
      project_(program.view.table) {}

void LineReprojector::operator()(int i) const {
  DrawingDatabase& d = program_.drawing;
  ProjectPoint(d, project_, d.lineEnds(i, 1));
  ProjectPoint(d, project_, d.lineEnds(i, 2));
  DrawStoredLine(program_.Screen(), d, colours_, i);
}

void ClearForEditedLines(Program& program) {
  ClearDrawingArea(program, WindowSource::WindowCopy);
  DrawAxes(program.Screen(), program.state, program.view);
}

}  // namespace korvane
