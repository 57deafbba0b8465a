/*
 * Plays a parsed script against the program with no window and no real waiting. A call to NextKey
 * walks next_ through the steps, writing the dumps it meets, until it reaches a key. Keys and
 * pauses push clock_ forward, and that one clock both stamps the tone trace and answers the time
 * of day. When the steps run out, NextKey writes a last dump and leaves by throwing ProgramEnd.
 */
#include "hosts/headless/headless_backend.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "hosts/dumps/screen_picture.h"
#include "hosts/dumps/text_dump.h"
#include "pc/errors.h"

namespace korvane::platform {
namespace {
// Runs start at ten in the morning, so that a run is the same every time.
constexpr double kStartOfDay = 10 * 3600.0;
// A typist's pace: each key arrives a little after the program asked for it.
constexpr double kSecondsPerKey = 0.05;
}  // namespace

HeadlessBackend::HeadlessBackend(std::vector<ScriptStep> steps, std::string outFolder, const std::string& traceFile,
                                 std::shared_ptr<Speech> speech)
    : steps_(std::move(steps)), outFolder_(std::move(outFolder)), speech_(std::move(speech)), clock_(kStartOfDay) {
  if (!traceFile.empty()) {
    trace_ = std::fopen(traceFile.c_str(), "w");
    if (!trace_) throw std::runtime_error("cannot write the trace file " + traceFile);
  }
}

HeadlessBackend::~HeadlessBackend() {
  if (trace_) std::fclose(trace_);
}

void HeadlessBackend::Dump(const Display& screen, const std::string& name) const {
  const std::string base = outFolder_ + "/" + name;
  WritePng(base + ".png", ScreenPicture(screen));
  std::ofstream text(base + ".txt", std::ios::binary);
  text << TextDump(screen);
  if (!text) throw std::runtime_error("cannot write " + base + ".txt");
}

Key HeadlessBackend::NextKey(const Display& screen) {
  if (speech_) speech_->Waiting(screen);
  while (next_ < steps_.size()) {
    // next_ moves on before the step is acted on, so a dump is written once and the next call
    // starts behind the key returned here.
    const ScriptStep& step = steps_[next_++];
    if (step.kind == ScriptStep::Kind::Dump) {
      Dump(screen, step.dumpName);
      continue;
    }
    clock_ += kSecondsPerKey;
    if (speech_) speech_->KeyCame(step.key);
    return step.key;
  }
  if (speech_) speech_->CursorStopped();
  Dump(screen, "final");
  throw ProgramEnd{};
}

void HeadlessBackend::Pause(double seconds, const Display& screen) {
  if (speech_) speech_->Waiting(screen);
  // A zero, negative or NaN length fails this test, so the clock cannot run backward.
  if (seconds > 0) clock_ += seconds;
}

void HeadlessBackend::Tone(double hertz, double ticks) {
  if (trace_) {
    std::fprintf(trace_, "%.3f %g %g\n", clock_, hertz, ticks);
    std::fflush(trace_);
  }
}

// clock_ itself grows past midnight: at 90000 seconds this gives 3600, one in the morning.
double HeadlessBackend::SecondsSinceMidnight() { return std::fmod(clock_, 86400.0); }

}  // namespace korvane::platform
