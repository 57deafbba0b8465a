/*
 * Picks a font by cell height, cell16 serving every unlisted height.
 */
#include "pc/font.h"

namespace korvane::platform {

const Font& FontSet::ForHeight(int height) const {
  switch (height) {
    case 8: return cell8;
    case 14: return cell14;
    default: return cell16;
  }
}

}  // namespace korvane::platform
