#pragma once
// Opening a drawing or template file on the drawing screen: the read into the
// program's tables, the refusal of a foreign file, and the settings applied
// after every full load.
#include <string>

#include "program_state/program.h"

namespace korvane {

enum class LoadResult { Loaded, Refused };

// A file that is no drawing: "Incompatible File. See Manual." on row 1, a
// key, the screen cleared. The caller then ends the program.
LoadResult RefuseFile(platform::Pc& pc, StateTable& state, const SessionState& session);

// Reads a drawing or template file into the program's tables (see
// StoreRecord); with `headerOnly` it stops after the header.
//
// A foreign tag is refused on row 1 with a key wait; the screen is then
// cleared and the caller ends the program. A damaged file fails as a
// ProgramError marked as a load failure, before any table is touched:
// counts outside the tables, line ends outside the points read and negative
// string lengths are IndexOutOfRange, a file that ends early (also inside a
// name) ReadPastEnd. The disk's own failures are marked the same way.
LoadResult LoadDrawing(Program& program, const std::string& dosPath, bool headerOnly);

// The settings after every full load: range checks, the mode's colours and
// palette, an empty drawing for a file without lines, the counters, the view
// coefficients, the repaint and the per-session slots. A window that the
// load had to replace is then named on row 1, with a key wait.
void ApplyLoadedSettings(Program& program);

// The words on row 1 after opening a file whose window had to be replaced.
std::string WindowResetNotice();

}  // namespace korvane
