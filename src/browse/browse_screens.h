#pragma once
// The screens of the file selection layer.
#include "ui/screen_loop.h"

namespace korvane {

// Place::ChooseDrawing, with the listing's tables allocated here once for the whole run.
void RegisterBrowseScreens(ScreenLoop& loop);

}  // namespace korvane
