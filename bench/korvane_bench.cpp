// Where a user feels speed: repainting a drawing of 3000 lines, a cursor
// step with those lines on screen, a pan step and the plan view of them, loading and saving the drawing, and
// turning a frame into window pixels. The repaint is also set against SDL2's
// software renderer drawing the same lines.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "edit/move_menu.h"
#include "edit/scale_menu.h"
#include "platform/backend.h"
#include "platform/dos_files.h"
#include "platform/font.h"
#include "platform/pc.h"
#include "view/cursor_cross.h"
#include "view/pan_zoom.h"
#include "view/plan_view.h"
#include "view/projection.h"
#include "view/redraw.h"
#include "view/screen_layout.h"
#include "workspace/program.h"
#include "drawing/cursor_loop.h"
#include "drawing/open_drawing.h"
#include "drawing/save_drawing.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using platform::Key;

// Keys for the cursor: steps right and left in turn, then Esc; over and over.
class RepeatingKeys : public platform::Backend {
 public:
  void SetKeys(std::vector<Key> keys) {
    keys_ = std::move(keys);
    next_ = 0;
  }
  Key NextKey(const platform::Display&) override { return keys_.empty() ? Key::Char(13) : keys_[next_++ % keys_.size()]; }
  void Pause(double, const platform::Display&) override {}
  void Tone(double, double) override {}
  double SecondsSinceMidnight() override { return 36000; }

 private:
  std::vector<Key> keys_;
  size_t next_ = 0;
};

struct Bench {
  explicit Bench(int displayMode, int lines)
      : folder(fs::temp_directory_path() / ("korvane-bench-" + std::to_string(::getpid()))),
        fonts(platform::LoadConsoleFonts()),
        screen(fonts),
        files(platform::DriveTable::Default((fs::create_directories(folder), folder.string()))),
        pc(keys, screen, files),
        program(std::make_unique<Program>(pc)) {
    Program& p = *program;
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
    s(slot::turnAngle) = 30, s(slot::tipAngle) = 20, s(slot::axesShown) = 2, s(slot::lineStyle) = -1;
    s(slot::lineColour) = 15, s(slot::unitStep) = 10, s(slot::keyPlane) = 2, s(slot::screenActive) = 2;
    ComputeViewCoefficients(p);
    // Lines spread over the whole 3D-Space, in every colour.
    std::mt19937 random(1988);
    std::uniform_int_distribution<int> coordinate(-7000, 7000);
    auto point = [&] { return Point3{int16_t(coordinate(random)), int16_t(coordinate(random)), int16_t(coordinate(random))}; };
    for (int i = 0; i < lines; ++i) {
      s(slot::lineColour) = int16_t(1 + i % 15);
      AddLine(p.drawing, s, point(), point(), {}, {});
    }
    s(slot::lineColour) = 15;
    p.cursor.position = {100, 200, 300};
    FullRefresh(p);
  }
  ~Bench() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  fs::path folder;
  platform::FontSet fonts;
  platform::Display screen;
  platform::DosFiles files;
  RepeatingKeys keys;
  platform::Pc pc;
  std::unique_ptr<Program> program;
};

void RedrawInMode(benchmark::State& state) {
  Bench b(int(state.range(0)), 3000);
  for (auto _ : state) RedrawDrawing(*b.program);
}
BENCHMARK(RedrawInMode)->ArgName("displayMode")->Arg(1)->Arg(3)->Arg(20)->Unit(benchmark::kMicrosecond);

void FullRefreshOf3000Lines(benchmark::State& state) {
  Bench b(3, 3000);
  for (auto _ : state) FullRefresh(*b.program);
}
BENCHMARK(FullRefreshOf3000Lines)->Unit(benchmark::kMicrosecond);

// MOVE and SCALE of the whole drawing: one pass that changes the points and
// redraws each line, set against the full refresh of the same drawing. Each
// pass starts from the drawing as built, put back outside the timing.
template <typename Pass>
void EditPass(benchmark::State& state, Pass pass) {
  Bench b(3, 3000);
  const auto built = b.program->drawing.points;
  for (auto _ : state) {
    pass(*b.program);
    state.PauseTiming();
    b.program->drawing.points = built;
    state.ResumeTiming();
  }
}
void MoveOf3000Lines(benchmark::State& state) {
  EditPass(state, [](Program& p) {
    p.state(slot::moveUnit) = 200;
    MoveDrawing(p, {1, +1});
  });
}
BENCHMARK(MoveOf3000Lines)->Unit(benchmark::kMicrosecond);

void ScaleOf3000Lines(benchmark::State& state) {
  EditPass(state, [](Program& p) {
    p.state(slot::scaleAxis) = 1;
    ScaleDrawing(p, 0.95f);
  });
}
BENCHMARK(ScaleOf3000Lines)->Unit(benchmark::kMicrosecond);

// One cursor step in draw mode: the cross and the rubber band are redrawn, nothing else.
void CursorStep(benchmark::State& state) {
  Bench b(3, int(state.range(0)));
  constexpr int kSteps = 200;
  std::vector<Key> keys;
  for (int i = 0; i < kSteps / 2; ++i) {
    keys.push_back(Key::Extended(platform::scan::Right));
    keys.push_back(Key::Extended(platform::scan::Left));
  }
  keys.push_back(Key::Char(platform::ascii::Esc));
  b.keys.SetKeys(keys);
  b.program->state(slot::cursorMode) = 2;
  for (auto _ : state) RunCursor(*b.program);
  // Time is per 200 steps; steps per second is the rate a held key could reach.
  state.SetItemsProcessed(state.iterations() * kSteps);
}
// 2999 lines: at 3000 the drawing is full and the cursor no longer draws.
BENCHMARK(CursorStep)->ArgName("lines")->Arg(0)->Arg(2999)->Unit(benchmark::kMicrosecond);

// One pan step of pan and zoom: the window moves a third and the 3000 lines are repainted.
void PanStep(benchmark::State& state) {
  Bench b(3, 3000);
  constexpr int kSteps = 100;
  std::vector<Key> keys;
  for (int i = 0; i < kSteps / 2; ++i) {
    keys.push_back(Key::Extended(platform::scan::Right));
    keys.push_back(Key::Extended(platform::scan::Left));
  }
  keys.push_back(Key::Char(platform::ascii::Esc));
  b.keys.SetKeys(keys);
  for (auto _ : state) PanZoom(*b.program, PanZoomCaller::NoPanel);
  // Time is per 100 steps.
  state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(PanStep)->Unit(benchmark::kMicrosecond);

// PLAN VIEW of 3000 lines until a key: four projections and drawings, then the
// screen back from the saved page (EGA) or rebuilt (VGA).
void PlanViewOf3000Lines(benchmark::State& state) {
  Bench b(int(state.range(0)), 3000);
  b.keys.SetKeys({Key::Char('x')});
  for (auto _ : state) PlanView(*b.program);
}
BENCHMARK(PlanViewOf3000Lines)->ArgName("displayMode")->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

void SaveDrawingOf3000Lines(benchmark::State& state) {
  Bench b(3, 3000);
  for (auto _ : state) SaveDrawing(*b.program);
}
BENCHMARK(SaveDrawingOf3000Lines)->Unit(benchmark::kMicrosecond);

void LoadDrawingOf3000Lines(benchmark::State& state) {
  Bench b(3, 3000);
  SaveDrawing(*b.program);
  for (auto _ : state) LoadDrawing(*b.program, "C:BENCH.KVN", false);
}
BENCHMARK(LoadDrawingOf3000Lines)->Unit(benchmark::kMicrosecond);

void FrameForTheWindow(benchmark::State& state) {
  Bench b(3, 3000);
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  for (auto _ : state) {
    b.screen.Render(pixels, width, height);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(FrameForTheWindow)->Unit(benchmark::kMicrosecond);

// The same 3000 projected lines drawn by SDL2's software renderer onto a 640 x 480 surface.
double SdlSoftwareSeconds(const Bench& b, int rounds) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  const DrawingDatabase& d = b.program->drawing;
  std::vector<SDL_Point> ends;
  for (int i = 1; i < d.nextLine; ++i)
    for (int e = 1; e <= 2; ++e) {
      const int n = d.lineEnds(i, e);
      const auto pixel = b.screen.MapToPixel(d.screenPoints(n, 1), d.screenPoints(n, 2));
      ends.push_back({int(pixel[0]) + 1, int(pixel[1]) + 20});
    }
  double best = 1e9;
  for (int r = 0; r < rounds; ++r) {
    const auto start = std::chrono::steady_clock::now();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (size_t i = 0; i < ends.size(); i += 2) {
      SDL_SetRenderDrawColor(renderer, Uint8(i * 7), 255, 255, 255);
      SDL_RenderDrawLine(renderer, ends[i].x, ends[i].y, ends[i + 1].x, ends[i + 1].y);
    }
    SDL_RenderPresent(renderer);
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return best;
}

double RepaintSeconds(Bench& b, int rounds) {
  double best = 1e9;
  for (int r = 0; r < rounds; ++r) {
    const auto start = std::chrono::steady_clock::now();
    RedrawDrawing(*b.program);
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace
}  // namespace korvane

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  korvane::Bench b(3, 3000);
  korvane::SetDrawingWindow(*b.program, korvane::WindowSource::ViewTable);
  const double ours = korvane::RepaintSeconds(b, 200), sdl = korvane::SdlSoftwareSeconds(b, 200);
  std::printf("repaint of 3000 lines: %.1f us; SDL2 software renderer: %.1f us; ratio %.2f\n", ours * 1e6, sdl * 1e6,
              ours / sdl);
  benchmark::Shutdown();
  return 0;
}
