#pragma once
// The headless runner: keys come from a script, the clock is virtual and
// jumps forward whenever the program waits, and the screen is written out as
// PNG and text when the script asks and when it runs out.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "hosts/common/key_script.h"
#include "hosts/common/speech.h"
#include "pc/backend.h"

namespace korvane::platform {

class HeadlessBackend : public Backend {
 public:
  // `outFolder` receives the dumps; `traceFile`, when not empty, one line per
  // tone; `speech`, when given, says what changes (the cursor stops where the
  // script's next key is no cursor key, and where the script ends: its keys
  // come at a typist's pace, never after a pause).
  HeadlessBackend(std::vector<ScriptStep> steps, std::string outFolder, const std::string& traceFile,
                  std::shared_ptr<Speech> speech = nullptr);
  ~HeadlessBackend() override;

  // Writes NAME.png (the visible page at the mode's own resolution, one PNG
  // pixel per screen pixel, in the current palette) and NAME.txt.
  void Dump(const Display& screen, const std::string& name) const;

  Key NextKey(const Display& screen) override;
  void Pause(double seconds, const Display& screen) override;
  void Tone(double hertz, double ticks) override;
  double SecondsSinceMidnight() override;

 private:
  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  std::string outFolder_;
  std::FILE* trace_ = nullptr;
  std::shared_ptr<Speech> speech_;
  double clock_;  // seconds since the virtual run began at its time of day
};

}  // namespace korvane::platform
