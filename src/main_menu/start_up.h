#pragma once
// From the start of the run until the main menu is first shown.
#include "program_state/program.h"
#include "ui/place.h"

namespace korvane {

class ScreenLoop;

// Text screen, break keys trapped, the initial session values.
Place StartUp(Program& program);
// The text-menu labels; then the title screen.
Place StartUpLabels(Program& program);

// The places of the shell's own screens: start-up, title screen, main, quit
// and template menus, the information pages.
void RegisterShellScreens(ScreenLoop& loop);

// Runs the whole program on `pc` with the screens in `loop`.
void RunProgram(platform::Pc& pc, const ScreenLoop& loop);

}  // namespace korvane
