#pragma once
// TEMPLATE: a new template file made from the header of a drawing the user
// picks, so that every new drawing after it starts with that drawing's
// background, palette, angles and steps.
#include "browse/file_select.h"
#include "program_state/program.h"
#include "ui/place.h"

namespace korvane {

// Ends in the main menu, redrawn, on every way out; a chosen file with a
// foreign tag ends the program, as it does on the drawing screen.
Place TemplateMenu(Program& program, FileSelectLists& lists);

}  // namespace korvane
