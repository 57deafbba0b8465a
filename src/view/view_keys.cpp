/*
 * Matches a key to a change of view and runs it, telling the caller through the returned effect
 * how much of its own display is stale. Ordinary keys are known by their character code and
 * extended ones by their scan code, so the two kinds are sorted apart first.
 */
#include "view/view_keys.h"

#include "view/pan_zoom.h"
#include "view/projection.h"
#include "view/redraw.h"

namespace korvane {
namespace {

namespace scan = platform::scan;

constexpr struct {
  uint8_t scan;
  PresetView preset;
} kPresetKeys[] = {
    {scan::F2, PresetView::Saved}, {scan::F3, PresetView::LeftSide}, {scan::F4, PresetView::RightSide},
    {scan::F5, PresetView::Top},   {scan::F6, PresetView::Front},
};
constexpr uint8_t kAxesKey = scan::F8, kRepaintKey = scan::F10;

}  // namespace

ViewKeyEffect HandleViewKey(Program& program, platform::Key key) {
  if (!key.IsExtended()) {
    if (key.code != 'Z' && key.code != 'z' && key.code != 'P' && key.code != 'p') return ViewKeyEffect::None;
    PanZoom(program, PanZoomCaller::NoPanel);
    return ViewKeyEffect::PanZoomed;
  }
  for (const auto& preset : kPresetKeys) {
    if (key.scan != preset.scan) continue;
    SetPresetView(program, preset.preset);
    return ViewKeyEffect::NewView;
  }
  if (key.scan == kAxesKey) {
    // Only the two values a drawing is meant to hold switch; another one from a file stays.
    const AxesShown axes = CodeOf<AxesShown>(program.state);
    // `axes` was read once, so switching On to Off here cannot satisfy the next test and switch
    // straight back.
    if (axes == AxesShown::On) SetCode(program.state, AxesShown::Off);
    if (axes == AxesShown::Off) SetCode(program.state, AxesShown::On);
  } else if (key.scan != kRepaintKey) {
    return ViewKeyEffect::None;
  }
  RedrawDrawing(program);
  return ViewKeyEffect::Repainted;
}

}  // namespace korvane
