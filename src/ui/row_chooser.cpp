/*
 * Moves the markers over the rows of a MenuState and reports Enter as an empty result, so callers
 * read the choice from currentRow.
 */
#include "ui/row_chooser.h"

#include <string>

namespace korvane {

using platform::Key;
namespace scan = platform::scan;

void MarkRow(platform::Display& screen, const MenuState& menu, const RowChooser& chooser, bool shown) {
  screen.PrintAt(menu.currentRow, chooser.markerColumn, std::string(1, shown ? kRightMarker : ' '));
  screen.PrintAt(menu.currentRow, kLeftMarkerColumn, std::string(1, shown ? kLeftMarker : ' '));
}

std::optional<Key> ChooseRow(platform::Pc& pc, int displayMode, MenuState& menu, const RowChooser& chooser) {
  platform::Display& screen = pc.Screen();
  for (;;) {
    chooser.colour(screen, displayMode, 15);
    if (chooser.marksEveryKey) {
      // The markers stand outside the drawing area's viewport and window.
      screen.ResetViewport();
      screen.ResetWindow();
      MarkRow(screen, menu, chooser);
    }
    const Key key = pc.WaitKey();
    const int step = key == Key::Extended(scan::Up) ? -1 : key == Key::Extended(scan::Down) ? 1 : 0;
    if (step != 0) {
      // Never past either end: no wrapping.
      const int row = menu.currentRow + step;
      // With firstRow 5 and lastOffset 7 the rows are 5 to 12; Up on 5 or Down on 12 changes
      // nothing.
      if (row < menu.firstRow || row > menu.firstRow + menu.lastOffset) continue;
      // Blanked before currentRow changes, because MarkRow prints wherever currentRow points.
      MarkRow(screen, menu, chooser, false);
      menu.currentRow = int16_t(row);
      MarkRow(screen, menu, chooser);
      continue;
    }
    if (key == Key::Char(platform::ascii::Enter)) return std::nullopt;
    // With marksEveryKey the viewport and window are still reset here, so the caller has to set
    // its own again.
    if (chooser.handsOnKeys) return key;
  }
}

}  // namespace korvane
