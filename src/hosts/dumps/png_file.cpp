#include "hosts/dumps/png_file.h"

#include <libdeflate.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <span>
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

std::runtime_error Failure(const std::string& what, const std::string& path, const std::string& detail) {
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
  uint32_t width, height;
  uint8_t colourType, bitDepth;
  std::vector<uint32_t> palette;  // 0x00RRGGBB, palette pictures only
};

constexpr uint8_t kPaletteColours = 3, kRgbColours = 2;

void AppendWord(std::string& bytes, uint32_t word) {
  for (const int shift : {24, 16, 8, 0}) bytes.push_back(char(word >> shift));
}

// A chunk: its length, its type and data, and their CRC.
void AppendChunk(std::string& bytes, const char (&type)[5], const void* data, size_t length) {
  AppendWord(bytes, uint32_t(length));
  const size_t from = bytes.size();
  bytes.append(type, 4);
  if (length > 0) bytes.append(static_cast<const char*>(data), length);
  AppendWord(bytes, libdeflate_crc32(0, bytes.data() + from, bytes.size() - from));
}

// How a picture's rows are packed, by the entropy of their bytes, which is
// what deflate's codes come to or, with repeats, beat. Screens of a few
// lines, well under a bit a byte, are deflated: libdeflate's level 6 packs
// their runs of a few colours a little tighter than zlib's default level in
// under half its time. A picture crowded with lines of every colour carries
// 7 bits a byte or more, where looking for repeats would take many times the
// rest of the picture's time to save a few hundredths of its bytes: its
// bytes take zlib's Huffman codes alone and, when those could take off no
// more than a twentieth, are stored as they are.
enum class Packing { Deflated, HuffmanOnly, Stored };
constexpr double kDeflatedBelowBits = 7.0, kStoredAboveBits = 7.6;  // a byte

// The entropy from every eighth row: rows alike enough for the rest to
// change it little, and an eighth of the counting.
Packing PackingOf(std::span<const uint8_t> filtered, size_t stride) {
  std::array<uint32_t, 256> counts{};
  size_t size = 0;
  for (size_t row = 0; row < filtered.size(); row += 8 * stride, size += stride)
    for (size_t i = row; i < row + stride; ++i) ++counts[filtered[i]];
  double bits = 0;
  for (const uint32_t n : counts)
    if (n > 0) bits += double(n) * std::log2(double(size) / double(n));
  bits /= double(size);
  return bits <= kDeflatedBelowBits ? Packing::Deflated
         : bits <= kStoredAboveBits ? Packing::HuffmanOnly
                                    : Packing::Stored;
}

// libdeflate at `level`, its compressor made once a thread and kept: a new
// one's megabyte of tables would cost its pages' first touch at every picture.
template <int level>
std::string Libdeflated(std::span<const uint8_t> filtered) {
  thread_local const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
      libdeflate_alloc_compressor(level), libdeflate_free_compressor);
  if (!compressor) throw std::runtime_error("out of memory for a picture");
  // Room for the most it could take, not cleared first: only what it takes is kept.
  const size_t room = libdeflate_zlib_compress_bound(compressor.get(), filtered.size());
  const auto stream = std::make_unique_for_overwrite<char[]>(room);
  const size_t length =
      libdeflate_zlib_compress(compressor.get(), filtered.data(), filtered.size(), stream.get(), room);
  if (length == 0) throw std::runtime_error("cannot compress a picture");
  return std::string(stream.get(), length);
}

std::string HuffmanCoded(std::span<const uint8_t> filtered) {
  z_stream z{};
  if (deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_HUFFMAN_ONLY) != Z_OK)
    throw std::runtime_error("out of memory for a picture");
  std::string stream(deflateBound(&z, uLong(filtered.size())), '\0');
  z.next_in = const_cast<Bytef*>(filtered.data());
  z.avail_in = uInt(filtered.size());
  z.next_out = reinterpret_cast<Bytef*>(stream.data());
  z.avail_out = uInt(stream.size());
  const int status = deflate(&z, Z_FINISH);
  stream.resize(z.total_out);
  deflateEnd(&z);
  if (status != Z_STREAM_END) throw std::runtime_error("cannot compress a picture");
  return stream;
}

// The zlib stream of the rows, each with its filter byte (none: filters
// gain nothing on palette indices, and libpng chooses none for them too).
std::string Compressed(std::span<const uint8_t> filtered, size_t stride) {
  switch (PackingOf(filtered, stride)) {
    case Packing::Deflated: return Libdeflated<6>(filtered);
    case Packing::HuffmanOnly: return HuffmanCoded(filtered);
    case Packing::Stored: break;
  }
  return Libdeflated<0>(filtered);
}

// The file: its signature, header, palette, the one data chunk and the end.
// `stride`: the bytes of a row with its filter byte.
std::string EncodeRows(const PngLayout& layout, std::span<const uint8_t> filtered, size_t stride) {
  const std::string stream = Compressed(filtered, stride);
  std::string bytes("\x89PNG\r\n\x1a\n", 8);
  bytes.reserve(stream.size() + 3 * layout.palette.size() + 64);
  std::string header;
  AppendWord(header, layout.width);
  AppendWord(header, layout.height);
  header += {char(layout.bitDepth), char(layout.colourType), 0, 0, 0};  // deflate, no filter choice, no interlace
  AppendChunk(bytes, "IHDR", header.data(), header.size());
  if (!layout.palette.empty()) {
    std::string colours;
    for (const uint32_t rgb : layout.palette) colours += {char(rgb >> 16), char(rgb >> 8), char(rgb)};
    AppendChunk(bytes, "PLTE", colours.data(), colours.size());
  }
  AppendChunk(bytes, "IDAT", stream.data(), stream.size());
  AppendChunk(bytes, "IEND", nullptr, 0);
  return bytes;
}

// A row's pixels packed as PNG wants them, `depth` bits each, the first in
// the highest bits of a byte: whole bytes first, each from its own pixels,
// then the row's last part byte.
template <int depth>
void PackRow(const uint8_t* from, size_t width, uint8_t* to) {
  constexpr size_t perByte = 8 / depth;
  const size_t whole = width / perByte;
  for (size_t i = 0; i < whole; ++i) {
    uint8_t byte = 0;
    for (size_t b = 0; b < perByte; ++b) byte = uint8_t(byte << depth | from[perByte * i + b]);
    to[i] = byte;
  }
  if (whole * perByte == width) return;
  uint8_t last = 0;
  for (size_t x = whole * perByte; x < width; ++x)
    last = uint8_t(last | from[x] << (8 - depth - depth * int(x - whole * perByte)));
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
  const size_t width = size_t(picture.width), stride = 1 + 3 * width;
  const size_t size = stride * size_t(picture.height);
  const auto filtered = std::make_unique_for_overwrite<uint8_t[]>(size);  // every byte written below
  for (size_t y = 0; y < size_t(picture.height); ++y) {
    uint8_t* row = filtered.get() + y * stride;
    row[0] = 0;
    for (size_t x = 0; x < width; ++x) {
      const uint32_t p = picture.pixels[y * width + x];
      row[1 + 3 * x] = uint8_t(p >> 16), row[2 + 3 * x] = uint8_t(p >> 8), row[3 + 3 * x] = uint8_t(p);
    }
  }
  std::string bytes;
  try {
    bytes = EncodeRows({uint32_t(width), uint32_t(picture.height), kRgbColours, 8, {}}, {filtered.get(), size}, stride);
  } catch (const std::runtime_error& e) {
    throw Failure("cannot write", hostPath, e.what());
  }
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
  const uint8_t depth = entries <= 2 ? 1 : entries <= 4 ? 2 : entries <= 16 ? 4 : 8;
  const PngLayout layout{uint32_t(width), uint32_t(height), kPaletteColours, depth, picture.palette};

  // Each row its filter byte, then its pixels packed.
  const size_t perByte = size_t(8 / depth), stride = 1 + (width + perByte - 1) / perByte;
  const auto filtered = std::make_unique_for_overwrite<uint8_t[]>(stride * height);  // every byte written below
  for (size_t y = 0; y < height; ++y) {
    const uint8_t* from = picture.pixels.data() + y * width;
    uint8_t* to = filtered.get() + y * stride;
    *to++ = 0;
    switch (depth) {
      case 1: PackRow<1>(from, width, to); break;
      case 2: PackRow<2>(from, width, to); break;
      case 4: PackRow<4>(from, width, to); break;
      default: std::copy(from, from + width, to); break;
    }
  }
  return EncodeRows(layout, {filtered.get(), stride * height}, stride);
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
