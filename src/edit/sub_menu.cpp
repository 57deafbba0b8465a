/*
 * Sets the drawing window again from the window copy.
 */
#include "edit/sub_menu.h"

#include "view/projection.h"

namespace korvane {

void ReestablishDrawingWindow(Program& program) { SetDrawingWindow(program, WindowSource::WindowCopy); }

}  // namespace korvane
