#pragma once
// The command words of the command line: "korvane export ...". Without one,
// korvane is the interactive program and its arguments are host options.
#include <string_view>

namespace korvane {

bool IsCommandWord(std::string_view argument);

// Parses the command line of a command and runs it. Returns the exit
// status: 0 done, 1 a file could not be read or written, 2 a usage error.
int RunCommand(int argc, const char* const* argv);

}  // namespace korvane
