#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"
#include "view/command_bar.h"
#include "view/screen_layout.h"

namespace korvane {
namespace {

using testing::Harness;

int counted = 0;
void Count(Program&, int argument) { counted += argument; }

// Four rows covering what may follow a command; a row leads on to a number.
constexpr CommandRow<int> kRows[] = {
    {"COUNT", Needs::Nothing, Count, 1, Then::KeepBar},
    {"AGAIN", Needs::Nothing, Count, 10, Then::RedrawBar},
    {"NEEDY", Needs::Lines, Count, 100, Then::Leave, 7},
    {"OUT", Needs::Nothing, nullptr, 0, Then::Leave, 9},
};
constexpr CommandRow<int> kBlackAndWhiteRows[] = {{"ONLY", Needs::Nothing, nullptr, 0, Then::Leave, 5}};
constexpr CommandMenu<int> kBlackAndWhite{.title = "B AND W", .menuNumber = 30, .rows = kBlackAndWhiteRows};
constexpr CommandMenu<int> kColumn{
    .title = "TEST MENU", .menuNumber = 30, .rows = kRows, .blackAndWhite = &kBlackAndWhite};

// The one loop of every command column: what it returns, which commands ran,
// and a refusal that keeps the column.
TEST(RunCommandColumn, RunsRowsUntilOneLeadsOn) {
  const struct {
    int displayMode;
    bool lines;
    const char* keys;
    int leadsTo;
    int counted;
  } cases[] = {
      {1, false, "{Enter}{Enter}{Down}{Down}{Down}{Enter}", 9, 2},  // KeepBar: the markers stay on COUNT
      {1, true, "{Down}{Down}{Enter}", 7, 100},
      {1, false, "{Down}{Down}{Enter}x{Down}{Enter}", 9, 0},  // NEEDY refused, a key, then OUT
      {1, true, "{Down}{Enter}{Down}{Down}{Enter}", 7, 110},  // AGAIN draws the column anew from row 5
      {3, false, "{Down}{Down}{Down}{Enter}", 9, 0},
      {20, false, "{Enter}", 5, 0},  // black and white has a column of its own
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.displayMode) + " " + c.keys);
    Harness pc(c.keys);
    Program& p = pc.program();
    p.session.displayMode = int16_t(c.displayMode);
    SetUpDrawingScreen(p);
    for (int i = 1; i <= 4; ++i) p.view.windowCopy(i) = i <= 2 ? -3000 : 3000;
    p.drawing.hasImage = c.lines ? 1 : 0;
    WriteLabels(p.labels, kColumn);
    counted = 0;
    MenuState menu;
    EXPECT_EQ(RunCommandColumn(p, menu, kColumn, AfterRepaint::Nothing), c.leadsTo);
    EXPECT_EQ(counted, c.counted);
  }
}

}  // namespace
}  // namespace korvane
