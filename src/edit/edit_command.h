#pragma once
// The editing commands of the drawing screen, entered with a command code.
// While one runs it owns the command column with sub-menus of its own, and
// the caller draws its bar again afterwards.
#include "edit/sub_menu.h"
#include "program_state/program.h"

namespace korvane {

// Runs the command for `code` (MOVE, SCALE, SELECT, PLAN VIEW, COLORS; any code
// without a command of its own opens SCALE) until the user leaves it. MOVE and SCALE
// lead to each other without leaving.
void EditCommand(Program& program, EditCode code);

// What a bar row runs to enter the command of the code in its argument.
void EnterEditCommand(Program& program, int code);

// Writes the labels of every sub-menu the editing commands show.
void FillEditLabels(MenuLabels& labels);

}  // namespace korvane
