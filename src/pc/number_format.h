#pragma once
// How numbers look on the PC screen, and how reals become integers.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvane::platform {

// Signed decimal with a blank for the plus sign and a blank after: " 5 ", "-12 ".
std::string FormatNumber(int64_t value);

// A fixed format of '#' digit places with an optional '.' ("####", "##",
// ".##"): right-aligned, rounded to the places after the point. A number too
// wide for its places is printed in full after a '%', as the PC does.
std::string FormatUsing(std::string_view format, double value);

// The nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives
// 4), for a value of less than 2^51 in size, as every pixel and projected
// coordinate is: a few instructions, no call out of the maths library.
// Into 32 bits (for a value below 2^31 in size) a loop of it can work on
// whole vectors of values at once.
template <class Int = int64_t>
inline Int RoundSmallHalfEven(double value) {
  // Added to 1.5 * 2^52, such a value comes out rounded to a whole number in
  // the floating-point mode in force, to nearest with halves to even: the
  // program never sets another.
  constexpr double kShift = 6755399441055744.0;
  return static_cast<Int>((value + kShift) - kShift);
}

// The same for any value that fits 64 bits.
inline int64_t RoundHalfEven(double value) {
  if (value > -0x1p51 && value < 0x1p51) return RoundSmallHalfEven(value);
  return static_cast<int64_t>(std::nearbyint(value));
}

}  // namespace korvane::platform
