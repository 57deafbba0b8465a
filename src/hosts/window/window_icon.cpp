/*
 * Decodes the compiled-in PNG to RGBA and hands it to SDL as the window's icon; without
 * KORVANE_WINDOW_ICON it does nothing.
 */
#include "hosts/window/window_icon.h"

#include <SDL.h>
#include <png.h>

#include <vector>

#if KORVANE_WINDOW_ICON
#include "hosts/window/window_icon_png.h"
#endif

namespace korvane::platform {

void SetProgramIcon([[maybe_unused]] SDL_Window* window) {
#if KORVANE_WINDOW_ICON
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, kWindowIconPng, sizeof kWindowIconPng)) return;
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return;
  }
  const int width = int(image.width), height = int(image.height);
  // The surface borrows `pixels` instead of copying them, so the vector must outlive it; the pitch
  // is width * 4, 256 bytes for 64 pixels.
  if (SDL_Surface* icon =
          SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
#endif
}

}  // namespace korvane::platform
