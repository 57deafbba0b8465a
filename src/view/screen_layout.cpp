/*
 * Prepares the drawing screen for a display mode and sets its colours, with the geometry taken
 * from the mode's ModeLayout. SetUpDrawingScreen switches the graphics mode and stores the boxes,
 * aspect, cross and ink in the program, where later drawing steps read them. The palette takes two
 * steps: FillPaletteValues makes the table of values, then ApplyDrawingPalette picks from it
 * through the drawing's palette map. Both need the same display mode, because the table holds
 * values in the form that mode's screen takes.
 */
#include "view/screen_layout.h"

#include <string>

namespace korvane {
namespace {

using platform::ScreenMode;

// The drawing screen's VGA colours (red, green, blue, each 0..63) of colour numbers 0..63.
constexpr unsigned char kVgaColours[64][3] = {
    {0, 0, 0},    {0, 0, 40},  {0, 40, 0},   {8, 45, 45},  {40, 8, 11},  {45, 0, 45},  {45, 43, 0},  {40, 40, 40},
    {14, 0, 21},  {0, 0, 61},  {22, 46, 22}, {15, 40, 63}, {45, 8, 21},  {45, 18, 63}, {40, 40, 0},  {45, 35, 63},
    {10, 21, 12}, {0, 0, 45},  {0, 45, 0},   {0, 60, 40},  {40, 20, 0},  {40, 0, 40},  {45, 63, 15}, {40, 63, 45},
    {10, 20, 20}, {0, 0, 55},  {0, 55, 0},   {15, 50, 63}, {45, 20, 21}, {40, 20, 60}, {40, 63, 0},  {40, 63, 63},
    {23, 8, 8},   {12, 0, 40}, {0, 25, 0},   {8, 45, 52},  {63, 5, 0},   {57, 10, 35}, {57, 35, 0},  {60, 40, 40},
    {20, 0, 20},  {0, 0, 63},  {20, 42, 20}, {15, 35, 63}, {60, 15, 19}, {63, 0, 63},  {60, 40, 0},  {63, 40, 63},
    {20, 21, 10}, {25, 0, 50}, {0, 50, 0},   {0, 63, 38},  {63, 20, 0},  {63, 20, 45}, {63, 63, 0},  {60, 60, 40},
    {20, 20, 20}, {0, 0, 58},  {0, 60, 0},   {15, 45, 63}, {60, 20, 20}, {53, 15, 53}, {55, 51, 0},  {63, 63, 63},
};

// StoredBox reads the four slots back as left, top, right and bottom, so `box` has to be in that
// order.
void StoreBox(StateTable& state, int first, const int (&box)[4]) {
  for (int i = 0; i < 4; ++i) state(first + i) = int16_t(box[i]);
}

}  // namespace

const ModeLayout* LayoutOf(int displayMode) {
  const DisplaySystem* system = FindDisplaySystem(displayMode);
  return system ? &system->layout : nullptr;
}

void SetUpDrawingScreen(Program& program) {
  const ModeLayout* layout = LayoutOf(program.session.displayMode);
  // Thrown before anything is switched or stored, so a mode without a layout leaves the screen and
  // the state as they were.
  if (!layout) throw platform::ProgramError(platform::ErrorKind::InvalidArgument, "no drawing screen for this mode");
  platform::Display& screen = program.Screen();
  screen.SetMode(layout->screen);
  StoreBox(program.state, slot::barBox, layout->barBox);
  StoreBox(program.state, slot::drawBox, layout->drawBox);
  StoreBox(program.state, slot::compassBox, layout->compassBox);
  program.view.cross = layout->cross;
  program.view.table(view::aspect) = layout->aspect;
  const DisplaySystem& system = DisplaySystemOf(program.session.displayMode);
  if (layout->screen == ScreenMode::Vga) screen.SetPaletteValue(0, 0);
  // Black and white on the EGA screen: its one ink shows white.
  if (!system.colour && layout->screen == ScreenMode::Ega) screen.SetPaletteColourNumber(1, 63);
  DrawingTextColour(program.Screen(), program.session.displayMode, 15);
  screen.Clear();
  // After the clear, which would wipe the separator lines.
  DrawFrame(program.Screen(), program.session.displayMode);
  program.view.inkColour = system.inkColour;
}

void DrawFrame(platform::Display& screen, int displayMode) {
  const ModeLayout* layout = LayoutOf(displayMode);
  screen.ResetViewport();
  screen.ResetWindow();
  // A mode without a layout still gets its viewport and window reset; only the lines are left out.
  if (!layout) return;
  const auto& s = layout->statusLine;
  const auto& c = layout->columnLine;
  screen.Line(s[0], s[1], s[2], s[3], layout->separatorColour);
  screen.Line(c[0], c[1], c[2], c[3], layout->separatorColour);
}

void ClearStatusLine(platform::Display& screen) { screen.PrintAt(1, 1, std::string(68, ' ')); }

void FillPaletteValues(int displayMode, PaletteValues& values) {
  // Only the VGA screen takes 18-bit values; the others take colour numbers.
  const ModeLayout* layout = LayoutOf(displayMode);
  const bool vgaValues = layout && layout->screen == ScreenMode::Vga;
  for (int k = 1; k <= 64; ++k) {
    if (!vgaValues) {
      values(k) = k - 1;
      continue;
    }
    const auto& c = kVgaColours[k - 1];
    // Red is the lowest byte. Colour number 3 is {8, 45, 45} and lands in values(4): 45 * 65536 +
    // 45 * 256 + 8 = 2960648.
    values(k) = int32_t(c[2]) * 65536 + int32_t(c[1]) * 256 + int32_t(c[0]);
  }
}

void SetAttribute(platform::Display& screen, int attribute, int32_t value) {
  if (screen.Mode() == platform::ScreenMode::Vga)
    screen.SetPaletteValue(attribute, value);
  else
    screen.SetPaletteColourNumber(attribute, value);
}

void ApplyDrawingPalette(platform::Display& screen, int displayMode, const ViewState& view) {
  // The black-and-white modes keep the palette that SetUpDrawingScreen left.
  if (!ColourScreen(displayMode)) return;
  SetAttribute(screen, 0, 0);
  for (int c = 1; c <= 15; ++c) {
    // A palette entry outside 0..63 from a file falls outside the table: index out of range.
    const int number = view.paletteMap(c);
    // The table counts from 1 and colour numbers from 0, so number 5 is read from entry 6.
    SetAttribute(screen, c, view.paletteValues(number + 1));
  }
}

}  // namespace korvane
