#pragma once
// From the start of the run until the main menu is first shown.
#include "shell/place.h"
#include "workspace/program.h"

namespace korvane {

class ScreenLoop;

// Text screen, break keys trapped, the initial session values.
Place StartUp(Program& program, const ScreenLoop& loop);
// The text-menu labels; then the title screen.
Place StartUpLabels(Program& program);

// Runs the whole program on `pc` with the screens in `loop`.
void RunProgram(platform::Pc& pc, const ScreenLoop& loop);

}  // namespace korvane
