#include "edit/colour_bars.h"

#include "pc/number_format.h"
#include "ui/key_wait.h"
#include "view/redraw.h"
#include "view/screen_layout.h"

namespace korvane {
namespace {

constexpr int kAttributes = 16;
constexpr int kBoxWidth = 40;       // neighbours share their border column; the last is cut at the edge
constexpr int kBoxTop = 17;         // under the row of numbers
constexpr int kBoxesEndAbove = 50;  // pixels left free at the bottom for the prompt
constexpr int kNumberSpacing = 5;   // text columns from one number to the next
constexpr int kPromptColumn = 26;

}  // namespace

bool ShowColourBars(Program& program) {
  platform::Display& screen = program.Screen();
  const int height = screen.Info().height;

  BeginWholeScreenView(program, 0);
  screen.ResetWindow();  // the boxes stand on whole pixels
  DrawingTextColour(program.Screen(), program.session.displayMode, 15);
  for (int k = 0; k < kAttributes; ++k) {
    const int x = kBoxWidth * k;
    program.Screen().PrintAt(1, 2 + kNumberSpacing * k, platform::FormatNumber(k));
    screen.FillBox(x, kBoxTop, x + kBoxWidth, height - kBoxesEndAbove, k);
  }
  program.Screen().PrintAt(screen.Info().textRows - 2, kPromptColumn, " Press any key to continue.");
  WaitKey(program.pc, program.state);
  return EndWholeScreenView(program, AreaAfter::Drawing);
}

}  // namespace korvane
