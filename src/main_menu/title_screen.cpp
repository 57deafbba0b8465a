/*
 * Paints the frame and captions of the text screen, then fills the panels from the session. The
 * frame is built on page 3 and copied to page 0, and the pages are set back to 0 before the panel
 * functions print, so their text lands on the page in view. Both panel functions leave colour 15
 * set.
 */
#include "main_menu/title_screen.h"

#include <string>

#include "program_state/display_system.h"
#include "ui/text_colour.h"

namespace korvane {
namespace {

// Code-page-437 double-line box characters.
constexpr char kTopLeft = char(201), kBottomLeft = char(200), kHorizontal = char(205), kVertical = char(186);
constexpr char kTeeDown = char(203), kTeeUp = char(202), kTeeRight = char(204), kTeeLeft = char(185);
constexpr char kJoinLeft = char(181), kJoinRight = char(198);  // frame a caption inside a double line

std::string Run(int count) { return std::string(size_t(count), kHorizontal); }

}  // namespace

void BuildTitleScreen(platform::Display& screen, const SessionState& session) {
  // The text screen, also when a failure in a graphics screen leads here.
  if (screen.Mode() != platform::ScreenMode::Text) screen.SetMode(platform::ScreenMode::Text);
  // Built out of sight on page 3, then shown whole.
  screen.SetPages(3, 0);
  screen.Clear();
  screen.SetTextViewport(1, 25);

  TextColour(screen, session.displayMode, 15);
  screen.PrintAt(1, 39, "KORVANE  3D Wireframe Drawing");

  TextColour(screen, session.displayMode, 11);
  // The corner and 79 line characters fill all 80 columns; column 68 divides the panels from the
  // menu column.
  screen.PrintAt(2, 1, kTopLeft + Run(79));
  screen.PrintAt(2, 68, std::string(1, kTeeDown));
  for (int row = 3; row <= 22; ++row) {
    screen.PrintAt(row, 1, std::string(1, kVertical));
    screen.PrintAt(row, 68, std::string(1, kVertical));
  }
  screen.PrintAt(23, 1, kBottomLeft + Run(79));
  screen.PrintAt(23, 68, std::string(1, kTeeUp));
  // The crossing lines come after the verticals, because their tees replace the ones at columns 1
  // and 68: 1 + 66 + 1 = 68.
  screen.PrintAt(4, 1, kTeeRight + Run(66) + kTeeLeft);
  // The caption has 17 characters with its blanks, so the row is 1 + 23 + 1 + 17 + 1 + 24 + 1 = 68
  // wide. A changed caption needs its runs changed to match.
  screen.PrintAt(13, 1, kTeeRight + Run(23) + kJoinLeft + " Graphics System " + kJoinRight + Run(24) + kTeeLeft);
  TextColour(screen, session.displayMode, 11);
  screen.PrintAt(17, 1, kTeeRight + Run(25) + kJoinLeft + " Directories " + kJoinRight + Run(26) + kTeeLeft);

  TextColour(screen, session.displayMode, 12);
  // Each label has 15 characters from column 5, which puts the values at column 20.
  screen.PrintAt(19, 5, "Drawing Files: ");
  screen.PrintAt(20, 5, "Library Files: ");
  screen.PrintAt(21, 5, " Export Files: ");

  screen.CopyPage(3, 0);
  screen.SetPages(0, 0);
  ShowGraphicsSystemLine(screen, session);
  ShowDirectoryValues(screen, session);
}

void ShowGraphicsSystemLine(platform::Display& screen, const SessionState& session) {
  TextColour(screen, session.displayMode, 10);
  screen.PrintAt(15, 9, DisplaySystemOf(session.displayMode).titleLine);
  TextColour(screen, session.displayMode, 15);
}

// Nothing is blanked here, so a caller printing over a longer path clears the field first.
void ShowDirectoryValues(platform::Display& screen, const SessionState& session) {
  TextColour(screen, session.displayMode, 14);
  screen.PrintAt(19, 20, session.drawingDirectory);
  screen.PrintAt(20, 20, "N/A");
  screen.PrintAt(21, 20, "N/A");
  TextColour(screen, session.displayMode, 15);
}

}  // namespace korvane
