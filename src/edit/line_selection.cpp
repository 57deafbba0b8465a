/*
 * Lets the user pick one line by highlighting the lines in turn and waiting for a key at each. A
 * menu row stores the direction and starts StepSelect, which pairs HighlightLine with RestoreLine
 * until Enter is pressed, Esc is pressed or the lines run out. The outcome is left in the
 * selection state and selectedLine.
 */
#include "edit/line_selection.h"

#include "edit/edited_lines.h"
#include "pc/number_format.h"
#include "ui/key_wait.h"
#include "view/redraw.h"
#include "view/screen_layout.h"

namespace korvane {
namespace {

constexpr int kHighlightStyle = 250;  // broken, so that it stands out in black and white too

void ChooseDirection(Program& program, int direction) {
  // Stored first, because StepSelect reads the direction from the state. The prompt printed below
  // fills columns 1 to 43, and the count follows from column 44.
  SetCode(program.state, SelectDirection(direction));
  ClearStatusLine(program.Screen());
  DrawingTextColour(program.Screen(), program.session.displayMode, 15);
  // "<" with a bar and a corner draws the Enter key's arrow.
  program.Screen().PrintAt(1, 1, "<\xC4\xD9 to select, any other key for next line.");
  StepSelect(program);
}

constexpr SubMenuRow kSelectRows[] = {
    {"LINE >>", Needs::Nothing, ChooseDirection, Stored(SelectDirection::Forward), Then::Leave},
    {"LINE <<", Needs::Nothing, ChooseDirection, Stored(SelectDirection::Backward), Then::Leave},
    {"IMAGE", Needs::Nothing, nullptr, 0, Then::Leave},
};

}  // namespace

// Its prompt comes back after pan and zoom only.
const SubMenu kSelectMenu{.title = "SELECT <>",
                          .menuNumber = menu_number::kSelect,
                          .rows = kSelectRows,
                          .prompt = "Type and method to select.",
                          .promptShown = false};

void HighlightLine(Program& program, int t) {
  // Style -1 has all bits set, so this solid stroke in the background colour wipes the line;
  // otherwise the old one would show through the gaps of the broken one.
  DrawStoredLine(program.Screen(), program.drawing, t, AreaBackground(program.session.displayMode, program.state), -1);
  const int own = program.drawing.lineAttrs(t, 1);
  // A line already in 15 would not stand out in 15, so it gets 14.
  const int colour = ColourScreen(program.session.displayMode) ? (own == 15 ? 14 : 15) : program.view.inkColour;
  DrawStoredLine(program.Screen(), program.drawing, t, colour, kHighlightStyle);
}

void RestoreLine(Program& program, int t) {
  DrawStoredLine(program.Screen(), program.drawing, t, AreaBackground(program.session.displayMode, program.state), -1);
  const LineColours colours(program.drawing, program.session.displayMode, program.view.inkColour);
  DrawStoredLine(program.Screen(), program.drawing, colours, t);
}

void StepSelect(Program& program) {
  StateTable& s = program.state;
  const int n = program.drawing.nextLine - 1;
  const bool forward = CodeOf<SelectDirection>(s) == SelectDirection::Forward;
  // Set before the loop, so that Esc, the last line passed or an empty drawing all end with no
  // line selected.
  SetCode(s, SelectionState::NoLine);
  s(slot::selectedLine) = 1;
  // With three lines and backward stepping, offered runs 1, 2, 3 while i runs 3, 2, 1.
  for (int offered = 1, i = forward ? 1 : n; offered <= n; ++offered, i += forward ? 1 : -1) {
    // While stepping, selectedLine counts the lines offered.
    s(slot::selectedLine) = int16_t(offered);
    HighlightLine(program, i);
    DrawingTextColour(program.Screen(), program.session.displayMode, 15);
    program.Screen().PrintAt(1, 44, platform::FormatNumber(offered) + "of" + platform::FormatNumber(n) + "lines.");
    const platform::Key key = WaitKey(program.pc, s);
    if (key == platform::Key::Char(platform::ascii::Enter)) {
      // The count gives way to the line's index; the return skips RestoreLine, so the chosen line
      // stays highlighted.
      s(slot::selectedLine) = int16_t(i);
      SetCode(s, SelectionState::LineSelected);
      return;
    }
    RestoreLine(program, i);
    if (key == platform::Key::Char(platform::ascii::Esc)) return;
  }
}

}  // namespace korvane
