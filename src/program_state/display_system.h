#pragma once
// The display systems the DISPLAY menu and the setup file know, one row per
// DisplayMode code: the drawing screen's geometry, whether it has colours,
// how text is coloured, its ink, its line on the title screen and how its
// text screens look. Every other place asks this table instead of testing codes.
#include <cstdint>

#include "pc/screen_mode.h"
#include "program_state/view_state.h"

namespace korvane {

// The DisplayMode codes.
namespace display_mode {
inline constexpr std::int16_t kEga = 1;           // EGA 640 x 350, 16 colours
inline constexpr std::int16_t kVga = 3;           // VGA 640 x 480, 16 colours
inline constexpr std::int16_t kCga = 20;          // CGA/MCGA 640 x 200, black and white
inline constexpr std::int16_t kCgaMonoText = 30;  // the same drawing screen, text screens without colours
inline constexpr std::int16_t kEgaMono = 40;      // the EGA layout in black and white
// In force without a setup file, and after a setup file that cannot be read.
inline constexpr std::int16_t kDefault = kCgaMonoText;
}  // namespace display_mode

// The drawing screen's geometry in pixels of its graphics screen.
struct ModeLayout {
  platform::ScreenMode screen;
  int barBox[4];      // command column: left, top, right, bottom pixel
  int drawBox[4];     // drawing area
  int compassBox[4];  // viewpoint compass box
  float aspect;       // multiplies the window's y values
  int statusLine[4];  // separator under the prompt line
  int columnLine[4];  // separator left of the command column
  int separatorColour;
  CrossGeometry cross;
};

// How text on the drawing screen takes a colour.
enum class GraphicsText {
  ForegroundOnBlack,  // foreground and background 0
  ForegroundOnly,     // foreground alone
  Unchanged,          // black and white: the one ink
};

struct DisplaySystem {
  std::int16_t code;
  bool colour;       // lines in their own colours, a palette of the drawing
  bool textColours;  // text screens in colour
  GraphicsText graphicsText;
  std::int16_t inkColour;       // 15 in colour, 1 in black and white
  bool restoresSavedPage;       // whole-screen views put the saved page back instead of rebuilding
  const char* titleLine;        // on the title screen's panel; empty for none
  platform::TextLook textLook;  // how its adapter shows the text screens
  ModeLayout layout;
};

// The row of `code`, or null for a code no display system has.
const DisplaySystem* FindDisplaySystem(int code);

// The row of a code the program holds. The setup file and the DISPLAY menu
// only ever store known codes; anything else is taken as the default.
const DisplaySystem& DisplaySystemOf(int code);

inline bool ColourScreen(int displayMode) { return DisplaySystemOf(displayMode).colour; }
inline bool BlackAndWhiteScreen(int displayMode) { return !DisplaySystemOf(displayMode).colour; }
inline bool TextColoursInUse(int displayMode) { return DisplaySystemOf(displayMode).textColours; }

}  // namespace korvane
