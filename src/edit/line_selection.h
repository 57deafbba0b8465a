#pragma once
// SELECT: the lines offered one at a time, forwards or backwards, each
// highlighted on the drawing until the user takes one with Enter; and the
// highlight itself, which ERASE LN shows as well.
#include "edit/sub_menu.h"
#include "program_state/program.h"

namespace korvane {

// The SELECT sub-menu: LINE >>, LINE <<, IMAGE.
extern const SubMenu kSelectMenu;

// Offers the lines in the direction of selectDirection, counting them on row
// 1; Enter selects the line offered, Esc or passing over every line leaves
// none selected.
void StepSelect(Program& program);

// Line t wiped and drawn again broken (style word 250): in the colour modes in
// yellow when it is white and in white otherwise, in black and white in the ink.
void HighlightLine(Program& program, int t);

// Line t wiped and drawn again as it is: its own colour (the ink in black and
// white) and its style word.
void RestoreLine(Program& program, int t);

}  // namespace korvane
