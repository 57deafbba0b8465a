// Where a user feels speed: repainting a drawing of 3000 lines, a cursor
// step with those lines on screen, MOVE and SCALE of the whole drawing, a pan
// step and the plan view of them, loading and saving the drawing, and turning
// a frame into window pixels. After those, the repaint is set against SDL2's
// software renderer drawing the same lines and against its floor (the same
// pixels stored with nothing else), set by set; the plan view against its
// floor; the full refresh, the PNG dump and the load against their targets;
// one frame shown in a window; then the export of the drawing to each format
// and the import of it as OBJ and DXF against the load.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench_drawing.h"
#include "browse/file_select.h"
#include "child_process.h"
#include "commands/drawing_input.h"
#include "commands/export_command.h"
#include "commands/import_command.h"
#include "commands/screen_picture.h"
#include "drawing/cursor_loop.h"
#include "drawing/open_drawing.h"
#include "drawing/save_drawing.h"
#include "edit/move_menu.h"
#include "edit/scale_menu.h"
#include "hosts/dumps/screen_picture.h"
#include "hosts/window/frame_painter.h"
#include "hosts/window/window_backend.h"
#include "native_formats/template_file.h"
#include "pixel_floor.h"
#include "png_peer.h"
#include "sdl_repaint.h"
#include "view/pan_zoom.h"
#include "view/plan_view.h"
#include "view/projection.h"
#include "view/redraw.h"

namespace korvane::bench {
namespace {

using platform::Key;

void RedrawInMode(benchmark::State& state) {
  BenchDrawing b(int(state.range(0)), 3000);
  for (auto _ : state) RedrawDrawing(b.program());
}
BENCHMARK(RedrawInMode)->ArgName("displayMode")->Arg(1)->Arg(3)->Arg(20)->Unit(benchmark::kMicrosecond);

// The repaint of each line set in VGA, one at a time, for profiling one of them.
void RedrawOfLineSet(benchmark::State& state) {
  BenchDrawing b(3, 3000, LineSet(state.range(0)));
  for (auto _ : state) RedrawDrawing(b.program());
}
BENCHMARK(RedrawOfLineSet)->ArgName("lineSet")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void FullRefreshOf3000Lines(benchmark::State& state) {
  BenchDrawing b(3, 3000);
  for (auto _ : state) FullRefresh(b.program());
}
BENCHMARK(FullRefreshOf3000Lines)->Unit(benchmark::kMicrosecond);

// MOVE and SCALE of the whole drawing: one pass that changes the points and
// redraws each line, set against the full refresh of the same drawing. Each
// pass starts from the drawing as built, put back outside the timing.
template <typename Pass>
void EditPass(benchmark::State& state, Pass pass) {
  BenchDrawing b(3, 3000);
  const auto built = b.program().drawing.points;
  for (auto _ : state) {
    pass(b.program());
    state.PauseTiming();
    b.program().drawing.points = built;
    state.ResumeTiming();
  }
}
void MovePass(Program& p) {
  p.state(slot::moveUnit) = 200;
  MoveDrawing(p, {1, +1});
}
void ScalePass(Program& p) {
  SetCode(p.state, ScaleAxis::AllSides);
  ScaleDrawing(p, 0.95f);
}

void MoveOf3000Lines(benchmark::State& state) { EditPass(state, MovePass); }
BENCHMARK(MoveOf3000Lines)->Unit(benchmark::kMicrosecond);

void ScaleOf3000Lines(benchmark::State& state) { EditPass(state, ScalePass); }
BENCHMARK(ScaleOf3000Lines)->Unit(benchmark::kMicrosecond);

// `steps` keys Right and Left by turns, then Esc: steps back and forth that end where they began.
std::vector<Key> RightLeftThenEsc(int steps) {
  std::vector<Key> keys;
  for (int i = 0; i < steps / 2; ++i) {
    keys.push_back(Key::Extended(platform::scan::Right));
    keys.push_back(Key::Extended(platform::scan::Left));
  }
  keys.push_back(Key::Char(platform::ascii::Esc));
  return keys;
}

// One cursor step in draw mode: the cross and the rubber band are redrawn, nothing else.
void CursorStep(benchmark::State& state) {
  BenchDrawing b(3, int(state.range(0)));
  constexpr int kSteps = 200;
  b.keys.SetKeys(RightLeftThenEsc(kSteps));
  SetCode(b.program().state, CursorMode::DrawLines);
  for (auto _ : state) RunCursor(b.program());
  // Time is per 200 steps; steps per second is the rate a held key could reach.
  state.SetItemsProcessed(state.iterations() * kSteps);
}
// 2999 lines: at 3000 the drawing is full and the cursor no longer draws.
BENCHMARK(CursorStep)->ArgName("lines")->Arg(0)->Arg(2999)->Unit(benchmark::kMicrosecond);

// One pan step of pan and zoom: the window moves a third and the 3000 lines are repainted.
void PanStep(benchmark::State& state) {
  BenchDrawing b(3, 3000);
  constexpr int kSteps = 100;
  b.keys.SetKeys(RightLeftThenEsc(kSteps));
  for (auto _ : state) PanZoom(b.program(), PanZoomCaller::NoPanel);
  // Time is per 100 steps.
  state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(PanStep)->Unit(benchmark::kMicrosecond);

// PLAN VIEW of 3000 lines until a key: four projections and drawings, then the
// screen back from the saved page (EGA) or rebuilt (VGA).
void PlanViewOf3000Lines(benchmark::State& state) {
  BenchDrawing b(int(state.range(0)), 3000);
  b.keys.SetKeys({Key::Char('x')});
  for (auto _ : state) PlanView(b.program());
}
BENCHMARK(PlanViewOf3000Lines)->ArgName("displayMode")->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

void SaveDrawingOf3000Lines(benchmark::State& state) {
  BenchDrawing b(3, 3000);
  for (auto _ : state) SaveDrawing(b.program());
}
BENCHMARK(SaveDrawingOf3000Lines)->Unit(benchmark::kMicrosecond);

// Opening a drawing as the drawing screen does: the file read, its settings
// applied and the drawing repainted with its projection rebuilt.
void OpenDrawing(BenchDrawing& b) {
  LoadDrawing(b.program(), "C:BENCH.KVN", false);
  ApplyLoadedSettings(b.program());
}

void LoadDrawingOf3000Lines(benchmark::State& state) {
  BenchDrawing b(3, 3000);
  SaveDrawing(b.program());
  for (auto _ : state) OpenDrawing(b);
}
BENCHMARK(LoadDrawingOf3000Lines)->Unit(benchmark::kMicrosecond);

// The whole frame painted into window pixels at twice its size, as after a
// change of the window's size: the most a frame can cost before SDL.
void FrameForTheWindow(benchmark::State& state) {
  BenchDrawing b(3, 3000);
  std::vector<uint8_t> scratch;
  platform::IndexedFrame frame;
  frame.pixels = b.screen.Frame(scratch, frame.width, frame.height);
  for (int a = 0; a < 16; ++a) frame.colours[size_t(a)] = b.screen.PaletteRgb(a);
  std::vector<uint32_t> window(1280 * 960);
  platform::FramePainter painter;
  for (auto _ : state) {
    painter.Forget();
    painter.Paint(frame, {window.data(), 1280 * 4, 1280, 960});
    benchmark::DoNotOptimize(window.data());
  }
}
BENCHMARK(FrameForTheWindow)->Unit(benchmark::kMicrosecond);

// ---- head to head ----------------------------------------------------------

constexpr int kRounds = 201;

template <class F>
double Seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

struct Medians {
  double first, second;
};

// 110 circles and 110 three-quarter arcs, each of radius 48 on a grid 100
// apart: at a thousandth of the model's size each takes some 14 chords.
std::string CurvesDxf() {
  std::string dxf = "0\nSECTION\n2\nENTITIES\n";
  for (int k = 0; k < 110; ++k) {
    const std::string x = std::to_string(k % 11 * 100), y = std::to_string(k / 11 * 100);
    dxf += "0\nCIRCLE\n8\nC\n10\n" + x + "\n20\n" + y + "\n30\n0\n40\n48\n";
    dxf += "0\nARC\n8\nA\n10\n" + x + ".5\n20\n" + y + ".5\n30\n20\n40\n48\n50\n0\n51\n270\n";
  }
  return dxf + "0\nENDSEC\n0\nEOF\n";
}

// Two contenders in alternate rounds of one run, the one going first changing
// every round, so that a change in the machine's load falls on both alike.
template <class A, class B>
Medians Alternated(A&& a, B&& b) {
  std::vector<double> ta, tb;
  for (int r = 0; r < kRounds; ++r) {
    if (r % 2 == 0) {
      ta.push_back(Seconds(a));
      tb.push_back(Seconds(b));
    } else {
      tb.push_back(Seconds(b));
      ta.push_back(Seconds(a));
    }
  }
  return {Median(ta), Median(tb)};
}

const char* Verdict(double value, double target) { return value <= target ? "met" : "MISSED"; }

// A contender's median against its peer's, as a ratio with a target.
void PrintRatio(const std::string& what, double seconds, double peerSeconds, const char* peer, double target) {
  const double ratio = seconds / peerSeconds;
  std::printf("%s: %.1f us, %.2f x the %s (target %.2f) %s\n", what.c_str(), seconds * 1e6, ratio, peer, target,
              Verdict(ratio, target));
}

// A command's file written beside the old one and synced to the disk
// before it takes the old one's place: the rest is the disk's time, which
// no target holds.
void PrintSynced(const Medians& written) {
  std::printf("  the same written and synced: %.1f us, %.2f x the load, the disk's sync included\n",
              written.first * 1e6, written.first / written.second);
}

// How alike the two pictures are: of the drawing area's pixels that either
// contender lit, the share both lit alike, and how many SDL2 lit for each of
// ours. SDL2 rounds a clipped line's ends onto the area's edge, so a clipped
// line may lie a pixel aside of ours.
struct Likeness {
  double same, litRatio;
};

Likeness Compare(const BenchDrawing& b, const SdlRepaint& sdl) {
  const StateTable& s = b.program().state;
  const uint8_t* ours = b.screen.VisiblePixels();
  const int width = b.screen.Info().width, background = s(slot::backgroundColour);
  long lit = 0, same = 0, oursLit = 0, sdlLit = 0;
  for (int y = s(slot::drawTop); y <= s(slot::drawBottom); ++y)
    for (int x = s(slot::drawLeft); x <= s(slot::drawRight); ++x) {
      const int a = ours[y * width + x], c = sdl.Pixels()[y * sdl.Pitch() + x];
      oursLit += a != background;
      sdlLit += c != background;
      if (a == background && c == background) continue;
      ++lit;
      same += a == c;
    }
  return {lit == 0 ? 1.0 : double(same) / double(lit), oursLit == 0 ? 1.0 : double(sdlLit) / double(oursLit)};
}

// Pixels along the major axis, on average, of the drawing's lines.
double MeanPixels(const BenchDrawing& b) {
  const DrawingDatabase& d = b.program().drawing;
  double sum = 0;
  for (int i = 1; i < d.nextLine; ++i) {
    const int p = d.lineEnds(i, 1), q = d.lineEnds(i, 2);
    const auto from = b.screen.MapToPixel(d.screenPoints(p, 1), d.screenPoints(p, 2));
    const auto to = b.screen.MapToPixel(d.screenPoints(q, 1), d.screenPoints(q, 2));
    sum += double(std::max(std::llabs(to[0] - from[0]), std::llabs(to[1] - from[1])) + 1);
  }
  return sum / (d.nextLine - 1);
}

void AgainstSdl(const char* name, LineSet set, double target, bool batched = false) {
  BenchDrawing b(3, 3000, set);
  SdlRepaint sdl(b);
  const Medians m = Alternated([&] { RedrawDrawing(b.program()); }, [&] { batched ? sdl.RunBatched() : sdl.Run(); });
  const double ratio = m.first / m.second;
  std::printf("  %-34s %7.1f us  SDL2 %7.1f us  ratio %.2f (target %.2f) %s", name, m.first * 1e6, m.second * 1e6,
              ratio, target, Verdict(ratio, target));
  if (set == LineSet::LongDashed)
    std::printf("; SDL2 draws them solid\n");
  else {
    const Likeness like = Compare(b, sdl);
    std::printf("; lines of %.0f px; same pixels %.0f %%, SDL2 lit %.0f %% as many\n", MeanPixels(b), 100 * like.same,
                100 * like.litRatio);
  }
}

// The repaint's floor: the drawing area filled and the pixels of its lines stored.
PixelFloor RepaintFloor(BenchDrawing& b) {
  const StateTable& s = b.program().state;
  PixelFloor floor;
  floor.AddFill(s(slot::drawLeft), s(slot::drawTop), s(slot::drawRight), s(slot::drawBottom),
                uint8_t(s(slot::backgroundColour)));
  floor.RecordLines([&] { RedrawDrawing(b.program()); });
  return floor;
}

void AgainstFloor(const char* name, LineSet set, double target) {
  BenchDrawing b(3, 3000, set);
  PixelFloor floor = RepaintFloor(b);
  const Medians m = Alternated([&] { RedrawDrawing(b.program()); }, [&] { floor.Run(); });
  std::printf("  %-34s %7.1f us  floor %7.1f us  ratio %.2f (target %.2f) %s; %zu pixels\n", name, m.first * 1e6,
              m.second * 1e6, m.first / m.second, target, Verdict(m.first / m.second, target), floor.Pixels());
}

// The plan view's floor: the pixels of the lines of its four quarters and of
// the screen it gives back, the page it fills, and the page copies (EGA) or
// the cleared screen and drawing area (VGA) of the way back.
void PlanViewAgainstFloor(int mode, double target) {
  BenchDrawing b(mode, 3000);
  const StateTable& s = b.program().state;
  const int width = b.screen.Info().width, height = b.screen.Info().height;
  const auto background = uint8_t(s(slot::backgroundColour));
  PixelFloor floor;
  if (mode == 1) {
    floor.AddCopy(size_t(width) * height);
    floor.AddCopy(size_t(width) * height);
  }
  floor.AddFill(0, 0, width - 1, height - 1, background);
  if (mode != 1) {
    floor.AddFill(0, 0, width - 1, height - 1, 0);
    floor.AddFill(s(slot::drawLeft), s(slot::drawTop), s(slot::drawRight), s(slot::drawBottom), background);
  }
  b.keys.SetKeys({Key::Char('x')});
  floor.RecordLines([&] { PlanView(b.program()); });
  const PixelFloor repaint = RepaintFloor(b);
  const Medians m = Alternated(
      [&] {
        b.keys.SetKeys({Key::Char('x')});
        PlanView(b.program());
      },
      [&] { floor.Run(); });
  std::printf(
      "Plan view of 3000 lines in display mode %d: %.1f us, %.2f x its floor (target %.2f) %s; the pixels of %.1f "
      "repaints\n",
      mode, m.first * 1e6, m.first / m.second, target, Verdict(m.first / m.second, target),
      double(floor.Pixels()) / double(repaint.Pixels()));
}

// One frame shown in a window of twice the picture's size: after every row
// of the drawing area changed (the drawing repainted after a cleared area,
// and the other way round), and after a cursor's step, a short line more.
// Where no display is there, SDL's offscreen driver takes the window, which
// shows it nowhere.
void WindowFrames() {
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::optional<platform::WindowBackend> window;
  try {
    window.emplace(platform::WindowOptions{2, false, false});
  } catch (const std::exception& e) {
    std::printf("Window frame: not measured: %s\n", e.what());
    return;
  }
  BenchDrawing b(3, 3000);
  std::vector<double> repainted, stepped;
  for (int r = 0; r < kRounds; ++r) {
    if (r % 2 == 0)
      RedrawDrawing(b.program());
    else
      ClearDrawingArea(b.program());
    repainted.push_back(Seconds([&] { window->Pause(0, b.screen); }));
    b.screen.Line(100, 200, 100 + 10 * (r % 20), 300, 15);
    stepped.push_back(Seconds([&] { window->Pause(0, b.screen); }));
  }
  std::printf("Window frame at 1280 x 960 (%s): %.1f us with the drawing area changed, %.1f us after a cursor step\n",
              SDL_GetCurrentVideoDriver(), Median(repainted) * 1e6, Median(stepped) * 1e6);
}

void RepaintsHeadToHead() {
  {
    const BenchDrawing b(3, 0);
    const StateTable& s = b.program().state;
    std::printf(
        "\nRepaint of 3000 lines, the %d x %d drawing area cleared first, against SDL2's software renderer on an "
        "8-bit 640 x 480 surface; medians of %d alternated rounds:\n",
        s(slot::drawRight) - s(slot::drawLeft) + 1, s(slot::drawBottom) - s(slot::drawTop) + 1, kRounds);
  }
  AgainstSdl("long lines over the 3D-Space", LineSet::Long, 0.40);
  AgainstSdl("short connected steps", LineSet::Steps, 0.35);
  AgainstSdl("short steps, SDL2 a run at a time", LineSet::Steps, 0.40, true);
  char dashed[40];
  std::snprintf(dashed, sizeof dashed, "long lines dashed %04X", kBenchDash);
  AgainstSdl(dashed, LineSet::LongDashed, 0.55);
  std::printf("The same repaints against their floor, the same pixels stored with nothing else:\n");
  AgainstFloor("long lines over the 3D-Space", LineSet::Long, 1.05);
  AgainstFloor("short connected steps", LineSet::Steps, 1.50);
  AgainstFloor(dashed, LineSet::LongDashed, 1.25);
}

void EditsHeadToHead() {
  BenchDrawing b(3, 3000);
  const Medians refresh = Alternated([&] { FullRefresh(b.program()); }, [&] { RedrawDrawing(b.program()); });
  std::printf("Full refresh of 3000 lines: %.1f us (target 1000) %s; %.2f x the repaint (target 1.50) %s\n",
              refresh.first * 1e6, Verdict(refresh.first, 1e-3), refresh.first / refresh.second,
              Verdict(refresh.first / refresh.second, 1.5));

  // MOVE and SCALE against the full refresh. Each pass starts from the
  // drawing as built, put back within its time: a copy of 36 kB.
  BenchDrawing edited(3, 3000);
  const auto built = edited.program().drawing.points;
  const auto againstRefresh = [&](const char* name, auto pass, double target) {
    const Medians m = Alternated(
        [&] {
          pass(edited.program());
          edited.program().drawing.points = built;
        },
        [&] { FullRefresh(edited.program()); });
    PrintRatio(std::string(name) + " of 3000 lines", m.first, m.second, "full refresh", target);
  };
  againstRefresh("MOVE", MovePass, 1.05);
  againstRefresh("SCALE", ScalePass, 1.10);

  // A pan step and the plan view against the repaint of the same drawing.
  BenchDrawing panned(3, 3000);
  const Medians pan = Alternated(
      [&] {
        panned.keys.SetKeys(RightLeftThenEsc(2));
        PanZoom(panned.program(), PanZoomCaller::NoPanel);
      },
      [&] { RedrawDrawing(panned.program()); });
  PrintRatio("Pan step of 3000 lines", pan.first / 2, pan.second, "repaint", 3.0);  // two steps a round
}

// The processor's name, for every figure depends on it.
std::string ProcessorModel() {
  std::ifstream info("/proc/cpuinfo");
  for (std::string line; std::getline(info, line);)
    if (line.rfind("model name", 0) == 0) return line.substr(std::min(line.find(':') + 2, line.size()));
  return "processor unknown";
}

double LoadAverage() {
  double load[1] = {0};
  return ::getloadavg(load, 1) == 1 ? load[0] : 0;
}

// The plan views on one core, first with the other cores as the machine
// leaves them, then with stress-ng keeping every other core busy.
void PlanViewsHeadToHead() {
  const std::vector<int> cpus = AllowedCpus();
  if (cpus.empty()) return;
  PinTo({cpus.back()});
  std::printf("Plan views on processor %d of %zu (%s), load average %.1f:\n", cpus.back(), cpus.size(),
              ProcessorModel().c_str(), LoadAverage());
  for (const int mode : {1, 3}) PlanViewAgainstFloor(mode, 1.15);
  {
    const BusyCores busy(std::vector<int>(cpus.begin(), cpus.end() - 1));
    if (busy.Running()) {
      std::printf("The same with stress-ng busy on the other %zu processors, load average %.1f:\n", cpus.size() - 1,
                  LoadAverage());
      for (const int mode : {1, 3}) PlanViewAgainstFloor(mode, 1.20);
    } else {
      std::printf("The same with the other processors busy: not measured (stress-ng missing, or no other processor)\n");
    }
  }
  PinTo(cpus);
}

void DumpHeadToHead() {
  // The PNG dump of the screen with the 3000 lines into memory, against
  // their repaint; then the same written to the disk, which no target holds.
  BenchDrawing dumped(3, 3000);
  const Medians dump =
      Alternated([&] { benchmark::DoNotOptimize(platform::EncodePng(platform::ScreenPicture(dumped.screen))); },
                 [&] { RedrawDrawing(dumped.program()); });
  PrintRatio("PNG dump of the 3000-line screen into memory", dump.first, dump.second, "repaint", 20.0);
  const std::string png = (dumped.folder / "dump.png").string();
  const Medians written = Alternated([&] { platform::WritePng(png, platform::ScreenPicture(dumped.screen)); },
                                     [&] { RedrawDrawing(dumped.program()); });
  std::printf("  the same written to %s: %.1f us, %.2f x the repaint, the disk's time included\n",
              dumped.folder.parent_path().c_str(), written.first * 1e6, written.first / written.second);
}

// A picture's PNG against libpng's defaults: the bytes, and the encode's time in alternated rounds.
void PngAgainstLibpng(const std::string& name, const platform::IndexedPicture& picture) {
  const LibpngDefault peer(picture);
  const std::string ours = platform::EncodePng(picture), theirs = peer.Encode();
  const Medians m = Alternated([&] { benchmark::DoNotOptimize(platform::EncodePng(picture)); },
                               [&] { benchmark::DoNotOptimize(peer.Encode()); });
  const double bytes = double(ours.size()) / double(theirs.size()), time = m.first / m.second;
  std::printf(
      "  %-22s %7zu bytes, libpng %7zu: %.3f (target 1.05) %s; %7.1f us, libpng %7.1f us: %.2f (target 0.50) %s\n",
      name.c_str(), ours.size(), theirs.size(), bytes, Verdict(bytes, 1.05), m.first * 1e6, m.second * 1e6, time,
      Verdict(time, 0.5));
}

// Every sample's export and the 3000-line screen, as the export, the dumps and F12 encode them.
void PngHeadToHead() {
  std::printf("PNG files against libpng's defaults (its filters and compression level), bytes and encode time:\n");
  std::vector<std::filesystem::path> samples;
  std::error_code failed;
  for (const auto& e : std::filesystem::directory_iterator(KORVANE_BENCH_SAMPLES, failed))
    if (e.path().extension() == ".KVN") samples.push_back(e.path());
  std::sort(samples.begin(), samples.end());
  if (samples.empty()) std::printf("  no samples in %s\n", KORVANE_BENCH_SAMPLES);
  for (const auto& sample : samples) {
    const DrawingRecord record = ReadDrawingInput(sample.string());
    const ScreenPicture picture(record, sample.stem().string(), PictureOptions{});
    PngAgainstLibpng(sample.stem().string() + " export", picture.Pixels());
  }
  BenchDrawing dumped(3, 3000);
  PngAgainstLibpng("3000-line screen", platform::ScreenPicture(dumped.screen));
  SaveDrawing(dumped.program());
  const std::string drawing = (dumped.folder / "BENCH.KVN").string();
  const ScreenPicture exported(ReadDrawingInput(drawing), "BENCH", PictureOptions{});
  PngAgainstLibpng("3000-line export", exported.Pixels());
}

void FilesHeadToHead() {
  BenchDrawing loaded(3, 3000);
  SaveDrawing(loaded.program());
  std::vector<double> load;
  for (int r = 0; r < kRounds; ++r) load.push_back(Seconds([&] { OpenDrawing(loaded); }));
  std::printf("Load of 3000 lines with its settings and repaint: %.1f us (target 1500) %s\n", Median(load) * 1e6,
              Verdict(Median(load), 1.5e-3));

  // The commands against the load of the same drawing: from the file read to
  // the bytes made, and again with the bytes written beside the old file and
  // synced to the disk before they take its place, which is the disk's time.
  const std::string drawing = (loaded.folder / "BENCH.KVN").string();
  const struct {
    ExportFormat format;
    const char* name;
  } kExports[] = {
      {ExportFormat::Png, "PNG"}, {ExportFormat::Svg, "SVG"}, {ExportFormat::Obj, "OBJ"}, {ExportFormat::Dxf, "DXF"}};
  for (const auto& e : kExports) {
    const std::string output = (loaded.folder / (std::string("bench") + ExtensionOf(e.format))).string();
    const Medians made =
        Alternated([&] { benchmark::DoNotOptimize(ExportOf(drawing, e.format, PictureOptions{}, "bench.mtl")); },
                   [&] { OpenDrawing(loaded); });
    PrintRatio(std::string("Export of 3000 lines to ") + e.name, made.first, made.second, "load", 3.0);
    const Medians written = Alternated([&] { ExportDrawingFile(drawing, output, e.format, PictureOptions{}); },
                                       [&] { OpenDrawing(loaded); });
    PrintSynced(written);
  }
  const struct {
    ImportFormat format;
    ExportFormat made;
    const char* name;
  } kImports[] = {{ImportFormat::Obj, ExportFormat::Obj, "OBJ"}, {ImportFormat::Dxf, ExportFormat::Dxf, "DXF"}};
  for (const auto& i : kImports) {
    const std::string model = (loaded.folder / (std::string("model") + ExtensionOf(i.made))).string();
    ExportDrawingFile(drawing, model, i.made, PictureOptions{});
    const std::string output = (loaded.folder / "IMPORTED.KVN").string();
    const Medians made = Alternated(
        [&] {
          benchmark::DoNotOptimize(
              EncodeDrawing(DrawingOfModelFile(model, i.format, std::nullopt, DefaultTemplate()).record));
        },
        [&] { OpenDrawing(loaded); });
    PrintRatio(std::string("Import of a 3000-line ") + i.name, made.first, made.second, "load", 3.0);
    const Medians written =
        Alternated([&] { ImportModelFile(model, output, i.format, std::nullopt, DefaultTemplate()); },
                   [&] { OpenDrawing(loaded); });
    PrintSynced(written);
  }
  {
    // A CAD drawing of curves: circles and three-quarter arcs on a grid,
    // divided into some 3000 chords, against the load of a drawing.
    const std::string model = (loaded.folder / "curves.dxf").string();
    std::ofstream(model, std::ios::binary) << CurvesDxf();
    const Medians made = Alternated(
        [&] {
          benchmark::DoNotOptimize(
              EncodeDrawing(DrawingOfModelFile(model, ImportFormat::Dxf, std::nullopt, DefaultTemplate()).record));
        },
        [&] { OpenDrawing(loaded); });
    const int lines = DrawingOfModelFile(model, ImportFormat::Dxf, std::nullopt, DefaultTemplate()).counts.lines;
    PrintRatio("Import of " + std::to_string(lines) + " lines of DXF arcs and circles", made.first, made.second, "load",
               3.0);
  }
}

// ---- key scripts and folder listings ----------------------------------------

// A headless run of the program whose key script opens a new drawing and
// steps the cursor `steps` times, right and left by turns.
struct ScriptRun {
  int steps;
  std::string script;
};

// The cost of a key as the runner meets it: whole runs of the program with
// scripts of 10,000 and 100,000 cursor steps, less a run of none, in
// alternated rounds; a key costs the same at any length when the two agree.
void KeyScriptsHeadToHead() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("korvane-bench-keys-" + std::to_string(::getpid()));
  const std::filesystem::path cwd = folder / "cwd", out = folder / "out";
  std::filesystem::create_directories(cwd);
  std::filesystem::create_directories(out);
  std::ofstream(cwd / "KORVANE.CFG", std::ios::binary) << std::string(
      "\x03\x00\x02\x00"
      "B:",
      6);  // VGA, drawings in B:
  std::error_code failed;
  std::filesystem::copy_file(KORVANE_BENCH_TEMPLATE, cwd / "KORVANE.TMP", failed);
  std::vector<ScriptRun> runs;
  for (const int steps : {0, 10000, 100000}) {
    std::string keys = "{Enter}bench{Enter}{Down}{Down}{Down}{Enter}";  // a new drawing, its first line begun
    for (int i = 0; i < steps / 2; ++i) keys += "{Right}{Left}";
    const std::string script = (folder / ("keys" + std::to_string(steps))).string();
    std::ofstream(script) << keys << "\n";
    runs.push_back({steps, script});
  }
  const auto run = [&](const ScriptRun& r) {
    return RunToEnd({KORVANE_BENCH_PROGRAM, "--headless", "--nosound", "--keys", r.script, "--out", out.string(),
                     "--cwd", cwd.string()});
  };
  if (run(runs[0]) != 0) {
    std::printf("Key scripts: not measured: %s did not run\n", KORVANE_BENCH_PROGRAM);
    return;
  }
  constexpr int kScriptRounds = 15;
  std::vector<std::vector<double>> times(runs.size());
  for (int round = 0; round < kScriptRounds; ++round)
    for (size_t k = 0; k < runs.size(); ++k) {
      const size_t which = (k + size_t(round)) % runs.size();
      times[which].push_back(Seconds([&] { run(runs[which]); }));
    }
  const double none = Median(times[0]);
  const auto perKey = [&](size_t k) { return (Median(times[k]) - none) / runs[k].steps; };
  std::printf("Key scripts run headless (medians of %d rounds; a run without steps %.1f ms):\n", kScriptRounds,
              none * 1e3);
  for (size_t k = 1; k < runs.size(); ++k)
    std::printf("  %6d cursor steps: %7.1f ms, %.2f us a key\n", runs[k].steps, Median(times[k]) * 1e3,
                perKey(k) * 1e6);
  const double ratio = perKey(2) / perKey(1);
  std::printf("  a key of the 100,000 against one of the 10,000: %.2f (target 1.20) %s\n", ratio, Verdict(ratio, 1.2));
  std::filesystem::remove_all(folder, failed);
}

// A folder of `count` drawings for the file selection to list, named as a
// user's are, each a little different in size.
void MakeDrawingFolder(const std::filesystem::path& folder, int count) {
  std::filesystem::create_directories(folder);
  for (int i = 1; i <= count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "D%05d.KVN", i);
    std::ofstream(folder / name, std::ios::binary) << std::string(size_t(100 + i % 97), 'x');
  }
}

// The file selection of the drawing folder `subfolder` of the bench's drive
// C:, shown and left with Esc.
void ListFolder(BenchDrawing& b, FileSelectLists& lists, const std::string& subfolder) {
  b.program().session.drawingDirectory = "C:\\" + subfolder;
  b.keys.SetKeys({Key::Char(platform::ascii::Esc)});
  FileSelect(b.program().pc, b.program().session, b.program().state, lists, SelectPurpose::EditOrNew);
}

constexpr int kListedFolders[] = {38, 1000, 5000};
std::string ListedName(int files) { return "L" + std::to_string(files); }

// The stat calls of one listing: a run of the benchmark that lists the
// folder alone, counted by strace, less those of a run that lists an empty one.
std::optional<long> StatCalls(const BenchDrawing& b, const char* self, const std::string& subfolder) {
  const std::string trace = (b.folder / "trace").string();
  if (RunToEnd({"strace", "-f", "-qq", "-e", "trace=%%stat", "-o", trace, self, "--list-folder", b.folder.string(),
                subfolder}) != 0)
    return std::nullopt;
  std::ifstream lines(trace);
  long count = 0;
  for (std::string line; std::getline(lines, line);) ++count;
  return count;
}

// Each folder is listed by a program of its own, which keeps the folder's
// names from one listing to the next as the program does while the folder
// stays as it was: the first listing reads them, the rounds after it find them kept.
void ListingsHeadToHead(const char* self) {
  BenchDrawing small(3, 0);
  static FileSelectLists lists;
  const std::string smallName = ListedName(kListedFolders[0]);
  MakeDrawingFolder(small.folder / "L0", 0);
  for (const int files : kListedFolders) {
    const std::filesystem::path folder = small.folder / ListedName(files);
    MakeDrawingFolder(folder, files);
  }
  // A folder a user lists has settled; one changed a moment ago is read every time.
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  std::printf(
      "The file selection of a folder of drawings, shown and left with Esc (medians of %d alternated rounds):\n",
      kRounds);
  const bool counted = OnPath("strace");
  const std::optional<long> none = counted ? StatCalls(small, self, "L0") : std::nullopt;
  for (const int files : kListedFolders) {
    BenchDrawing big(3, 0, LineSet::Long, small.folder);
    const double first = Seconds([&] { ListFolder(big, lists, ListedName(files)); });
    const Medians m =
        Alternated([&] { ListFolder(big, lists, ListedName(files)); }, [&] { ListFolder(small, lists, smallName); });
    std::printf("  %5d files: %8.1f us, %.2f x the %d files'", files, m.first * 1e6, m.first / m.second,
                kListedFolders[0]);
    if (files == 5000) std::printf(" (target 2.00) %s", Verdict(m.first / m.second, 2.0));
    std::printf("; the first listing, which reads the names, %.1f us", first * 1e6);
    const std::optional<long> calls = none ? StatCalls(small, self, ListedName(files)) : std::nullopt;
    if (calls)
      std::printf("; %ld stat calls\n", *calls - *none);
    else
      std::printf("; stat calls not counted (%s)\n", counted ? "strace failed" : "no strace");
  }
}

// The parts of the head to head, in the order they run.
constexpr struct {
  std::string_view name;
  void (*run)();
} kHeadToHead[] = {
    {"repaint", RepaintsHeadToHead}, {"edit", EditsHeadToHead},      {"plan", PlanViewsHeadToHead},
    {"dump", DumpHeadToHead},        {"png", PngHeadToHead},         {"files", FilesHeadToHead},
    {"window", WindowFrames},        {"keys", KeyScriptsHeadToHead},
};

// The parts named in `parts` (comma-separated), every part when it is empty.
// `self` is this program, which the listings run again to count its calls.
void HeadToHead(std::string_view parts, const char* self) {
  const auto chosen = [&](std::string_view name) {
    if (parts.empty()) return true;
    for (size_t at = 0; at <= parts.size();) {
      const size_t comma = std::min(parts.find(',', at), parts.size());
      if (parts.substr(at, comma - at) == name) return true;
      at = comma + 1;
    }
    return false;
  };
  for (const auto& part : kHeadToHead)
    if (chosen(part.name)) part.run();
  if (chosen("listing")) ListingsHeadToHead(self);
}

}  // namespace
}  // namespace korvane::bench

int main(int argc, char** argv) {
  // korvane_bench --save-drawing FILE: writes the drawing of 2999 lines the
  // cursor steps are measured on, for bench/window_keys.sh.
  if (argc == 3 && std::string(argv[1]) == "--save-drawing") {
    korvane::bench::BenchDrawing b(3, 2999);
    korvane::SaveDrawing(b.program());
    std::error_code failed;
    std::filesystem::copy_file(b.folder / "BENCH.KVN", argv[2], std::filesystem::copy_options::overwrite_existing,
                               failed);
    if (failed) std::fprintf(stderr, "korvane_bench: %s: %s\n", argv[2], failed.message().c_str());
    return failed ? 1 : 0;
  }
  // korvane_bench --head-to-head=plan,png: only those parts of the head to
  // head after the benchmarks (all of them without it), for profiling one.
  // A part run alone finds the heap as it starts, where the whole run leaves
  // it warm: the commands' exports then take a few page faults more.
  std::string parts;
  constexpr std::string_view kParts = "--head-to-head=";
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]).substr(0, kParts.size()) == kParts) {
      parts = std::string(argv[i] + kParts.size());
      std::copy(argv + i + 1, argv + argc + 1, argv + i);
      --argc;
      break;
    }
  // korvane_bench --list-folder FOLDER SUBFOLDER: the file selection of
  // SUBFOLDER once, FOLDER being the drive C:, for strace to count its calls.
  if (argc == 4 && std::string(argv[1]) == "--list-folder") {
    korvane::bench::BenchDrawing b(3, 0, korvane::bench::LineSet::Long, argv[2]);
    korvane::FileSelectLists lists;
    korvane::bench::ListFolder(b, lists, argv[3]);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  korvane::bench::HeadToHead(parts, argv[0]);
  benchmark::Shutdown();
  return 0;
}
