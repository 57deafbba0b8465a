/*
 * Encodes a palette picture as PNG bytes in memory through libpng. The constructor prepares the
 * packed rows and the palette once, and each Encode hands them to libpng, whose write callback
 * appends to a string. A libpng error jumps back into EncodeWithDefaults, which frees the structs
 * and throws.
 */
#include "png_peer.h"

#include <png.h>

#include <stdexcept>
#include <vector>

namespace korvane::bench {
namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void NoFlush(png_structp) {}
// libpng's error handler must not return, so this jumps to the setjmp in EncodeWithDefaults.
[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// The libpng part alone, so that its longjmp crosses no object being built.
void EncodeWithDefaults(std::string& bytes, png_uint_32 width, png_uint_32 height, int depth,
                        const std::vector<png_color>& palette, png_bytepp rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng could not encode the picture");
  }
  png_set_write_fn(png, &bytes, Append, NoFlush);
  png_set_IHDR(png, info, width, height, depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, const_cast<png_colorp>(palette.data()), int(palette.size()));
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

}  // namespace

LibpngDefault::LibpngDefault(const platform::IndexedPicture& picture)
    : width_(unsigned(picture.width)), height_(unsigned(picture.height)) {
  const size_t entries = picture.palette.size();
  // 5 colours take 4 bits, so 2 pixels share a byte and a row of 5 pixels takes (5 + 1) / 2 = 3
  // bytes.
  depth_ = entries <= 2 ? 1 : entries <= 4 ? 2 : entries <= 16 ? 4 : 8;
  const size_t width = width_, perByte = size_t(8 / depth_), stride = (width + perByte - 1) / perByte;
  packed_.assign(stride * height_, 0);
  for (size_t y = 0; y < height_; ++y) {
    rows_.push_back(packed_.data() + y * stride);
    // The leftmost pixel takes the high bits: at depth 2, x = 1 is shifted by 8 - 2 - 2 = 4. The
    // OR needs the bytes zeroed above.
    for (size_t x = 0; x < width; ++x)
      rows_[y][x / perByte] |= png_byte(picture.pixels[y * width + x] << (8 - depth_ - depth_ * int(x % perByte)));
  }
  for (const uint32_t rgb : picture.palette)
    palette_.push_back({png_byte(rgb >> 16), png_byte(rgb >> 8), png_byte(rgb)});
}

std::string LibpngDefault::Encode() const {
  std::string bytes;
  EncodeWithDefaults(bytes, width_, height_, depth_, palette_, rows_.data());
  return bytes;
}

}  // namespace korvane::bench
