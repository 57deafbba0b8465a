#pragma once
// Whether a window manager looks after the window. Full screen in SDL asks
// the window manager for it and takes for granted that it happened; on an X
// server without one (a bare Xvfb, a kiosk) the window keeps its size while
// SDL lays out for the screen's, so there the window covers the screen itself.
struct SDL_Window;

namespace korvane::platform {

// False only on an X server that names no window manager (no
// _NET_SUPPORTING_WM_CHECK on the root window); every other window system
// has its own, or a compositor that does the same.
bool HasWindowManager(SDL_Window* window);

}  // namespace korvane::platform
