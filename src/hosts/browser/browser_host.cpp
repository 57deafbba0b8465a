#include "hosts/browser/browser_host.h"

#include "hosts/browser/browser_backend.h"
#include "hosts/fonts/built_in_fonts.h"
#include "hosts/common/host.h"

extern "C" void korvane_page_ended(int exitCode);

namespace korvane::platform {

int RunInBrowser(int argc, char** argv, const std::function<void(Pc&)>& program) {
  const int exitCode = RunOnHost(
      argc, argv, program,
      [](const HostOptions&) -> OpenBackend { return [] { return std::make_unique<BrowserBackend>(); }; },
      [] { return BuiltInFonts(); });
  korvane_page_ended(exitCode);
  return exitCode;
}

}  // namespace korvane::platform
