/*
 * Projects a changed line's two end points and draws it from the result, and clears the area
 * beforehand. LineReprojector keeps references into the program, so it must not outlive it.
 */
#include "edit/edited_lines.h"

#include "view/projection.h"
#include "view/redraw.h"

namespace korvane {
LineReprojector::LineReprojector(Program& program)
    : screen_(program.Screen()),
      drawing_(program.drawing),
      colours_(program.drawing, program.session.displayMode, program.view.inkColour),
      project_(program.view.table) {}

void LineReprojector::operator()(int i) const {
  // Both ends come first, since drawing uses the projected points.
  ProjectPoint(drawing_, project_, drawing_.lineEnds(i, 1));
  ProjectPoint(drawing_, project_, drawing_.lineEnds(i, 2));
  DrawStoredLine(screen_, drawing_, colours_, i);
}

void ClearForEditedLines(Program& program) {
  ClearDrawingArea(program, WindowSource::WindowCopy);
  DrawAxes(program.Screen(), program.state, program.view);
}

}  // namespace korvane
