// KORVANE in the browser: the same program, built by emscripten for the page.
#include "hosts/browser/browser_host.h"
#include "program.h"

int main(int argc, char** argv) { return korvane::platform::RunInBrowser(argc, argv, korvane::RunKorvane); }
