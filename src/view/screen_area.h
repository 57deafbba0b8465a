#pragma once
// The rectangles of the drawing screen as viewports: the boxes its layout
// stores, the whole screen, and a viewport borrowed for one drawing step
// and given back after it.
#include <array>
#include <optional>

#include "pc/display.h"
#include "program_state/program.h"

namespace korvane {

// A rectangle of pixels, corners inclusive.
struct ScreenBox {
  int left, top, right, bottom;
};

// The box the layout stored in four state slots from `first` (slot::drawBox, barBox, compassBox).
ScreenBox StoredBox(const StateTable& state, int first);
ScreenBox WholeScreen(const platform::Display& screen);

// `box` as the viewport, optionally filled and framed one pixel outside it.
void SetViewport(platform::Display& screen, const ScreenBox& box, std::optional<int> fill = std::nullopt,
                 std::optional<int> border = std::nullopt);

// The viewport in force.
ScreenBox ViewportOf(const platform::Display& screen);

// `box` filled with colour 0 and framed in it; the viewport and window stay as they were.
void ClearBox(platform::Display& screen, const ScreenBox& box);

// For its lifetime, `box` is the viewport in pixels (filled and framed when
// asked), with a window on it once SetWindow is called; afterwards the
// viewport and window in force before are back, so that no reset can be
// forgotten on the way out.
class ScopedViewport {
 public:
  ScopedViewport(platform::Display& screen, const ScreenBox& box, std::optional<int> fill = std::nullopt,
                 std::optional<int> border = std::nullopt);
  ~ScopedViewport();
  ScopedViewport(const ScopedViewport&) = delete;
  ScopedViewport& operator=(const ScopedViewport&) = delete;

  void SetWindow(double x1, double y1, double x2, double y2) { screen_.SetWindow(x1, y1, x2, y2); }

 private:
  platform::Display& screen_;
  const std::array<int, 4> viewport_;
  const std::optional<std::array<double, 4>> window_;
};

}  // namespace korvane
