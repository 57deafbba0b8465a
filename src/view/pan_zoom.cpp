#include "view/pan_zoom.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/number_format.h"
#include "ui/key_wait.h"
#include "view/cursor_cross.h"
#include "view/projection.h"
#include "view/redraw.h"
#include "view/screen_area.h"
#include "view/screen_layout.h"

namespace korvane {
namespace {

namespace scan = platform::scan;

constexpr float kResetWindow = 3000;  // the normal window: -3000..3000 both ways
constexpr int kNormalLevel = 8, kClosestLevel = 1;
constexpr double kZoomStep = 375;  // drawing units added to or taken from every side per level
constexpr double kPanLimit = 6000;
constexpr double kPanDivisor = 3;  // a pan step is a third of the window
constexpr int kLevelRow = 23, kLevelColumn = 78;

// A pan key moves the window across (+1 right, -1 left) and up (+1 up, -1 down).
struct PanKey {
  uint8_t scan;
  int across, up;
};
constexpr PanKey kPanKeys[] = {
    {scan::Right, 1, 0},  {scan::Left, -1, 0}, {scan::Up, 0, 1},   {scan::Down, 0, -1},
    {scan::PgUp, 1, 1},   {scan::PgDn, 1, -1}, {scan::End, -1, -1}, {scan::Home, -1, 1},
};

// The key panel: where each line of it stands and in which colour.
constexpr struct {
  int row, column, colour;
  const char* text;
} kPanel[] = {
    {3, 70, 14, "PAN-ZOOM"},  {4, 70, 14, "R"},          {6, 70, 14, "PAN KEYS:"},
    {7, 70, 14, "\x18"},      {8, 70, 14, "\x19"},       {9, 70, 14, "\x1b"},        {10, 70, 14, "\x1a"},
    {11, 70, 14, "\x18\x1b"}, {12, 70, 14, "\x18\x1a"},  {13, 70, 14, "\x19\x1b"},   {14, 70, 14, "\x19\x1a"},
    {16, 70, 14, "ZOOM KEYS:"}, {17, 70, 14, "+"},       {18, 70, 14, "-"},          {19, 70, 14, "1"},
    {20, 70, 14, "2-8"},      {23, 70, 14, "ZmLevel:"},
    {4, 73, 15, "Reset"},     {7, 73, 15, "Up"},         {8, 73, 15, "Down"},        {9, 73, 15, "Left"},
    {10, 73, 15, "Right"},    {11, 73, 15, "Home"},      {12, 73, 15, "PgUp"},       {13, 73, 15, "End"},
    {14, 73, 15, "PgDn"},     {17, 73, 15, "In"},        {18, 73, 15, "Out"},        {19, 73, 15, "Normal"},
    {20, 74, 15, "Jump to"},  {21, 74, 15, "level"},
};

struct Corners {
  double x1, y1, x2, y2;
};

Corners WindowOf(const ViewTable& t) {
  return {t(view::windowX1), t(view::windowY1), t(view::windowX2), t(view::windowY2)};
}

// A window the screen can show, turned the same way as `before`. A window
// read from a drawing file may be narrow or turned over; a step that would
// squeeze it to nothing, turn it over or carry it past the reals is refused.
bool Usable(const Corners& before, const Corners& after) {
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
bool PastPanLimit(const Corners& w, const PanKey& key) {
  return (key.across > 0 && w.x2 > kPanLimit) || (key.across < 0 && w.x1 < -kPanLimit) ||
         (key.up > 0 && w.y2 > kPanLimit) || (key.up < 0 && w.y1 < -kPanLimit);
}

Corners Panned(const Corners& w, const PanKey& key) {
  const double h = std::nearbyint((w.x2 - w.x1) / kPanDivisor), v = std::nearbyint((w.y2 - w.y1) / kPanDivisor);
  return {w.x1 + key.across * h, w.y1 + key.up * v, w.x2 + key.across * h, w.y2 + key.up * v};
}

// Grows the window by `d` on every side, or shrinks it for a negative `d`; the centre stays.
Corners Grown(const Corners& w, double d) { return {w.x1 - d, w.y1 - d, w.x2 + d, w.y2 + d}; }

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

const PanKey* FindPanKey(uint8_t scanCode) {
  for (const PanKey& pan : kPanKeys)
    if (pan.scan == scanCode) return &pan;
  return nullptr;
}

class PanZoomMode {
 public:
  PanZoomMode(Program& program, PanZoomCaller caller)
      : p_(program),
        panel_(caller == PanZoomCaller::KeyPanel),
        previous_(program.view.zoomLevel),
        rubber_(program.state(slot::rubberColour)) {}

  void Run();

 private:
  void ShowPanel();
  void ShowLevel() {
    if (panel_) PrintAt(p_, kLevelRow, kLevelColumn, platform::FormatNumber(ShownZoomLevel(p_.view.zoomLevel)));
  }
  void Refuse() { RefusalTone(p_.pc); }
  // Takes `w` as the window and repaints; a window the screen cannot show is refused.
  bool Take(const Corners& w);
  void Store(const Corners& w);
  void Repaint();
  void Zoom(const ZoomRequest& request);
  void Reset();

  Program& p_;
  const bool panel_;
  int previous_;  // the level the window was last zoomed to
  const int rubber_;
};

void PanZoomMode::ShowPanel() {
  ClearBox(p_.Screen(), StoredBox(p_.state, slot::barBox));
  for (const auto& line : kPanel) {
    DrawingTextColour(p_, line.colour);
    PrintAt(p_, line.row, line.column, line.text);
  }
  ShowLevel();
}

bool PanZoomMode::Take(const Corners& w) {
  ViewTable& t = p_.view.table;
  if (!Usable(WindowOf(t), w)) {
    Refuse();
    return false;
  }
  Store(w);
  return true;
}

void PanZoomMode::Store(const Corners& w) {
  ViewTable& t = p_.view.table;
  t(view::windowX1) = float(w.x1);
  t(view::windowY1) = float(w.y1);
  t(view::windowX2) = float(w.x2);
  t(view::windowY2) = float(w.y2);
  Repaint();
}

void PanZoomMode::Repaint() {
  RedrawDrawing(p_);
  if (!CrossShown(p_)) return;
  const GraphicsCursor& c = p_.cursor;
  if (p_.state(slot::cursorMode) == 2)
    p_.Screen().Line(c.anchorScreen.x, c.anchorScreen.y, c.screenPosition.x, c.screenPosition.y, rubber_,
                     p_.state(slot::lineStyle));
  DrawCross(p_);
}

// Each level changes every side by the zoom step, counted from the level the
// window was last zoomed to.
void PanZoomMode::Zoom(const ZoomRequest& request) {
  if (request.refused) {
    Refuse();
    return;
  }
  if (!Take(Grown(WindowOf(p_.view.table), (request.level - previous_) * kZoomStep))) return;
  p_.view.zoomLevel = int16_t(request.level);
  previous_ = request.level;
  ShowLevel();
}

// The normal window at the normal level, wherever the window was; the next
// zoom counts from there.
void PanZoomMode::Reset() {
  Store({-kResetWindow, -kResetWindow, kResetWindow, kResetWindow});
  p_.view.zoomLevel = kNormalLevel;
  previous_ = kNormalLevel;
  ShowLevel();
}

void PanZoomMode::Run() {
  ClearStatusLine(p_);
  if (panel_) ShowPanel();
  PrintAt(p_, 1, 1, "Pan and Zoom control active. ESC to exit.");
  for (;;) {
    p_.state(slot::messagePending) = 0;
    const platform::Key key = WaitKey(p_.pc, p_.state);
    if (key.IsExtended()) {
      const PanKey* pan = FindPanKey(key.scan);
      if (!pan) continue;
      if (PastPanLimit(WindowOf(p_.view.table), *pan))
        Refuse();
      else
        Take(Panned(WindowOf(p_.view.table), *pan));
      continue;
    }
    if (key.code == platform::ascii::Esc) break;
    if (key.code == 'R' || key.code == 'r') {
      Reset();
    } else if (const auto request = ZoomFor(key.code, p_.view.zoomLevel)) {
      Zoom(*request);
    }
  }
  DrawingTextColour(p_, 15);
  ClearStatusLine(p_);
  TakeWindowCopy(p_);
  SetDrawingWindow(p_, WindowSource::ViewTable);
}

}  // namespace

void PanZoom(Program& program, PanZoomCaller caller) { PanZoomMode(program, caller).Run(); }

}  // namespace korvane
