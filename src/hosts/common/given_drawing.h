#pragma once
// The drawing file named on the command line (what the desktop passes for a
// double-click), made into the DOS path the program opens it by.
#include <stdexcept>
#include <string>

#include "pc/dos_files.h"

namespace korvane::platform {

// A named file the program cannot open: no such folder, a folder, a hidden
// file, or a missing file whose name is no DOS name for a new drawing.
class GivenDrawingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The DOS path of the host file `hostPath` ("D:MYHOUS~1.KVN"). Its folder is
// the drive that already stands for it, or else the first free letter from
// D: on, mapped onto it in `drives`; a long host name comes under its short
// name. A file that does not exist yet is a new drawing under its own 8.3 name.
std::string GivenDrawingPath(const std::string& hostPath, DriveTable& drives);

}  // namespace korvane::platform
