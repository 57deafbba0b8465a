#pragma once
// The setup file KORVANE.CFG in the current directory: the display mode and
// the drawing directory, kept between runs. Little-endian, no header:
// DisplayMode (int16), n (int16), then the n bytes of the directory. Bytes
// after the directory are never read.
#include <cstdint>
#include <string>
#include <string_view>

#include "native_formats/decode_error.h"
#include "pc/dos_files.h"

namespace korvane {

inline constexpr const char* kSetupFileName = "KORVANE.CFG";
// The longest directory the directory setting accepts, and so the longest a setup file may hold.
inline constexpr int kMaxDirectoryLength = 40;

struct SetupRecord {
  std::int16_t displayMode = 0;  // as stored, whether or not a graphics system has it
  std::string drawingDirectory;
  friend bool operator==(const SetupRecord&, const SetupRecord&) = default;
};

// A directory length outside 1..40 is out of range; a file that ends inside
// the mode, the length or the directory is an early end.
Decoded<SetupRecord> DecodeSetup(std::string_view bytes);

std::string EncodeSetup(const SetupRecord& record);

// The setup file of the current directory, decoded; the disk's own failures
// (a missing file among them) are ProgramErrors.
Decoded<SetupRecord> ReadSetupFile(platform::DosFiles& files);

// Writes the setup file. The new file takes the old one's place only when it
// is complete, so a failure leaves the old file.
void WriteSetupFile(platform::DosFiles& files, const SetupRecord& record);

}  // namespace korvane
