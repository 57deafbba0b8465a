// KORVANE: an interactive 3D wireframe drawing program on the desktop, and its command line.
#include "commands/command_line.h"
#include "hosts/desktop/desktop_host.h"
#include "program.h"

int main(int argc, char** argv) {
  // A command word first: a command of the command line, not the interactive program.
  if (argc > 1 && korvane::IsCommandWord(argv[1])) return korvane::RunCommand(argc, argv);
  return korvane::platform::RunOnDesktop(argc, argv, korvane::RunKorvane);
}
