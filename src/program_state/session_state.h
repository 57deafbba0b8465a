#pragma once
// The program-wide variables that the shell, the settings screens and the
// file code share. None is saved except where a field says so.
#include <cstdint>
#include <string>

#include "program_state/display_system.h"

namespace korvane {

// Where the error handler continues: each screen sets its context when it starts.
namespace error_context {
inline constexpr std::int16_t kImageMenu = 1;
inline constexpr std::int16_t kChooseDrawing = 2;  // choosing or loading a drawing
inline constexpr std::int16_t kViewMenu = 4;
inline constexpr std::int16_t kMainMenu = 8;
inline constexpr std::int16_t kTemplateMenu = 9;
inline constexpr std::int16_t kStartUp = 11;
inline constexpr std::int16_t kSaving = 13;
}  // namespace error_context

struct SessionState {
  std::string messageSuffix = " Press a key.";  // after every error message
  int16_t errorContext = error_context::kStartUp;
  int16_t loadMode = 0;                          // 1: the chosen drawing exists; 2: a new one starts from the template
  std::string drawingName;                       // without directory and extension
  std::string drawingPath;                       // full DOS path of the drawing chosen last
  int16_t displayMode = display_mode::kDefault;  // kept in the setup file
  std::string drawingDirectory = "B:";           // kept in the setup file
  std::string fileTag;                           // tag of the last file loaded
  std::string givenDrawing;                      // DOS path of the drawing named at start, until it is opened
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

}  // namespace korvane
