#pragma once
// The SDL2 window: shows the visible page as a 4:3 picture with sharp pixels,
// reads the keyboard as a PC keyboard buffer does, and sounds tones.
#include <memory>

#include "hosts/common/speech.h"
#include "hosts/dumps/png_file.h"
#include "pc/backend.h"

namespace korvane::platform {

struct WindowOptions {
  int scale = 0;  // 0: fit the desktop; otherwise the window is 640 x 480 times this
  bool fullscreen = false;
  bool sound = true;
};

class WindowBackend : public Backend {
 public:
  // Opens the window; throws std::runtime_error when no display can be had.
  // `speech`, when given, says what changes; the cursor has stopped when a key
  // other than a cursor key comes, or none has come for kCursorStopSeconds.
  explicit WindowBackend(const WindowOptions& options, std::shared_ptr<Speech> speech = nullptr);
  ~WindowBackend() override;

  Key NextKey(const Display& screen) override;
  void Pause(double seconds, const Display& screen) override;
  void Tone(double hertz, double ticks) override;
  double SecondsSinceMidnight() override;

  // How many frames the window has shown; may be read from another thread.
  int FramesShown() const;
  // What the window shows now, its pixels read back.
  RgbPicture Shown() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<Speech> speech_;
};

}  // namespace korvane::platform
