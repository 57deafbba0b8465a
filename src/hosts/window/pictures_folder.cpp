/*
 * Picks the screenshot folder from values handed in, without checking that it exists.
 * PicturesFolder tries the environment value, then what PicturesDirIn finds in the text, then the
 * data folder. A relative environment value counts as none.
 */
#include "hosts/window/pictures_folder.h"

#include <sstream>
#include <string_view>

namespace korvane::platform {

std::string PicturesDirIn(const std::string& userDirs, const std::string& home) {
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
  constexpr std::string_view kHome = "$HOME";
  std::istringstream lines(userDirs);
  std::string found;
  for (std::string line; std::getline(lines, line);) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) continue;
    std::string_view value = std::string_view(line).substr(start + kKey.size());
    if (value.size() < 2 || value.front() != '"') continue;
    const size_t close = value.find('"', 1);
    if (close == std::string_view::npos) continue;
    // With home /home/me, $HOME/Pictures becomes /home/me/Pictures; $HOMES/x is skipped, as
    // neither a slash nor the end follows $HOME. A skipped line leaves an earlier find in place.
    value = value.substr(1, close - 1);
    // The later of two lines wins, as when the shell reads the file.
    if (value.substr(0, kHome.size()) == kHome && (value.size() == kHome.size() || value[kHome.size()] == '/'))
      found = home + std::string(value.substr(kHome.size()));
    else if (!value.empty() && value.front() == '/')
      found = std::string(value);
  }
  return found;
}

std::filesystem::path PicturesFolder(const char* environment, const std::string& userDirs, const std::string& home,
                                     const std::filesystem::path& dataFolder) {
  if (environment && environment[0] == '/') return environment;
  // A bare $HOME with an empty home also comes back empty and falls through to dataFolder.
  if (std::string fromFile = PicturesDirIn(userDirs, home); !fromFile.empty()) return fromFile;
  return dataFolder;
}

}  // namespace korvane::platform
