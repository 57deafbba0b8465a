#include "view/screen_area.h"

namespace korvane {

ScreenBox StoredBox(const StateTable& state, int first) {
  return {state(first), state(first + 1), state(first + 2), state(first + 3)};
}

ScreenBox WholeScreen(const platform::Display& screen) {
  return {0, 0, screen.Info().width - 1, screen.Info().height - 1};
}

void SetViewport(platform::Display& screen, const ScreenBox& box, std::optional<int> fill, std::optional<int> border) {
  screen.SetViewport(box.left, box.top, box.right, box.bottom, fill, border);
}

ScreenBox ViewportOf(const platform::Display& screen) {
  const auto v = screen.Viewport();
  return {v[0], v[1], v[2], v[3]};
}

void ClearBox(platform::Display& screen, const ScreenBox& box) { const ScopedViewport cleared(screen, box, 0, 0); }

ScopedViewport::ScopedViewport(platform::Display& screen, const ScreenBox& box, std::optional<int> fill,
                               std::optional<int> border)
    : screen_(screen), viewport_(screen.Viewport()), window_(screen.Window()) {
  screen_.ResetWindow();
  SetViewport(screen_, box, fill, border);
}

// The viewport and window put back were accepted by the screen when they
// were set, in the same mode, so giving them back cannot fail.
ScopedViewport::~ScopedViewport() {
  screen_.ResetWindow();
  screen_.SetViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
  if (window_) screen_.SetWindow((*window_)[0], (*window_)[1], (*window_)[2], (*window_)[3]);
}

}  // namespace korvane
