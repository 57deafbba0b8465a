#pragma once
// Pictures of the screen as PNG files (libpng), and reading them back for tests.
#include <cstdint>
#include <string>
#include <vector>

namespace korvane::platform {

struct RgbPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row
};

// Writes an 8-bit RGB PNG. Throws std::runtime_error when the file cannot be written.
void WritePng(const std::string& hostPath, const RgbPicture& picture);
// The bytes of an indexed PNG of 1, 4 or 8 bits a pixel, as few as the
// palette needs: one palette index per pixel, row by row, and the palette's
// 0x00RRGGBB colours (at most 256). Throws
// std::runtime_error for a picture without pixels or an index past the palette.
std::string EncodeIndexedPng(int width, int height, const std::vector<uint8_t>& indices,
                             const std::vector<uint32_t>& palette);
// Reads any PNG libpng can decode into RGB pixels. Throws std::runtime_error.
RgbPicture ReadPng(const std::string& hostPath);

}  // namespace korvane::platform
