#include "pc/screen_text.h"

#include <map>
#include <optional>

#include "pc/cp437.h"

namespace korvane::platform {
namespace {

using Bitmap = std::array<uint8_t, 16>;

// Glyph shapes to codes. The console fonts give every character a glyph of
// its own but the blanks; the first code keeps a shape that is shared.
std::map<Bitmap, uint8_t> GlyphIndex(const Font& font) {
  std::map<Bitmap, uint8_t> index;
  for (int code = 0; code < 256; ++code) {
    Bitmap b{};
    for (int y = 0; y < font.height; ++y) b[y] = font.glyphs[code][y];
    index.emplace(b, uint8_t(code));
  }
  return index;
}

char32_t MatchCell(const uint8_t* pixels, int stride, const Font& font, const std::map<Bitmap, uint8_t>& index) {
  int colours[2] = {-1, -1};
  for (int y = 0; y < font.height; ++y)
    for (int x = 0; x < 8; ++x) {
      const int p = pixels[y * stride + x];
      if (colours[0] < 0 || colours[0] == p) {
        colours[0] = p;
      } else if (colours[1] < 0 || colours[1] == p) {
        colours[1] = p;
      } else {
        return U'\uFFFD';
      }
    }
  if (colours[1] < 0) return colours[0] == 0 ? U' ' : U'\u2588';
  // Either colour may be the glyph. Where both read as glyphs, one is the
  // other's negative (the half blocks; • ◘ and ○ ◙): the higher attribute is
  // taken as the glyph, as text is mostly bright on dark and 0 the usual background.
  std::optional<uint8_t> read[2];
  for (int which : {0, 1}) {
    Bitmap b{};
    for (int y = 0; y < font.height; ++y)
      for (int x = 0; x < 8; ++x)
        if (pixels[y * stride + x] == colours[which]) b[y] |= uint8_t(0x80 >> x);
    const auto found = index.find(b);
    if (found != index.end()) read[which] = found->second;
  }
  const int higher = colours[0] > colours[1] ? 0 : 1;
  if (read[higher]) return Cp437ToUnicode(*read[higher]);
  if (read[1 - higher]) return Cp437ToUnicode(*read[1 - higher]);
  return U'\uFFFD';
}

}  // namespace

std::vector<char32_t> ReadScreenText(const Display& screen) {
  const ModeInfo& info = screen.Info();
  std::vector<char32_t> text;
  text.reserve(size_t(info.textRows) * kTextColumns);
  if (info.mode == ScreenMode::Text) {
    const TextCell* cells = screen.VisibleCells();
    for (int i = 0; i < info.textRows * kTextColumns; ++i) text.push_back(Cp437ToUnicode(cells[i].code));
    return text;
  }
  const Font& font = screen.CellFont();
  // Made afresh for every reading: it costs little beside matching 2000 cells,
  // and a font kept by its address could be another font by the next reading.
  const std::map<Bitmap, uint8_t> index = GlyphIndex(font);
  const uint8_t* pixels = screen.VisiblePixels();
  for (int row = 0; row < info.textRows; ++row)
    for (int col = 0; col < kTextColumns; ++col)
      text.push_back(MatchCell(pixels + size_t(row * font.height) * info.width + col * 8, info.width, font, index));
  return text;
}

}  // namespace korvane::platform
