#pragma once
// The peer the repaint is measured against: SDL2's software renderer, with
// its default line method, on an 8-bit 640 x 480 surface holding the
// display's sixteen colours. It repaints the drawing area as RedrawDrawing
// does: the frame one pixel outside in colour 0, the area filled with the
// background colour, then, clipped to the area, the three axes and every
// line in its colour, the draw colour set only when it changes. SDL2 has no
// dash patterns, so it draws dashed lines solid: the least a dashed line
// could cost it. RunBatched draws the same lines as runs, one
// SDL_RenderDrawLines for each run of connected lines of one colour, the way
// SDL2 draws a polyline fastest.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "bench_drawing.h"

namespace korvane::bench {

class SdlRepaint {
 public:
  // The lines as `drawing` holds them projected now, in its drawing window.
  explicit SdlRepaint(BenchDrawing& drawing);
  ~SdlRepaint();
  SdlRepaint(const SdlRepaint&) = delete;
  SdlRepaint& operator=(const SdlRepaint&) = delete;

  void Run();
  void RunBatched();
  // The surface's pixels, palette indices that are the display's attributes.
  const uint8_t* Pixels() const { return static_cast<const uint8_t*>(surface_->pixels); }
  int Pitch() const { return surface_->pitch; }

 private:
  struct Line {
    SDL_Point from, to;
    int colour;
  };
  void SetColour(int attribute);
  void ClearArea();

  SDL_Surface* surface_ = nullptr;
  SDL_Palette* palette_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Rect area_{}, frame_{};
  int background_ = 0;
  std::vector<Line> lines_;
  struct Polyline {
    std::vector<SDL_Point> points;
    int colour;
  };
  std::vector<Polyline> runs_;
  SDL_Colour rgb_[16]{};
  int colour_ = -1;
};

}  // namespace korvane::bench
