// Preloaded into the program by the save tests: just before a file is put in
// place by renameat, the program is sent the signal named by
// KORVANE_END_REQUEST (TERM or HUP), as a logout or a closed terminal would.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

extern "C" int renameat(int oldDir, const char* oldPath, int newDir, const char* newPath) {
  using Rename = int (*)(int, const char*, int, const char*);
  static const Rename real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "renameat"));
  if (const char* which = std::getenv("KORVANE_END_REQUEST"))
    ::kill(::getpid(), std::strcmp(which, "HUP") == 0 ? SIGHUP : SIGTERM);
  return real(oldDir, oldPath, newDir, newPath);
}
