#include "pc/display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include "pc/errors.h"

namespace korvane::platform {
namespace {

// The graphics primitives do not need real glyphs.
const FontSet& Glyphless() {
  static const FontSet fonts = [] {
    FontSet f;
    f.cell8.height = 8, f.cell14.height = 14, f.cell16.height = 16;
    for (Font* font : {&f.cell8, &f.cell14, &f.cell16}) font->glyphs['A'].fill(0x81);
    return f;
  }();
  return fonts;
}

std::unique_ptr<Display> Ega() {
  auto d = std::make_unique<Display>(Glyphless());
  d->SetMode(ScreenMode::Ega);
  return d;
}

std::vector<uint8_t> Snapshot(const Display& d) {
  const uint8_t* p = d.VisiblePixels();
  return {p, p + size_t(d.Info().width) * d.Info().height};
}

struct LineCase {
  int x1, y1, x2, y2;
  int style;
};

// A line drawn into a small viewport must light exactly the pixels that the
// same line lights on the whole screen inside that rectangle, dashes
// included, and nothing outside it.
TEST(DisplayLine, ClipsAtEveryViewportEdgeWithoutMovingPixelsOrDashes) {
  const int left = 200, top = 100, right = 239, bottom = 129;  // 40 x 30
  const LineCase cases[] = {
      {-30, 10, 70, 20, -1},      {-30, 10, 70, 20, 0xF0F0},   // through left and right
      {10, -25, 25, 60, -1},      {10, -25, 25, 60, 0xCCCC},   // through top and bottom
      {-50, -40, 90, 70, 0x8888}, {90, 70, -50, -40, 0x8888},  // corner to corner, both ways
      {39, -10, 39, 40, 0xAAAA},  {-5, 29, 45, 29, -1},        // along the right and bottom edges
      {0, 0, 39, 29, 0x1234},     {5, 5, 5, 5, -1},            // inside; a single point
      {-100, 15, -1, 15, -1},     {40, 0, 80, 29, -1},         // wholly outside
  };
  for (const auto& c : cases) {
    auto clipped = Ega();
    clipped->SetViewport(left, top, right, bottom);
    clipped->Line(c.x1, c.y1, c.x2, c.y2, 9, c.style);

    auto whole = Ega();
    whole->Line(c.x1 + left, c.y1 + top, c.x2 + left, c.y2 + top, 9, c.style);

    const auto got = Snapshot(*clipped), want = Snapshot(*whole);
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) {
        const bool inside = x >= left && x <= right && y >= top && y <= bottom;
        const uint8_t expected = inside ? want[y * 640 + x] : 0;
        ASSERT_EQ(got[y * 640 + x], expected) << "line (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2
                                              << ") style " << c.style << " at pixel " << x << "," << y;
      }
  }
}

TEST(DisplayLine, DashPatternStartsAtTheLinesOwnFirstPoint) {
  auto d = Ega();
  d->Line(0, 0, 31, 0, 4, 0x8000);
  d->Line(31, 2, 0, 2, 4, 0x8000);
  std::vector<int> forward, backward;
  for (int x = 0; x < 32; ++x) {
    if (d->PixelAt(x, 0) == 4) forward.push_back(x);
    if (d->PixelAt(x, 2) == 4) backward.push_back(x);
  }
  EXPECT_EQ(forward, (std::vector<int>{0, 16}));
  EXPECT_EQ(backward, (std::vector<int>{15, 31}));
}

// A line with an end point far off the screen keeps its slope and its dash
// phase: on screen it lights what a shorter line of the same slope and the
// same first-point phase lights.
TEST(DisplayLine, AFarEndPointKeepsTheSlopeAndTheDashes) {
  struct Case {
    double x1, y1, x2, y2;      // the far line
    double sx1, sy1, sx2, sy2;  // the same line, ends nearer
    int style;
  } cases[] = {
      {0, 0, 2e12, 1e12, 0, 0, 2000, 1000, -1},
      {0, 10, 3e15, 10 + 1e15, 0, 10, 3000, 1010, 0xF0F0},
      {-2e12, -1e12, 100, 50, -2000, -1000, 100, 50, 0xC3C3},  // 2e12 and 2000 steps are both 0 mod 16
      {320, -4e13, 320, 4e13, 320, -4000, 320, 4000, 0x8888},
      {-1e30, -1e30, 1e30, 1e30, -1000, -1000, 1000, 1000, -1},  // held far off, the slope kept
  };
  for (const auto& c : cases) {
    auto far = Ega(), near = Ega();
    far->Line(c.x1, c.y1, c.x2, c.y2, 11, c.style);
    near->Line(c.sx1, c.sy1, c.sx2, c.sy2, 11, c.style);
    EXPECT_EQ(Snapshot(*far), Snapshot(*near))
        << "line (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
  }
}

TEST(DisplayLine, ClearBitsOfTheStyleLeaveThePixelsAsTheyWere) {
  auto d = Ega();
  d->FillBox(0, 0, 15, 0, 2);
  d->Line(0, 0, 15, 0, 7, 0xFF00);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(d->PixelAt(x, 0), x < 8 ? 7 : 2) << x;
}

TEST(DisplayWindow, MapsItsCornersOntoTheViewportsCornerPixels) {
  auto d = Ega();
  d->SetViewport(100, 50, 199, 99);  // 100 x 50
  d->SetWindow(-10, -5, 10, 5);
  struct Corner {
    double x, y;
    int px, py;  // physical pixel on the screen
  } corners[] = {{-10, 5, 100, 50}, {10, 5, 199, 50}, {-10, -5, 100, 99}, {10, -5, 199, 99}, {0, 0, 150, 74}};
  for (const auto& c : corners) {
    d->Plot(c.x, c.y, 12);
    EXPECT_EQ(d->VisiblePixels()[c.py * 640 + c.px], 12) << c.x << "," << c.y;
  }
  d->ResetWindow();
  EXPECT_EQ(d->PixelAt(0, 0), 12);
  EXPECT_EQ(d->PixelAt(99, 49), 12);
}

// The documented mapping, worked out in whole numbers: (x - x1) * (W - 1) /
// (x2 - x1) rounded to the nearest pixel, an exact half to the even one.
int64_t ExactPixel(int64_t offset, int64_t pixels, int64_t span) {
  const int64_t num = offset * pixels, q = num / span, r = num % span;
  if (2 * r > span || (2 * r == span && q % 2 != 0)) return q + 1;
  return q;
}

TEST(DisplayWindow, EveryWholeCoordinateLandsWhereTheMappingSays) {
  struct Case {
    int left, top, right, bottom;  // viewport
    int x1, y1, x2, y2;            // window
  } cases[] = {
      {0, 0, 639, 349, 0, 0, 38, 698},  // x 19 falls exactly halfway: pixel 319.5 is 320
      {0, 0, 639, 349, -20, -3000, 262, 3000},
      {3, 2, 546, 327, -3000, -2400, 3000, 2400},
      {0, 0, 2, 2, 0, 0, 428, 428},  // halves everywhere on a 3-pixel viewport
      {100, 50, 199, 99, -10, -5, 10, 5},
  };
  for (const Case& c : cases) {
    auto d = Ega();
    d->SetViewport(c.left, c.top, c.right, c.bottom);
    d->SetWindow(c.x1, c.y1, c.x2, c.y2);
    const int64_t w = c.right - c.left, h = c.bottom - c.top;
    for (int x = c.x1; x <= c.x2; ++x) {
      const auto got = d->MapToPixel(x, c.y2);
      ASSERT_EQ(got[0], ExactPixel(x - c.x1, w, c.x2 - c.x1))
          << "x " << x << " in window " << c.x1 << ".." << c.x2 << " on " << w + 1 << " pixels";
    }
    for (int y = c.y1; y <= c.y2; ++y) {
      const auto got = d->MapToPixel(c.x1, y);
      ASSERT_EQ(got[1], ExactPixel(c.y2 - y, h, c.y2 - c.y1))
          << "y " << y << " in window " << c.y1 << ".." << c.y2 << " on " << h + 1 << " pixels";
    }
  }
}

// A pass maps the points of a table in one go, two coordinates at a time:
// every whole-number point of the table must land where MapToPixel puts it
// alone. The windows have halves everywhere, real corners, a scale so large
// that the far points fall beyond the quick test, and none at all.
TEST(DisplayWindow, PointsMappedInOneGoLandWhereEachAloneWould) {
  struct Case {
    int left, top, right, bottom;  // viewport
    double x1, y1, x2, y2;         // window; x1 == x2 for none
  } cases[] = {
      {0, 0, 639, 349, 0, 0, 38, 698},
      {0, 0, 2, 2, 0, 0, 428, 428},
      {3, 2, 546, 327, -3000, -2400, 3000, 2400},
      {3, 2, 546, 327, -3090.5, -2472.25, 3090.5, 2472.25},
      {100, 50, 199, 99, -0.001, -0.002, 0.003, 0.001},
      {0, 0, 639, 349, 0, 0, 0, 0},
  };
  std::mt19937_64 random(11);
  std::vector<int16_t> table;  // x, y and a third field, as the drawing's screen points are kept
  for (int x = -32768; x <= 32767; x += 7) table.insert(table.end(), {int16_t(x), int16_t(-x - 1), 99});
  for (int i = 0; i < 20000; ++i) table.insert(table.end(), {int16_t(random()), int16_t(random()), 99});
  for (int x = 0; x <= 698; ++x) table.insert(table.end(), {int16_t(x), int16_t(x), 99});
  const size_t points = table.size() / 3;
  for (const Case& c : cases) {
    auto d = Ega();
    d->SetViewport(c.left, c.top, c.right, c.bottom);
    if (c.x1 != c.x2) d->SetWindow(c.x1, c.y1, c.x2, c.y2);
    std::vector<PixelPoint> mapped(points);
    d->BeginLines().MapPoints(table.data(), points, 3, mapped.data());
    for (size_t i = 0; i < points; ++i) {
      const auto alone = d->MapToPixel(table[3 * i], table[3 * i + 1]);
      ASSERT_EQ(mapped[i].x, alone[0]) << "x " << table[3 * i] << " in window " << c.x1 << ".." << c.x2;
      ASSERT_EQ(mapped[i].y, alone[1]) << "y " << table[3 * i + 1] << " in window " << c.y1 << ".." << c.y2;
    }
  }
}

// Windows of any size in reals, with points anywhere on them and points
// whose pixel lies a hair either side of a half or on it: each lands where
// (x - x1) * (W - 1) / (x2 - x1) puts it, rounded to nearest, halves to even.
TEST(DisplayWindow, RealCoordinatesLandWhereTheFormulaPutsThem) {
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> corner(-1e5, 1e5), unit(0, 1);
  const double hairs[] = {0, 1e-15, -1e-15, 1e-13, -1e-13, 1e-11, -1e-11, 1e-9, -1e-9};
  auto d = Ega();
  for (int window = 0; window < 300; ++window) {
    const int right = 1 + int(random() % 639), bottom = 1 + int(random() % 349);
    const double x1 = corner(random), x2 = x1 + corner(random) / (1 + random() % 1000), y1 = corner(random) * 0.87f,
                 y2 = y1 + corner(random) * 0.84f / (1 + random() % 1000);
    if (x1 == x2 || y1 == y2) continue;
    d->SetViewport(0, 0, right, bottom);
    d->SetWindow(x1, y1, x2, y2);
    const double left = std::min(x1, x2), width = std::fabs(x2 - x1);
    const double top = std::max(y1, y2), height = std::fabs(y2 - y1);
    for (int i = 0; i < 200; ++i) {
      double x = left + unit(random) * width, y = top - unit(random) * height;
      if (i % 2 == 1) {
        const double hair = hairs[random() % std::size(hairs)];
        x = left + (double(random() % uint64_t(right)) + 0.5 + hair) * width / right;
        y = top - (double(random() % uint64_t(bottom)) + 0.5 + hair) * height / bottom;
      }
      const auto got = d->MapToPixel(x, y);
      ASSERT_EQ(got[0], int64_t(std::nearbyint((x - left) * right / width)))
          << std::setprecision(17) << "x " << x << " in window " << left << " + " << width << " on " << right + 1;
      ASSERT_EQ(got[1], int64_t(std::nearbyint((top - y) * bottom / height)))
          << std::setprecision(17) << "y " << y << " in window " << top << " - " << height << " on " << bottom + 1;
    }
  }
}

TEST(DisplayWindow, WithNoWidthOrHeightIsAnInvalidArgument) {
  auto d = Ega();
  for (auto [x1, y1, x2, y2] : {std::array{0.0, 0.0, 0.0, 1.0}, std::array{0.0, 2.0, 1.0, 2.0},
                                std::array{0.0, 0.0, 1.0, std::numeric_limits<double>::infinity()}}) {
    try {
      d->SetWindow(x1, y1, x2, y2);
      ADD_FAILURE() << "accepted " << x1 << "," << y1 << "," << x2 << "," << y2;
    } catch (const ProgramError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::InvalidArgument);
    }
  }
}

TEST(DisplayPixels, ReadingOutsideTheViewportGivesMinusOne) {
  auto d = Ega();
  d->SetViewport(10, 10, 19, 19);
  d->Plot(0, 0, 3);
  EXPECT_EQ(d->PixelAt(0, 0), 3);
  EXPECT_EQ(d->PixelAt(9, 9), 0);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {10, 0}, {0, 10}, {1000, 1000}}) EXPECT_EQ(d->PixelAt(x, y), -1);
  d->Plot(-1, 0, 5);  // outside: nothing changes
  EXPECT_EQ(d->VisiblePixels()[10 * 640 + 9], 0);
}

TEST(DisplayViewport, FillsInsideAndFramesOnePixelOutside) {
  auto d = Ega();
  d->SetViewport(10, 10, 19, 14, 6, 1);
  const uint8_t* p = d->VisiblePixels();
  EXPECT_EQ(p[10 * 640 + 10], 6);
  EXPECT_EQ(p[14 * 640 + 19], 6);
  EXPECT_EQ(p[9 * 640 + 9], 1);
  EXPECT_EQ(p[15 * 640 + 20], 1);
  EXPECT_EQ(p[12 * 640 + 9], 1);
  EXPECT_EQ(p[8 * 640 + 8], 0);
  EXPECT_EQ(p[12 * 640 + 21], 0);
}

TEST(DisplayImage, ExclusiveOrTwiceRestoresTheScreenAndTouchesEachPixelOnce) {
  auto d = Ega();
  std::mt19937 random(7);
  for (int i = 0; i < 400; ++i) d->Plot(random() % 60, random() % 40, int(random() % 16));
  const auto before = Snapshot(*d);
  const Image image = d->Capture(3, 4, 13, 8);
  ASSERT_EQ(image.width, 11);
  ASSERT_EQ(image.height, 5);

  d->SetViewport(0, 0, 59, 39);
  for (auto [x, y] : {std::pair{20, 20}, {-4, -2}, {55, 37}}) {  // inside, over the top-left, over the bottom-right
    d->PutXor(x, y, image);
    d->PutXor(x, y, image);
    EXPECT_EQ(Snapshot(*d), before) << "at " << x << "," << y;
  }

  Image ones{4, 4, std::vector<uint8_t>(16, 1)};
  d->PutXor(57, 37, ones);  // 3 x 3 of it lies inside
  const auto after = Snapshot(*d);
  int changed = 0;
  for (size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
  EXPECT_EQ(changed, 9);
}

// On the two-colour screen any set pixel of an image flips the screen's bit,
// so putting it twice restores the screen whatever the image was made of.
TEST(DisplayImage, OnTheTwoColourScreenExclusiveOrFlipsAndRestores) {
  Display d(Glyphless());
  d.SetMode(ScreenMode::Cga);
  d.FillBox(0, 0, 1, 0, 1);  // two lit pixels, two dark
  const Image image{4, 1, {15, 15, 2, 0}};
  d.PutXor(0, 0, image);
  const int flipped[] = {0, 0, 1, 0};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(d.PixelAt(x, 0), flipped[x]) << x;
  d.PutXor(0, 0, image);
  const int restored[] = {1, 1, 0, 0};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(d.PixelAt(x, 0), restored[x]) << x;
}

TEST(DisplayPages, CopyReplacesTheWholeEgaPage) {
  auto d = Ega();
  d->SetPages(1, 0);
  d->FillBox(0, 0, 639, 349, 5);
  d->SetPages(0, 0);
  d->Line(0, 0, 10, 10, 2);
  d->CopyPage(1, 0);
  const auto shown = Snapshot(*d);
  EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](uint8_t p) { return p == 5; }));
  EXPECT_THROW(d->CopyPage(0, 2), ProgramError);
}

TEST(DisplayPalette, ColourNumbersAndVgaValuesGiveTheirColours) {
  auto d = Ega();
  struct Case {
    int number;
    uint32_t rgb;
  } numbers[] = {{0, 0x000000}, {1, 0x0000AA}, {7, 0xAAAAAA}, {20, 0xAA5500}, {56, 0x555555}, {63, 0xFFFFFF}};
  for (const auto& c : numbers) {
    d->SetPaletteColourNumber(3, c.number);
    EXPECT_EQ(d->PaletteRgb(3), c.rgb) << c.number;
  }
  EXPECT_THROW(d->SetPaletteColourNumber(3, 64), ProgramError);
  EXPECT_THROW(d->SetPaletteValue(3, 0), ProgramError);  // 18-bit values belong to the 640 x 480 mode

  d->SetMode(ScreenMode::Vga);
  d->SetPaletteValue(15, 63 * 65536 + 63 * 256 + 63);
  EXPECT_EQ(d->PaletteRgb(15), 0xFFFFFFu);
  d->SetPaletteValue(1, 2621440);  // blue 40
  EXPECT_EQ(d->PaletteRgb(1), 0x0000A2u);
  EXPECT_THROW(d->SetPaletteValue(1, 64), ProgramError);
}

TEST(DisplayText, OnAGraphicsScreenACharacterPaintsItsWholeCell) {
  auto d = Ega();
  d->FillBox(0, 0, 639, 349, 9);
  d->SetColour(14, 1);
  d->Locate(2, 3);
  d->Print("A ");
  const uint8_t* p = d->VisiblePixels();
  for (int y = 14; y < 28; ++y) {
    for (int x = 16; x < 24; ++x) EXPECT_EQ(p[y * 640 + x], (x == 16 || x == 23) ? 14 : 1) << x << "," << y;
    for (int x = 24; x < 32; ++x) EXPECT_EQ(p[y * 640 + x], 1);
  }
  EXPECT_EQ(p[13 * 640 + 16], 9);
}

TEST(DisplayText, AFullLastRowDoesNotScrollUntilAnotherCharacterFollows) {
  Display d(Glyphless());
  d.Locate(25, 1);
  d.Print(std::string(80, 'x'));
  d.Locate(1, 1);
  d.Print("top");
  EXPECT_EQ(d.VisibleCells()[0].code, 't');
  EXPECT_EQ(d.VisibleCells()[24 * 80 + 79].code, 'x');
  d.Locate(25, 80);
  d.Print("yz");
  EXPECT_EQ(d.VisibleCells()[24 * 80].code, 'z');
  EXPECT_EQ(d.VisibleCells()[23 * 80 + 79].code, 'y');
  EXPECT_EQ(d.VisibleCells()[0].code, ' ');  // "top" scrolled away
}

}  // namespace
}  // namespace korvane::platform
