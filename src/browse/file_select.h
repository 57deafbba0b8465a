#pragma once
// The file selection screen: every drawing file of the drawing directory in
// two columns with size and date, 38 to a page, from which the user picks a
// drawing or, when editing, types the name of a new one.
#include <cstdint>
#include <string>

#include "program_state/fixed_table.h"
#include "program_state/program.h"

namespace korvane {

// The listed entries, allocated once for the whole run and filled afresh by
// every FileSelect.
struct FileSelectLists {
  static constexpr int kEntries = 380;  // the most a listing reads
  Table1<std::string, kEntries> names;  // without directory and extension
  Table1<uint32_t, kEntries> sizes;     // bytes
  Table1<std::string, kEntries> dates;  // "MM/DD/YY"
  // Whether an entry's size and date are read: only those of the entries a
  // page shows are, when it is shown first.
  Table1<bool, kEntries> detailsRead;
};

enum class SelectPurpose {
  UseAsTemplate = 1,  // only an existing drawing can be chosen
  EditOrNew = 2,      // a new name may be typed instead
};

struct FileChoice {
  std::string name;  // upper case, without directory and extension
  std::string path;  // directory prefix, name and ".KVN"; empty when nothing was chosen
};

// Lists the drawing directory on text page 3 and runs the choice there; the
// screen is left on page 3 for the caller to restore its own.
FileChoice FileSelect(platform::Pc& pc, const SessionState& session, StateTable& state, FileSelectLists& lists,
                      SelectPurpose purpose);

}  // namespace korvane
