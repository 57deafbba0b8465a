#pragma once
// The way from a chosen drawing onto the drawing screen, and the screens of
// the drawing screen in the program's loop.
#include "program_state/program.h"
#include "ui/place.h"

namespace korvane {

class ScreenLoop;

// The drawing named when the program was started (SessionState::givenDrawing),
// taken as if it had been chosen in 3D DRAW from the main menu on the screen:
// its directory becomes the drawing directory of this run. A file without
// the drawing extension, or whose tag is no drawing's, is refused as no
// drawing, and the run goes on from the title screen and the main menu.
Place OpenGivenDrawing(Program& program);

// The chosen drawing is opened: an existing file is loaded, a new name starts
// from the template. Ends in the image menu.
Place StartDrawing(Program& program);

// Empties every table and sets up the drawing screen of the display mode,
// ready for a drawing to be loaded onto it.
void PrepareDrawingScreen(Program& program);

// PrepareDrawingScreen, then loads `path` and applies its settings.
Place DrawingScreenEntry(Program& program, const std::string& path);

void RegisterDrawingScreens(ScreenLoop& loop);

}  // namespace korvane
