/*
 * Describes the COLORS menu and its four lists as constant tables of rows, with the small
 * functions those rows call. A menu row without a function only leaves with the code of the list
 * to open next, and the editing command's loop goes on until it gets kLeave. An attribute row
 * calls its list's function with the attribute. The choices end up in state slots, in the palette
 * or in the selected line's stored attributes.
 */
#include "edit/colours_menu.h"

#include <array>
#include <string>

#include "edit/colour_bars.h"
#include "edit/edited_lines.h"
#include "edit/palette_list.h"
#include "pc/number_format.h"
#include "view/redraw.h"
#include "view/screen_layout.h"

namespace korvane {
namespace {

// The four lists: rows 5 to 20 stand for attributes 0 to 15, row 21 is
// empty, then COLORS and CANCEL.
constexpr int kAttributeRow = 5, kColoursRow = 22, kCancelRow = 23;
constexpr int kAttributes = 16;
// Rows 5 to 23 make 19 entries: sixteen attributes, the empty row, COLORS and CANCEL.
constexpr size_t kListRows = kCancelRow - kAttributeRow + 1;
constexpr char kFullBlock = '\xDB';
constexpr int kBarColumn = 75, kBarLength = 5;

void ShowListEnd(platform::Display& screen, int displayMode) {
  DrawingTextColour(screen, displayMode, 15);
  screen.PrintAt(kColoursRow, 71, "COLORS");
  screen.PrintAt(kCancelRow, 71, "CANCEL");
}

// Attribute a stands on row 5 + a, so 12 is on row 17. The 0 is printed apart in column 72, under
// the units of the two-digit numbers, and gets no bar.
void ShowColourList(Program& program) {
  DrawingTextColour(program.Screen(), program.session.displayMode, 15);
  program.Screen().PrintAt(kAttributeRow, 72, "0");
  for (int a = 1; a <= 15; ++a) {
    // Set again on each turn, because the bar before it left the text colour at its own attribute.
    DrawingTextColour(program.Screen(), program.session.displayMode, 15);
    program.Screen().PrintAt(kAttributeRow + a, 71, platform::FormatUsing("##", a));
    // Without colour the bars would tell nothing apart, so only the numbers are listed.
    if (!InColour(program.session)) continue;
    DrawingTextColour(program.Screen(), program.session.displayMode, a);
    program.Screen().PrintAt(kAttributeRow + a, kBarColumn, std::string(kBarLength, kFullBlock));
  }
  ShowListEnd(program.Screen(), program.session.displayMode);
}

void ShowPalettes(Program& program) {
  ShowPaletteList(program.Screen(), program.session, program.view);
  ShowListEnd(program.Screen(), program.session.displayMode);
}

void ChooseBackground(Program& program, int attribute) {
  program.state(slot::backgroundColour) = int16_t(attribute);
  // Black and white has one background: the choice is only stored.
  if (InColour(program.session)) RedrawDrawing(program);
}

// Shared by the list itself and by the change of a palette, so that both show the same words.
constexpr const char* kPalettePrompt = "Select palette to change.";

void ChoosePalette(Program& program, int attribute) { ChangePalette(program, kPalettePrompt, attribute); }

// Stored only: lines already drawn keep their own attribute, so nothing needs a redraw.
void ChooseLineColour(Program& program, int attribute) { program.state(slot::lineColour) = int16_t(attribute); }

// Each colour tried is stored and drawn over the line at once; the last one stays.
void RecolourSelectedLine(Program& program, int attribute) {
  // Unlike the background, a line's colour is not even stored in black and white.
  if (!InColour(program.session)) return;
  // A line must be selected for this index to mean anything; the CHG LINE row asks for that with
  // Needs::SelectedLine.
  const int t = program.state(slot::selectedLine);
  // Column 1 holds the line's colour and column 2 its style, which is passed on unchanged.
  program.drawing.lineAttrs(t, 1) = int16_t(attribute);
  DrawStoredLine(program.Screen(), program.drawing, t, attribute, program.drawing.lineAttrs(t, 2));
}

// A list's rows: an attribute each, the empty row, COLORS and CANCEL.
constexpr std::array<SubMenuRow, kListRows> ListRows(void (*chosen)(Program&, int), Then then, EditCode leadsTo) {
  // The index is the screen row less 5: COLORS on row 22 is entry 17 and CANCEL on row 23 is entry
  // 18. The attribute rows have empty labels because the list draws its own numbers.
  std::array<SubMenuRow, kListRows> rows{};
  for (int a = 0; a < kAttributes; ++a) rows[size_t(a)] = {"", Needs::Nothing, chosen, a, then, leadsTo};
  // Choosing the empty row does nothing and leaves the list open.
  rows[kAttributes] = {"", Needs::Nothing, nullptr, 0, Then::KeepBar};
  rows[kColoursRow - kAttributeRow] = {"COLORS", Needs::Nothing, nullptr, 0, Then::Leave, edit_code::kColours};
  rows[kCancelRow - kAttributeRow] = {"CANCEL", Needs::Nothing, nullptr, 0, Then::Leave, edit_code::kLeave};
  return rows;
}

// The lists differ in what follows a choice: a background returns to COLORS and a new line colour
// leaves the editing commands, while the palette and the selected line keep their list open for
// another try.
constexpr auto kBackgroundRows = ListRows(ChooseBackground, Then::Leave, edit_code::kColours);
constexpr auto kPaletteRows = ListRows(ChoosePalette, Then::KeepBar, edit_code::kLeave);
constexpr auto kLineColourRows = ListRows(ChooseLineColour, Then::Leave, edit_code::kLeave);
constexpr auto kEditLineRows = ListRows(RecolourSelectedLine, Then::KeepBar, edit_code::kLeave);

// COLR BARS puts the screen back where the display keeps it, otherwise COLORS is drawn anew.
void ColourBars(Program& program, int) { ShowColourBars(program); }

// The black and white table below picks rows from here by index, so a row added or moved here must
// be matched there.
constexpr SubMenuRow kColoursRows[] = {
    {"COLR-BACK", Needs::Nothing, nullptr, 0, Then::Leave, edit_code::kBackgroundList},
    {"COLR-FORE", Needs::Nothing, nullptr, 0, Then::Leave, edit_code::kPaletteList},
    {"NEW COLOR", Needs::Nothing, nullptr, 0, Then::Leave, edit_code::kLineColourList},
    {"CHG LINE", Needs::SelectedLine, nullptr, 0, Then::Leave, edit_code::kEditLineList},
    {"COLR BARS", Needs::Nothing, ColourBars, 0, Then::RedrawIfRebuilt},
    {"PREVIOUS", Needs::Nothing, nullptr, 0, Then::Leave, edit_code::kLeave},
};

// Black and white has no colour bars: its fifth row leaves, and there is no sixth.
constexpr SubMenuRow kBlackAndWhiteColoursRows[] = {
    kColoursRows[0], kColoursRows[1], kColoursRows[2], kColoursRows[3], kColoursRows[5],
};

const SubMenu kBlackAndWhiteColoursMenu{
    .title = "COLORS", .menuNumber = menu_number::kColours, .rows = kBlackAndWhiteColoursRows};

}  // namespace

const SubMenu kColoursMenu{.title = "COLORS",
                           .menuNumber = menu_number::kColours,
                           .rows = kColoursRows,
                           .blackAndWhite = &kBlackAndWhiteColoursMenu};
// Menu number 0 keeps a list out of FillEditLabels, which writes labels only for menus with
// another number.
const SubMenu kBackgroundList{.title = "BACKGROUND",
                              .menuNumber = 0,
                              .rows = kBackgroundRows,
                              .shown = ShowColourList,
                              .prompt = "Select new background color from current palettes."};
const SubMenu kPaletteList{
    .title = "FOREGROUND", .menuNumber = 0, .rows = kPaletteRows, .shown = ShowPalettes, .prompt = kPalettePrompt};
const SubMenu kLineColourList{.title = "LINE COLOR",
                              .menuNumber = 0,
                              .rows = kLineColourRows,
                              .shown = ShowColourList,
                              .prompt = "Select new line color from palettes."};
const SubMenu kEditLineList{.title = "EDIT LINE",
                            .menuNumber = 0,
                            .rows = kEditLineRows,
                            .shown = ShowColourList,
                            .prompt = "Select new color for line."};

void WriteColoursLabelsFor(MenuLabels& labels, int displayMode) {
  if (BlackAndWhiteScreen(displayMode)) WriteLabels(labels, kBlackAndWhiteColoursMenu);
}

}  // namespace korvane
