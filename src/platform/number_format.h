#pragma once
// How numbers look on the PC screen, and how reals become integers.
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

// The nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
int64_t RoundHalfEven(double value);

}  // namespace korvane::platform
