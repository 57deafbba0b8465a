#pragma once
// The PC screens the program uses, one row each.
#include <cstdint>

namespace korvane::platform {

enum class ScreenMode : uint8_t { Text, Ega, Vga, Cga };

struct ModeInfo {
  ScreenMode mode;
  int width, height;  // pixels of one page as shown
  int colours;        // palette attributes in use
  int pages;          // display pages
  int cellHeight;     // pixel rows of one text cell (cells are 8 pixels wide)
  int textRows;       // rows of the text grid (80 columns in every mode)
};

inline constexpr ModeInfo kModes[] = {
    {ScreenMode::Text, 640, 400, 16, 4, 16, 25},  // 80 x 25 text, shown with the 8 x 16 font
    {ScreenMode::Ega, 640, 350, 16, 2, 14, 25},   // EGA 16 colours, two pages
    {ScreenMode::Vga, 640, 480, 16, 1, 16, 30},   // VGA 16 colours
    {ScreenMode::Cga, 640, 200, 2, 1, 8, 25},     // CGA/MCGA black and white
};

constexpr const ModeInfo& Info(ScreenMode mode) { return kModes[static_cast<int>(mode)]; }

inline constexpr int kTextColumns = 80;
inline constexpr int kMaxWidth = 640, kMaxHeight = 480;

}  // namespace korvane::platform
