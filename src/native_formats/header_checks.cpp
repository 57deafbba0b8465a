/*
 * Reports what the range table and then the replacement table would change in a header, without
 * changing the header itself.
 */
#include "native_formats/header_checks.h"

namespace korvane {

std::vector<HeaderMend> HeaderMends(const DrawingHeader& header) {
  std::vector<HeaderMend> mends;
  for (const HeaderRange& range : kHeaderRanges) {
    const std::int16_t stored = header.*range.field;
    // A keptSetting of 300 lies outside -25..250, so it is listed as 300 taken as 50.
    if (range.Held(stored) != stored) mends.push_back({range.name, stored, range.Held(stored)});
  }
  for (const HeaderReplacement& replacement : kHeaderReplacements)
    if (header.*replacement.field == replacement.from)
      mends.push_back({replacement.name, replacement.from, replacement.to});
  return mends;
}

}  // namespace korvane
