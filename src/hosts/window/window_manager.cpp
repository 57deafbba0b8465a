/*
 * Looks on the X root window for the property by which a window manager makes itself known, and
 * answers true when SDL is not on X11.
 */
#include "hosts/window/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if KORVANE_WINDOW_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace korvane::platform {

bool HasWindowManager([[maybe_unused]] SDL_Window* window) {
#if KORVANE_WINDOW_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  // The True above creates no atom, so None means nobody on this server has used the name.
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* value = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &value);
  // A missing property still returns Success, with type None.
  const bool named = status == Success && type == XA_WINDOW && count == 1;
  if (value) XFree(value);
  return named;
#else
  return true;
#endif
}

}  // namespace korvane::platform
