#pragma once
// 3D DRAW: the drawing to open is picked, or a new one named, on the file
// selection screen; cancelling brings back the main menu as it was.
#include "browse/file_select.h"
#include "program_state/program.h"
#include "ui/place.h"

namespace korvane {

// Sets the session's drawing name and path on a choice and goes on to the
// drawing screen; a cancel goes back to the main menu's keys.
Place ChooseDrawing(Program& program, FileSelectLists& lists);

}  // namespace korvane
