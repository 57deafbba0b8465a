#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "drawing/open_drawing.h"
#include "drawing/save_drawing.h"
#include "edit/edit_fixture.h"
#include "native_formats/drawing_file.h"

namespace korvane {
namespace {

using testing::EditHarness;

// COLORS in VGA: background 1, attribute 4 cycled to colour number 6, the
// selected line recoloured 9, new lines 12; saved and opened again, the
// drawing comes back with all of it, its palette on the display.
TEST(ColourChanges, SavedAndOpenedAgain) {
  const auto downs = [](int n) {
    std::string keys;
    while (n-- > 0) keys += "{Down}";
    return keys;
  };
  // Each list starts on row 5 and keeps its markers where the last choice left them.
  const std::string keys = "{Enter}" + downs(1) + "{Enter}"                                    // BACKGROUND: 1
                           + downs(1) + "{Enter}" + downs(4) + "{Enter}{Right}{Right}{Enter}"  // FOREGROUND: 4 to 6
                           + downs(22 - 9) + "{Enter}"                                         // COLORS
                           + downs(3) + "{Enter}" + downs(9) + "{Enter}"                       // CHG LINE: 9
                           + downs(22 - 14) + "{Enter}"                                        // COLORS
                           + downs(2) + "{Enter}" + downs(12) + "{Enter}"                      // LINE COLOR: 12
                           + "x";                                                              // the key after saving
  EditHarness pc(3, keys, {{{0, 0, 0}, {1000, 0, 0}, 15}, {{0, 0, 0}, {0, 1000, 0}, 4}});
  Program& p = pc.program();
  p.state(slot::selectionState) = 2;
  p.state(slot::selectedLine) = 1;
  EditCommand(p, edit_code::kColours);
  ASSERT_EQ(p.state(slot::lineColour), 12);
  SaveDrawing(p);

  EditHarness reopened(3, "");
  std::filesystem::copy_file(pc.folder() / "TEST.KVN", reopened.folder() / "TEST.KVN");
  Program& q = reopened.program();
  ASSERT_EQ(LoadDrawing(q, BuildSavePath("C:", "TEST"), false), LoadResult::Loaded);
  ApplyLoadedSettings(q);
  EXPECT_EQ(q.state(slot::backgroundColour), 1);
  EXPECT_EQ(q.state(slot::lineColour), 12);
  EXPECT_EQ(q.view.paletteMap(4), 6);
  EXPECT_EQ(q.drawing.lineAttrs(1, 1), 9);
  EXPECT_EQ(q.drawing.lineAttrs(2, 1), 4);
  EXPECT_EQ(reopened.screen().PaletteRgb(4), pc.screen().PaletteRgb(4));
  EXPECT_EQ(reopened.screen().PaletteRgb(4), pc.screen().PaletteRgb(6)) << "attribute 6 shows colour number 6";
}

}  // namespace
}  // namespace korvane
