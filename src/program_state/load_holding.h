#pragma once
// What the drawing loader reads and the settings applied after a load store:
// slots 13 and 14 wait here until they are range-tested, the table counts of
// the file until they become the drawing's counters, and the mend of the
// window until the opened drawing says so.
#include <cstdint>

namespace korvane {

struct LoadHolding {
  std::int16_t slot13 = 0;
  std::int16_t slot14 = 0;
  std::int16_t lines = 0;    // L of the file, 0 when the load stopped before it
  std::int16_t points = 0;   // P, 0 when not read
  std::int16_t auxRows = 0;  // A, 0 when not read
  bool windowReset = false;  // the file's window could not be drawn and was replaced
};

}  // namespace korvane
