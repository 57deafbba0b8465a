/*
 * Draws the title screen that frames the text menus. The fixed frame and captions are composed on
 * a hidden page and copied to the visible one; the display mode and directory values are then
 * printed straight onto page 0. Those two parts can also be called alone, to refresh a value
 * without rebuilding the frame.
 */
#include "shell/title_screen.h"

#include <string>

#include "ui/text_colour.h"
#include "workspace/display_system.h"

namespace korvane {
namespace {

// Code-page-437 double-line box characters.
constexpr char kTopLeft = char(201), kBottomLeft = char(200), kHorizontal = char(205), kVertical = char(186);
constexpr char kTeeDown = char(203), kTeeUp = char(202), kTeeRight = char(204), kTeeLeft = char(185);
constexpr char kJoinLeft = char(181), kJoinRight = char(198);  // frame a caption inside a double line

std::string Run(int count) { return std::string(size_t(count), kHorizontal); }

void At(platform::Display& screen, int row, int column, const std::string& text) {
  screen.Locate(row, column);
  screen.Print(text);
}

}  // namespace

void BuildTitleScreen(Program& program) {
  platform::Display& screen = program.Screen();
  // The text screen, also when a failure in a graphics screen leads here.
  if (screen.Mode() != platform::ScreenMode::Text) screen.SetMode(platform::ScreenMode::Text);
  // Built out of sight on page 3, then shown whole.
  screen.SetPages(3, 0);
  screen.Clear();
  screen.SetTextViewport(1, 25);

  TextColour(program, 15);
  At(screen, 1, 39, "KORVANE  3D Wireframe Drawing");

  TextColour(program, 11);
  // One corner and 79 bars fill the 80 columns; the tee then overwrites column 68, where the
  // panel's right side starts.
  At(screen, 2, 1, kTopLeft + Run(79));
  At(screen, 2, 68, std::string(1, kTeeDown));
  for (int row = 3; row <= 22; ++row) {
    At(screen, row, 1, std::string(1, kVertical));
    At(screen, row, 68, std::string(1, kVertical));
  }
  At(screen, 23, 1, kBottomLeft + Run(79));
  At(screen, 23, 68, std::string(1, kTeeUp));
  // The dividers come after the side bars because their tees must replace the bars in columns 1
  // and 68.
  At(screen, 4, 1, kTeeRight + Run(66) + kTeeLeft);
  // Each captioned divider must also span 68 columns: here 1 + 23 + 1 + 17 + 1 + 24 + 1.
  At(screen, 13, 1, kTeeRight + Run(23) + kJoinLeft + " Graphics System " + kJoinRight + Run(24) + kTeeLeft);
  TextColour(program, 11);
  At(screen, 17, 1, kTeeRight + Run(25) + kJoinLeft + " Directories " + kJoinRight + Run(26) + kTeeLeft);

  TextColour(program, 12);
  At(screen, 19, 5, "Drawing Files: ");
  At(screen, 20, 5, "Library Files: ");
  At(screen, 21, 5, " Export Files: ");

  screen.CopyPage(3, 0);
  screen.SetPages(0, 0);
  ShowGraphicsSystemLine(program);
  ShowDirectoryValues(program);
}

void ShowGraphicsSystemLine(Program& program) {
  platform::Display& screen = program.Screen();
  TextColour(program, 10);
  // Overwrites only as many columns as the new text has, so a caller replacing a longer line
  // blanks the row first.
  At(screen, 15, 9, DisplaySystemOf(program.session.displayMode).titleLine);
  TextColour(program, 15);
}

void ShowDirectoryValues(Program& program) {
  platform::Display& screen = program.Screen();
  TextColour(program, 14);
  At(screen, 19, 20, program.session.drawingDirectory);
  At(screen, 20, 20, "N/A");
  At(screen, 21, 20, "N/A");
  TextColour(program, 15);
}

}  // namespace korvane
