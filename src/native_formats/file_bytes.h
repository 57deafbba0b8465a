#pragma once
// A file moved as a whole between the disk and the codecs. The disk's own
// failures (a missing file, a drive not ready, a full disk) stay ProgramErrors.
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/dos_files.h"

namespace korvane {

// The first `limit` bytes of the file, or all of it when it is shorter. A
// decoder never reads past its structure, so bytes beyond the longest file
// of a kind are never needed and never take memory.
std::string ReadFileBytes(platform::DosFiles& files, std::string_view dosPath, std::uint64_t limit);

// Writes `bytes` as the whole file. The new file takes the old one's place
// only when complete, so a failure leaves the old file as it was.
void ReplaceFileBytes(platform::DosFiles& files, std::string_view dosPath, std::string_view bytes);

}  // namespace korvane
