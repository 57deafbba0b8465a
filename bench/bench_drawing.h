#pragma once
// A program on the drawing screen with a drawing of many lines, for the
// benchmarks: keys come from a list, files go to a folder of its own.
#include <filesystem>
#include <memory>
#include <vector>

#include "hosts/fonts/built_in_fonts.h"
#include "pc/backend.h"
#include "pc/display.h"
#include "pc/dos_files.h"
#include "pc/pc.h"
#include "program_state/program.h"

namespace korvane::bench {

// Keys for the cursor, over and over; Enter when there are none.
class RepeatingKeys : public platform::Backend {
 public:
  void SetKeys(std::vector<platform::Key> keys) {
    keys_ = std::move(keys);
    next_ = 0;
  }
  platform::Key NextKey(const platform::Display&) override {
    return keys_.empty() ? platform::Key::Char(13) : keys_[next_++ % keys_.size()];
  }
  void Pause(double, const platform::Display&) override {}
  void Tone(double, double) override {}
  double SecondsSinceMidnight() override { return 36000; }

 private:
  std::vector<platform::Key> keys_;
  size_t next_ = 0;
};

// The lines users draw: long ones spread over the whole 3D-Space in every
// colour; short connected steps along the axes, as the cursor draws them
// (about 40 pixels each); and the long ones with a dash pattern.
enum class LineSet { Long, Steps, LongDashed };
inline constexpr uint16_t kBenchDash = 0xF0F0;

struct BenchDrawing {
  // Its files go to a folder of its own, removed at its end, or to `kept`.
  BenchDrawing(int displayMode, int lines, LineSet set = LineSet::Long, const std::filesystem::path& kept = {});
  ~BenchDrawing();
  BenchDrawing(const BenchDrawing&) = delete;
  BenchDrawing& operator=(const BenchDrawing&) = delete;

  Program& program() { return *program_; }
  const Program& program() const { return *program_; }

  std::filesystem::path folder;
  bool ownFolder;
  platform::FontSet fonts;
  platform::Display screen;
  platform::DosFiles files;
  RepeatingKeys keys;
  platform::Pc pc;

 private:
  std::unique_ptr<Program> program_;
};

}  // namespace korvane::bench
