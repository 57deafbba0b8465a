#pragma once
// The title screen: a frame of double lines with the graphics-system and
// directory panels on the left and the menu column at columns 69 to 80.
#include "program_state/program.h"

namespace korvane {

void BuildTitleScreen(platform::Display& screen, const SessionState& session);

// The panels, also refreshed on their own by the display and directory settings.
void ShowGraphicsSystemLine(platform::Display& screen, const SessionState& session);
void ShowDirectoryValues(platform::Display& screen, const SessionState& session);

}  // namespace korvane
