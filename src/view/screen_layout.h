#pragma once
// The drawing screen's layout in each display mode: the prompt line, the
// command column, the drawing area and the two separator lines; its colours
// and palette.
#include "workspace/program.h"

namespace korvane {

// Display modes group into colour drawing screens (below 5) and black-and-white ones (above 15).
inline bool ColourScreen(int displayMode) { return displayMode < 5; }
inline bool BlackAndWhiteScreen(int displayMode) { return displayMode > 15; }

struct ModeLayout {
  platform::ScreenMode screen;
  int barBox[4];      // command column: left, top, right, bottom pixel
  int drawBox[4];     // drawing area
  int compassBox[4];  // viewpoint compass box
  float aspect;       // multiplies the window's y values
  int statusLine[4];  // separator under the prompt line
  int columnLine[4];  // separator left of the command column
  int separatorColour;
  int inkColour;
  CrossGeometry cross;
};

// The layout of a display mode: 1 EGA, 3 VGA, 20 and 30 CGA black and white,
// 40 the EGA layout in black and white. Any other code has none.
const ModeLayout* LayoutOf(int displayMode);

// Switches to the mode's graphics screen, stores its geometry, aspect, ink and
// cross constants, clears the screen and draws the frame.
void SetUpDrawingScreen(Program& program);

// Resets viewport and window and draws the two separator lines of the mode.
void DrawFrame(Program& program);

// Text on the drawing screen: mode 1 sets foreground and background 0, mode 3
// the foreground only, the black-and-white modes nothing.
void DrawingTextColour(Program& program, int colour);
// Row 1, columns 1 to 68, blanked.
void ClearStatusLine(Program& program);
// Prints at (row, column) of the screen's text grid.
void PrintAt(Program& program, int row, int column, const std::string& text);

// The display value of each colour number: the number itself, or in mode 3
// the VGA value blue * 65536 + green * 256 + red of the drawing screen's colours.
void FillPaletteValues(int displayMode, PaletteValues& values);
// Colour modes: attribute 0 black, attributes 1..15 from the drawing's palette map.
void ApplyDrawingPalette(Program& program);
// Sets one palette attribute to a value of PaletteValues, as the mode takes it.
void SetAttribute(Program& program, int attribute, int32_t value);

}  // namespace korvane
