#include "hosts/dumps/png_file.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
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

// What a PNG file is made of besides its rows.
struct PngLayout {
  png_uint_32 width, height;
  int colourType, bitDepth;
  std::vector<png_color> palette;  // palette pictures only
};

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void NoFlush(png_structp) {}

// The libpng part alone, so that its longjmp crosses no object being built.
// `deflated` false: the rows go into the file as stored deflate blocks.
void EncodeRows(std::string& bytes, const PngLayout& layout, png_bytepp rows, bool deflated) {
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
  png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!layout.palette.empty())
    png_set_PLTE(png, info, const_cast<png_colorp>(layout.palette.data()), int(layout.palette.size()));
  // Screens are a few flat colours in long runs: run-length deflate at the
  // fastest level packs them nearly as tightly as the higher levels, at a
  // fraction of the time, and filters gain nothing on palette indices.
  // Level 0 stores the rows as they are.
  png_set_compression_level(png, deflated ? 1 : 0);
  png_set_compression_strategy(png, Z_RLE);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

// Whether deflate would take an eighth or more off the packed rows. Their
// bytes' entropy is what deflate's codes come to or, with runs, beat: a
// screen crowded with lines of every colour carries nearly 8 bits a byte,
// and deflating it would take many times the rest of the picture's time to
// save a few hundredths of its bytes.
bool WorthDeflating(const std::vector<png_byte>& packed) {
  // Four counts a byte value, so that a run of one value does not wait on its own count.
  std::array<std::array<std::uint32_t, 256>, 4> counts{};
  const size_t size = packed.size(), quads = size / 4;
  for (size_t i = 0; i < quads; ++i)
    for (size_t k = 0; k < 4; ++k) ++counts[k][packed[4 * i + k]];
  for (size_t i = 4 * quads; i < size; ++i) ++counts[0][packed[i]];
  double bits = 0;
  for (size_t v = 0; v < 256; ++v) {
    const double n = double(counts[0][v] + counts[1][v] + counts[2][v] + counts[3][v]);
    if (n > 0) bits += n * std::log2(double(size) / n);
  }
  return bits <= 7.0 * double(size);
}

// A row's pixels packed as PNG wants them, `depth` bits each, the first in
// the highest bits of a byte: whole bytes first, each from its own pixels,
// then the row's last part byte.
template <int depth>
void PackRow(const uint8_t* from, size_t width, png_byte* to) {
  constexpr size_t perByte = 8 / depth;
  const size_t whole = width / perByte;
  for (size_t i = 0; i < whole; ++i) {
    png_byte byte = 0;
    for (size_t b = 0; b < perByte; ++b) byte = png_byte(byte << depth | from[perByte * i + b]);
    to[i] = byte;
  }
  if (whole * perByte == width) return;
  png_byte last = 0;
  for (size_t x = whole * perByte; x < width; ++x) last = png_byte(last | from[x] << (8 - depth - depth * int(x - whole * perByte)));
  to[whole] = last;
}

void WriteBytes(const std::string& hostPath, const std::string& bytes) {
  File file(hostPath, "wb");
  if (!file.Get()) throw Failure("cannot write", hostPath, "cannot create the file");
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.Get()) != bytes.size() || !file.Close())
    throw Failure("cannot write", hostPath, "the disk did not take the file");
}

}  // namespace

void WritePng(const std::string& hostPath, const RgbPicture& picture) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != size_t(picture.width) * size_t(picture.height)) {
    throw Failure("cannot write", hostPath, "picture has no pixels or the wrong number");
  }
  std::vector<png_byte> rgb(picture.pixels.size() * 3);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    uint32_t p = picture.pixels[i];
    rgb[i * 3] = png_byte(p >> 16);
    rgb[i * 3 + 1] = png_byte(p >> 8);
    rgb[i * 3 + 2] = png_byte(p);
  }
  std::vector<png_bytep> rows(size_t(picture.height));
  for (int y = 0; y < picture.height; ++y) rows[size_t(y)] = rgb.data() + size_t(y) * picture.width * 3;
  std::string bytes;
  EncodeRows(bytes, {png_uint_32(picture.width), png_uint_32(picture.height), PNG_COLOR_TYPE_RGB, 8, {}},
             rows.data(), true);
  WriteBytes(hostPath, bytes);
}

std::string EncodePng(const IndexedPicture& picture) {
  const size_t entries = picture.palette.size();
  const size_t width = size_t(std::max(picture.width, 0)), height = size_t(std::max(picture.height, 0));
  if (width == 0 || height == 0 || picture.pixels.size() != width * height || entries == 0 || entries > 256)
    throw std::runtime_error("a palette picture without pixels, with the wrong number or without its palette");
  // The largest index by a plain reduction, which the compiler does many pixels at a time.
  uint8_t largest = 0;
  for (const uint8_t p : picture.pixels) largest = std::max(largest, p);
  if (largest >= entries) throw std::runtime_error("a pixel past the picture's palette");
  PngLayout layout{png_uint_32(width), png_uint_32(height), PNG_COLOR_TYPE_PALETTE,
                   entries <= 2 ? 1 : entries <= 4 ? 2 : entries <= 16 ? 4 : 8, {}};
  for (const uint32_t rgb : picture.palette)
    layout.palette.push_back({png_byte(rgb >> 16), png_byte(rgb >> 8), png_byte(rgb)});

  const int depth = layout.bitDepth;
  const size_t perByte = size_t(8 / depth), stride = (width + perByte - 1) / perByte;
  std::vector<png_byte> packed(stride * height);
  std::vector<png_bytep> rows(height);
  for (size_t y = 0; y < height; ++y) {
    const uint8_t* from = picture.pixels.data() + y * width;
    png_byte* to = packed.data() + y * stride;
    rows[y] = to;
    switch (depth) {
      case 1: PackRow<1>(from, width, to); break;
      case 2: PackRow<2>(from, width, to); break;
      case 4: PackRow<4>(from, width, to); break;
      default: std::copy(from, from + width, to); break;
    }
  }
  std::string bytes;
  // The rows and the chunks around them: no growing string copied over and over.
  bytes.reserve(packed.size() + packed.size() / 64 + height + 1024);
  EncodeRows(bytes, layout, rows.data(), WorthDeflating(packed));
  return bytes;
}

void WritePng(const std::string& hostPath, const IndexedPicture& picture) {
  std::string bytes;
  try {
    bytes = EncodePng(picture);
  } catch (const std::runtime_error& e) {
    throw Failure("cannot write", hostPath, e.what());
  }
  WriteBytes(hostPath, bytes);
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

}  // namespace korvane::platform
