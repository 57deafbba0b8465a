#pragma once
// The browser page as the PC's frontend: the screen on the page's canvas,
// keys from the page's keyboard events (or a script given to korvane.keys()),
// tones through Web Audio and the clock of the browser. A key wait leaves
// the program's stack through ASYNCIFY and comes back when the page has a key.
#include <cstdint>
#include <deque>
#include <vector>

#include "hosts/common/key_script.h"
#include "hosts/common/screen_reader.h"
#include "pc/backend.h"

namespace korvane::platform {

class BrowserBackend : public Backend {
 public:
  Key NextKey(const Display& screen) override;
  void Pause(double seconds, const Display& screen) override;
  void Tone(double hertz, double ticks) override;
  double SecondsSinceMidnight() override;

 private:
  // Puts the screen on the canvas if it changed since it was last put there.
  void Show(const Display& screen);
  // Gives the page the screen's text and what changed on it, when it changed.
  void Read(const Display& screen);
  // Acts on one message of the page; a key it makes goes to `keys_`.
  void Take(const std::string& message, const Display& screen);

  std::deque<ScriptStep> keys_;  // keys of a script, and keys the page gave, still to be read
  std::vector<uint32_t> frame_;
  std::vector<uint8_t> rgba_;
  uint64_t shown_ = 0;
  ScreenReader reader_;
  std::string text_;  // the screen's text as the page has it
};

}  // namespace korvane::platform
