#pragma once
// The native hosts' speech: what the screen reader makes of each screen the
// program waits on, said by the voices the host options ask for
// (--speak-log FILE writes it one line each, --speak says it through
// speech-dispatcher). The cursor's place is held until the cursor stops: a
// key other than a cursor key comes, or, in the window, half a second passes
// without a key; headless also when the script ends.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/common/screen_reader.h"
#include "pc/display.h"

namespace korvane::platform {

struct HostOptions;

class Voice {
 public:
  virtual ~Voice() = default;
  // What is said at one moment, in order. The next moment may cut it short,
  // as a screen reader stops at the next key; the cursor's place, once the
  // cursor has stopped, is said `whole`.
  virtual void Say(const std::vector<std::string>& utf8, bool whole) = 0;
};

// How long the window waits without a key before it takes the cursor as stopped.
inline constexpr double kCursorStopSeconds = 0.5;

class Speech {
 public:
  explicit Speech(std::vector<std::unique_ptr<Voice>> voices) : voices_(std::move(voices)) {}

  // The program waits for a key on `screen`: says what changed and holds the cursor's new place.
  void Waiting(const Display& screen);
  // A key comes: one that is no cursor key stops the cursor.
  void KeyCame(const Key& key) {
    if (!IsCursorKey(key)) CursorStopped();
  }
  // The cursor has stopped: says its place, when one is held.
  void CursorStopped();
  bool HoldsPlace() const { return held_.has_value(); }

 private:
  void Say(const std::vector<std::string>& texts, bool whole);

  std::vector<std::unique_ptr<Voice>> voices_;
  ScreenReader reader_;
  std::optional<std::string> held_;
};

// The speech the options ask for, or nothing when they ask for none. Throws
// OptionsError when the log cannot be written or speech-dispatcher cannot be had.
std::unique_ptr<Speech> MakeSpeech(const HostOptions& options);

// A voice of speech-dispatcher; throws OptionsError when this build has none
// or no connection can be made.
std::unique_ptr<Voice> OpenSpeechDispatcher();

}  // namespace korvane::platform
