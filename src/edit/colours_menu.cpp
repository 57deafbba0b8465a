#include "edit/colours_menu.h"

#include <iterator>
#include <string>

#include "edit/colour_bars.h"
#include "edit/edited_lines.h"
#include "edit/palette_list.h"
#include "pc/number_format.h"
#include "ui/key_wait.h"
#include "view/redraw.h"
#include "view/screen_layout.h"

namespace korvane {
namespace {

// What follows a choice in the COLORS menu or one of its lists.
enum class Next : uint8_t { Stay, ColoursMenu, Leave };

// The four lists: rows 5 to 20 stand for attributes 0 to 15, row 21 is
// empty, then COLORS and CANCEL.
constexpr int kAttributeRow = 5, kLastAttributeRow = 20, kColoursRow = 22, kCancelRow = 23;
constexpr int16_t kListLastOffset = kCancelRow - kAttributeRow;
constexpr char kFullBlock = '\xDB';
constexpr int kBarColumn = 75, kBarLength = 5;

bool InColour(const Program& program) { return ColourScreen(program.session.displayMode); }

void ShowColourList(Program& program) {
  DrawingTextColour(program, 15);
  PrintAt(program, kAttributeRow, 72, "0");
  for (int a = 1; a <= 15; ++a) {
    DrawingTextColour(program, 15);
    PrintAt(program, kAttributeRow + a, 71, platform::FormatUsing("##", a));
    if (!InColour(program)) continue;
    DrawingTextColour(program, a);
    PrintAt(program, kAttributeRow + a, kBarColumn, std::string(kBarLength, kFullBlock));
  }
}

Next ChooseBackground(Program& program, const MenuState&, int attribute) {
  program.state(slot::backgroundColour) = int16_t(attribute);
  // Black and white has one background: the choice is only stored.
  if (InColour(program)) RedrawDrawing(program);
  return Next::ColoursMenu;
}

Next ChoosePalette(Program& program, const MenuState& menu, int attribute) {
  ChangePalette(program, menu, attribute);
  return Next::Stay;
}

Next ChooseLineColour(Program& program, const MenuState&, int attribute) {
  program.state(slot::lineColour) = int16_t(attribute);
  return Next::Leave;
}

// Each colour tried is stored and drawn over the line at once; the last one stays.
Next RecolourSelectedLine(Program& program, const MenuState&, int attribute) {
  if (!InColour(program)) return Next::Stay;
  const int t = program.state(slot::selectedLine);
  program.drawing.lineAttrs(t, 1) = int16_t(attribute);
  DrawStoredLine(program, t, attribute, program.drawing.lineAttrs(t, 2));
  return Next::Stay;
}

struct ColourList {
  const char* title;
  int16_t menuNumber;
  void (*rows)(Program&);  // rows 5 to 20
  Next (*chosen)(Program&, const MenuState&, int attribute);
};

constexpr ColourList kBackgroundList{"BACKGROUND", menu_number::kBackgroundList, ShowColourList, ChooseBackground};
constexpr ColourList kPaletteList{"FOREGROUND", menu_number::kPaletteList, ShowPaletteList, ChoosePalette};
constexpr ColourList kLineColourList{"LINE COLOR", menu_number::kLineColourList, ShowColourList, ChooseLineColour};
constexpr ColourList kEditLineList{"EDIT LINE", menu_number::kEditLineList, ShowColourList, RecolourSelectedLine};

Next RunColourList(Program& program, MenuState& menu, const ColourList& list) {
  menu.title = list.title;
  menu.menuNumber = list.menuNumber;
  menu.lastOffset = kListLastOffset;
  DrawSubMenuFrame(program, menu);
  list.rows(program);
  DrawingTextColour(program, 15);
  PrintAt(program, kColoursRow, 71, "COLORS");
  PrintAt(program, kCancelRow, 71, "CANCEL");
  ShowSubMenuPrompt(program, menu);
  for (;;) {
    const int row = RowChooser(program, menu);
    if (row == kColoursRow) return Next::ColoursMenu;
    if (row == kCancelRow) return Next::Leave;
    if (row > kLastAttributeRow) continue;
    const Next next = list.chosen(program, menu, row - kAttributeRow);
    if (next != Next::Stay) return next;
  }
}

Next Background(Program& program, MenuState& menu) { return RunColourList(program, menu, kBackgroundList); }
Next Foreground(Program& program, MenuState& menu) { return RunColourList(program, menu, kPaletteList); }
Next NewLineColour(Program& program, MenuState& menu) { return RunColourList(program, menu, kLineColourList); }

Next ChangeLine(Program& program, MenuState& menu) {
  if (program.state(slot::selectionState) == 2) return RunColourList(program, menu, kEditLineList);
  DrawingTextColour(program, 15);
  PrintAt(program, 1, 1, "A line has not been selected yet. Press Any Key.");
  program.state(slot::messagePending) = 1;
  WaitKey(program.pc, program.state);
  return Next::Stay;
}

// In black and white the row is labelled PREVIOUS and leaves.
Next ColourBars(Program& program, MenuState&) {
  if (!InColour(program)) return Next::Leave;
  return ShowColourBars(program) ? Next::Stay : Next::ColoursMenu;
}

Next Previous(Program&, MenuState&) { return Next::Leave; }

constexpr struct {
  const char* label;
  Next (*chosen)(Program&, MenuState&);
} kColoursRows[] = {
    {"COLR-BACK", Background}, {"COLR-FORE", Foreground}, {"NEW COLOR", NewLineColour},
    {"CHG LINE", ChangeLine},  {"COLR BARS", ColourBars}, {"PREVIOUS", Previous},
};

}  // namespace

EditCode RunColoursMenu(Program& program, MenuState& menu) {
  // Black and white has no colour bars: its menu ends a row earlier.
  const int16_t lastOffset = int16_t(std::size(kColoursRows) - (InColour(program) ? 1 : 2));
  for (;;) {
    menu.title = "COLORS";
    menu.menuNumber = menu_number::kColours;
    menu.lastOffset = lastOffset;
    DrawSubMenu(program, menu);
    Next next = Next::Stay;
    while (next == Next::Stay) next = kColoursRows[RowChooser(program, menu) - menu.firstRow].chosen(program, menu);
    if (next == Next::Leave) return edit_code::kLeave;
  }
}

void WriteColoursLabels(MenuLabels& labels) {
  int item = 1;
  for (const auto& row : kColoursRows) labels(menu_number::kColours, item++) = row.label;
}

}  // namespace korvane
