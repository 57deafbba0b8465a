#pragma once
// The drawing screen's two home bars, the IMAGE MENU and the VIEW MENU, and
// the commands they dispatch.
#include "ui/place.h"
#include "workspace/program.h"

namespace korvane {

Place ImageMenu(Program& program);
Place ViewMenu(Program& program);

// The status panel below the command column: cursor coordinates, line count, unit, plane.
void ShowStatusPanel(Program& program);

// FULL SCRN: the drawing over the whole screen until a key.
void FullScreenView(Program& program);

// ERASE LN after a line was selected: the line is highlighted, Enter deletes it.
void EraseLineDialog(Program& program);

}  // namespace korvane
