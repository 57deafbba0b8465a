/*
 * Connects the program's blocking calls for keys, pauses, tones and the time to the functions of
 * the page. Waiting for a key first drains the queue, then brings the page's picture and text up
 * to date and blocks for one message, which either adds to the queue or is acted on at once. Both
 * the picture and the text are remembered as last sent, so an unchanged screen is not sent twice.
 */
#include "hosts/browser/browser_backend.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "hosts/browser/page_keys.h"
#include "pc/errors.h"

// The page's side, in page_library.js.
extern "C" {
void korvane_page_show(const uint8_t* rgba, int width, int height);
char* korvane_page_next_message();  // waits; the text is the caller's to free
void korvane_page_script_refused(const char* why);
void korvane_page_keep_picture(const char* name);
void korvane_page_tone(double hertz, double seconds);
double korvane_page_seconds_since_midnight();
void korvane_page_screenshot();
void korvane_page_full_screen();
void korvane_page_screen_text(const char* utf8);  // in page_speech_library.js
void korvane_page_say(const char* utf8);
void korvane_page_say_at_stop(const char* utf8);
}

// The page asks, for each key event, whether to keep it from the browser.
extern "C" EMSCRIPTEN_KEEPALIVE int korvane_page_program_reads_key(const char* message) {
  // Goes through the same ReadPageKey rules as Take, so the page's answer agrees with what the key
  // does later; nothing is queued here.
  const std::optional<korvane::platform::PageMessage> read = korvane::platform::ReadPageMessage(message);
  return read && read->kind == korvane::platform::PageMessage::Kind::Key &&
         korvane::platform::ProgramReadsKey(read->key);
}

namespace korvane::platform {
namespace {
constexpr double kTicksPerSecond = 18.2;
}  // namespace

void BrowserBackend::Show(const Display& screen) {
  if (screen.Version() == shown_) return;
  shown_ = screen.Version();
  int width = 0, height = 0;
  screen.Render(frame_, width, height);
  rgba_.resize(frame_.size() * 4);
  for (size_t i = 0; i < frame_.size(); ++i) {
    // Each pixel holds red, green and blue from bit 16 down: 0xFF8000 becomes the bytes 255, 128,
    // 0, and the fixed 255 makes it opaque.
    const uint32_t rgb = frame_[i];
    rgba_[4 * i] = uint8_t(rgb >> 16);
    rgba_[4 * i + 1] = uint8_t(rgb >> 8);
    rgba_[4 * i + 2] = uint8_t(rgb);
    rgba_[4 * i + 3] = 255;
  }
  korvane_page_show(rgba_.data(), width, height);
}

void BrowserBackend::Read(const Display& screen) {
  const Reading reading = reader_.Read(screen);
  std::string text;
  for (const std::string& row : reader_.Rows()) text += (text.empty() ? "" : "\n") + row;
  // The text moves into `text_` before its pointer is taken, so the pointer stays valid during the
  // call.
  if (text != text_) korvane_page_screen_text((text_ = std::move(text)).c_str());
  for (const std::string& said : reading.said) korvane_page_say(said.c_str());
  if (reading.atStop) korvane_page_say_at_stop(reading.atStop->c_str());
}

void BrowserBackend::Take(const std::string& text, const Display& screen) {
  const std::optional<PageMessage> message = ReadPageMessage(text);
  if (!message) return;
  if (message->kind == PageMessage::Kind::Script) {
    try {
      // The whole script is parsed before the first step is queued, so a refused script leaves
      // `keys_` as it was.
      for (ScriptStep& step : ParseKeyScript(message->script)) keys_.push_back(std::move(step));
    } catch (const KeyScriptError& e) {
      korvane_page_script_refused(e.what());
    }
    return;
  }
  // Leaves through NextKey and the program's own stack; the message text is freed on the way.
  if (message->kind == PageMessage::Kind::End) throw ProgramEnd{};
  const PageKeyResult key = ReadPageKey(message->key);
  switch (key.decision.action) {
    case KeyDecision::Action::PcKey: keys_.push_back({ScriptStep::Kind::Press, key.decision.key, {}}); return;
    case KeyDecision::Action::ToggleFullScreen: korvane_page_full_screen(); return;
    case KeyDecision::Action::Screenshot:
      // The canvas must hold this screen before it is captured.
      Show(screen);
      korvane_page_screenshot();
      return;
    case KeyDecision::Action::None: break;
  }
  if (key.typed) keys_.push_back({ScriptStep::Kind::Press, Key::Char(*key.typed), {}});
}

Key BrowserBackend::NextKey(const Display& screen) {
  for (;;) {
    while (!keys_.empty()) {
      // A copy, since pop_front destroys the queued step.
      const ScriptStep step = keys_.front();
      keys_.pop_front();
      if (step.kind == ScriptStep::Kind::Press) return step.key;
      Show(screen);
      korvane_page_keep_picture(step.dumpName.c_str());
    }
    // Read only where the program waits on the page: the keys of a script
    // come all at once, and nobody could hear the screens between them.
    Show(screen);
    Read(screen);
    // A null message becomes an empty text, which ReadPageMessage refuses, so the loop simply
    // waits again.
    const std::unique_ptr<char, void (*)(void*)> text(korvane_page_next_message(), std::free);
    Take(text ? text.get() : "", screen);
  }
}

void BrowserBackend::Pause(double seconds, const Display& screen) {
  Show(screen);
  if (keys_.empty()) Read(screen);
  // Cut to whole milliseconds, 0.25 giving 250; the test also keeps a negative time from being
  // converted to unsigned.
  if (seconds > 0) emscripten_sleep(unsigned(seconds * 1000));
}

void BrowserBackend::Tone(double hertz, double ticks) { korvane_page_tone(hertz, ticks / kTicksPerSecond); }

double BrowserBackend::SecondsSinceMidnight() { return korvane_page_seconds_since_midnight(); }

}  // namespace korvane::platform
