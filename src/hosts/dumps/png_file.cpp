#include "hosts/dumps/png_file.h"

#include <png.h>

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
  int width, height, colourType, bitDepth;
  std::vector<png_color> palette;  // palette pictures only
};

// Screens are a few flat colours, which zlib's fastest level already packs
// tightly; the higher levels cost several times as long for a few per cent.
constexpr int kCompressionLevel = 1;

void WriteRows(const std::string& hostPath, const PngLayout& layout, const std::vector<png_bytep>& rows) {
  File file(hostPath, "wb");
  if (!file.Get()) throw Failure("cannot write", hostPath, "cannot create the file");

  // Everything with a destructor exists before the setjmp below, so libpng's
  // longjmp back to it skips none.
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
  png_set_compression_level(png, kCompressionLevel);
  png_set_IHDR(png, info, png_uint_32(layout.width), png_uint_32(layout.height), layout.bitDepth, layout.colourType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!layout.palette.empty()) png_set_PLTE(png, info, layout.palette.data(), int(layout.palette.size()));
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  if (!file.Close()) throw Failure("cannot write", hostPath, "the disk did not take the file");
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
  WriteRows(hostPath, {picture.width, picture.height, PNG_COLOR_TYPE_RGB, 8, {}}, rows);
}

void WritePng(const std::string& hostPath, const IndexedPicture& picture) {
  const size_t entries = picture.palette.size();
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != size_t(picture.width) * size_t(picture.height) || entries == 0 || entries > 256) {
    throw Failure("cannot write", hostPath, "picture has no pixels, the wrong number or no palette");
  }
  const int bits = entries <= 2 ? 1 : entries <= 4 ? 2 : entries <= 16 ? 4 : 8;
  PngLayout layout{picture.width, picture.height, PNG_COLOR_TYPE_PALETTE, bits, {}};
  for (const uint32_t rgb : picture.palette)
    layout.palette.push_back({png_byte(rgb >> 16), png_byte(rgb >> 8), png_byte(rgb)});

  // Pixels packed as PNG wants them: the first in the highest bits of a byte.
  const size_t rowBytes = (size_t(picture.width) * bits + 7) / 8;
  const int byteShift = bits == 1 ? 3 : bits == 2 ? 2 : bits == 4 ? 1 : 0;  // pixels a byte, as a power of two
  const int lastInByte = (1 << byteShift) - 1;
  std::vector<png_byte> packed(rowBytes * size_t(picture.height), 0);
  std::vector<png_bytep> rows(size_t(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    png_byte* row = packed.data() + size_t(y) * rowBytes;
    rows[size_t(y)] = row;
    const uint8_t* in = picture.pixels.data() + size_t(y) * picture.width;
    for (int x = 0; x < picture.width; ++x) {
      if (in[x] >= entries) throw Failure("cannot write", hostPath, "a pixel outside the palette");
      row[x >> byteShift] |= png_byte(in[x] << ((lastInByte - (x & lastInByte)) * bits));
    }
  }
  WriteRows(hostPath, layout, rows);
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
