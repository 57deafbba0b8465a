#pragma once
// The 3D cursor at work: moving it in steps of the unit within the chosen
// plane, and in draw mode drawing connected lines with a rubber band.
#include "program_state/program.h"

namespace korvane {

// Runs until Esc, or until the drawing is or becomes full. The mode comes
// from the cursor mode: CursorMode::MoveCursor or CursorMode::DrawLines.
void RunCursor(Program& program);

// The world steps of one movement key in a plane: which coordinates change by
// how much, for the key's scan code. Both are zero for any other key.
struct CursorStep {
  int dx = 0, dy = 0, dz = 0;
};
CursorStep StepFor(int scanCode, KeyPlane keyPlane, int turnAngle, int unitStep);

// The names of the three planes, as the status panel shows them.
const char* PlaneName(KeyPlane keyPlane);

}  // namespace korvane
