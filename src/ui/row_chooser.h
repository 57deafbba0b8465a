#pragma once
// The one way a row of a menu is chosen, on the title screen and on the
// drawing screen alike: the markers stand on the current row, Up and Down move
// them without wrapping, Enter chooses. Any other key is ignored, or handed
// back to the caller where the menu lets keys through (the drawing screen's
// view keys).
#include <optional>

#include "pc/key.h"
#include "program_state/program.h"
#include "ui/text_colour.h"

namespace korvane {

// The markers of the chosen row: a right-pointing triangle before it, a left-pointing one after it.
inline constexpr char kRightMarker = 16, kLeftMarker = 17;
inline constexpr int kLeftMarkerColumn = 80;

// What the menus that choose a row do differently.
struct RowChooser {
  int markerColumn;                                                 // of the right-pointing marker
  void (*colour)(platform::Display&, int displayMode, int colour);  // the text colour of the screen the menu is on
  bool handsOnKeys;  // the keys it does not use go back to the caller; otherwise they are ignored
  // The markers are printed again, over the whole screen, before every key:
  // what a handed-on key did may have covered them. Otherwise they are
  // printed only where they move to, so that they keep their colour.
  bool marksEveryKey;
};

// The text menus' columns 69 to 80, and the drawing screen's command column, 70 to 80.
inline constexpr RowChooser kTextMenuChooser{69, TextColour, false, false};
inline constexpr RowChooser kCommandColumnChooser{70, DrawingTextColour, true, true};

// Prints the markers on menu.currentRow (or blanks over them).
void MarkRow(platform::Display& screen, const MenuState& menu, const RowChooser& chooser, bool shown = true);

// Waits for keys until Enter, which leaves the chosen row in menu.currentRow
// and returns nothing, or until a key the chooser hands on, which it returns.
std::optional<platform::Key> ChooseRow(platform::Pc& pc, int displayMode, MenuState& menu, const RowChooser& chooser);

}  // namespace korvane
