// The cursor cross on the drawing area: where it is measured, when it is too
// near an edge to be shown, and that drawing and erasing it by exclusive-or
// gives the screen back pixel for pixel.
#include "view/cursor_cross.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "support/cross_margins.h"
#include "support/drawing_harness.h"
#include "view/projection.h"
#include "view/redraw.h"
#include "view/screen_layout.h"

namespace korvane {
namespace {

using testing::DrawingHarness;
using testing::kModes;
using testing::ModeMargins;
using testing::Pixels;

// The physical pixels where two snapshots differ.
std::set<std::pair<int, int>> Changed(const platform::Display& screen, const std::vector<uint8_t>& a,
                                      const std::vector<uint8_t>& b) {
  std::set<std::pair<int, int>> changed;
  const int width = screen.Info().width;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) changed.insert({int(i % width), int(i / width)});
  return changed;
}

TEST(DrawCross, IsMeasuredFromTheAreasCornerAndShownOnlyInsideTheMargins) {
  for (const ModeMargins& m : kModes) {
    DrawingHarness pc(m.displayMode, "");
    Program& p = pc.program();
    GraphicsCursor& c = p.cursor;
    const int aspectTop = -m.cornerY;

    c.screenPosition = {-3000, int16_t(aspectTop), 0};
    DrawCross(p);
    EXPECT_EQ(std::pair(c.crossColumn, c.crossRow), std::pair(0, 0)) << "mode " << m.displayMode;
    EraseCross(p);
    c.screenPosition = {int16_t(m.cornerX), int16_t(m.cornerY), 0};
    DrawCross(p);
    EXPECT_EQ(c.crossColumn, p.state(slot::drawRight) - p.state(slot::drawLeft)) << "mode " << m.displayMode;
    EXPECT_EQ(c.crossRow, p.state(slot::drawBottom) - p.state(slot::drawTop)) << "mode " << m.displayMode;
    EraseCross(p);

    // Across the middle row and down the middle column, a step smaller than a pixel, past both edges.
    std::set<int> columns, rows;
    for (int x = -3100; x <= 3100; x += 4) {
      c.screenPosition = {int16_t(x), 0, 0};
      DrawCross(p);
      columns.insert(c.crossColumn);
      ASSERT_EQ(c.crossVisible, c.crossColumn >= m.firstColumn && c.crossColumn <= m.lastColumn)
          << "mode " << m.displayMode << " column " << c.crossColumn;
      EraseCross(p);
    }
    for (int y = -aspectTop - 100; y <= aspectTop + 100; y += 4) {
      c.screenPosition = {0, int16_t(y), 0};
      DrawCross(p);
      rows.insert(c.crossRow);
      ASSERT_EQ(c.crossVisible, c.crossRow >= m.firstRow && c.crossRow <= m.lastRow)
          << "mode " << m.displayMode << " row " << c.crossRow;
      EraseCross(p);
    }
    // Every pixel on both sides of each margin was tried.
    for (int column : {m.firstColumn - 1, m.firstColumn, m.lastColumn, m.lastColumn + 1})
      EXPECT_TRUE(columns.contains(column)) << "mode " << m.displayMode << " column " << column;
    for (int row : {m.firstRow - 1, m.firstRow, m.lastRow, m.lastRow + 1})
      EXPECT_TRUE(rows.contains(row)) << "mode " << m.displayMode << " row " << row;
  }
}

TEST(DrawCross, ExclusiveOrLeavesTheCentreAndEraseGivesTheScreenBack) {
  for (const ModeMargins& m : kModes) {
    DrawingHarness pc(m.displayMode, "");
    Program& p = pc.program();
    platform::Display& screen = pc.screen();
    // A line through the cursor's point, so that the centre has a colour of its own.
    // Seen from the front the point lies on the line's pixels.
    p.state(slot::lineColour) = 12;
    AddLine(p.drawing, p.state, {-2000, 100, 0}, {2000, 100, 0}, {}, {});
    SetPresetView(p, PresetView::Front);
    p.cursor.position = {300, 100, 0};
    ProjectCursor(p.cursor, p.view.table);
    const std::vector<uint8_t> before = Pixels(screen);

    DrawCross(p);
    const std::vector<uint8_t> drawn = Pixels(screen);
    ASSERT_EQ(p.cursor.crossVisible, 1) << "mode " << m.displayMode;
    const int x = p.state(slot::drawLeft) + p.cursor.crossColumn, y = p.state(slot::drawTop) + p.cursor.crossRow;
    std::set<std::pair<int, int>> bars;
    for (int d = 1; d <= 5; ++d) bars.insert({x - d, y}), bars.insert({x + d, y});
    for (int d = 1; d <= m.reach; ++d) bars.insert({x, y - d}), bars.insert({x, y + d});
    EXPECT_EQ(Changed(screen, before, drawn), bars) << "mode " << m.displayMode;
    const int width = screen.Info().width;
    for (auto [bx, by] : bars)
      EXPECT_EQ(drawn[size_t(by) * width + bx], before[size_t(by) * width + bx] ^ p.view.inkColour)
          << "mode " << m.displayMode << " at " << bx << "," << by;
    const int lineColour = ColourScreen(m.displayMode) ? 12 : p.view.inkColour;
    EXPECT_EQ(p.state(slot::underCursorColour), lineColour) << "mode " << m.displayMode;
    EXPECT_EQ(p.state(slot::cursorDrawn), 1);

    EraseCross(p);
    EXPECT_TRUE(Pixels(screen) == before) << "mode " << m.displayMode;
    EXPECT_EQ(p.state(slot::cursorDrawn), 0);

    // Too near the left edge: nothing but the centre pixel, and erasing only puts that back.
    p.cursor.screenPosition = {-2990, 100, 0};
    DrawCross(p);
    EXPECT_EQ(p.cursor.crossVisible, 0) << "mode " << m.displayMode;
    EXPECT_TRUE(Pixels(screen) == before) << "mode " << m.displayMode;
    EraseCross(p);
    EXPECT_TRUE(Pixels(screen) == before) << "mode " << m.displayMode;
  }
}

TEST(EraseCross, AfterARepaintLeavesTheNewPictureAlone) {
  for (const ModeMargins& m : kModes) {
    DrawingHarness pc(m.displayMode, "");
    Program& p = pc.program();
    p.state(slot::lineColour) = 12;
    AddLine(p.drawing, p.state, {-2000, 0, 0}, {2000, 0, 0}, {}, {});
    RebuildProjections(p.drawing, p.view.table);
    p.cursor.position = {500, 0, 0};
    ProjectCursor(p.cursor, p.view.table);
    DrawCross(p);
    // The repaint takes the cross away; the cursor has not been drawn since.
    RedrawDrawing(p);
    ASSERT_EQ(p.state(slot::cursorDrawn), 0);
    const std::vector<uint8_t> repainted = Pixels(pc.screen());
    EraseCross(p);
    EXPECT_TRUE(Pixels(pc.screen()) == repainted)
        << "mode " << m.displayMode << ": " << Changed(pc.screen(), repainted, Pixels(pc.screen())).size()
        << " pixels changed";
  }
}

}  // namespace
}  // namespace korvane
