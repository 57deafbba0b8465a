#pragma once
// The program's icon on its window, from the packaging icon that the build
// compiles in (a 64 x 64 PNG drawn from packaging/icons/korvane.svg).
struct SDL_Window;

namespace korvane::platform {

// Gives the window the icon; a build without one, or an icon that cannot be
// read, leaves the window without, as the window system then shows it.
void SetProgramIcon(SDL_Window* window);

}  // namespace korvane::platform
