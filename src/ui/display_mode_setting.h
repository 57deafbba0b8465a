#pragma once
// Choosing the display system: the session's DisplayMode, and with it the
// way the adapter shows the text screens (VGA's nine-dot cells, EGA's 14-row
// ones), at once.
#include <cstdint>

#include "pc/display.h"
#include "program_state/session_state.h"

namespace korvane {

void SetDisplayMode(platform::Display& screen, SessionState& session, std::int16_t code);

}  // namespace korvane
