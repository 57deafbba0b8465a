/*
 * Drives the image menu and the erase-line dialog with scripted keys and checks what they leave
 * behind. The script is fixed when the harness is built, so lines, names and selection are put
 * into its program afterwards, before the menu runs. Results come from the message dumped
 * mid-script or from the program's state at the end.
 */
#include "workspace/screen/image_menu.h"

#include <gtest/gtest.h>

#include "support/drawing_harness.h"
#include "view/projection.h"

namespace korvane {
namespace {

using testing::DrawingHarness;

// Runs the image menu until the keys run out.
void RunImageMenu(Program& program) {
  // Running out of keys arrives as ProgramEnd thrown through the menu; catching it leaves the
  // state open to inspection.
  try {
    ImageMenu(program);
  } catch (const platform::ProgramEnd&) {
  }
}

// Line i + 1 gets colour 10 + i, so a line can be recognised by its colour after others are
// deleted.
void AddLines(Program& p, int count) {
  for (int i = 0; i < count; ++i) {
    p.state(slot::lineColour) = int16_t(10 + i);
    AddLine(p.drawing, p.state, {int16_t(100 * i), 0, 0}, {int16_t(100 * i), 500, 0}, {}, {});
  }
  RebuildProjections(p);
}

TEST(ImageMenu, CommandsThatNeedLinesSaySoOnAnEmptyDrawing) {
  // MOVE, SCALE, SELECT and ERASE LN, each followed by the key that blanks the message.
  const struct {
    const char* keys;
  } cases[] = {{"{Down}{Enter}{dump message}"},
               {"{Down}{Down}{Enter}{dump message}"},
               {"{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{dump message}"},
               {"{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{dump message}"}};
  // Each script counts its Downs from the menu's first row, hence a fresh harness per case.
  for (const auto& c : cases) {
    DrawingHarness pc(1, c.keys);
    RunImageMenu(pc.program());
    EXPECT_EQ(testing::ReadFile(pc.folder() / "message.txt").substr(0, 46),
              "Need image data for this command. Press a key.")
        << c.keys;
  }
}

TEST(ImageMenu, EraseLineWithoutASelectionSaysSo) {
  DrawingHarness pc(3, "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{dump message}");
  AddLines(pc.program(), 2);
  RunImageMenu(pc.program());
  EXPECT_EQ(testing::ReadFile(pc.folder() / "message.txt").substr(0, 46),
            "A line has not been selected yet. Press a key.");
  // Line numbers start at 1 and nextLine is one past the last, so 3 means both lines remain.
  EXPECT_EQ(pc.program().drawing.nextLine, 3);
}

// The confirmation starts on No: Enter alone keeps the drawing, Down then Enter erases it.
TEST(ImageMenu, EraseAllYesEmptiesTheDrawingAndNoKeepsIt) {
  for (const bool yes : {false, true}) {
    std::string script;
    for (int i = 0; i < 8; ++i) script += "{Down}";
    script += yes ? "{Enter}{Down}{Enter}" : "{Enter}{Enter}";
    DrawingHarness pc(1, script);
    Program& p = pc.program();
    AddLines(p, 3);
    p.drawing.nameGrid(4, 5) = "ROOF";
    RunImageMenu(p);
    EXPECT_EQ(p.drawing.nextLine, yes ? 1 : 4) << yes;
    EXPECT_EQ(p.drawing.hasImage, yes ? 0 : 1) << yes;
    EXPECT_EQ(p.drawing.nameGrid(4, 5), yes ? "[]" : "ROOF") << yes;
    EXPECT_EQ(p.menu.title, "IMAGE MENU") << "back in the image menu";
  }
}

TEST(EraseLineDialog, EnterDeletesTheSelectedLineAndAnyOtherKeyKeepsIt) {
  for (const bool enter : {false, true}) {
    DrawingHarness pc(1, enter ? "{Enter}" : "x");
    Program& p = pc.program();
    AddLines(p, 3);
    p.state(slot::selectionState) = 2;
    p.state(slot::selectedLine) = 2;
    EraseLineDialog(p);
    ASSERT_EQ(p.drawing.nextLine, enter ? 3 : 4) << enter;
    EXPECT_EQ(p.drawing.lineAttrs(2, 1), enter ? 12 : 11) << "the former third line moved up";
    EXPECT_EQ(p.state(slot::selectionState), enter ? 1 : 2);
    EXPECT_EQ(pc.Row(1), std::string(80, ' ')) << "the prompt is gone: " << enter;
  }
}

}  // namespace
}  // namespace korvane
