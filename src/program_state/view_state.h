#pragma once
// The view of the drawing screen: the table of view reals (angles to radians,
// window, projection coefficients, aspect), the window copy, the space axes,
// the palette of the drawing, and the per-mode layout constants that are set
// each time the drawing screen is entered.
#include <cstdint>

#include "pc/display.h"
#include "program_state/fixed_table.h"

namespace korvane {

// Degrees to radians as the program has always stored it: short of pi / 180
// in the seventh digit, so that 360 degrees is a little less than a full turn.
inline constexpr float kDegreesToRadians = 0.01745328f;

namespace view {
inline constexpr int degToRad = 1;     // kDegreesToRadians
inline constexpr int scaleFactor = 2;  // step of the SCALE command
inline constexpr int windowX1 = 3;     // drawing window corners, drawing units
inline constexpr int windowY1 = 4;
inline constexpr int windowX2 = 5;
inline constexpr int windowY2 = 6;
inline constexpr int m11 = 7;  // projection coefficients, row by row; m12 is always 0
inline constexpr int m12 = 8;
inline constexpr int m13 = 9;
inline constexpr int m21 = 10;
inline constexpr int m22 = 11;
inline constexpr int m23 = 12;
inline constexpr int m31 = 13;
inline constexpr int m32 = 14;
inline constexpr int m33 = 15;
inline constexpr int aspect = 16;  // multiplies the window's y values
}  // namespace view

using ViewTable = Table1<float, 16>;
// Three axes of (start x, y, z, end x, y, z); projected: screen x, y, depth of each end.
using AxisTable = Table2<std::int16_t, 3, 6>;
// Attribute 1..15 to colour number 0..63, stored with the drawing.
using PaletteMap = Table1<std::int16_t, 15>;
// The display value of each colour number 0..63 in the current mode (entry k for number k - 1).
using PaletteValues = Table1<std::int32_t, 64>;
// The viewpoint compass: rows of start x, y, z, end x, y, z, colour; projected into CompassScreen.
using CompassTable = Table2<std::int16_t, 23, 7>;

// The cursor cross of the mode: its vertical reach, the top and bottom margins
// of its visibility test, and the top row of the spot where it is captured.
struct CrossGeometry {
  int reach = 4;
  int marginTop = 23, marginBottom = 25;
  int captureTop = 300;
};

struct ViewState {
  ViewTable table;
  Table1<float, 4> windowCopy;  // the window corners as the drawing screen last set them
  AxisTable spaceAxes, spaceAxesScreen;
  PaletteMap paletteMap;
  PaletteValues paletteValues;
  CompassTable compass, compassScreen;
  std::int16_t inkColour = 15;  // 15 in the colour modes, 1 in black and white
  std::int16_t zoomLevel = 8;
  std::int16_t keptSetting = 50;  // carried from file to file, never shown
  CrossGeometry cross;
  platform::Image crossVertical, crossHorizontal;  // the two bars, captured once per entry
};

}  // namespace korvane
