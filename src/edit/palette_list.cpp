/*
 * Draws the list of attributes with their colour numbers and runs the key loop that changes one of
 * them. While the user cycles, the number on trial is held in a local variable and, in the colour
 * modes, programmed into the display; the palette map is written once, when Enter or Esc ends the
 * loop. The list and the bars share one row rule, so a change redraws a single row and not the
 * whole list.
 */
#include "edit/palette_list.h"

#include <string>

#include "pc/key.h"
#include "pc/number_format.h"
#include "ui/key_wait.h"
#include "view/screen_layout.h"

namespace korvane {
namespace {

using platform::FormatUsing;
using platform::Key;
namespace ascii = platform::ascii;
namespace scan = platform::scan;

constexpr int kColourNumbers = 64;
constexpr char kFullBlock = '\xDB';
constexpr int kNumberColumn = 74, kBarColumn = 77, kBarLength = 3;
constexpr int kShownColumn = 53, kSwatchColumn = 57, kSwatchLength = 6;

// Left arrow, right arrow, and the two characters of an Enter-key arrow.
const std::string kCycleHelp =
    std::string("Use ") + '\x1B' + " " + '\x1A' + " cursor keys to cycle palette. <" + '\xC4' + '\xD9' + " to select.";

void ShowBar(platform::Display& screen, int displayMode, int attribute) {
  DrawingTextColour(screen, displayMode, attribute);
  // Attribute 1 lands on row 6 and attribute 15 on row 20, the rows where the list prints their
  // numbers.
  screen.PrintAt(attribute + 5, kBarColumn, std::string(kBarLength, kFullBlock));
}

void ShowChoice(platform::Display& screen, const SessionState& session, int attribute, int shown) {
  DrawingTextColour(screen, session.displayMode, 15);
  screen.PrintAt(1, kShownColumn, platform::FormatNumber(shown));
  // Without colour the number alone shows the choice, and no swatch is drawn.
  if (!InColour(session)) return;
  DrawingTextColour(screen, session.displayMode, attribute);
  screen.PrintAt(1, kSwatchColumn, std::string(kSwatchLength, kFullBlock));
}

}  // namespace

int CycledColourNumber(int number, int step) {
  const int from = number >= 0 && number < kColourNumbers ? number : 0;
  // Adding 64 first keeps the sum from going negative, where % would give a negative result: 0
  // with step -1 gives 63 % 64 = 63, and 63 with step 1 gives 128 % 64 = 0.
  return (from + step + kColourNumbers) % kColourNumbers;
}

void ShowPaletteList(platform::Display& screen, const SessionState& session, const ViewState& view) {
  DrawingTextColour(screen, session.displayMode, 15);
  screen.PrintAt(5, 72, "0");
  screen.PrintAt(5, kNumberColumn, "NC");
  for (int a = 1; a <= 15; ++a) {
    DrawingTextColour(screen, session.displayMode, 15);
    screen.PrintAt(a + 5, 71, FormatUsing("##", a));
    screen.PrintAt(a + 5, kNumberColumn, FormatUsing("##", view.paletteMap(a)));
    if (InColour(session)) ShowBar(screen, session.displayMode, a);
  }
}

void ChangePalette(Program& program, const char* prompt, int attribute) {
  DrawingTextColour(program.Screen(), program.session.displayMode, 15);
  // The message stays on row 1: this path returns before the prompt is put back.
  if (attribute == 0) {
    ClearStatusLine(program.Screen());
    program.Screen().PrintAt(1, 1, "Palette No. 0 can not be changed.");
    return;
  }
  program.Screen().PrintAt(1, 1, kCycleHelp);
  // A reference into the palette map, so assigning to it below changes the stored number itself.
  int16_t& entry = program.view.paletteMap(attribute);
  const int start = entry;
  int shown = start;
  // Only the colour modes have a palette to program.
  const auto programRegister = [&](int number) {
    // The value for a colour number stands one index further on: number 0 takes index 1.
    if (InColour(program.session)) SetAttribute(program.Screen(), attribute, program.view.paletteValues(number + 1));
  };
  ShowChoice(program.Screen(), program.session, attribute, shown);
  for (;;) {
    const Key key = WaitKeyPaced(program.pc, program.state);
    if (key == Key::Extended(scan::Left) || key == Key::Extended(scan::Right)) {
      shown = CycledColourNumber(shown, key == Key::Extended(scan::Left) ? -1 : 1);
      programRegister(shown);
      ShowChoice(program.Screen(), program.session, attribute, shown);
      continue;
    }
    const bool keep = key == Key::Char(ascii::Enter);
    if (!keep && key != Key::Char(ascii::Esc)) continue;
    ClearStatusLine(program.Screen());
    entry = int16_t(keep ? shown : start);
    if (!keep) {
      // The display has been following the number on trial, so Esc must program the starting one
      // again.
      programRegister(start);
      if (InColour(program.session)) ShowBar(program.Screen(), program.session.displayMode, attribute);
    }
    DrawingTextColour(program.Screen(), program.session.displayMode, 15);
    program.Screen().PrintAt(1, 1, prompt);
    break;
  }
  DrawingTextColour(program.Screen(), program.session.displayMode, 15);
  program.Screen().PrintAt(attribute + 5, kNumberColumn, FormatUsing("##", entry));
  ReestablishDrawingWindow(program.Screen(), program.state, program.view);
}

bool InColour(const SessionState& session) { return ColourScreen(session.displayMode); }

}  // namespace korvane
