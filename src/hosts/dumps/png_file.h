#pragma once
// Pictures of the screen as PNG files, deflated by libdeflate, and reading
// them back (libpng) for tests.
#include <cstdint>
#include <string>
#include <vector>

namespace korvane::platform {

struct RgbPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row
};

// A picture in palette colours, as the PC's screens are: each pixel an
// index into `palette` (0x00RRGGBB), which has 1 to 256 entries.
struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // row by row
  std::vector<uint32_t> palette;
};

// Writes an 8-bit RGB PNG. Throws std::runtime_error when the file cannot be written.
void WritePng(const std::string& hostPath, const RgbPicture& picture);
// The bytes of a palette PNG of 1, 2, 4 or 8 bits a pixel, the fewest that
// hold the palette. Throws std::runtime_error for a picture without pixels,
// without a palette or with an index past it.
std::string EncodePng(const IndexedPicture& picture);
// Writes EncodePng's bytes. Throws std::runtime_error when the picture is
// refused (nothing is written then) or the file cannot be written.
void WritePng(const std::string& hostPath, const IndexedPicture& picture);
// Reads any PNG libpng can decode into RGB pixels. Throws std::runtime_error.
RgbPicture ReadPng(const std::string& hostPath);

}  // namespace korvane::platform
