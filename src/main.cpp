// KORVANE: an interactive 3D wireframe drawing program.
#include "browse/browse_screens.h"
#include "commands/command_line.h"
#include "drawing/drawing_screen.h"
#include "hosts/desktop/desktop_host.h"
#include "shell/settings_screens.h"
#include "shell/start_up.h"
#include "ui/screen_loop.h"

int main(int argc, char** argv) {
  // A command word first: a command of the command line, not the interactive program.
  if (argc > 1 && korvane::IsCommandWord(argv[1])) return korvane::RunCommand(argc, argv);
  return korvane::platform::RunOnDesktop(argc, argv, [](korvane::platform::Pc& pc) {
    korvane::ScreenLoop loop;
    korvane::RegisterShellScreens(loop);
    korvane::RegisterBrowseScreens(loop);
    korvane::RegisterSettingsScreens(loop);
    korvane::RegisterDrawingScreens(loop);
    korvane::RunProgram(pc, loop);
  });
}
