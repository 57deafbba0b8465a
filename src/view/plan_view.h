#pragma once
// The plan view: the drawing four times at once, from above, from the front,
// from the side and from the current viewpoint, each in a quarter of the
// screen and all at one fixed scale. A display only: nothing in the drawing
// changes, and any key brings the drawing screen back.
#include <array>

#include "program_state/program.h"

namespace korvane {

// The four quarters in the order they are drawn, with the view each shows.
enum class PlanQuarter : uint8_t { Above, Front, Side, Current };

// A quarter's pixel rectangle (left, top, right, bottom) on a screen of
// `width` x `height` pixels: the left half ends at column 320, and the middle
// row belongs to neither half.
std::array<int, 4> PlanQuarterBox(PlanQuarter quarter, int width, int height);

// Shows the four views until a key; afterwards the projection is the current
// view's again. Where the display system keeps a saved page the screen comes
// back exactly; elsewhere the frame and the drawing area are rebuilt and the
// caller draws its command column again.
void PlanView(Program& program);

}  // namespace korvane
