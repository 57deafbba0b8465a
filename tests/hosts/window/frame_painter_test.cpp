#include "hosts/window/frame_painter.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace korvane::platform {
namespace {

// A window's pixels of its own, with a pitch wider than its rows so that a
// painter writing past a row's end shows.
struct Window {
  Window(int w, int h) : width(w), height(h), pitchPixels(w + 3), pixels(size_t(pitchPixels) * h, 0xDEADBEEF) {}
  WindowPixels Target() { return {pixels.data(), pitchPixels * 4, width, height}; }
  uint32_t At(int x, int y) const { return pixels[size_t(y) * pitchPixels + x]; }
  int width, height, pitchPixels;
  std::vector<uint32_t> pixels;
};

struct Frame {
  Frame(int w, int h) : width(w), height(h), pixels(size_t(w) * h, 0) {
    for (int a = 0; a < 16; ++a) colours[size_t(a)] = 0x010101u * uint32_t(a) + 0x100000u;
  }
  IndexedFrame View() const { return {pixels.data(), width, height, colours}; }
  int width, height;
  std::vector<uint8_t> pixels;
  std::array<uint32_t, 16> colours{};
};

// The window as it must look: black around the picture, and each picture
// pixel the colour of the nearest frame pixel.
void ExpectShows(const Window& w, const Frame& f) {
  const PictureRect p = PictureRectFor(w.width, w.height);
  for (int y = 0; y < w.height; ++y)
    for (int x = 0; x < w.width; ++x) {
      const bool inside = x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height;
      const uint32_t want =
          inside
              ? f.colours[f.pixels[size_t((y - p.y) * f.height / p.height) * f.width + (x - p.x) * f.width / p.width]]
              : 0u;
      ASSERT_EQ(w.At(x, y), want) << "window pixel " << x << "," << y << " of " << w.width << " x " << w.height;
    }
}

TEST(FramePainter, TheFirstFrameFillsTheWholeWindowEachPixelABlockOfTheNearest) {
  struct Case {
    int frameWidth, frameHeight, windowWidth, windowHeight;
  } cases[] = {
      {640, 480, 640, 480},    // VGA, once
      {640, 350, 1280, 960},   // EGA, twice: its rows stretched to 4:3
      {640, 200, 1920, 1080},  // CGA, twice, with black margins all round
      {640, 200, 1920, 1440},  // CGA, three times
      {640, 400, 500, 400},    // the text screen in a window smaller than the picture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frameWidth << " x " << c.frameHeight << " in " << c.windowWidth << " x "
                                    << c.windowHeight);
    Frame f(c.frameWidth, c.frameHeight);
    for (size_t i = 0; i < f.pixels.size(); ++i) f.pixels[i] = uint8_t((i * 7 + i / 640) % 16);
    Window w(c.windowWidth, c.windowHeight);
    FramePainter painter;
    const std::vector<PixelRect> rects = painter.Paint(f.View(), w.Target());
    EXPECT_EQ(rects, (std::vector<PixelRect>{{0, 0, c.windowWidth, c.windowHeight}}));
    ExpectShows(w, f);
  }
}

// Frames one after the other, each changed a little, some frames never
// painted at all: after every painted one the window is exactly what a
// painter starting afresh makes of it, and what changed lies in the
// rectangles returned.
TEST(FramePainter, OnlyTheChangedRowsArePaintedAndTheWindowComesOutWhole) {
  std::mt19937 random(5);
  Frame f(640, 350);
  Window w(1300, 970);
  FramePainter painter;
  painter.Paint(f.View(), w.Target());
  bool unpainted = false;  // the frame changed since it was last painted
  for (int step = 0; step < 60; ++step) {
    const int changes = int(random() % 5);
    unpainted |= changes > 0 || step % 17 == 5;
    for (int c = 0; c < changes; ++c) {  // a few short runs of pixels here and there
      const int x = int(random() % 600), y = int(random() % 350), length = int(random() % 40) + 1;
      for (int i = 0; i < length; ++i) f.pixels[size_t(y) * 640 + x + i] = uint8_t(random() % 16);
    }
    if (step % 17 == 5) f.colours[3] ^= 0x00FF00;  // a palette change repaints the picture
    if (step % 4 == 3) continue;                   // a frame nobody saw
    const Window before = w;
    const std::vector<PixelRect> rects = painter.Paint(f.View(), w.Target());
    ExpectShows(w, f);
    for (int y = 0; y < w.height; ++y)
      for (int x = 0; x < w.width; ++x) {
        if (w.At(x, y) == before.At(x, y)) continue;
        bool covered = false;
        for (const PixelRect& r : rects) covered |= x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
        ASSERT_TRUE(covered) << "pixel " << x << "," << y << " changed outside the rectangles, step " << step;
      }
    if (!unpainted) {
      EXPECT_TRUE(rects.empty()) << "step " << step;
    }
    unpainted = false;
  }
}

TEST(FramePainter, ACursorStepRepaintsABandOfRowsNotTheWindow) {
  Frame f(640, 480);
  Window w(1280, 960);
  FramePainter painter;
  painter.Paint(f.View(), w.Target());
  for (int x = 100; x < 120; ++x) f.pixels[size_t(200) * 640 + x] = 15;  // a stroke of the cross
  f.pixels[size_t(205) * 640 + 110] = 15;
  EXPECT_EQ(painter.Paint(f.View(), w.Target()), (std::vector<PixelRect>{{200, 400, 40, 12}}));
  ExpectShows(w, f);
}

TEST(FramePainter, AnotherWindowSizeOrForgottenPixelsPaintEverythingAgain) {
  Frame f(640, 480);
  f.pixels[1000] = 9;
  FramePainter painter;
  Window small(640, 480), large(1280, 960);
  painter.Paint(f.View(), small.Target());
  EXPECT_EQ(painter.Paint(f.View(), large.Target()), (std::vector<PixelRect>{{0, 0, 1280, 960}}));
  ExpectShows(large, f);
  EXPECT_TRUE(painter.Paint(f.View(), large.Target()).empty());
  large.pixels.assign(large.pixels.size(), 0x123456);  // the window system made them anew
  painter.Forget();
  EXPECT_EQ(painter.Paint(f.View(), large.Target()), (std::vector<PixelRect>{{0, 0, 1280, 960}}));
  ExpectShows(large, f);
}

}  // namespace
}  // namespace korvane::platform
