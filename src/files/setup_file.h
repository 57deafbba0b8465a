#pragma once
// The setup file KORVANE.CFG in the current directory: the display mode and
// the drawing directory, kept between runs. Little-endian, no header:
// DisplayMode (int16), n (int16), then the n bytes of the directory.
#include "workspace/program.h"

namespace korvane {

inline constexpr const char* kSetupFileName = "KORVANE.CFG";
// The longest directory the directory setting accepts, and so the longest a setup file may hold.
inline constexpr int kMaxDirectoryLength = 40;

// Reads the setup file into the session. A display mode that belongs to no
// graphics system becomes 30. A directory length outside 1..40, or one that
// runs past the end of the file, is a table index out of range. Bytes after
// the directory are ignored. On failure the session is left as it was.
void ReadSetup(Program& program);

// Writes the session's display mode and directory. The new file takes the
// old one's place only when it is complete, so a failure leaves the old file.
void WriteSetup(Program& program);

}  // namespace korvane
