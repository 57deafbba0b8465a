/*
 * Switches the session to a display mode and gives the screen that system's text look.
 */
#include "ui/display_mode_setting.h"

#include "program_state/display_system.h"

namespace korvane {

void SetDisplayMode(platform::Display& screen, SessionState& session, std::int16_t code) {
  session.displayMode = code;
  screen.SetTextLook(DisplaySystemOf(code).textLook);
}

}  // namespace korvane
