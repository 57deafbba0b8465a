#include "hosts/browser/browser_host.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "hosts/browser/browser_backend.h"
#include "hosts/common/host.h"
#include "hosts/fonts/built_in_fonts.h"

// The page's side, in page_library.js.
extern "C" {
// Waits until the page holds the drives and has read them; gives the host
// path of a drawing to open at once (a link's, an upload's), or an empty
// text. The text is the caller's to free.
char* korvane_page_prepare_start();
void korvane_page_ended(int exitCode);
}

namespace {
// The PC of the run, while the program runs on it: the page asks it about unsaved changes.
korvane::platform::Pc* running = nullptr;
}  // namespace

// Asked by the page before it lets the visitor leave or replace the drawing.
extern "C" EMSCRIPTEN_KEEPALIVE int korvane_page_unsaved_changes() { return running && running->HoldsUnsavedWork(); }

namespace korvane::platform {

int RunInBrowser(int argc, char** argv, const std::function<void(Pc&)>& program) {
  const std::unique_ptr<char, void (*)(void*)> drawing(korvane_page_prepare_start(), std::free);
  std::vector<char*> arguments(argv, argv + argc);
  if (drawing && *drawing) arguments.push_back(drawing.get());
  const int exitCode = RunOnHost(
      int(arguments.size()), arguments.data(),
      [&program](Pc& pc) {
        running = &pc;
        struct Gone {
          ~Gone() { running = nullptr; }
        } gone;
        program(pc);
      },
      [](const HostOptions&) -> OpenBackend { return [] { return std::make_unique<BrowserBackend>(); }; },
      [] { return BuiltInFonts(); });
  korvane_page_ended(exitCode);
  return exitCode;
}

}  // namespace korvane::platform
