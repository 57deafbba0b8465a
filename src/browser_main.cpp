// KORVANE in the browser: the same program, built by emscripten for the page.
#include "hosts/browser/browser_host.h"
#include "native_formats/setup_file.h"
#include "pc/errors.h"
#include "program.h"
#include "program_state/display_system.h"

namespace {

// C: without a setup file gets the one an installer writes: VGA, the drawings
// in B:, so that a first visit opens in colour. One the visitor saved stays.
void GiveSetupAtFirstStart(korvane::platform::DosFiles& files) {
  try {
    files.OpenRead(korvane::kSetupFileName).Close();
    return;
  } catch (const korvane::platform::ProgramError& error) {
    if (error.Kind() != korvane::platform::ErrorKind::FileNotFound) return;
  }
  try {
    korvane::WriteSetupFile(files, {.displayMode = korvane::display_mode::kVga, .drawingDirectory = "B:"});
  } catch (const korvane::platform::ProgramError&) {
    // Not written (a full storage): the program starts as without one, and says so.
  }
}

}  // namespace

int main(int argc, char** argv) {
  return korvane::platform::RunInBrowser(argc, argv, [](korvane::platform::Pc& pc) {
    GiveSetupAtFirstStart(pc.Files());
    korvane::RunKorvane(pc);
  });
}
