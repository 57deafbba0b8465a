#include "hosts/dumps/screen_picture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace korvane::platform {
namespace {

const FontSet& SomeGlyphs() {
  static const FontSet fonts = [] {
    FontSet f;
    f.cell8.height = 8, f.cell14.height = 14, f.cell16.height = 16;
    for (Font* font : {&f.cell8, &f.cell14, &f.cell16}) font->glyphs['A'].fill(0x5A);
    return f;
  }();
  return fonts;
}

// Every screen, written as its palette picture and read back, is the screen
// as the window shows it; the palette is the mode's, with the colours set
// last (VGA's own values, a black-and-white screen's two).
TEST(ScreenPicture, EveryModeWritesItsOwnPaletteAndReadsBackAsTheScreen) {
  struct Case {
    ScreenMode mode;
    size_t colours;
  } cases[] = {{ScreenMode::Text, 16}, {ScreenMode::Ega, 16}, {ScreenMode::Vga, 16}, {ScreenMode::Cga, 2}};
  const std::string path =
      (std::filesystem::temp_directory_path() / ("korvane-screen-" + std::to_string(::getpid()) + ".png")).string();
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    Display screen(SomeGlyphs());
    screen.SetMode(c.mode);
    if (c.mode == ScreenMode::Text) {
      screen.SetColour(14, 1);
      screen.PrintAt(3, 7, "AAA");
    } else {
      screen.Line(0, 0, 300, 150, 1);
      screen.FillBox(400, 10, 420, 40, c.colours - 1);
    }
    if (c.mode == ScreenMode::Vga) screen.SetPaletteValue(1, 0x3F2010);
    if (c.mode == ScreenMode::Ega) screen.SetPaletteColourNumber(15, 36);
    const IndexedPicture picture = ScreenPicture(screen);
    EXPECT_EQ(picture.palette.size(), c.colours);
    WritePng(path, picture);
    RgbPicture shown;
    screen.Render(shown.pixels, shown.width, shown.height);
    const RgbPicture back = ReadPng(path);
    EXPECT_EQ(back.width, shown.width);
    EXPECT_EQ(back.height, shown.height);
    EXPECT_TRUE(back.pixels == shown.pixels);
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace korvane::platform
