#pragma once
// Where the cursor cross shows in each display mode, and a snapshot of the
// visible page to compare the screen before and after.
#include <cstdint>
#include <vector>

#include "pc/display.h"

namespace korvane::testing {

inline std::vector<uint8_t> Pixels(const platform::Display& screen) {
  const uint8_t* p = screen.VisiblePixels();
  return {p, p + size_t(screen.Info().width) * screen.Info().height};
}

struct ModeMargins {
  int displayMode;
  int reach;                    // of the vertical arm
  int firstColumn, lastColumn;  // centre columns, from the drawing area's left, at which the cross shows
  int firstRow, lastRow;        // centre rows, from the drawing area's top
  int cornerX, cornerY;         // the logical point of the area's bottom-right pixel
};

// The margins in numbers: left - 2 < column - 5, column < right - 5, top - k1 < row - reach, row < bottom - k2.
inline constexpr ModeMargins kModes[] = {
    {1, 4, 5, 540, 2, 322, 3000, -2400},
    {3, 5, 5, 541, 3, 453, 3000, -2610},
    {20, 3, 5, 540, 3, 185, 3000, -2520},
    {40, 4, 5, 540, 2, 322, 3000, -2400},
};

}  // namespace korvane::testing
