#pragma once
// XYZ VP: the user turns and tips a small compass of three lettered axes with
// the direction keys; Enter adopts the new viewpoint, Esc keeps the old one.
// Also the selector that cycles a step (degrees or drawing units) through a
// row of the label table.
#include "program_state/program.h"

namespace korvane {

// Rows 1..13 of the compass: the three axes, 2000 units long, and the
// letters R, T and F beyond the ends of x, y and z. Rows 14..23 are zero.
void FillViewpointCompass(CompassTable& compass);

// Runs the viewpoint screen over a blanked drawing area. viewpointResult is 1
// when a new viewpoint was accepted (coefficients and saved angles set), 0
// when cancelled (angles and coefficients as on entry).
void ViewpointSelect(Program& program);

// Cycles the value of state slot `slot` through the 13 values of label row
// `row` with the direction keys, keys paced meanwhile; Enter stores the value
// shown, Esc shows the slot's value again and leaves it.
void IncrementSelector(Program& program, int slot, int row);

}  // namespace korvane
