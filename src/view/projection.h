#pragma once
// The one parallel projection of the drawing screen: the model turned about
// its vertical axis by the turn angle, then tipped about the screen's
// horizontal axis by the tip angle, and the drawing window it is seen through.
#include "workspace/program.h"

namespace korvane {

// m11..m33 of the view table from turn and tip angles in degrees. Each
// coefficient is a 32-bit real, and the later ones use the stored earlier ones.
void ComputeViewCoefficients(ViewTable& table, int turnAngle, int tipAngle);
inline void ComputeViewCoefficients(Program& program) {
  ComputeViewCoefficients(program.view.table, program.state(slot::turnAngle), program.state(slot::tipAngle));
}

// (x, y, z) to (screen x, screen y, depth): sums wider than 32 bits, rounded
// halves to even.
Point3 Project(const ViewTable& table, int x, int y, int z);

// The drawing area as the viewport and the window x1..x2, y1 * aspect..y2 * aspect,
// from the view table's window or from the drawing screen's copy of it.
enum class WindowSource { ViewTable, WindowCopy };
void SetDrawingWindow(Program& program, WindowSource source);

// Projects the three space axes into spaceAxesScreen; draws them in `colour` when axesShown is 2.
void ProjectSpaceAxes(Program& program, int colour);

// screenPoints of both ends of every line, from points.
void RebuildProjections(Program& program);

// The cursor and its anchor projected.
void ProjectCursor(Program& program);

// F2 to F6 (scan codes 60..64): the saved viewpoint, right side, left side,
// top, front. The projection is rebuilt and the drawing repainted.
void SetPresetView(Program& program, int scanCode);

}  // namespace korvane
