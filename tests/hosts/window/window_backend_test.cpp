#include "hosts/window/window_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "hosts/window/window_layout.h"
#include "pc/display.h"

namespace korvane::platform {
namespace {

// The window on SDL's dummy video driver, which keeps the window's pixels in
// memory and shows them nowhere.
WindowBackend OpenWindow() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  return WindowBackend(WindowOptions{1, false, false});
}

void Push(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// A key typed once the window has shown one frame more than `after`, as a
// typist does who waits to see the screen: SDL's timer thread looks every few
// milliseconds (and types it anyway after ten seconds, for the test to fail).
struct LateKey {
  const WindowBackend* window;
  int after;
  SDL_Keycode key;
  int looks = 0;
};
Uint32 TypeWhenShown(Uint32 interval, void* param) {
  auto* late = static_cast<LateKey*>(param);
  if (late->window->FramesShown() <= late->after && ++late->looks < 2000) return interval;
  Push(late->key);
  return 0;
}
Key NextKeyAfterAFrame(WindowBackend& window, const Display& screen, SDL_Keycode key) {
  LateKey late{&window, window.FramesShown(), key};
  EXPECT_NE(SDL_AddTimer(5, TypeWhenShown, &late), 0) << SDL_GetError();
  return window.NextKey(screen);
}

// A cursor's step as the program takes it: the rubber band from the anchor
// rubbed out, the cursor moved, the band drawn again, a trail left behind.
struct Cursor {
  int x = 40, y = 30, steps = 0;
  void Step(Display& screen) {
    screen.Line(20, 20, x, y, 0);
    screen.Plot(x, y + 3, 1 + steps % 15);
    x += 17, y += 9, ++steps;
    screen.Line(20, 20, x, y, 14, 0xF0F0);
  }
};

const FontSet& NoGlyphs() {
  static const FontSet fonts = [] {
    FontSet f;
    f.cell8.height = 8, f.cell14.height = 14, f.cell16.height = 16;
    return f;
  }();
  return fonts;
}

constexpr int kSteps = 12;  // fewer than the PC's keyboard buffer holds

struct Steps {
  int frames;
  RgbPicture shown, screen;
};

// kSteps cursor steps, their keys typed all at once or each after the frame
// before it; then Esc after the last frame.
Steps CursorSteps(ScreenMode mode, bool burst) {
  WindowBackend window = OpenWindow();
  Display screen(NoGlyphs());
  screen.SetMode(mode);
  screen.SetViewport(10, 10, 600, 190, 2, 15);
  Cursor cursor;
  if (burst) {
    for (int i = 0; i < kSteps; ++i) Push(SDLK_RIGHT);
    for (int i = 0; i < kSteps; ++i) {
      EXPECT_EQ(window.NextKey(screen), Key::Extended(scan::Right));
      cursor.Step(screen);
    }
  } else {
    for (int i = 0; i < kSteps; ++i) {
      EXPECT_EQ(NextKeyAfterAFrame(window, screen, SDLK_RIGHT), Key::Extended(scan::Right));
      cursor.Step(screen);
    }
  }
  EXPECT_EQ(NextKeyAfterAFrame(window, screen, SDLK_ESCAPE), Key::Char(27));
  Steps run{window.FramesShown(), window.Shown(), {}};
  screen.Render(run.screen.pixels, run.screen.width, run.screen.height);
  return run;
}

// What a window of `width` x `height` must show of a screen: the picture of
// window_layout.h, each of its pixels the nearest of the screen's, black around it.
RgbPicture Expected(const RgbPicture& screen, int width, int height) {
  const PictureRect p = PictureRectFor(width, height);
  RgbPicture out{width, height, std::vector<uint32_t>(size_t(width) * height, 0)};
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      out.pixels[size_t(p.y + y) * width + p.x + x] =
          screen.pixels[size_t(y * screen.height / p.height) * screen.width + x * screen.width / p.width];
  return out;
}

class WindowFrames : public testing::TestWithParam<ScreenMode> {};

TEST_P(WindowFrames, ABurstOfKeysShowsOneFrameAndTheScreenAfterItAsKeyByKey) {
  const Steps burst = CursorSteps(GetParam(), true);
  const Steps byKey = CursorSteps(GetParam(), false);
  EXPECT_EQ(burst.frames, 1) << "frames nobody could see were shown";
  EXPECT_EQ(byKey.frames, kSteps + 1) << "a key typed after a frame must see the frame";
  ASSERT_EQ(burst.screen.pixels, byKey.screen.pixels);
  ASSERT_EQ(burst.shown.width, byKey.shown.width);
  ASSERT_EQ(burst.shown.height, byKey.shown.height);
  EXPECT_TRUE(burst.shown.pixels == byKey.shown.pixels) << "the window shows another picture after the burst";
  EXPECT_TRUE(burst.shown.pixels == Expected(burst.screen, burst.shown.width, burst.shown.height).pixels)
      << "the window does not show the screen";
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowFrames, testing::Values(ScreenMode::Vga, ScreenMode::Ega, ScreenMode::Cga));

TEST(WindowFrames, APauseShowsTheScreenEvenWithKeysWaiting) {
  WindowBackend window = OpenWindow();
  Display screen(NoGlyphs());
  screen.SetMode(ScreenMode::Vga);
  Push(SDLK_RIGHT);
  screen.Line(0, 0, 100, 100, 12);
  window.Pause(0, screen);
  EXPECT_EQ(window.FramesShown(), 1);
  EXPECT_EQ(window.NextKey(screen), Key::Extended(scan::Right));
  EXPECT_EQ(window.FramesShown(), 1);
}

}  // namespace
}  // namespace korvane::platform
