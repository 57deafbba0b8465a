#pragma once
// The drawing record of a file and the program's tables: where each header
// field lives in the state table, view table, palette map, cursor and view
// state, and the body in the drawing database.
#include "native_formats/drawing_file.h"
#include "program_state/program.h"

namespace korvane {

// The header as a save writes it: the program's current values, the
// reserved words 0 and 2. After a header-only load slots 13 and 14 of the
// file are in program.loaded, not in the state table.
DrawingHeader HeaderOf(const Program& program);

// The whole drawing as a save writes it, under the drawing tag whatever the
// session's file tag, so that a save can never produce a template.
DrawingRecord RecordOf(const Program& program);

// Puts a record read from a file into the tables: the header into the state
// table, view table, palette map, cursor, zoom level and kept setting (slots
// 13 and 14, L, P and A and the window mend into program.loaded), then the
// body, when there is one, into the drawing database. The tag becomes the
// session's file tag.
void StoreRecord(Program& program, const DrawingRecord& record);

}  // namespace korvane
