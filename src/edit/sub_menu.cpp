#include "edit/sub_menu.h"

#include "view/projection.h"
#include "view/redraw.h"
#include "workspace/display_system.h"

namespace korvane {

void WriteSubMenuLabels(MenuLabels& labels, const SubMenu& menu) {
  int item = 1;
  for (const SubMenuRow& row : menu.rows) labels(menu.menuNumber, item++) = row.label;
}

void ReestablishDrawingWindow(Program& program) { SetDrawingWindow(program, WindowSource::WindowCopy); }

void DrawSubMenu(Program& program, MenuState& menu) { ShowCommandBar(program, menu); }
void DrawSubMenuFrame(Program& program, MenuState& menu) { ShowCommandBarFrame(program, menu); }

// The bars' chooser; a repaint in a sub-menu leaves the cross away.
int RowChooser(Program& program, MenuState& menu) {
  RunCommandBar(program, menu, AfterRepaint::Nothing);
  return menu.currentRow;
}

EditCode RunSubMenu(Program& program, MenuState& menu, const SubMenu& colourSub) {
  const bool blackAndWhite = colourSub.blackAndWhite && BlackAndWhiteScreen(program.session.displayMode);
  const SubMenu& sub = blackAndWhite ? *colourSub.blackAndWhite : colourSub;
  for (;;) {
    UseMenu(menu, sub.title, sub.menuNumber, sub.rows.size(), sub.prompt);
    if (sub.menuNumber != 0)
      DrawSubMenu(program, menu);
    else
      DrawSubMenuFrame(program, menu);
    if (sub.shown) sub.shown(program);
    if (sub.promptShown) ShowMenuPrompt(program, menu);
    for (bool kept = true; kept;) {
      const SubMenuRow& row = sub.rows[size_t(RowChooser(program, menu) - menu.firstRow)];
      if (Refused(program, row.needs)) continue;
      if (row.act) row.act(program, row.argument);
      switch (row.then) {
        case Then::KeepBar: break;
        case Then::RedrawBar: kept = false; break;
        case Then::RedrawIfRebuilt: kept = WholeScreenViewKeepsScreen(program.session.displayMode); break;
        case Then::Leave: return row.leadsTo;
      }
    }
  }
}

}  // namespace korvane
