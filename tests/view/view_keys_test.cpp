#include "view/view_keys.h"

#include <gtest/gtest.h>

#include "support/drawing_harness.h"
#include "view/projection.h"
#include "view/redraw.h"

namespace korvane {
namespace {

using platform::Key;
namespace scan = platform::scan;

// Each view key on a drawing seen at turn 100, tip 50 (the template's saved
// viewpoint is 30, 20) with a mark of colour 5 on the drawing area: a repaint
// takes the mark away, only a preset view changes the projection.
TEST(HandleViewKey, PresetViewsTheAxesAndTheRepaintAndNoOtherKey) {
  const struct {
    Key key;
    int axesBefore;
    ViewKeyEffect effect;
    int turn, tip, axesAfter;
  } cases[] = {
      {Key::Extended(scan::F2), 2, ViewKeyEffect::NewView, 30, 20, 2},
      {Key::Extended(scan::F3), 2, ViewKeyEffect::NewView, 270, 0, 2},
      {Key::Extended(scan::F4), 2, ViewKeyEffect::NewView, 90, 0, 2},
      {Key::Extended(scan::F5), 2, ViewKeyEffect::NewView, 0, 90, 2},
      {Key::Extended(scan::F6), 1, ViewKeyEffect::NewView, 0, 0, 1},
      {Key::Extended(scan::F8), 1, ViewKeyEffect::Repainted, 100, 50, 2},
      {Key::Extended(scan::F8), 2, ViewKeyEffect::Repainted, 100, 50, 1},
      {Key::Extended(scan::F8), 0, ViewKeyEffect::Repainted, 100, 50, 0},  // neither shown nor hidden: stays
      {Key::Extended(scan::F10), 2, ViewKeyEffect::Repainted, 100, 50, 2},
      {Key::Extended(scan::F1), 2, ViewKeyEffect::None, 100, 50, 2},
      {Key::Extended(scan::F7), 2, ViewKeyEffect::None, 100, 50, 2},
      {Key::Extended(scan::F9), 2, ViewKeyEffect::None, 100, 50, 2},
      {Key::Extended(scan::Up), 2, ViewKeyEffect::None, 100, 50, 2},
      {Key::Char(platform::ascii::Enter), 2, ViewKeyEffect::None, 100, 50, 2},
      {Key::Char('<'), 2, ViewKeyEffect::None, 100, 50, 2},  // the character whose code is F2's scan code
      // Pan and zoom, left at once with Esc: the window as it was, nothing repainted.
      {Key::Char('z'), 2, ViewKeyEffect::PanZoomed, 100, 50, 2},
      {Key::Char('P'), 2, ViewKeyEffect::PanZoomed, 100, 50, 2},
      {Key::Char('x'), 2, ViewKeyEffect::None, 100, 50, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("key " + std::to_string(c.key.code) + "/" + std::to_string(c.key.scan) + ", axes " +
                 std::to_string(c.axesBefore));
    testing::DrawingHarness pc(1, "{Esc}");
    Program& p = pc.program();
    p.state(slot::turnAngle) = 100;
    p.state(slot::tipAngle) = 50;
    p.state(slot::axesShown) = int16_t(c.axesBefore);
    RedrawDrawing(p);
    p.Screen().Line(-500, -500, 500, 500, 5);
    const ViewTable before = p.view.table;

    EXPECT_EQ(HandleViewKey(p, c.key), c.effect);
    EXPECT_EQ(p.state(slot::turnAngle), c.turn);
    EXPECT_EQ(p.state(slot::tipAngle), c.tip);
    EXPECT_EQ(p.state(slot::axesShown), c.axesAfter);
    ViewTable expected = before;
    if (c.effect == ViewKeyEffect::NewView) ComputeViewCoefficients(expected, c.turn, c.tip);
    EXPECT_TRUE(p.view.table == expected) << "the projection";
    const std::set<int> colours = pc.ColoursInDrawingArea();
    const bool repainted = c.effect == ViewKeyEffect::NewView || c.effect == ViewKeyEffect::Repainted;
    EXPECT_EQ(colours.count(5), repainted ? 0u : 1u) << "the mark";
    EXPECT_EQ(colours.count(15), c.axesAfter == 2 ? 1u : 0u) << "the axes";
  }
}

}  // namespace
}  // namespace korvane
