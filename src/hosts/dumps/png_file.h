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
// Reads any PNG libpng can decode into RGB pixels. Throws std::runtime_error.
RgbPicture ReadPng(const std::string& hostPath);

}  // namespace korvane::platform
