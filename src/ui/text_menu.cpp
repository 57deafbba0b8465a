#include "ui/text_menu.h"

#include <array>

#include "ui/text_colour.h"

namespace korvane {
namespace {
constexpr int kItemColumn = 69;
constexpr char kRightArrow = 16, kLeftArrow = 17;  // the markers of the highlighted row
}  // namespace

void FillTextMenuLabels(MenuLabels& labels) {
  static constexpr std::array<std::array<const char*, 8>, 3> kLabels = {{
      {" NO         ", " YES        ", "", "", "", "", "", ""},
      {" 3D DRAW    ", " DIRECTORY  ", " TEMPLATE   ", " DISPLAY    ", " SAVE SETUP ", " SHAREWARE  ", "",
       " QUIT       "},
      {" CGA        ", " EGA        ", " VGA        ", "", " MAIN MENU  ", "", "", ""},
  }};
  for (int menu = 1; menu <= 3; ++menu) {
    for (int item = 1; item <= 8; ++item) {
      const std::string text = kLabels[menu - 1][item - 1];
      labels(menu, item) = text.empty() ? std::string(12, ' ') : text;
    }
    for (int item = 9; item <= 14; ++item) labels(menu, item).clear();
  }
}

void ShowTextMenu(Program& program) {
  MenuState& menu = program.menu;
  platform::Display& screen = program.Screen();
  menu.firstRow = 5;
  menu.currentRow = menu.firstRow;
  TextColour(program, 14);
  screen.Locate(3, 70);
  screen.Print(menu.title);
  TextColour(program, 15);
  // All eight rows, so that nothing of a longer menu is left behind.
  for (int item = 1; item <= 8; ++item) {
    screen.Locate(menu.firstRow + item - 1, kItemColumn);
    screen.Print(program.labels(menu.menuNumber, item));
  }
  screen.Locate(menu.firstRow, kItemColumn);
  screen.Print(std::string(1, kRightArrow));
  screen.Locate(menu.firstRow, 80);
  screen.Print(std::string(1, kLeftArrow));
}

void RunTextMenu(Program& program) {
  MenuState& menu = program.menu;
  platform::Display& screen = program.Screen();
  auto mark = [&screen](int row, char left, char right) {
    screen.Locate(row, kItemColumn);
    screen.Print(std::string(1, left));
    screen.Locate(row, 80);
    screen.Print(std::string(1, right));
  };
  for (;;) {
    TextColour(program, 15);
    const platform::Key key = program.pc.WaitKey();
    if (!key.IsExtended()) {
      if (key.code == platform::ascii::Enter) return;
      continue;
    }
    int step = 0;
    if (key.scan == platform::scan::Up && menu.currentRow > menu.firstRow) step = -1;
    if (key.scan == platform::scan::Down && menu.currentRow < menu.firstRow + menu.lastOffset) step = 1;
    if (step == 0) continue;
    mark(menu.currentRow, ' ', ' ');
    menu.currentRow = int16_t(menu.currentRow + step);
    mark(menu.currentRow, kRightArrow, kLeftArrow);
  }
}

}  // namespace korvane
