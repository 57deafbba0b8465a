#include "view/plan_view.h"

#include "ui/key_wait.h"
#include "view/projection.h"
#include "view/redraw.h"
#include "view/screen_area.h"
#include "view/screen_layout.h"

namespace korvane {
namespace {

constexpr float kPlanHalfWidth = 3400;  // every quarter shows -3400..3400 across, the zoom and pan not used
constexpr int kLeftHalfRight = 320;

constexpr struct {
  PlanQuarter quarter;
  int turn, tip;  // the angles of the quarter's view; the current view keeps the drawing's
} kQuarters[] = {
    {PlanQuarter::Above, 0, 90},
    {PlanQuarter::Front, 0, 0},
    {PlanQuarter::Side, 90, 0},
    {PlanQuarter::Current, 0, 0},
};

// Every line projected with the angles in force and drawn by the line colour rule.
void ProjectAndDrawLines(Program& program) {
  ComputeViewCoefficients(program);
  RebuildProjections(program.drawing, program.view.table);
  DrawLines(program);
}

}  // namespace

std::array<int, 4> PlanQuarterBox(PlanQuarter quarter, int width, int height) {
  const int middle = height / 2;
  const bool top = quarter == PlanQuarter::Above || quarter == PlanQuarter::Current;
  const bool left = quarter == PlanQuarter::Above || quarter == PlanQuarter::Front;
  return {left ? 0 : kLeftHalfRight + 1, top ? 0 : middle + 1, left ? kLeftHalfRight : width - 1,
          top ? middle - 1 : height - 1};
}

void PlanView(Program& program) {
  platform::Display& screen = program.Screen();
  StateTable& s = program.state;
  const int turn = s(slot::turnAngle), tip = s(slot::tipAngle);
  const double aspect = program.view.table(view::aspect);
  const int width = screen.Info().width, height = screen.Info().height;

  BeginWholeScreenView(program, AreaBackground(program.session.displayMode, program.state));
  for (const auto& q : kQuarters) {
    const auto box = PlanQuarterBox(q.quarter, width, height);
    ScopedViewport quarter(screen, {box[0], box[1], box[2], box[3]});
    s(slot::turnAngle) = int16_t(q.quarter == PlanQuarter::Current ? turn : q.turn);
    s(slot::tipAngle) = int16_t(q.quarter == PlanQuarter::Current ? tip : q.tip);
    quarter.SetWindow(-kPlanHalfWidth, -kPlanHalfWidth * aspect, kPlanHalfWidth, kPlanHalfWidth * aspect);
    ProjectAndDrawLines(program);
  }
  WaitKey(program.pc, s);
  // The projection is the current view's again since the last quarter.
  EndWholeScreenView(program, AreaAfter::LinesOnly);
}

}  // namespace korvane
