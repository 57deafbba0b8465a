// Writes the setup file an installer of the PC program wrote, KORVANE.CFG for
// VGA with the drawings in B:, into the host folder given as the argument,
// for example build/share/korvane. The program copies it into a data folder
// that has none, so that a first start opens in colour.
#include <iostream>
#include <string>

#include "native_formats/setup_file.h"
#include "pc/dos_files.h"
#include "program_state/display_system.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: korvane-make-setup FOLDER\n";
    return 2;
  }
  korvane::platform::DriveTable drives;
  drives.Map('C', argv[1]);
  korvane::platform::DosFiles files(std::move(drives));
  try {
    korvane::WriteSetupFile(files, {.displayMode = korvane::display_mode::kVga, .drawingDirectory = "B:"});
  } catch (const korvane::platform::ProgramError& error) {
    std::cerr << "korvane-make-setup: " << error.what() << " (error " << error.Code() << ")\n";
    return 1;
  }
  return 0;
}
