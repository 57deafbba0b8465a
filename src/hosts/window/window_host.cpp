/*
 * Copies the window's settings by value; the window itself opens only when the returned function
 * is called.
 */
#include "hosts/window/window_host.h"

#include "hosts/window/window_backend.h"

namespace korvane::platform {

OpenBackend ChooseWindow(const HostOptions& options) {
  const WindowOptions window{options.scale, options.fullscreen, options.sound};
  return [window] { return std::make_unique<WindowBackend>(window); };
}

}  // namespace korvane::platform
