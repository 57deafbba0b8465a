/*
 * Hands the program to RunOnHost with two callbacks: one picks the headless or the window host by
 * options.headless, the other supplies the built-in fonts.
 */
#include "hosts/desktop/desktop_host.h"

#include "hosts/common/host.h"
#include "hosts/fonts/built_in_fonts.h"
#include "hosts/headless/headless_host.h"
#include "hosts/window/window_host.h"

namespace korvane::platform {

int RunOnDesktop(int argc, char** argv, const std::function<void(Pc&)>& program) {
  return RunOnHost(
      argc, argv, program,
      [](const HostOptions& options) { return options.headless ? ChooseHeadless(options) : ChooseWindow(options); },
      [] { return BuiltInFonts(); });
}

}  // namespace korvane::platform
