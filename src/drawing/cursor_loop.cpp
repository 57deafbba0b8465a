#include "drawing/cursor_loop.h"

#include <cstdlib>

#include "pc/number_format.h"
#include "ui/key_wait.h"
#include "view/cursor_cross.h"
#include "view/projection.h"
#include "view/redraw.h"
#include "view/screen_layout.h"
#include "view/view_keys.h"
#include "view/viewpoint_select.h"

namespace korvane {
namespace {

namespace scan = platform::scan;

class Cursor {
 public:
  explicit Cursor(Program& program) : p_(program), c_(program.cursor), s_(program.state) {}

  void Run();

 private:
  bool Drawing() const { return CodeOf<CursorMode>(s_) == CursorMode::DrawLines; }
  int RubberColour() const { return ColourScreen(p_.session.displayMode) ? s_(slot::lineColour) : p_.view.inkColour; }
  void ShowPrompt() {
    ClearStatusLine(p_.Screen());
    p_.Screen().PrintAt(1, 1,
                        Drawing() ? "Draw line to desired coordinates." : "Move graphics cursor to new position.");
  }
  void ShowCoordinates() {
    p_.Screen().PrintAt(18, 71, platform::FormatNumber(c_.position.x) + "   ");
    p_.Screen().PrintAt(19, 71, platform::FormatNumber(-c_.position.z) + "   ");
    p_.Screen().PrintAt(20, 71, platform::FormatNumber(c_.position.y) + "   ");
  }
  void RubberBand(int colour, int style) {
    p_.Screen().Line(c_.anchorScreen.x, c_.anchorScreen.y, c_.screenPosition.x, c_.screenPosition.y, colour, style);
  }
  void DrawRubberBand() {
    if (Drawing()) RubberBand(RubberColour(), s_(slot::lineStyle));
  }
  void RemoveRubberBand() { RubberBand(AreaBackground(p_.session.displayMode, p_.state), -1); }
  void Full() {
    ClearStatusLine(p_.Screen());
    p_.Screen().PrintAt(1, 1, "Maximum memory. Press a key. ");
    SetFlag(s_, slot::messagePending, true);
    WaitKey(p_.pc, s_);
  }
  // A movement key: true when the step passed the boundary test and was made.
  // A refused step leaves `next` holding the key that the user pressed after the message.
  bool Move(const platform::Key& key, platform::Key& next);
  // Handles one key; false when the loop ends.
  bool Handle(const platform::Key& key);

  Program& p_;
  GraphicsCursor& c_;
  StateTable& s_;
};

bool Cursor::Move(const platform::Key& key, platform::Key& next) {
  const CursorStep step = StepFor(key.scan, CodeOf<KeyPlane>(s_), s_(slot::turnAngle), s_(slot::unitStep));
  const int x = c_.position.x + step.dx, y = c_.position.y + step.dy, z = c_.position.z + step.dz;
  // Only the coordinates the key changes are tested: a position from a file
  // may lie outside the space on another axis, and the cursor must still be
  // able to move along the axes that are inside.
  const auto outside = [](int delta, int value) { return delta != 0 && std::abs(value) > kSpaceLimit; };
  if (outside(step.dx, x) || outside(step.dy, y) || outside(step.dz, z)) {
    RefusalTone(p_.pc);
    ClearStatusLine(p_.Screen());
    p_.Screen().PrintAt(1, 1, "Increment would exceed 3D-Space boundary.");
    next = WaitKeyPaced(p_.pc, s_);
    ShowPrompt();
    return false;
  }
  EraseCross(p_);
  if (Drawing()) RemoveRubberBand();
  c_.position = {int16_t(x), int16_t(y), int16_t(z)};
  c_.screenPosition = Project(p_.view.table, x, y, z);
  DrawRubberBand();
  DrawCross(p_);
  return true;
}

bool Cursor::Handle(const platform::Key& key) {
  if (const ViewKeyEffect effect = HandleViewKey(p_, key); effect != ViewKeyEffect::None) {
    if (effect == ViewKeyEffect::PanZoomed) {
      ShowPrompt();
      return true;
    }
    if (effect == ViewKeyEffect::NewView) ProjectCursor(p_.cursor, p_.view.table);
    DrawRubberBand();
    DrawCross(p_);
    return true;
  }
  if (!key.IsExtended()) {
    switch (key.code) {
      case platform::ascii::Enter: {
        if (!Drawing()) return true;
        const bool full = AddLine(p_.drawing, s_, c_.anchor, c_.position, c_.anchorScreen, c_.screenPosition);
        // The segment is stored either way, so the cursor is its new start,
        // also in the drawing file when the drawing has just become full.
        c_.anchor = c_.position;
        c_.anchorScreen = c_.screenPosition;
        if (full) {
          Full();
          return false;
        }
        p_.Screen().PrintAt(21, 75, platform::FormatNumber(p_.drawing.nextLine));
        return true;
      }
      case platform::ascii::Esc:
        ClearStatusLine(p_.Screen());
        if (Drawing()) {
          EraseCross(p_);
          RemoveRubberBand();
          c_.position = c_.anchor;
          c_.screenPosition = c_.anchorScreen;
          DrawCross(p_);
          ShowCoordinates();
        } else {
          c_.anchor = c_.position;
          c_.anchorScreen = c_.screenPosition;
        }
        return false;
      case 'D':
      case 'd': {
        // The next plane, the first after the last; a number from a file that is none goes by its remainder.
        SetCode(s_, KeyPlane(Stored(CodeOf<KeyPlane>(s_)) % 3 + 1));
        p_.Screen().PrintAt(23, 70, PlaneName(CodeOf<KeyPlane>(s_)));
        return true;
      }
      default: return true;
    }
  }
  if (key.scan == scan::F9) {
    IncrementSelector(p_, slot::unitStep, menu_number::kUnitSteps);
    ShowPrompt();
  }
  return true;
}

void Cursor::Run() {
  DrawingTextColour(p_.Screen(), p_.session.displayMode, 15);
  s_(slot::rubberColour) = int16_t(RubberColour());  // pan and zoom paints the rubber band in it
  c_.anchor = c_.position;
  c_.anchorScreen = c_.screenPosition;
  if (IsSet(s_, slot::memoryFull)) {
    Full();
    return;
  }
  ShowPrompt();
  bool showCoordinates = true;
  platform::Key key;
  bool pending = false;  // a key taken after the boundary message, handled next without showing the coordinates
  for (;;) {
    if (!pending) {
      if (showCoordinates) ShowCoordinates();
      key = WaitKeyPaced(p_.pc, s_);
    }
    pending = false;
    showCoordinates = true;
    if (platform::IsCursorKey(key)) {
      platform::Key next;
      if (!Move(key, next)) {
        key = next;
        pending = true;
      }
      continue;
    }
    if (!Handle(key)) return;
  }
}

}  // namespace

CursorStep StepFor(int scanCode, KeyPlane keyPlane, int turnAngle, int unitStep) {
  const int s = unitStep;
  const bool side = turnAngle >= 0 && turnAngle <= 180;    // sideSense 1
  const bool front = turnAngle >= 270 || turnAngle <= 90;  // frontSense 1
  int left = 0, up = 0;  // the step of Left along the horizontal axis, of Up along the vertical
  int* horizontal = nullptr;
  int* vertical = nullptr;
  CursorStep step;
  switch (keyPlane) {
    case KeyPlane::LeftRight: horizontal = &step.dz, vertical = &step.dy, left = side ? s : -s, up = s; break;
    case KeyPlane::FrontBack: horizontal = &step.dx, vertical = &step.dy, left = front ? -s : s, up = s; break;
    case KeyPlane::TopBottom:
      horizontal = &step.dx, vertical = &step.dz, left = front ? -s : s, up = front ? -s : s;
      break;
    default: return step;
  }
  int h = 0, v = 0;  // -1 Left, +1 Right; +1 Up, -1 Down
  switch (scanCode) {
    case scan::Up: v = 1; break;
    case scan::Down: v = -1; break;
    case scan::Left: h = -1; break;
    case scan::Right: h = 1; break;
    case scan::Home: v = 1, h = -1; break;
    case scan::PgUp: v = 1, h = 1; break;
    case scan::End: v = -1, h = -1; break;
    case scan::PgDn: v = -1, h = 1; break;
    default: return step;
  }
  *horizontal = h == 0 ? 0 : (h < 0 ? left : -left);
  *vertical = v == 0 ? 0 : (v > 0 ? up : -up);
  return step;
}

const char* PlaneName(KeyPlane keyPlane) {
  switch (keyPlane) {
    case KeyPlane::LeftRight: return "Left-Right";
    case KeyPlane::FrontBack: return "Front-Back";
    case KeyPlane::TopBottom: return "Top-Bottom";
    default: return "          ";
  }
}

void RunCursor(Program& program) { Cursor(program).Run(); }

}  // namespace korvane
