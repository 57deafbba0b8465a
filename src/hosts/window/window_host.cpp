/*
 * Packs the window options and makes the Speech once, then returns a callable that builds each
 * WindowBackend from its captured copies.
 */
#include "hosts/window/window_host.h"

#include "hosts/common/speech.h"
#include "hosts/window/window_backend.h"

namespace korvane::platform {

OpenBackend ChooseWindow(const HostOptions& options) {
  const WindowOptions window{options.scale, options.fullscreen, options.sound};
  std::shared_ptr<Speech> speech = MakeSpeech(options);
  return [window, speech] { return std::make_unique<WindowBackend>(window, speech); };
}

}  // namespace korvane::platform
