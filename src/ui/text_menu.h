#pragma once
// The text-mode menus: a column of eight 12-character rows at the right edge
// of the title screen (columns 69 to 80, rows 5 to 12), a title above, and
// the arrows on the highlighted row. Up, Down and Enter are the only keys.
#include "workspace/program.h"

namespace korvane {

// Writes the labels of menus 1 to 3 (items 9 to 14 stay empty).
void FillTextMenuLabels(MenuLabels& labels);

// Draws the menu described by program.menu; the highlight goes to row 5.
void ShowTextMenu(Program& program);

// Moves the highlight until Enter; menu.currentRow then holds the chosen row.
void RunTextMenu(Program& program);

}  // namespace korvane
