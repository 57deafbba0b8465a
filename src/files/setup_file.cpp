#include "files/setup_file.h"

#include <string>

#include "workspace/display_system.h"

namespace korvane {

void ReadSetup(Program& program) {
  platform::DosFile file = program.pc.Files().OpenRead(kSetupFileName);
  const int16_t mode = file.ReadInt16();
  const int16_t length = file.ReadInt16();
  // Checked before anything is allocated: the length comes from the disk.
  if (length < 1 || length > kMaxDirectoryLength || uint64_t(length) > file.Remaining())
    throw platform::ProgramError(platform::ErrorKind::IndexOutOfRange,
                                 std::string(kSetupFileName) + ": directory length " + std::to_string(length));
  std::string directory = file.ReadBytes(size_t(length));
  file.Close();
  // Any other code would reach the drawing screen with no graphics mode for it.
  program.session.displayMode = FindDisplaySystem(mode) ? mode : display_mode::kDefault;
  program.session.drawingDirectory = std::move(directory);
}

void WriteSetup(Program& program) {
  platform::DosFile file = program.pc.Files().OpenReplace(kSetupFileName);
  file.WriteInt16(program.session.displayMode);
  file.WriteString(program.session.drawingDirectory);
  file.Close();
}

}  // namespace korvane
