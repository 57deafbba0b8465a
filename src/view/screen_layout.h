#pragma once
// The drawing screen's layout in each display mode: the prompt line, the
// command column, the drawing area and the two separator lines; its colours
// and palette.
#include "program_state/display_system.h"
#include "program_state/program.h"
#include "ui/text_colour.h"

namespace korvane {

// The drawing screen's geometry of a display mode; null for a code no display system has.
const ModeLayout* LayoutOf(int displayMode);

// Switches to the mode's graphics screen, stores its geometry, aspect, ink and
// cross constants, clears the screen and draws the frame.
void SetUpDrawingScreen(Program& program);

// Resets viewport and window and draws the two separator lines of the mode.
void DrawFrame(platform::Display& screen, int displayMode);

// Row 1, columns 1 to 68, blanked.
void ClearStatusLine(platform::Display& screen);

// The display value of each colour number: the number itself, or in mode 3
// the VGA value blue * 65536 + green * 256 + red of the drawing screen's colours.
void FillPaletteValues(int displayMode, PaletteValues& values);
// Colour modes: attribute 0 black, attributes 1..15 from the drawing's palette map.
void ApplyDrawingPalette(platform::Display& screen, int displayMode, const ViewState& view);
// Sets one palette attribute to a value of PaletteValues, as the mode takes it.
void SetAttribute(platform::Display& screen, int attribute, int32_t value);

}  // namespace korvane
