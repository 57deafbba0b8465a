/*
 * Fills a local screen loop with four groups of screens, then starts the run, which borrows that
 * loop and the PC.
 */
#include "program.h"

#include "browse/browse_screens.h"
#include "drawing/drawing_screen.h"
#include "main_menu/settings_screens.h"
#include "main_menu/start_up.h"
#include "ui/screen_loop.h"

namespace korvane {

void RunKorvane(platform::Pc& pc) {
  ScreenLoop loop;
  RegisterShellScreens(loop);
  RegisterBrowseScreens(loop);
  RegisterSettingsScreens(loop);
  RegisterDrawingScreens(loop);
  RunProgram(pc, loop);
}

}  // namespace korvane
