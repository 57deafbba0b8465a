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
    {ScreenMode::Text, 640, 400, 16, 4, 16, 25},  // 80 x 25 text; shown as its TextLook says
    {ScreenMode::Ega, 640, 350, 16, 2, 14, 25},   // EGA 16 colours, two pages
    {ScreenMode::Vga, 640, 480, 16, 1, 16, 30},   // VGA 16 colours
    {ScreenMode::Cga, 640, 200, 2, 1, 8, 25},     // CGA/MCGA black and white
};

constexpr const ModeInfo& Info(ScreenMode mode) { return kModes[static_cast<int>(mode)]; }

// How the adapter shows the 80 x 25 text screens. Cells of nine dots are
// drawn from the 8-dot font: the ninth column is blank, except for the
// line-drawing characters, which repeat their eighth column into it so that
// frames and lines run unbroken.
enum class TextLook : uint8_t { Plain, Ega, Vga };

struct TextLookInfo {
  TextLook look;
  int width, height;          // pixels of the screen as shown
  int cellWidth, cellHeight;  // pixels of one cell
};

inline constexpr TextLookInfo kTextLooks[] = {
    {TextLook::Plain, 640, 400, 8, 16},  // 8 x 16 cells, as the other systems are drawn here
    {TextLook::Ega, 640, 350, 8, 14},    // EGA: 8 x 14 cells
    {TextLook::Vga, 720, 400, 9, 16},    // VGA: 9 x 16 cells
};

constexpr const TextLookInfo& Info(TextLook look) { return kTextLooks[static_cast<int>(look)]; }

// The characters whose eighth column a nine-dot cell repeats: the line-drawing block 192 to 223.
constexpr bool RepeatsIntoNinthColumn(uint8_t code) { return code >= 192 && code <= 223; }

inline constexpr int kTextColumns = 80;
inline constexpr int kMaxWidth = 640, kMaxHeight = 480;

}  // namespace korvane::platform
