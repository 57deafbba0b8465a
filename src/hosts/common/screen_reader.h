#pragma once
// What a screen reader makes of the PC's screen, read as one reads a DOS
// screen: the program never says what it shows, so the reader looks at the
// screen each time the program waits for a key and says what changed there:
// a new message on the prompt line, the row the markers now stand on (a menu's
// row, the drawing screen's command, the file chosen in a list), the menu's
// title when another menu comes, the unit and plane of the status panel; the
// cursor's place (its X, Y, Z and LINE) is held until the cursor stops, which
// the host judges. It also gives the screen's text for a page to mirror: a
// text screen whole, a graphics screen's text areas only (its drawing area is
// pixels, not text).
#include <optional>
#include <string>
#include <vector>

#include "pc/display.h"
#include "pc/key.h"

namespace korvane::platform {

struct Reading {
  std::vector<std::string> said;      // UTF-8, in the order they are said
  std::optional<std::string> atStop;  // the cursor's new place, said once the cursor stops
};

class ScreenReader {
 public:
  // Reads the screen the program waits on and gives what changed since the
  // last reading; the same screen shown again gives nothing.
  Reading Read(const Display& screen);
  // The text of the screen at the last reading, one UTF-8 line per text row,
  // without trailing blanks; the frames' lines read as blanks.
  const std::vector<std::string>& Rows() const { return rows_; }

 private:
  uint64_t version_ = 0;
  bool read_ = false;
  std::vector<std::string> rows_;
  std::string prompt_, title_, highlight_, place_;
  int highlightRow_ = 0;
  std::vector<std::string> settings_;
};

}  // namespace korvane::platform
