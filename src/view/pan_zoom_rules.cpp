#include "view/pan_zoom_rules.h"

#include <cmath>
#include <optional>

namespace korvane {
namespace {

namespace scan = platform::scan;

constexpr double kResetWindow = 3000;  // the normal window: -3000..3000 both ways
constexpr int kNormalLevel = 8, kClosestLevel = 1;
constexpr double kZoomStep = 375;  // drawing units added to or taken from every side per level
constexpr double kPanLimit = 6000;
constexpr double kPanDivisor = 3;  // a pan step is a third of the window

// A pan key moves the window across (+1 right, -1 left) and up (+1 up, -1 down).
struct PanKey {
  uint8_t scan;
  int across, up;
};
constexpr PanKey kPanKeys[] = {
    {scan::Right, 1, 0}, {scan::Left, -1, 0}, {scan::Up, 0, 1},    {scan::Down, 0, -1},
    {scan::PgUp, 1, 1},  {scan::PgDn, 1, -1}, {scan::End, -1, -1}, {scan::Home, -1, 1},
};

const PanKey* FindPanKey(uint8_t scanCode) {
  for (const PanKey& pan : kPanKeys)
    if (pan.scan == scanCode) return &pan;
  return nullptr;
}

// A window the screen can show, turned the same way as `before`. A window
// read from a drawing file may be narrow or turned over; a step that would
// squeeze it to nothing, turn it over or carry it past the reals is refused.
// The window is kept in single precision, so that is what must hold.
bool Usable(const PanZoomWindow& before, const PanZoomWindow& after) {
  const auto sameWay = [](double a1, double a2, double b1, double b2) {
    const float from = float(a2) - float(a1), to = float(b2) - float(b1);
    return std::isfinite(to) && to != 0 && (to > 0) == (from > 0);
  };
  return std::isfinite(float(after.x1)) && std::isfinite(float(after.y1)) && std::isfinite(float(after.x2)) &&
         std::isfinite(float(after.y2)) && sameWay(before.x1, before.x2, after.x1, after.x2) &&
         sameWay(before.y1, before.y2, after.y1, after.y2);
}

// The limits are tested before the move, so the window may end up to one
// step beyond them on the side it moved to.
bool PastPanLimit(const PanZoomWindow& w, const PanKey& key) {
  return (key.across > 0 && w.x2 > kPanLimit) || (key.across < 0 && w.x1 < -kPanLimit) ||
         (key.up > 0 && w.y2 > kPanLimit) || (key.up < 0 && w.y1 < -kPanLimit);
}

PanZoomWindow Panned(const PanZoomWindow& w, const PanKey& key) {
  const double h = std::nearbyint((w.x2 - w.x1) / kPanDivisor), v = std::nearbyint((w.y2 - w.y1) / kPanDivisor);
  return {w.x1 + key.across * h, w.y1 + key.up * v, w.x2 + key.across * h, w.y2 + key.up * v};
}

// Grows the window by `d` on every side, or shrinks it for a negative `d`; the centre stays.
PanZoomWindow Grown(const PanZoomWindow& w, double d) { return {w.x1 - d, w.y1 - d, w.x2 + d, w.y2 + d}; }

// The level a zoom key asks for: "+" one closer, "-" one further, a digit
// jumps to its shown level. Outside 1..8 it is refused; so is "1" or "8" at
// the level it names, while "2" to "7" there repaint.
struct ZoomRequest {
  int level;
  bool refused;
};
std::optional<ZoomRequest> ZoomFor(uint8_t code, int level) {
  if (code == '+') return ZoomRequest{level - 1, level - 1 < kClosestLevel};
  if (code == '-') return ZoomRequest{level + 1, level + 1 > kNormalLevel};
  if (code < '1' || code > '8') return std::nullopt;
  const int to = 9 - (code - '0');
  return ZoomRequest{to, (to == kNormalLevel || to == kClosestLevel) && to == level};
}

PanZoomStep Refused(const PanZoomView& now) { return {PanZoomOutcome::Refused, now}; }

}  // namespace

PanZoomStep StepPanZoom(const PanZoomView& now, platform::Key key) {
  if (key.IsExtended()) {
    const PanKey* pan = FindPanKey(key.scan);
    if (!pan) return {PanZoomOutcome::Ignored, now};
    if (PastPanLimit(now.window, *pan)) return Refused(now);
    const PanZoomWindow moved = Panned(now.window, *pan);
    if (!Usable(now.window, moved)) return Refused(now);
    return {PanZoomOutcome::Panned, {moved, now.level, now.previous}};
  }
  if (key.code == platform::ascii::Esc) return {PanZoomOutcome::Ended, now};
  // The normal window at the normal level, wherever the window was; the next zoom counts from there.
  if (key.code == 'R' || key.code == 'r')
    return {PanZoomOutcome::Zoomed,
            {{-kResetWindow, -kResetWindow, kResetWindow, kResetWindow}, kNormalLevel, kNormalLevel}};
  const auto request = ZoomFor(key.code, now.level);
  if (!request) return {PanZoomOutcome::Ignored, now};
  if (request->refused) return Refused(now);
  // Each level changes every side by the zoom step, counted from the level
  // the window was last zoomed to.
  const PanZoomWindow zoomed = Grown(now.window, (request->level - now.previous) * kZoomStep);
  if (!Usable(now.window, zoomed)) return Refused(now);
  return {PanZoomOutcome::Zoomed, {zoomed, request->level, request->level}};
}

}  // namespace korvane
