#pragma once
// COLORS: the drawing's background, the colour number each attribute shows,
// the colour of new lines and of the selected line, and the sixteen colours
// side by side. Offered whether or not the drawing holds lines.
#include "edit/sub_menu.h"
#include "workspace/program.h"

namespace korvane {

// Runs the COLORS menu and its lists until the user leaves them.
EditCode RunColoursMenu(Program& program, MenuState& menu);

// Writes the COLORS menu's labels. Opening a drawing in black and white
// relabels the fifth row, which leaves there instead of showing the bars.
void WriteColoursLabels(MenuLabels& labels);

}  // namespace korvane
