#pragma once
// One key as a PC keyboard buffer holds it: a character code, or character 0
// followed by a scan code for an extended key.
#include <cstdint>

namespace korvane::platform {

struct Key {
  uint8_t code = 0;  // character code (code page 437); 0 for an extended key
  uint8_t scan = 0;  // scan code of an extended key; 46 for Ctrl+C

  static constexpr Key Char(uint8_t c) { return Key{c, 0}; }
  static constexpr Key Extended(uint8_t s) { return Key{0, s}; }
  // What the BIOS puts into the buffer for these two: Ctrl+C is character 3
  // with the scan code of C, Ctrl+Break an empty word.
  static constexpr Key CtrlC() { return Key{3, 46}; }
  static constexpr Key CtrlBreak() { return Key{0, 0}; }

  constexpr bool IsExtended() const { return code == 0; }
  constexpr bool IsBreak() const { return (code == 3 && scan == 46) || (code == 0 && scan == 0); }
  constexpr bool operator==(const Key&) const = default;
};

namespace scan {
inline constexpr uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81, Ins = 82,
                         Del = 83;
inline constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
}  // namespace scan

// The keys that move the cursor on the drawing screen: the arrows, and Home,
// End, PgUp and PgDn for the diagonals.
constexpr bool IsCursorKey(const Key& key) {
  if (!key.IsExtended()) return false;
  switch (key.scan) {
    case scan::Up:
    case scan::Down:
    case scan::Left:
    case scan::Right:
    case scan::Home:
    case scan::End:
    case scan::PgUp:
    case scan::PgDn: return true;
    default: return false;
  }
}

namespace ascii {
inline constexpr uint8_t Backspace = 8, Tab = 9, Enter = 13, Esc = 27;
}

}  // namespace korvane::platform
