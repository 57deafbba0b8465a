#include "pc/line_walk.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

namespace korvane::platform {
namespace {

using Wide = __int128;

// Lines shorter than this along their major axis, every line a screen shows
// whole and most that cross it, are set up with no division: a division
// costs more than the pixels of a short line.
constexpr int64_t kShort = 1024;

// ceil(2^40 / d) for d = 1 .. 2 kShort - 1. With it, floor(t / d) is
// (t ceil(2^40 / d)) >> 40 exactly while 0 <= t < 2^29: the product exceeds
// t / d by less than t / 2^40 < 1 / d, too little to reach the next whole number.
constexpr auto kReciprocals = [] {
  std::array<uint64_t, 2 * kShort> r{};
  for (uint64_t d = 1; d < r.size(); ++d) r[d] = ((uint64_t(1) << 40) + d - 1) / d;
  return r;
}();
// Any other t, or d = 0, gives a number that means nothing, and no fault.
constexpr int64_t Quotient(int64_t t, int64_t d) {  // floor(t / d), 0 <= t < 2^29, 1 <= d < 2 kShort
  return int64_t((uint64_t(t) * kReciprocals[size_t(d)]) >> 40);
}

template <class T>
T FloorDiv(T a, T b) {  // b > 0
  const T q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
template <class T>
T CeilDiv(T a, T b) {
  return -FloorDiv(-a, b);
}

// Narrows the steps lo..hi to those whose minor offset lies in kLo..kHi, a
// range within 0..m; an empty range comes back with lo > hi. Worked out in
// T: int64_t holds every product while n <= 2^30; far ends need __int128.
template <class T>
void Narrow(int64_t n, int64_t m, int64_t& lo, int64_t& hi, int64_t kLo, int64_t kHi) {
  // k(i) >= K  <=>  i >= ceil((2nK - n) / 2m);  k(i) <= K  <=>  i <= ceil((2n(K + 1) - n) / 2m) - 1.
  // Offsets 0 and m bound nothing, so a line whose minor ends are both on
  // screen costs no division here.
  T first = lo, last = hi;
  if (kLo > 0) first = std::max(first, CeilDiv(T(2) * n * kLo - n, T(2) * m));
  if (kHi < m) last = std::min(last, CeilDiv(T(2) * n * (kHi + 1) - n, T(2) * m) - 1);
  lo = first > last ? 1 : int64_t(first);
  hi = first > last ? 0 : int64_t(last);
}

// The walk at step i > 0: its minor offset k = floor((2im + n) / 2n) and its
// remainder 2im + n - 2nk, 0 <= rest < 2n.
struct Stance {
  int64_t k, rest;
};
template <class T>
Stance StanceAt(int64_t n, int64_t m, int64_t i) {
  const T twoN = T(2) * n, start = T(2) * i * m + n;
  const T k = start / twoN;
  return {int64_t(k), int64_t(start - k * twoN)};
}

// Pixels 0..count of a line, the minor offset as a 32.32 fixed-point sum
// that grows by `slope` a pixel. Along one axis a pixel is one byte, along
// the other one row (`rowStep`, signed); which is which and the byte's
// direction are template constants, so that a one-byte step costs only an
// address offset. Four pixels a round: the loop's own counting costs as
// much as a pixel. The last round ends on the last pixel, drawing again in
// the same colour any of the pixels before it that the rounds drew already,
// so that no pixel-by-pixel tail of unforeseeable length follows.
// Its six arguments all travel in registers, so that a caller can hand a
// line on to it with a jump.
template <bool kXMajor, int kSign>
[[gnu::noinline]] void FixedPointWalk(uint8_t* at, int64_t count, int64_t rowStep, uint64_t offset, uint64_t slope,
                                      uint8_t colour) {
  const int64_t stepA = kXMajor ? kSign : rowStep, stepB = kXMajor ? rowStep : kSign;
  auto put = [&](int64_t ahead) {
    at[ahead * stepA + int64_t((offset + uint64_t(ahead) * slope) >> 32) * stepB] = colour;
  };
  if (count < 3) {
    for (; count >= 0; --count, at += stepA, offset += slope) put(0);
    return;
  }
  uint8_t* const lastAt = at + (count - 3) * stepA;
  const uint64_t lastOffset = offset + uint64_t(count - 3) * slope;
  for (; count > 3; count -= 4, at += 4 * stepA, offset += 4 * slope) put(0), put(1), put(2), put(3);
  at = lastAt, offset = lastOffset;
  put(0), put(1), put(2), put(3);
}

// `runs` dashes of a line, one every `spacing` pixels from the first, each
// of `length` pixels: the template's kLength when it is 1 to 4, so that the
// short dashes cost no counting, else at least 5. A longer dash is drawn as
// the solid walk draws a line, four pixels a round and the last round
// ending on its last pixel. Each walk is a call of its own, so that its
// loop has the registers to itself.
template <bool kXMajor, int kSign, int kLength>
[[gnu::noinline]] void DashWalk(uint8_t* at, int64_t runs, int64_t rowStep, uint64_t offset, uint64_t slope,
                                int64_t spacing, int64_t length, uint8_t colour) {
  const int64_t stepA = kXMajor ? kSign : rowStep, stepB = kXMajor ? rowStep : kSign;
  const int64_t jumpA = spacing * stepA;
  const uint64_t jumpOffset = uint64_t(spacing) * slope;
  auto put = [&](int64_t ahead) {
    at[ahead * stepA + int64_t((offset + uint64_t(ahead) * slope) >> 32) * stepB] = colour;
  };
  for (; runs > 0; --runs, at += jumpA, offset += jumpOffset) {
    if constexpr (kLength >= 1) {
      put(0);
      if constexpr (kLength >= 2) put(1);
      if constexpr (kLength >= 3) put(2);
      if constexpr (kLength >= 4) put(3);
    } else {
      for (int64_t j = 0; j < length - 4; j += 4) put(j), put(j + 1), put(j + 2), put(j + 3);
      put(length - 4), put(length - 3), put(length - 2), put(length - 1);
    }
  }
}

// The 16 pixels from one that a dash pattern's top bit falls on repeat
// every `period` pixels, the shortest of 1, 2, 4, 8 and 16 that does.
int PeriodOf(uint16_t pattern) {
  int period = 16;
  while (period > 1 && pattern == uint16_t(std::rotl(pattern, period / 2))) period /= 2;
  return period;
}

// Pixels 0..count of a dashed line, `phased` the dash pattern as a 32-bit
// word whose top bit is that of pixel 0. The set bits of one period of the
// pattern come in dashes, runs of set bits; each dash is one walk through
// its pixels in every period, a dash cut by either end of the visible part
// drawn by the solid walk. No pixel of a clear bit is visited, and none is tested.
template <bool kXMajor, int kSign>
void DashedWalk(uint8_t* at, int64_t count, int64_t rowStep, uint64_t offset, uint64_t slope, uint8_t colour,
                uint32_t phased) {
  const int64_t stepA = kXMajor ? kSign : rowStep;
  const int period = PeriodOf(uint16_t(phased >> 16));
  const int periodShift = std::countr_zero(unsigned(period));
  // Pixels first..last, none beyond count, by the solid walk.
  const auto piece = [&](int64_t first, int64_t last) {
    last = std::min(last, count);
    if (first <= last)
      FixedPointWalk<kXMajor, kSign>(at + first * stepA, last - first, rowStep, offset + uint64_t(first) * slope, slope,
                                     colour);
  };
  // A dash starts on a set bit after a clear one; the word repeats the
  // pattern, so the bit before pixel 0 is that of the pattern's last.
  const uint32_t starts = phased & ~std::rotr(phased, 1) & ~(~0u >> period);
  for (uint32_t left = starts; left != 0; left &= left - 1) {
    const int first = 31 - std::countr_zero(left);
    const int length = std::countl_one(std::rotl(phased, first));
    // A dash that runs past the end of its period begins in the period
    // before pixel 0: its part from pixel 0 on is cut.
    if (first + length > period) piece(0, first + length - period - 1);
    // The dashes whole before the line's end, then the one it cuts, if any.
    const int64_t whole = first + length - 1 > count ? 0 : ((count - first - length + 1) >> periodShift) + 1;
    // The walks by the length of their dashes: 1 to 4 each its own, longer ones the last.
    constexpr void (*kDashWalks[])(uint8_t*, int64_t, int64_t, uint64_t, uint64_t, int64_t, int64_t, uint8_t) = {
        DashWalk<kXMajor, kSign, 1>, DashWalk<kXMajor, kSign, 2>, DashWalk<kXMajor, kSign, 3>,
        DashWalk<kXMajor, kSign, 4>, DashWalk<kXMajor, kSign, 0>};
    if (whole > 0)
      kDashWalks[std::min(length, 5) - 1](at + first * stepA, whole, rowStep, offset + uint64_t(first) * slope, slope,
                                          period, length, colour);
    piece(first + (whole << periodShift), count);
  }
}

// The walks by a line's major axis and the direction of its one-byte
// step, the x step: one table look-up instead of a branch for each. From a
// line's first point the walk's sum is one half: those walks take six
// arguments, so that a caller hands a line on with a jump.
using SolidWalk = void (*)(uint8_t*, int64_t, int64_t, uint64_t, uint64_t, uint8_t);
using PatternWalk = void (*)(uint8_t*, int64_t, int64_t, uint64_t, uint64_t, uint8_t, uint32_t);
using FirstPatternWalk = void (*)(uint8_t*, int64_t, int64_t, uint64_t, uint8_t, uint32_t);

template <bool kXMajor, int kSign>
[[gnu::noinline]] void DashedFromFirst(uint8_t* at, int64_t count, int64_t rowStep, uint64_t slope, uint8_t colour,
                                       uint32_t phased) {
  DashedWalk<kXMajor, kSign>(at, count, rowStep, uint64_t(1) << 31, slope, colour, phased);
}

constexpr size_t WalkIndex(bool xMajor, bool leftwards) { return size_t(xMajor) * 2 + size_t(leftwards); }
constexpr SolidWalk kSolidWalks[] = {FixedPointWalk<false, 1>, FixedPointWalk<false, -1>, FixedPointWalk<true, 1>,
                                     FixedPointWalk<true, -1>};
constexpr PatternWalk kPatternWalks[] = {DashedWalk<false, 1>, DashedWalk<false, -1>, DashedWalk<true, 1>,
                                         DashedWalk<true, -1>};
constexpr FirstPatternWalk kFirstPatternWalks[] = {DashedFromFirst<false, 1>, DashedFromFirst<false, -1>,
                                                   DashedFromFirst<true, 1>, DashedFromFirst<true, -1>};

// Lines with far ends, beyond the fixed-point sum: the remainder itself, its
// carry turned into a mask, and the dash bit into another, so that the walk
// takes no branch.
void RemainderWalk(uint8_t* page, int64_t at, int64_t count, int64_t stepA, int64_t stepB, int64_t rest, int64_t twoM,
                   int64_t twoN, uint8_t colour, uint32_t pattern) {
  for (int64_t j = 0; j <= count; ++j) {
    const uint8_t keep = uint8_t((pattern >> 31) - 1);  // all ones where the bit is clear
    page[at] = uint8_t((page[at] & keep) | (colour & ~keep));
    pattern = std::rotl(pattern, 1);
    rest += twoM;
    const int64_t carry = -int64_t(rest >= twoN);
    rest -= twoN & carry;
    at += stepA + (stepB & carry);
  }
}

// `ifTrue` where `which` holds, else `ifFalse`, by a mask rather than a
// branch, where the compiler would branch: whether a cut line's minor ends
// bound its visible steps changes from one line to the next as no predictor
// can foresee.
constexpr int64_t Pick(bool which, int64_t ifTrue, int64_t ifFalse) {
  const int64_t mask = -int64_t(which);
  return (ifTrue & mask) | (ifFalse & ~mask);
}

// The dash pattern as a 32-bit word whose top bit is that of pixel `lo`.
uint32_t Phased(uint16_t pattern, int64_t lo) { return std::rotl(uint32_t(pattern) * 0x10001u, int(lo & 15)); }

// Steps lo..hi of a line, the fixed-point sum at step lo being `offset`.
// Inline in its callers: a call with twelve arguments would take half of
// them through the stack, for every line cut by the viewport.
[[gnu::always_inline]] inline void WalkSteps(const PixelTarget& t, bool xMajor, int64_t a1, int64_t b1, int64_t sa,
                                             int64_t sb, int64_t lo, int64_t hi, uint64_t slope, uint64_t offset,
                                             uint8_t colour, uint16_t pattern) {
  const int64_t count = hi - lo;
  const int64_t k = int64_t(offset >> 32);
  offset -= uint64_t(k) << 32;
  const int64_t a = a1 + sa * lo, b = b1 + sb * k;
  const int64_t at = (t.top + Pick(xMajor, b, a)) * t.stride + t.left + Pick(xMajor, a, b);
  // The byte step: the major one of a shallow line, the minor one of a steep line.
  const bool leftwards = Pick(xMajor, sa, sb) < 0;
  const int64_t rowStep = Pick(xMajor, sb, sa) * t.stride;
  if (pattern == 0xFFFF)
    kSolidWalks[WalkIndex(xMajor, leftwards)](t.page + at, count, rowStep, offset, slope, colour);
  else
    kPatternWalks[WalkIndex(xMajor, leftwards)](t.page + at, count, rowStep, offset, slope, colour,
                                                Phased(pattern, lo));
}

}  // namespace

// The fixed-point sum starts at ceil(2^32 rest / 2n) and grows by
// ceil(2^32 m / n) a step. Each rounding puts it less than 1 above the exact
// value, so after j steps it is less than j + 1 above, while the exact value
// lies at least 2^32 / 2n below the next whole offset: every pixel is exact
// while 2n (j + 1) <= 2^32. Lines of up to 46340 steps meet that from their
// first point, where the sum is exactly 2^31, so finding where the walk
// stands at the first visible pixel costs them no division.
//
// A short line takes its slope from the table of reciprocals instead,
// ceil(m ceil(2^40 / n) / 2^8): at most m / 2^8 + 1 < 5 above the exact
// slope, so after j < 1024 steps its sum is less than 5j < 2^32 / 2n above
// the exact value, and every pixel is the same as with the divided slope.
namespace {

// A line's major axis a and minor axis b, its steps n along a and m along
// b, their directions, and the part of it on screen: the steps lo..hi whose
// major coordinate is, and the minor offsets kLo..kHi of 0..m whose minor
// coordinate is. Which axis is the major one, and which way each runs,
// changes from one line to the next as no predictor can foresee: they are
// picked by masks, not branches.
struct CutLine {
  bool xMajor;
  int64_t a1, b1, n, m, sa, sb, lo, hi, kLo, kHi;
};
inline CutLine CutOf(const PixelTarget& t, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  CutLine c;
  const int64_t dx = x2 - x1, dy = y2 - y1, wide = std::llabs(dx), tall = std::llabs(dy);
  c.xMajor = wide >= tall;
  c.a1 = Pick(c.xMajor, x1, y1), c.b1 = Pick(c.xMajor, y1, x1);
  const int64_t da = Pick(c.xMajor, dx, dy), db = Pick(c.xMajor, dy, dx);
  const int64_t sizeA = Pick(c.xMajor, t.width, t.height), sizeB = Pick(c.xMajor, t.height, t.width);
  c.n = Pick(c.xMajor, wide, tall), c.m = Pick(c.xMajor, tall, wide);
  c.sa = (da >> 63) | 1, c.sb = (db >> 63) | 1;  // -1 or +1, the way each runs
  // The first point counted from the edge each axis runs away from.
  const int64_t fromA = Pick(c.sa > 0, c.a1, sizeA - 1 - c.a1), fromB = Pick(c.sb > 0, c.b1, sizeB - 1 - c.b1);
  c.lo = std::max<int64_t>(0, -fromA), c.hi = std::min(c.n, sizeA - 1 - fromA);
  c.kLo = std::max<int64_t>(0, -fromB), c.kHi = std::min(c.m, sizeB - 1 - fromB);
  return c;
}

// A cut line too long for the table of reciprocals.
[[gnu::noinline]] void DrawLongCutLine(const PixelTarget& t, CutLine c, LineInk ink) {
  const auto [xMajor, a1, b1, n, m, sa, sb, lo0, hi0, kLo, kHi] = c;
  int64_t lo = lo0, hi = hi0;
  constexpr uint64_t kOne = uint64_t(1) << 32;
  if (n <= (int64_t(1) << 30))
    Narrow<int64_t>(n, m, lo, hi, kLo, kHi);
  else
    Narrow<Wide>(n, m, lo, hi, kLo, kHi);
  if (lo > hi) return;

  uint64_t offset;  // the sum at step lo
  const uint64_t twoN = 2 * uint64_t(n);
  const uint64_t slope = twoN <= kOne ? ((uint64_t(m) << 32) + twoN / 2 - 1) / (twoN / 2) : 0;
  if (twoN <= kOne && twoN * uint64_t(hi + 1) <= kOne) {
    offset = kOne / 2 + uint64_t(lo) * slope;
  } else {
    const Stance s = lo == 0                   ? Stance{0, n}
                     : n <= (int64_t(1) << 30) ? StanceAt<int64_t>(n, m, lo)
                                               : StanceAt<Wide>(n, m, lo);
    if (twoN > kOne || twoN * uint64_t(hi - lo + 1) > kOne) {
      const int64_t stepA = xMajor ? sa : sa * t.stride, stepB = xMajor ? sb * t.stride : sb;
      const int64_t b = b1 + sb * s.k, a = a1 + sa * lo;
      const int64_t at = (t.top + (xMajor ? b : a)) * t.stride + t.left + (xMajor ? a : b);
      return RemainderWalk(t.page, at, hi - lo, stepA, stepB, s.rest, 2 * m, int64_t(twoN), ink.colour,
                           Phased(ink.pattern, lo));
    }
    offset = (uint64_t(s.k) << 32) + ((uint64_t(s.rest) << 32) + twoN - 1) / twoN;
  }
  WalkSteps(t, xMajor, a1, b1, sa, sb, lo, hi, slope, offset, ink.colour, ink.pattern);
}

// A line with a part beyond the viewport. The short ones, most of them,
// have their own path, with no more than they need in registers.
[[gnu::noinline]] void DrawCutLine(const PixelTarget& t, int64_t x1, int64_t y1, int64_t x2, int64_t y2, LineInk ink) {
  // Both ends beyond the same edge: nothing of the line shows, and none of
  // the work below is needed.
  if (BeyondOneEdge(t, x1, y1, x2, y2)) return;
  const CutLine c = CutOf(t, x1, y1, x2, y2);
  if (int(c.lo > c.hi) | int(c.kLo > c.kHi)) return;
  if (c.n >= kShort) return DrawLongCutLine(t, c, ink);
  // As Narrow does, by the table: k(i) >= K from i = ceil((2nK - n) / 2m),
  // k(i) <= K up to ceil((2n(K + 1) - n) / 2m) - 1; every t here is below
  // 2^21. Both are worked out and kept only where they bound something,
  // which saves a branch a line that no foresight can tell.
  const int64_t n = c.n, m = c.m;
  const int64_t first = Quotient(n * (2 * c.kLo - 1) + 2 * m - 1, 2 * m);
  const int64_t last = Quotient(n * (2 * c.kHi + 1) + 2 * m - 1, 2 * m) - 1;
  const int64_t lo = Pick(c.kLo > 0, std::max(c.lo, first), c.lo);
  const int64_t hi = Pick(c.kHi < m, std::min(c.hi, last), c.hi);
  if (lo > hi) return;
  const uint64_t slope = (uint64_t(m) * kReciprocals[size_t(std::max<int64_t>(n, 1))] + 255) >> 8;
  WalkSteps(t, c.xMajor, c.a1, c.b1, c.sa, c.sb, lo, hi, slope, (uint64_t(1) << 31) + uint64_t(lo) * slope, ink.colour,
            ink.pattern);
}

}  // namespace

[[gnu::nothrow]] void DrawClippedLine(const PixelTarget& t, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                      LineInk ink) {
  // Both ends on screen, as for nearly every line of a drawing seen whole:
  // nothing to clip, and the setup is short enough for the cost of the call
  // to count.
  const int64_t dx = x2 - x1, dy = y2 - y1;
  const int64_t wide = std::llabs(dx), tall = std::llabs(dy);
  const int64_t n = std::max(wide, tall);
  if (!((uint64_t(x1) < uint64_t(t.width)) & (uint64_t(x2) < uint64_t(t.width)) & (uint64_t(y1) < uint64_t(t.height)) &
        (uint64_t(y2) < uint64_t(t.height)) & (n < kShort)))
    return DrawCutLine(t, x1, y1, x2, y2, ink);
  // From the first point the byte step goes the way of x and the row step
  // the way of y, whichever of the two is the major axis.
  const bool xMajor = wide >= tall;
  const uint64_t slope = (uint64_t(xMajor ? tall : wide) * kReciprocals[size_t(std::max<int64_t>(n, 1))] + 255) >> 8;
  const int64_t at = (t.top + y1) * t.stride + t.left + x1;
  const int64_t rowStep = dy < 0 ? -t.stride : t.stride;
  const size_t walk = WalkIndex(xMajor, dx < 0);
  if (ink.pattern == 0xFFFF)
    kSolidWalks[walk](t.page + at, n, rowStep, uint64_t(1) << 31, slope, ink.colour);
  else
    kFirstPatternWalks[walk](t.page + at, n, rowStep, slope, ink.colour, Phased(ink.pattern, 0));
}

}  // namespace korvane::platform
