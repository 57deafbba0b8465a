/*
 * Repaints a line drawing through SDL2 into an 8-bit surface. The constructor takes the colours,
 * the area and the lines from the program once, as pixel positions, and also joins the lines into
 * runs. Run and RunBatched then draw from these copies, both starting with ClearArea, which sets
 * the viewport the lines need.
 */
#include "sdl_repaint.h"

#include <stdexcept>
#include <string>

#include "view/projection.h"
#include "view/screen_layout.h"

namespace korvane::bench {

SdlRepaint::SdlRepaint(BenchDrawing& drawing) {
  Program& p = drawing.program();
  const platform::Display& screen = drawing.screen;
  SetDrawingWindow(p.Screen(), p.state, p.view, WindowSource::ViewTable);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 8, SDL_PIXELFORMAT_INDEX8);
  // Sixteen entries, not the surface's 256: SDL2 looks each draw colour up in the whole palette.
  palette_ = SDL_AllocPalette(16);
  for (int a = 0; a < 16; ++a) {
    const uint32_t rgb = screen.PaletteRgb(a);
    rgb_[a] = {Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255};
  }
  // The tests stop at the first failure, so the renderer is created only once the surface has its
  // palette.
  if (!surface_ || !palette_ || SDL_SetPaletteColors(palette_, rgb_, 0, 16) != 0 ||
      SDL_SetSurfacePalette(surface_, palette_) != 0 || !(renderer_ = SDL_CreateSoftwareRenderer(surface_)))
    throw std::runtime_error(std::string("SDL2 software renderer: ") + SDL_GetError());

  const StateTable& s = p.state;
  // Both edges are inside the area, hence the + 1: left 10 and right 19 give width 10, and a frame
  // from 9, 12 wide.
  area_ = {s(slot::drawLeft), s(slot::drawTop), s(slot::drawRight) - s(slot::drawLeft) + 1,
           s(slot::drawBottom) - s(slot::drawTop) + 1};
  frame_ = {area_.x - 1, area_.y - 1, area_.w + 2, area_.h + 2};
  background_ = s(slot::backgroundColour);
  auto add = [&](double x1, double y1, double x2, double y2, int colour) {
    const auto from = screen.MapToPixel(x1, y1), to = screen.MapToPixel(x2, y2);
    lines_.push_back({{int(from[0]), int(from[1])}, {int(to[0]), int(to[1])}, colour});
  };
  const ViewState& v = p.view;
  if (s(slot::axesShown) == 2)
    for (int r = 1; r <= 3; ++r)
      add(v.spaceAxesScreen(r, 1), v.spaceAxesScreen(r, 2), v.spaceAxesScreen(r, 4), v.spaceAxesScreen(r, 5),
          v.inkColour);
  const DrawingDatabase& d = p.drawing;
  const bool ownColours = ColourScreen(p.session.displayMode);
  // Rows count from 1 and nextLine is one past the last, so a value of 1 adds no lines.
  for (int i = 1; i < d.nextLine; ++i) {
    const int a = d.lineEnds(i, 1), b = d.lineEnds(i, 2);
    add(d.screenPoints(a, 1), d.screenPoints(a, 2), d.screenPoints(b, 1), d.screenPoints(b, 2),
        ownColours ? d.lineAttrs(i, 1) : v.inkColour);
  }
  // A line joins only the run just before it, which keeps the drawing order: A-B and B-C of one
  // colour become A, B, C, while C-D in another colour starts a new run.
  for (const Line& l : lines_) {
    const bool joins = !runs_.empty() && runs_.back().colour == l.colour && runs_.back().points.back().x == l.from.x &&
                       runs_.back().points.back().y == l.from.y;
    if (!joins) runs_.push_back({{l.from}, l.colour});
    runs_.back().points.push_back(l.to);
  }
}

SdlRepaint::~SdlRepaint() {
  // The renderer draws into the surface, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (palette_) SDL_FreePalette(palette_);
}

void SdlRepaint::SetColour(int attribute) {
  // colour_ starts at -1, so the first call with colour 0 still reaches SDL.
  if (attribute == colour_) return;
  colour_ = attribute;
  const SDL_Colour& c = rgb_[attribute & 15];
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
}

void SdlRepaint::ClearArea() {
  // The frame lies outside the area, so the viewport is lifted for it. Once the area is the
  // viewport, the null rectangle fills just that, and line points count from its top left corner.
  SDL_RenderSetViewport(renderer_, nullptr);
  SetColour(0);
  SDL_RenderDrawRect(renderer_, &frame_);
  SDL_RenderSetViewport(renderer_, &area_);
  SetColour(background_);
  SDL_RenderFillRect(renderer_, nullptr);
}

void SdlRepaint::RunBatched() {
  ClearArea();
  for (const Polyline& r : runs_) {
    SetColour(r.colour);
    SDL_RenderDrawLines(renderer_, r.points.data(), int(r.points.size()));
  }
  SDL_RenderPresent(renderer_);
}

void SdlRepaint::Run() {
  ClearArea();
  for (const Line& l : lines_) {
    SetColour(l.colour);
    SDL_RenderDrawLine(renderer_, l.from.x, l.from.y, l.to.x, l.to.y);
  }
  // SDL2 may queue draw calls; presenting carries them out on the surface.
  SDL_RenderPresent(renderer_);
}

}  // namespace korvane::bench
