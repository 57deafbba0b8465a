/*
 * Shows three fixed pages of help text one after another, each until a key is pressed, and then
 * puts the menu screen back. The pages are tables of positioned lines that ShowPage draws on a
 * cleared screen. InformationPages calls it for each table, between saving text page 0 to page 1
 * and copying it back, so page 1 must stay untouched while the pages are up.
 */
#include "main_menu/information_pages.h"

#include <span>

#include "ui/key_wait.h"

namespace korvane {
namespace {

// One line of text and where it starts. Rows and columns count from 1, and a row with no entry
// stays blank because the screen is cleared first.
struct PageLine {
  int row, column;
  const char* text;
};

// What KORVANE is.
constexpr PageLine kAbout[] = {
    {7, 6, "KORVANE draws in three dimensions with straight lines. A cursor moves"},
    {8, 6, "through a space of -7000 to 7000 on each axis and draws as it goes."},
    {10, 6, "Turn and tip the view to see the drawing from any side, look at it from"},
    {11, 6, "the right, the left, the top or the front at a key press, or at four"},
    {12, 6, "views at once; pan and zoom into it; move and scale the whole drawing."},
    {14, 6, "Each drawing keeps up to 3000 lines with their colours and dashes, its"},
    {15, 6, "own palette and the view it was left in. Everything is done with the"},
    {16, 6, "keyboard: Up and Down choose in every menu and command column, Enter"},
    {17, 6, "takes the choice."},
};

// The keys of the drawing screen.
constexpr PageLine kKeys[] = {
    {1, 1, "THE KEYS OF THE DRAWING SCREEN"},
    {3, 10, "LINES        the arrow keys move the cursor in its plane; Home,"},
    {4, 10, "             End, PgUp and PgDn move it diagonally"},
    {5, 10, "             Enter fixes the end of a line and starts the next"},
    {6, 10, "             D changes the plane, F9 the length of a step"},
    {7, 10, "             Esc drops the unfinished line and ends drawing"},
    {8, 10, "MV CURSOR    moves the cursor without drawing"},
    {9, 10, "XYZ VP       Left and Right turn, Up and Down tip the view;"},
    {10, 10, "             Enter takes the new view, Esc keeps the old one"},
    {11, 10, "SELECT       LINE >> and LINE << step through the lines;"},
    {12, 10, "             ERASE LN then erases the line kept"},
    {13, 10, "SAVE FILE    writes the drawing into the drawing directory"},
    {14, 10, "F2           the viewpoint chosen last"},
    {15, 10, "F3 to F6     the views from the left, the right, the top and the front"},
    {16, 10, "F8           shows or hides the axes of the space"},
    {17, 10, "F10          draws the whole drawing again"},
    {18, 10, "Z or P       pan and zoom, in every command column and while"},
    {19, 10, "             the cursor runs"},
    {20, 15, "These keys work in every command column."},
    {21, 10, "MAIN MENU    leaves the drawing screen; the drawing stays until"},
    {22, 10, "             the next one is opened, so save it first."},
};

// Where the files live.
constexpr PageLine kFiles[] = {
    {1, 2, "WHERE KORVANE KEEPS ITS FILES"},
    {3, 2, "Drawings, the setup file and the template"},
    {4, 11, "NAME.KVN in the drawing directory (DIRECTORY in the main menu;"},
    {5, 11, "B: until you change it). Names are up to 8 letters or digits."},
    {6, 11, "KORVANE.CFG in the current directory holds the display system and"},
    {7, 11, "the drawing directory; SAVE SETUP writes it. KORVANE.TMP there"},
    {8, 11, "holds the settings every new drawing starts from."},
    {10, 2, "TEMPLATE in the main menu makes a new KORVANE.TMP from a drawing:"},
    {11, 13, "its colours, its view and its steps, without its lines."},
    {14, 31, "Read README.md in the"},
    {15, 30, "folder of the program for"},
    {16, 31, "everything else."},
    {18, 30, "KORVANE 3D Wireframe"},
    {19, 27, "Drawing for the keyboard"},
    {20, 24, "Thank you for drawing with it."},
};

// Draws one page and returns after a key. The prompt's position is passed in because the tables
// end at different rows; it must lie below the last line of text, or it would overwrite it.
void ShowPage(platform::Pc& pc, StateTable& state, std::span<const PageLine> lines, int promptRow, int promptColumn,
              const char* prompt) {
  platform::Display& screen = pc.Screen();
  screen.Clear();
  // These pages keep their colours in every display mode.
  screen.SetColour(7, 0);
  for (const PageLine& line : lines) screen.PrintAt(line.row, line.column, line.text);
  // The colour is changed only after the body is printed, so the prompt alone stands out.
  screen.SetColour(12, 0);
  screen.PrintAt(promptRow, promptColumn, prompt);
  WaitKey(pc, state);
}

}  // namespace

// Returns MainMenuKeys rather than MainMenu because the copy from page 1 has already brought the
// menu's picture back.
Place InformationPages(Program& program) {
  platform::Display& screen = program.Screen();
  // Must come before the first ShowPage, whose Clear would otherwise wipe the only picture of the
  // menu.
  screen.CopyPage(0, 1);
  screen.SetTextViewport(1, 25);
  ShowPage(program.pc, program.state, kAbout, 23, 25, "Press any key to continue.");
  // The text of this page runs down to row 22, so its prompt goes on row 24, one lower than on the
  // other two.
  ShowPage(program.pc, program.state, kKeys, 24, 25, "Press any key to continue.");
  ShowPage(program.pc, program.state, kFiles, 23, 22, "Press any key to return to Main Menu.");
  screen.SetColour(15, 0);
  screen.Clear();
  screen.ResetTextViewport();
  // Comes after the Clear, which would otherwise blank the menu just restored.
  screen.CopyPage(1, 0);
  return Place::MainMenuKeys;
}

}  // namespace korvane
