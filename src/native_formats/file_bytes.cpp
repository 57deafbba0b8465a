/*
 * Moves a whole file per call, opening, transferring and closing it; a read asks for the smaller
 * of what remains and the caller's limit.
 */
#include "native_formats/file_bytes.h"

#include <algorithm>

namespace korvane {

std::string ReadFileBytes(platform::DosFiles& files, std::string_view dosPath, std::uint64_t limit) {
  platform::DosFile file = files.OpenRead(dosPath);
  std::string bytes = file.ReadBytes(std::size_t(std::min(file.Remaining(), limit)));
  file.Close();
  return bytes;
}

void ReplaceFileBytes(platform::DosFiles& files, std::string_view dosPath, std::string_view bytes) {
  platform::DosFile file = files.OpenReplace(dosPath);
  file.WriteBytes(bytes);
  file.Close();
}

}  // namespace korvane
