// KORVANE: an interactive 3D wireframe drawing program, on the desktop.
#include "hosts/desktop/desktop_host.h"
#include "program.h"

int main(int argc, char** argv) { return korvane::platform::RunOnDesktop(argc, argv, korvane::RunKorvane); }
