#include "hosts/dumps/png_file.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace korvane::platform {
namespace {

// libpng reports errors by longjmp; the message is kept so the exception can carry it.
struct PngErrorState {
  std::string message;
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngErrorState*>(png_get_error_ptr(png));
  state->message = message;
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

std::runtime_error Failure(const std::string& what, const std::string& path,
                           const std::string& detail) {
  return std::runtime_error(what + " " + path + (detail.empty() ? "" : ": " + detail));
}

// Closes the file on every way out, the longjmp paths included.
class File {
 public:
  File(const std::string& path, const char* mode) : file_(std::fopen(path.c_str(), mode)) {}
  ~File() {
    if (file_) std::fclose(file_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  FILE* Get() const { return file_; }
  // Closes now so that a failure to flush the last bytes is seen.
  bool Close() {
    FILE* f = file_;
    file_ = nullptr;
    return std::fclose(f) == 0;
  }

 private:
  FILE* file_;
};

}  // namespace

void WritePng(const std::string& hostPath, const RgbPicture& picture) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != size_t(picture.width) * size_t(picture.height)) {
    throw Failure("cannot write", hostPath, "picture has no pixels or the wrong number");
  }
  // Everything with a destructor exists before the setjmp below, so libpng's
  // longjmp back to it skips none.
  std::vector<png_byte> rgb(picture.pixels.size() * 3);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    uint32_t p = picture.pixels[i];
    rgb[i * 3] = png_byte(p >> 16);
    rgb[i * 3 + 1] = png_byte(p >> 8);
    rgb[i * 3 + 2] = png_byte(p);
  }
  std::vector<png_bytep> rows(picture.height);
  for (int y = 0; y < picture.height; ++y) rows[y] = rgb.data() + size_t(y) * picture.width * 3;

  File file(hostPath, "wb");
  if (!file.Get()) throw Failure("cannot write", hostPath, "cannot create the file");

  PngErrorState state;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw Failure("cannot write", hostPath, "out of memory");
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw Failure("cannot write", hostPath, state.message);
  }
  png_init_io(png, file.Get());
  png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  if (!file.Close()) throw Failure("cannot write", hostPath, "the disk did not take the file");
}

RgbPicture ReadPng(const std::string& hostPath) {
  File file(hostPath, "rb");
  if (!file.Get()) throw Failure("cannot read", hostPath, "cannot open the file");
  png_byte signature[8];
  if (std::fread(signature, 1, sizeof signature, file.Get()) != sizeof signature ||
      png_sig_cmp(signature, 0, sizeof signature) != 0) {
    throw Failure("cannot read", hostPath, "not a PNG file");
  }

  PngErrorState state;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    throw Failure("cannot read", hostPath, "out of memory");
  }
  // As in WritePng: the vectors exist before setjmp and are sized once the
  // header is read.
  std::vector<png_byte> rgb;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw Failure("cannot read", hostPath, state.message);
  }
  png_init_io(png, file.Get());
  png_set_sig_bytes(png, sizeof signature);
  png_read_info(png, info);

  // Whatever the file holds becomes 8-bit RGB.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_strip_alpha(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  size_t rowBytes = png_get_rowbytes(png, info);
  if (rowBytes != size_t(width) * 3) png_error(png, "unexpected pixel layout");
  rgb.resize(rowBytes * height);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = rgb.data() + y * rowBytes;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);

  RgbPicture picture;
  picture.width = int(width);
  picture.height = int(height);
  picture.pixels.resize(size_t(width) * height);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    picture.pixels[i] = uint32_t(rgb[i * 3]) << 16 | uint32_t(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
  }
  return picture;
}

namespace {
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void NoFlush(png_structp) {}

// The libpng part alone, so that its longjmp crosses no object being built.
void EncodeRows(std::string& bytes, png_uint_32 width, png_uint_32 height, int depth, png_bytepp rows,
                png_colorp colours, int count) {
  PngErrorState state;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("out of memory for a picture");
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot encode a picture: " + state.message);
  }
  png_set_write_fn(png, &bytes, AppendBytes, NoFlush);
  png_set_IHDR(png, info, width, height, depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours, count);
  // Screens of few colours in long runs: run-length deflate is fast and
  // hardly larger, and an indexed picture gains nothing from filters.
  png_set_compression_strategy(png, Z_RLE);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}
}  // namespace

std::string EncodeIndexedPng(int width, int height, const std::vector<uint8_t>& indices,
                             const std::vector<uint32_t>& palette) {
  if (width <= 0 || height <= 0 || indices.size() != size_t(width) * size_t(height) || palette.empty() ||
      palette.size() > 256)
    throw std::runtime_error("an indexed picture without pixels, or with the wrong number");
  std::vector<png_color> colours(palette.size());
  for (size_t i = 0; i < palette.size(); ++i)
    colours[i] = {png_byte(palette[i] >> 16), png_byte(palette[i] >> 8), png_byte(palette[i])};
  if (*std::max_element(indices.begin(), indices.end()) >= palette.size())
    throw std::runtime_error("a pixel past the picture's palette");
  // As few bits a pixel as the palette needs: 1 for two colours, 4 for sixteen, else 8.
  const int depth = palette.size() <= 2 ? 1 : palette.size() <= 16 ? 4 : 8;
  const size_t perByte = size_t(8 / depth), stride = (size_t(width) + perByte - 1) / perByte;
  std::vector<png_byte> packed(stride * size_t(height), 0);
  for (size_t y = 0; y < size_t(height); ++y) {
    const uint8_t* from = indices.data() + y * size_t(width);
    png_byte* to = packed.data() + y * stride;
    // Whole bytes first, each from its own pixels, then the row's last part byte.
    const size_t whole = size_t(width) / perByte;
    switch (depth) {
      case 8: std::copy(from, from + width, to); break;
      case 4:
        for (size_t i = 0; i < whole; ++i) to[i] = png_byte(from[2 * i] << 4 | from[2 * i + 1]);
        break;
      default:
        for (size_t i = 0; i < whole; ++i) {
          png_byte byte = 0;
          for (size_t b = 0; b < 8; ++b) byte = png_byte(byte << 1 | (from[8 * i + b] & 1));
          to[i] = byte;
        }
    }
    for (size_t x = whole * perByte; x < size_t(width); ++x)
      to[whole] |= png_byte(from[x] << (8 - depth - depth * int(x - whole * perByte)));
  }
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (size_t y = 0; y < size_t(height); ++y) rows[y] = packed.data() + y * stride;
  std::string bytes;
  EncodeRows(bytes, png_uint_32(width), png_uint_32(height), depth, rows.data(), colours.data(), int(colours.size()));
  return bytes;
}

}  // namespace korvane::platform
