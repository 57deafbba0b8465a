#pragma once
// Choosing the display system: the session's DisplayMode, and with it the
// way the adapter shows the text screens (VGA's nine-dot cells, EGA's 14-row
// ones), at once.
#include <cstdint>

#include "program_state/program.h"

namespace korvane {

void SetDisplayMode(Program& program, std::int16_t code);

}  // namespace korvane
