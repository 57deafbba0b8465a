#include "edit/sub_menu.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "pc/key.h"
#include "view/command_bar.h"
#include "view/projection.h"
#include "view/screen_layout.h"
#include "view/view_keys.h"

namespace korvane {
namespace {

namespace scan = platform::scan;
using platform::Key;

constexpr char kRightMarker = 16, kLeftMarker = 17;
constexpr int kRightMarkerColumn = 70, kLeftMarkerColumn = 80;

// The keys of the row chooser besides the view keys, which HandleViewKey knows.
enum class ChooserKey : uint8_t { Up, Down, Choose };
constexpr struct {
  Key key;
  ChooserKey does;
} kChooserKeys[] = {
    {Key::Extended(scan::Up), ChooserKey::Up},
    {Key::Extended(scan::Down), ChooserKey::Down},
    {Key::Char(platform::ascii::Enter), ChooserKey::Choose},
};

constexpr struct {
  int16_t menuNumber;
  const char* prompt;
} kPrompts[] = {
    {menu_number::kBackgroundList, "Select new background color from current palettes."},
    {menu_number::kPaletteList, "Select palette to change."},
    {menu_number::kLineColourList, "Select new line color from palettes."},
    {menu_number::kEditLineList, "Select new color for line."},
    {menu_number::kSelect, "Type and method to select."},
};

void Mark(Program& program, const MenuState& menu, char right, char left) {
  PrintAt(program, menu.currentRow, kRightMarkerColumn, std::string(1, right));
  PrintAt(program, menu.currentRow, kLeftMarkerColumn, std::string(1, left));
}

}  // namespace

void WriteSubMenuLabels(MenuLabels& labels, const SubMenu& menu) {
  int item = 1;
  for (const SubMenuRow& row : menu.rows) labels(menu.menuNumber, item++) = row.label;
}

void ReestablishDrawingWindow(Program& program) { SetDrawingWindow(program, WindowSource::WindowCopy); }

void DrawSubMenu(Program& program, MenuState& menu) { ShowCommandBar(program, menu); }
void DrawSubMenuFrame(Program& program, MenuState& menu) { ShowCommandBarFrame(program, menu); }

int RowChooser(Program& program, MenuState& menu) {
  platform::Display& screen = program.Screen();
  for (;;) {
    screen.ResetViewport();
    screen.ResetWindow();
    DrawingTextColour(program, 15);
    Mark(program, menu, kRightMarker, kLeftMarker);
    const Key key = program.pc.WaitKey();
    const auto known = std::find_if(std::begin(kChooserKeys), std::end(kChooserKeys),
                                    [key](const auto& k) { return k.key == key; });
    const bool moves = known != std::end(kChooserKeys) && (known->does == ChooserKey::Up || known->does == ChooserKey::Down);
    if (moves) {
      const bool up = known->does == ChooserKey::Up;
      // Never past either end: no wrapping.
      if (up ? menu.currentRow > menu.firstRow : menu.currentRow < menu.firstRow + menu.lastOffset) {
        Mark(program, menu, ' ', ' ');
        menu.currentRow = int16_t(menu.currentRow + (up ? -1 : 1));
      }
      continue;
    }
    ReestablishDrawingWindow(program);
    if (known != std::end(kChooserKeys)) return menu.currentRow;  // Enter
    // Pan and zoom leaves the sub-menu in the column, the window copy taken:
    // the command draws through the new window from now on.
    if (HandleViewKey(program, key) == ViewKeyEffect::PanZoomed) ShowSubMenuPrompt(program, menu);
  }
}

void ShowSubMenuPrompt(Program& program, const MenuState& menu) {
  DrawingTextColour(program, 15);
  for (const auto& p : kPrompts)
    if (p.menuNumber == menu.menuNumber) PrintAt(program, 1, 1, p.prompt);
}

EditCode RunSubMenu(Program& program, MenuState& menu, const SubMenu& sub) {
  menu.title = sub.title;
  menu.menuNumber = sub.menuNumber;
  menu.lastOffset = int16_t(sub.rows.size() - 1);
  DrawSubMenu(program, menu);
  if (sub.shown) sub.shown(program);
  for (;;) {
    const SubMenuRow& row = sub.rows[size_t(RowChooser(program, menu) - menu.firstRow)];
    if (row.act) row.act(program, row.argument);
    if (row.then != kStay) return row.then;
  }
}

}  // namespace korvane
