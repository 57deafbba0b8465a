#include "pc/line_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace korvane::platform {
namespace {

constexpr int kWidth = 640, kHeight = 480;

struct Viewport {
  int left, top, width, height;
};

// The whole page, a rectangle inside it, one column, one row and a speck.
constexpr Viewport kViewports[] = {
    {0, 0, kWidth, kHeight}, {37, 23, 517, 301}, {300, 0, 1, kHeight}, {0, 200, kWidth, 1}, {5, 5, 3, 2},
};

// A page of every colour, so that the pixels a line must leave alone show it.
std::vector<uint8_t> Noise(std::mt19937_64& random) {
  std::vector<uint8_t> page(size_t(kWidth) * kHeight);
  for (auto& p : page) p = uint8_t(random() & 15);
  return page;
}

// The plain Bresenham the walk must match: the whole line from its first
// point, each pixel tested against the viewport and against its dash bit.
// The minor axis steps when the decision reaches 0, so a pixel that falls
// exactly halfway goes on along the line.
void ReferenceLine(std::vector<uint8_t>& page, const Viewport& v, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                   uint8_t colour, uint16_t pattern) {
  const int64_t dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
  const int64_t sx = x2 < x1 ? -1 : 1, sy = y2 < y1 ? -1 : 1;
  const bool xMajor = dx >= dy;
  const int64_t n = xMajor ? dx : dy, m = xMajor ? dy : dx;
  int64_t x = x1, y = y1, decision = 2 * m - n;
  for (int64_t i = 0; i <= n; ++i) {
    const bool inside = x >= 0 && y >= 0 && x < v.width && y < v.height;
    if (inside && (pattern >> (15 - i % 16)) & 1) page[size_t((v.top + y) * kWidth + v.left + x)] = colour;
    if (decision >= 0) {
      (xMajor ? y : x) += xMajor ? sy : sx;
      decision -= 2 * n;
    }
    (xMajor ? x : y) += xMajor ? sx : sy;
    decision += 2 * m;
  }
}

uint16_t RandomPattern(std::mt19937_64& random) { return random() % 3 == 0 ? 0xFFFF : uint16_t(random()); }

// Where the first two pages differ, for the failure message.
std::string FirstDifference(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want) {
  const auto at = std::mismatch(got.begin(), got.end(), want.begin()).first - got.begin();
  return "first at pixel " + std::to_string(at % kWidth) + "," + std::to_string(at / kWidth) + ": got " +
         std::to_string(got[size_t(at)]) + ", want " + std::to_string(want[size_t(at)]);
}

// Random lines about every viewport: ends on it and up to three times its
// size beyond each edge, short steps near its edges, and now and then lines
// long enough that the walk cannot start its fixed-point sum at the first point.
TEST(LineWalk, MatchesAPlainBresenhamPixelForPixel) {
  std::mt19937_64 random(7);
  std::vector<uint8_t> walked = Noise(random), reference = walked;
  for (const Viewport& v : kViewports) {
    const PixelTarget target{walked.data(), kWidth, v.left, v.top, v.width, v.height};
    auto around = [&](int size) { return int64_t(random() % uint64_t(7 * size + 8)) - 3 * size - 4; };
    for (int line = 0; line < 1000; ++line) {
      const int64_t x1 = around(v.width), y1 = around(v.height);
      int64_t x2 = around(v.width), y2 = around(v.height);
      if (line % 20 == 0) {  // long, so that 2n (n + 1) exceeds 2^32
        x2 = x1 + int64_t(random() % 120001) - 60000;
        y2 = y1 + int64_t(random() % 120001) - 60000;
      } else if (line % 20 <= 6) {  // a short step
        x2 = x1 + int64_t(random() % 81) - 40;
        y2 = y1 + int64_t(random() % 81) - 40;
      }
      const uint8_t colour = uint8_t(16 + line % 16);
      const uint16_t pattern = RandomPattern(random);
      DrawClippedLine(target, x1, y1, x2, y2, {colour, pattern});
      ReferenceLine(reference, v, x1, y1, x2, y2, colour, pattern);
      ASSERT_EQ(walked, reference) << "line (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ") pattern "
                                   << std::hex << pattern << std::dec << " in the viewport at " << v.left << ","
                                   << v.top << ", " << FirstDifference(walked, reference);
    }
  }
}

// Every dash pattern that repeats within 8 pixels (a random word rarely
// does): its dashes are walked a period at a time, so dashes cut by the
// viewport's edges, dashes that run over the end of their period and
// periods of 1, 2, 4 and 8 are all met, on lines whose first visible pixel
// falls on every phase of the pattern.
TEST(LineWalk, DashesOfEveryShortPeriodMatchAPlainBresenham) {
  std::mt19937_64 random(19);
  std::vector<uint8_t> walked = Noise(random), reference = walked;
  const Viewport v = kViewports[1];
  const PixelTarget target{walked.data(), kWidth, v.left, v.top, v.width, v.height};
  auto around = [&](int size) { return int64_t(random() % uint64_t(3 * size)) - size; };
  for (int eight = 0; eight < 256; ++eight) {
    const uint16_t pattern = uint16_t(eight * 0x0101);
    for (int line = 0; line < 40; ++line) {
      const int64_t x1 = around(v.width), y1 = around(v.height);
      int64_t x2 = around(v.width), y2 = around(v.height);
      if (line % 4 == 0) {  // a short one, that may end inside its first period
        x2 = x1 + int64_t(random() % 41) - 20;
        y2 = y1 + int64_t(random() % 41) - 20;
      }
      const uint8_t colour = uint8_t(16 + line % 16);
      DrawClippedLine(target, x1, y1, x2, y2, {colour, pattern});
      ReferenceLine(reference, v, x1, y1, x2, y2, colour, pattern);
      ASSERT_EQ(walked, reference) << "line (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ") pattern "
                                   << std::hex << pattern << std::dec << ", " << FirstDifference(walked, reference);
    }
  }
}

// Four million lines of every length a screen shows whole, and some as
// long as the walk's table of reciprocals reaches, about a small viewport
// in a small page: batches of them drawn by the walk and by the plain
// Bresenham over each other must leave the same pages.
TEST(LineWalk, FourMillionShortLinesMatchAPlainBresenham) {
  constexpr int kPageWidth = 128, kPageHeight = 96;
  const Viewport v{24, 20, 80, 56};
  struct Drawn {
    int64_t x1, y1, x2, y2;
    uint8_t colour;
    uint16_t pattern;
  };
  std::mt19937_64 random(17);
  std::vector<uint8_t> walked(size_t(kPageWidth) * kPageHeight, 0), reference = walked;
  const PixelTarget target{walked.data(), kPageWidth, v.left, v.top, v.width, v.height};
  auto around = [&](int size) { return int64_t(random() % uint64_t(size + 81)) - 40; };
  // The reference of ReferenceLine, on this page.
  auto bresenham = [&](const Drawn& d) {
    const int64_t dx = std::llabs(d.x2 - d.x1), dy = std::llabs(d.y2 - d.y1);
    const int64_t sx = d.x2 < d.x1 ? -1 : 1, sy = d.y2 < d.y1 ? -1 : 1;
    const bool xMajor = dx >= dy;
    const int64_t n = xMajor ? dx : dy, m = xMajor ? dy : dx;
    int64_t x = d.x1, y = d.y1, decision = 2 * m - n;
    for (int64_t i = 0; i <= n; ++i) {
      if (x >= 0 && y >= 0 && x < v.width && y < v.height && (d.pattern >> (15 - i % 16)) & 1)
        reference[size_t((v.top + y) * kPageWidth + v.left + x)] = d.colour;
      if (decision >= 0) (xMajor ? y : x) += xMajor ? sy : sx, decision -= 2 * n;
      (xMajor ? x : y) += xMajor ? sx : sy;
      decision += 2 * m;
    }
  };
  constexpr int kBatch = 16, kLines = 4'000'000;
  std::vector<Drawn> batch;
  for (int line = 0; line < kLines; ++line) {
    Drawn d{around(v.width), around(v.height), 0, 0, uint8_t(1 + line % 250), RandomPattern(random)};
    if (line % 8 == 0) {  // up to the longest the table serves
      const int64_t reach = int64_t(random() % 1024);
      d.x2 = d.x1 + int64_t(random() % uint64_t(2 * reach + 1)) - reach;
      d.y2 = d.y1 + int64_t(random() % uint64_t(2 * reach + 1)) - reach;
    } else {
      d.x2 = around(v.width), d.y2 = around(v.height);
    }
    batch.push_back(d);
    DrawClippedLine(target, d.x1, d.y1, d.x2, d.y2, {d.colour, d.pattern});
    bresenham(d);
    if (batch.size() < kBatch) continue;
    if (walked != reference) {  // a line alone on a clear page that shows it
      for (const Drawn& culprit : batch) {
        std::fill(walked.begin(), walked.end(), 0), std::fill(reference.begin(), reference.end(), 0);
        DrawClippedLine(target, culprit.x1, culprit.y1, culprit.x2, culprit.y2, {culprit.colour, culprit.pattern});
        bresenham(culprit);
        ASSERT_EQ(walked, reference) << "line (" << culprit.x1 << "," << culprit.y1 << ")-(" << culprit.x2 << ","
                                     << culprit.y2 << ") pattern " << std::hex << culprit.pattern;
      }
    }
    batch.clear();
  }
}

using Wide = __int128;

// The line by its definition, for lines too long to walk whole: each of the
// viewport's columns (rows for a steep line) that the line crosses gets
// pixel i at floor((2im + n) / 2n) along the minor axis, worked out in 128 bits.
void DefinedLine(std::vector<uint8_t>& page, const Viewport& v, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                 uint8_t colour, uint16_t pattern) {
  const bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  const int64_t a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1, a2 = xMajor ? x2 : y2, b2 = xMajor ? y2 : x2;
  const Wide n = a2 > a1 ? a2 - a1 : a1 - a2, m = b2 > b1 ? b2 - b1 : b1 - b2;
  for (int64_t a = 0; a < (xMajor ? v.width : v.height); ++a) {
    const Wide i = a2 >= a1 ? Wide(a) - a1 : Wide(a1) - a;
    if (i < 0 || i > n || !((pattern >> (15 - int(i % 16))) & 1)) continue;
    const Wide k = n == 0 ? 0 : (2 * i * m + n) / (2 * n);
    const Wide b = b2 >= b1 ? b1 + k : b1 - k;
    const int64_t x = xMajor ? a : int64_t(b), y = xMajor ? int64_t(b) : a;
    if (b >= 0 && x < v.width && y < v.height) page[size_t((v.top + y) * kWidth + v.left + x)] = colour;
  }
}

// Far ends, up to 2^59 pixels off, where no Bresenham can walk the whole line.
TEST(LineWalk, FarEndsLightThePixelsOfTheLinesDefinition) {
  std::mt19937_64 random(11);
  std::vector<uint8_t> walked = Noise(random), reference = walked;
  const Viewport v = kViewports[1];
  const PixelTarget target{walked.data(), kWidth, v.left, v.top, v.width, v.height};
  auto far = [&](int size) {
    const int64_t reach = int64_t(1) << (random() % 60);
    const int64_t offset = int64_t(random() % uint64_t(reach)) + 1;
    return random() & 1 ? -offset : size + offset;
  };
  for (int line = 0; line < 4000; ++line) {
    int64_t x1 = far(v.width), y1 = far(v.height), x2 = int64_t(random() % uint64_t(v.width)),
            y2 = int64_t(random() % uint64_t(v.height));
    if (line % 3 == 0) x2 = far(v.width), y2 = far(v.height);
    if (line % 2 == 0) std::swap(x1, x2), std::swap(y1, y2);
    const uint8_t colour = uint8_t(16 + line % 16);
    const uint16_t pattern = RandomPattern(random);
    DrawClippedLine(target, x1, y1, x2, y2, {colour, pattern});
    DefinedLine(reference, v, x1, y1, x2, y2, colour, pattern);
    ASSERT_EQ(walked, reference) << "line (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ") pattern " << std::hex
                                 << pattern << std::dec << ", " << FirstDifference(walked, reference);
  }
}

int64_t InverseModulo(int64_t a, int64_t n) {  // a and n coprime
  Wide r0 = n, r1 = a % n, t0 = 0, t1 = 1;
  while (r1 != 0) {
    const Wide q = r0 / r1;
    std::tie(r0, r1) = std::pair{r1, r0 - q * r1};
    std::tie(t0, t1) = std::pair{t1, t0 - q * t1};
  }
  return int64_t((t0 % n + n) % n);
}

// A walk that adds a rounded slope step by step gains a little at each step.
// The lines that show it worst have a slope that gains almost a whole unit
// of the sum's last place at every step, 2^32 m = c (mod n) for a small c,
// and a pixel that falls just short of the next row, 2im + n = 2n - 1
// (mod 2n), shown as far along the walk as the viewport allows. Lengths lie
// about every limit where such gains could tip a pixel.
TEST(LineWalk, LinesBuiltForTheWorstRoundingOfASteppedSlope) {
  std::mt19937_64 random(13);
  std::vector<uint8_t> walked = Noise(random), reference = walked;
  const Viewport v = kViewports[0];
  const PixelTarget target{walked.data(), kWidth, v.left, v.top, v.width, v.height};
  const int64_t lengths[] = {46339,   46341,   60001,    92681,     1000001,   3355443,
                             3358721, 5000001, 20000001, 214748365, 2147483647};
  for (const int64_t n : lengths) {
    const int64_t unit = InverseModulo(int64_t((Wide(1) << 32) % n), n);  // m for c = 1
    int64_t m = 0, i = -1;
    for (int64_t c = 1; c < 4000; ++c) {
      const int64_t mc = int64_t(Wide(unit) * c % n);
      if (mc == 0 || mc > n / 4 || std::gcd(mc, n) != 1) continue;  // a gentle slope keeps 600 columns on screen
      const int64_t ic = int64_t(Wide((n - 1) / 2) * InverseModulo(mc, n) % n);
      if (ic > i) m = mc, i = ic;
    }
    ASSERT_GE(i, 0) << n;
    // Pixel i at column 620, its row halfway down.
    const int64_t k = int64_t((2 * Wide(i) * m + n) / (2 * Wide(n)));
    const int64_t x1 = 620 - i, y1 = 240 - k;
    DrawClippedLine(target, x1, y1, x1 + n, y1 + m, {9, 0xFFFF});
    DefinedLine(reference, v, x1, y1, x1 + n, y1 + m, 9, 0xFFFF);
    ASSERT_EQ(walked, reference) << "line (" << x1 << "," << y1 << ")-(" << x1 + n << "," << y1 + m << "), "
                                 << FirstDifference(walked, reference);
  }
}

}  // namespace
}  // namespace korvane::platform
