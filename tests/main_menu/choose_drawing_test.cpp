#include "browse/choose_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_menu/main_menu.h"
#include "main_menu/title_screen.h"
#include "support/harness.h"
#include "ui/text_menu.h"

namespace korvane {
namespace {

using testing::Harness;

// Every cell of the visible page: its character and its colours.
std::vector<int> VisibleCells(Harness& pc) {
  const platform::TextCell* cells = pc.screen().VisibleCells();
  std::vector<int> out;
  for (int i = 0; i < 80 * 25; ++i) out.push_back(cells[i].code << 8 | cells[i].attribute);
  return out;
}

struct ChoiceCase {
  const char* what;
  const char* keys;
  Place next;
  const char* name;  // the session's drawing name afterwards
  const char* path;
};

TEST(ChooseDrawing, GoesOnWithAChoiceAndRestoresTheMainMenuOtherwise) {
  const ChoiceCase cases[] = {
      {"cancelled", "{Esc}", Place::MainMenuKeys, "OLD", "B:OLD.KVN"},
      {"new name cancelled", "{F1}{Esc}{Esc}", Place::MainMenuKeys, "OLD", "B:OLD.KVN"},
      {"chosen", "{Enter}", Place::StartDrawing, "PLAN", "B:PLAN.KVN"},
      {"new name", "{F1}house{Enter}", Place::StartDrawing, "HOUSE", "B:HOUSE.KVN"},
  };
  for (const ChoiceCase& c : cases) {
    Harness pc(c.keys);
    testing::WriteFile(pc.folder() / "drawings" / "PLAN.KVN", "");
    Program& program = pc.program();
    program.session.drawingName = "OLD";
    program.session.drawingPath = "B:OLD.KVN";
    program.session.displayMode = 1;  // a coloured menu, so that its colours must come back too
    FillTextMenuLabels(program.labels);
    BuildTitleScreen(program.Screen(), program.session);
    ShowMainMenu(program);
    const auto mainMenu = VisibleCells(pc);

    FileSelectLists lists;
    EXPECT_EQ(ChooseDrawing(program, lists), c.next) << c.what;
    EXPECT_EQ(program.session.drawingName, c.name) << c.what;
    EXPECT_EQ(program.session.drawingPath, c.path) << c.what;
    if (c.next == Place::MainMenuKeys) {
      // Exactly as it was, colours and highlight included, on page 0.
      EXPECT_EQ(pc.screen().ActivePage(), 0) << c.what;
      EXPECT_EQ(pc.screen().VisiblePage(), 0) << c.what;
      EXPECT_TRUE(VisibleCells(pc) == mainMenu) << c.what;
    } else {
      // The drawing screen takes over from the file selection screen.
      EXPECT_EQ(pc.screen().VisiblePage(), 3) << c.what;
    }
  }
}

}  // namespace
}  // namespace korvane
