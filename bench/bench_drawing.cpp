/*
 * Builds a program on the drawing screen with a repeatable drawing, so that runs can be compared.
 * The constructor sets up folder, devices and view, computes the view coefficients, adds the lines
 * and repaints once. Both line builders seed their generator with the same constant.
 */
#include "bench_drawing.h"

#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>

#include "view/projection.h"
#include "view/redraw.h"
#include "view/screen_layout.h"

namespace korvane::bench {
namespace {

namespace fs = std::filesystem;

void AddLongLines(Program& p, int lines) {
  std::mt19937 random(1988);
  std::uniform_int_distribution<int> coordinate(-7000, 7000);
  auto point = [&] {
    return Point3{int16_t(coordinate(random)), int16_t(coordinate(random)), int16_t(coordinate(random))};
  };
  for (int i = 0; i < lines; ++i) {
    p.state(slot::lineColour) = int16_t(1 + i % 15);
    AddLine(p.drawing, p.state, point(), point(), {}, {});
  }
}

// A walk of cursor steps along the three axes, turned back before it leaves
// the drawing window, in one colour for a hundred lines at a time.
void AddSteps(Program& p, int lines) {
  constexpr int kStep = 560, kReach = 2600;
  std::mt19937 random(1988);
  std::uniform_int_distribution<int> direction(0, 5);
  Point3 at{};
  for (int i = 0; i < lines; ++i) {
    const int d = direction(random);
    Point3 next = at;
    // Directions 0 to 2 step forward along x, y and z, 3 to 5 backward: 4 is -560 along y.
    int16_t& c = d % 3 == 0 ? next.x : d % 3 == 1 ? next.y : next.z;
    const int step = d < 3 ? kStep : -kStep;
    // From 2240 a step of 560 would reach 2800, past 2600, so it goes back to 1680; coordinates
    // stay within 2240 either way.
    c = int16_t(std::abs(c + step) > kReach ? c - step : c + step);
    p.state(slot::lineColour) = int16_t(1 + i / 100 % 15);
    AddLine(p.drawing, p.state, at, next, {}, {});
    at = next;
  }
}

}  // namespace

// Members are initialised in the header's order, and later ones need earlier ones: files makes the
// folder before passing its path on, and pc takes keys, screen and files.
BenchDrawing::BenchDrawing(int displayMode, int lines, LineSet set, const fs::path& kept)
    : folder(kept.empty() ? fs::temp_directory_path() / ("korvane-bench-" + std::to_string(::getpid())) : kept),
      ownFolder(kept.empty()),
      fonts(platform::BuiltInFonts()),
      screen(fonts),
      files(platform::DriveTable::Default((fs::create_directories(folder), folder.string()))),
      pc(keys, screen, files),
      program_(std::make_unique<Program>(pc)) {
  Program& p = *program_;
  p.session.displayMode = int16_t(displayMode);
  p.session.drawingName = "BENCH";
  p.session.drawingDirectory = "C:";
  SetUpDrawingScreen(p);
  ViewState& v = p.view;
  v.table(view::degToRad) = 0.01745328f;
  const float window[4] = {-3000, -3000, 3000, 3000};
  for (int i = 0; i < 4; ++i) v.table(view::windowX1 + i) = v.windowCopy(i + 1) = window[i];
  for (int k = 1; k <= 3; ++k) v.spaceAxes(k, k) = -5000, v.spaceAxes(k, k + 3) = 5000;
  for (int c = 1; c <= 15; ++c) v.paletteMap(c) = int16_t(c);
  FillPaletteValues(displayMode, v.paletteValues);
  StateTable& s = p.state;
  s(slot::turnAngle) = 30, s(slot::tipAngle) = 20, SetCode(s, AxesShown::On);
  // As int16_t the dash 0xF0F0 is -3856; -1 has all sixteen bits set.
  s(slot::lineStyle) = set == LineSet::LongDashed ? int16_t(kBenchDash) : int16_t(-1);
  s(slot::unitStep) = 10, SetCode(s, KeyPlane::FrontBack), SetCode(s, ScreenActive::ShowsCursor);
  ComputeViewCoefficients(p);
  if (set == LineSet::Steps)
    AddSteps(p, lines);
  else
    AddLongLines(p, lines);
  // The builders leave their last line's colour behind, 14 after 2999 long lines.
  s(slot::lineColour) = 15;
  p.cursor.position = {100, 200, 300};
  FullRefresh(p);
}

BenchDrawing::~BenchDrawing() {
  std::error_code ignored;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  if (ownFolder) fs::remove_all(folder, ignored);
}

}  // namespace korvane::bench
