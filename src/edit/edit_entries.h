#pragma once
// The rows of the drawing screen's bars that enter the editing commands. The
// bars take these rows as they stand, so a command that joins the editing
// commands changes its row here and nowhere else.
#include "edit/edit_command.h"
#include "view/command_bar.h"

namespace korvane {

// After an editing command the bar is drawn anew: the command owned the column.
inline constexpr BarRow kMoveEntry{"MOVE", Needs::Lines, EnterEditCommand, edit_code::kMove, Then::RedrawBar};
inline constexpr BarRow kScaleEntry{"SCALE", Needs::Lines, EnterEditCommand, edit_code::kScale, Then::RedrawBar};
inline constexpr BarRow kSelectEntry{"SELECT", Needs::Lines, EnterEditCommand, edit_code::kSelect, Then::RedrawBar};
// PLAN VIEW brings the screen back as it was where the display keeps a saved page.
inline constexpr BarRow kPlanViewEntry{"PLAN VIEW", Needs::Lines, EnterEditCommand, edit_code::kPlanView,
                                       Then::RedrawIfRebuilt};
// COLORS works on a drawing without lines too.
inline constexpr BarRow kColoursEntry{"COLORS", Needs::Nothing, EnterEditCommand, edit_code::kColours, Then::RedrawBar};

}  // namespace korvane
