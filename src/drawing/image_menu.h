#pragma once
// The drawing screen's command bars, each one table: the IMAGE MENU and the
// VIEW MENU, the user's two homes, and the DELETE ALL and CONFIRM questions;
// and the commands they run.
#include "program_state/program.h"

namespace korvane {

class ScreenLoop;

// Clears the label table and writes the labels of every graphics bar and step selector.
void FillCommandLabels(MenuLabels& labels);

// The four bars, each at its place.
void RegisterCommandBars(ScreenLoop& loop);

// ERASE LN after a line was selected: the line is highlighted, Enter deletes it.
void EraseLineDialog(Program& program);

}  // namespace korvane
