#pragma once
// The main menu's settings screens: reading the setup file at start-up, SAVE
// SETUP, DISPLAY and DIRECTORY.
#include "ui/screen_loop.h"

namespace korvane {

void RegisterSettingsScreens(ScreenLoop& loop);

// Each returns the place to continue at.
Place ReadSetupAtStartUp(Program& program);
Place SaveSetupMenu(Program& program);
Place DisplayMenu(Program& program);
Place DirectorySetting(Program& program);

}  // namespace korvane
