#pragma once
// FOREGROUND: the colour number each attribute 1 to 15 shows, changed by
// cycling through the sixty-four colour numbers with the display following
// at once; Enter keeps the colour shown, Esc the one the attribute had.
#include "edit/sub_menu.h"
#include "program_state/program.h"

namespace korvane {

// Rows 5 to 20 of the list: each attribute, its colour number and, in the
// colour modes, a bar in its colour. Attribute 0 has no entry ("NC").
void ShowPaletteList(platform::Display& screen, const SessionState& session, const ViewState& view);

// Lets the user cycle the colour number of `attribute` (1 to 15) until Enter
// or Esc; attribute 0 is refused with a message. `prompt` is the list's, put
// back on row 1 afterwards.
void ChangePalette(Program& program, const char* prompt, int attribute);

// The colour number one step left (-1) or right (+1) of `number`, wrapping
// 0 <-> 63. A number outside 0..63, from a file, steps from 0.
int CycledColourNumber(int number, int step);

// The palette lists and the colour bars show their colours only on a colour screen.
bool InColour(const SessionState& session);

}  // namespace korvane
