#pragma once
// The program-wide variables that the shell, the settings screens and the
// file code share. None is saved except where a field says so.
#include <cstdint>
#include <string>

namespace korvane {

struct SessionState {
  std::string messageSuffix = " Press a key.";  // after every error message
  int16_t errorContext = 11;                     // where the error handler continues
  int16_t loadMode = 0;             // 1: the chosen drawing exists; 2: a new one starts from the template
  std::string drawingName;          // without directory and extension
  std::string drawingPath;          // full DOS path of the drawing chosen last
  int16_t displayMode = 30;         // graphics system; kept in the setup file
  std::string drawingDirectory = "B:";  // kept in the setup file
  std::string fileTag;              // tag of the last file loaded
};

// What goes before a file name in the drawing directory: a bare drive ("B:")
// as it stands, anything else followed by a backslash, also when it already
// ends in one ("C:\" gives "C:\\"). Two characters that are not a drive
// letter and a colon ("..", "::") are taken as a folder, so that they fail as
// one instead of naming a file beside it.
inline std::string DirectoryPrefix(const std::string& directory) {
  const bool bareDrive = directory.size() == 2 && directory[1] == ':' &&
                         ((directory[0] >= 'A' && directory[0] <= 'Z') || (directory[0] >= 'a' && directory[0] <= 'z'));
  return bareDrive ? directory : directory + "\\";
}

// Display modes group into colour (below 5) and black-and-white (above 15)
// drawing screens; text screens use colours only below 25.
inline bool TextColoursInUse(int displayMode) { return displayMode < 25; }

}  // namespace korvane
