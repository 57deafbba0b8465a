#pragma once
// The PNG writer's peer: libpng with every choice left at its default, the
// size and time a palette picture's file would have from a plain use of it.
#include <png.h>

#include <string>
#include <vector>

#include "hosts/dumps/png_file.h"

namespace korvane::bench {

// The same palette, bit depth and rows as EncodePng's, libpng choosing the
// filters and the compression itself. The rows are packed beforehand, so
// that the peer's time is libpng's alone.
class LibpngDefault {
 public:
  explicit LibpngDefault(const platform::IndexedPicture& picture);
  std::string Encode() const;

 private:
  unsigned width_, height_;
  int depth_;
  std::vector<png_color> palette_;
  std::vector<png_byte> packed_;
  mutable std::vector<png_bytep> rows_;
};

}  // namespace korvane::bench
