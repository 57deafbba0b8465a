#pragma once
// SHAREWARE: three pages about the program, each closed by any key, then the
// main menu exactly as it was.
#include "program_state/program.h"
#include "ui/place.h"

namespace korvane {

// Ends in the main menu's key loop with the highlight where it was.
Place InformationPages(Program& program);

}  // namespace korvane
