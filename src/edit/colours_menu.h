#pragma once
// COLORS: the drawing's background, the colour number each attribute shows,
// the colour of new lines and of the selected line, and the sixteen colours
// side by side. Offered whether or not the drawing holds lines.
#include "edit/sub_menu.h"
#include "program_state/program.h"

namespace korvane {

// The COLORS menu (one row fewer in black and white) and the four colour
// lists it leads to, which draw their own rows: an attribute each, then
// COLORS and CANCEL.
extern const SubMenu kColoursMenu, kBackgroundList, kPaletteList, kLineColourList, kEditLineList;

// Writes the COLORS labels as the display mode shows them: a drawing opened in
// black and white relabels the fifth row, which leaves there instead of
// showing the bars. In the colour modes the labels stay as they are.
void WriteColoursLabelsFor(MenuLabels& labels, int displayMode);

}  // namespace korvane
