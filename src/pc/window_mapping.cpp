#include "pc/window_mapping.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pc/avx2_clone.h"
#include "pc/number_format.h"

namespace korvane::platform {

// Halves go to the even neighbour, as the PC's floating point rounds. Values
// far off the screen are held at +-2^59: far enough that a line keeps its
// slope across the screen, near enough that the line walk's sums stay in 64
// bits (they reach 8 times the limit).
int64_t WindowMapping::RoundToPixel(double v) {
  // Every pixel of a window in use is nearer than 2^51: one compare settles it.
  if (std::fabs(v) < 0x1p51) [[likely]]
    return RoundSmallHalfEven(v);
  constexpr double kLimit = 576460752303423488.0;
  if (!(v > -kLimit)) return -int64_t(kLimit);  // also NaN
  if (v > kLimit) return int64_t(kLimit);
  return RoundHalfEven(v);
}

KORVANE_AVX2_CLONE void WindowMapping::MapPoints(const int16_t* xy, size_t count, size_t stride,
                                                 PixelPoint* out) const {
#if defined(__SSE2__)
  if (active) {
    // ToPixel for a point's x - x1 and y2 - y side by side; y - y2 by minus
    // the scale is (y2 - y) by the scale exactly, as rounding is even-handed.
    constexpr double kShift = 6755399441055744.0;
    const __m128d origin = _mm_set_pd(y2, x1), scale = _mm_set_pd(-scaleY, scaleX);
    const __m128d shift = _mm_set1_pd(kShift), limit = _mm_set1_pd(0x1p50), half = _mm_set1_pd(0.5),
                  hair = _mm_set1_pd(0x1p-50), magnitude = _mm_castsi128_pd(_mm_set1_epi64x(INT64_MAX));
    const __m128i shiftBits = _mm_castpd_si128(shift);
    for (size_t i = 0; i < count; ++i, xy += stride) {
      int32_t both;
      std::memcpy(&both, xy, sizeof both);  // x and y, two 16-bit numbers
      const __m128i words = _mm_cvtsi32_si128(both);
      const __m128d p = _mm_cvtepi32_pd(_mm_srai_epi32(_mm_unpacklo_epi16(words, words), 16));
      const __m128d v = _mm_mul_pd(_mm_sub_pd(p, origin), scale);
      const __m128d shifted = _mm_add_pd(v, shift);
      const __m128d nearest = _mm_sub_pd(shifted, shift);
      const __m128d size = _mm_and_pd(v, magnitude), off = _mm_and_pd(_mm_sub_pd(v, nearest), magnitude);
      const __m128d clear =
          _mm_and_pd(_mm_cmplt_pd(size, limit), _mm_cmpgt_pd(_mm_sub_pd(half, off), _mm_mul_pd(size, hair)));
      if (_mm_movemask_pd(clear) == 3) [[likely]] {
        // Below 2^51, the whole number is what the shift added to its bits.
        std::array<int64_t, 2> pixel;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel.data()), _mm_sub_epi64(_mm_castpd_si128(shifted), shiftBits));
        out[i] = {pixel[0], pixel[1]};
      } else {
        out[i] = {X(xy[0]), Y(xy[1])};
      }
    }
    return;
  }
#endif
  for (size_t i = 0; i < count; ++i, xy += stride) out[i] = {X(xy[0]), Y(xy[1])};
}

}  // namespace korvane::platform
