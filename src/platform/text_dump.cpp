#include "platform/text_dump.h"

#include <map>
#include <string>

#include "platform/cp437.h"

namespace korvane::platform {
namespace {

using Bitmap = std::array<uint8_t, 16>;

// Glyph shapes to codes; letters and digits win over symbols that look the same.
std::map<Bitmap, uint8_t> GlyphIndex(const Font& font) {
  std::map<Bitmap, uint8_t> index;
  auto add = [&](int code) {
    Bitmap b{};
    for (int y = 0; y < font.height; ++y) b[y] = font.glyphs[code][y];
    index.emplace(b, uint8_t(code));
  };
  for (int c = 32; c < 127; ++c) add(c);
  for (int c = 128; c < 256; ++c) add(c);
  for (int c = 1; c < 32; ++c) add(c);
  add(127);
  return index;
}

char32_t MatchCell(const uint8_t* pixels, int stride, const Font& font, const std::map<Bitmap, uint8_t>& index) {
  int colours[2] = {-1, -1}, counts[2] = {0, 0};
  for (int y = 0; y < font.height; ++y)
    for (int x = 0; x < 8; ++x) {
      const int p = pixels[y * stride + x];
      if (colours[0] < 0 || colours[0] == p) {
        colours[0] = p, ++counts[0];
      } else if (colours[1] < 0 || colours[1] == p) {
        colours[1] = p, ++counts[1];
      } else {
        return U'\uFFFD';
      }
    }
  if (colours[1] < 0) return colours[0] == 0 ? U' ' : U'\u2588';
  // The rarer colour is most likely the glyph; try it first. When both cover
  // half the cell (the half blocks), the higher attribute is taken as the
  // glyph, as text is mostly bright on dark and 0 is the usual background;
  // otherwise a lower half block would read as its upper-half negative.
  const bool firstIsGlyph = counts[0] != counts[1] ? counts[0] < counts[1] : colours[0] > colours[1];
  const int order[2] = {firstIsGlyph ? 0 : 1, firstIsGlyph ? 1 : 0};
  for (int which : order) {
    Bitmap b{};
    for (int y = 0; y < font.height; ++y)
      for (int x = 0; x < 8; ++x)
        if (pixels[y * stride + x] == colours[which]) b[y] |= uint8_t(0x80 >> x);
    const auto found = index.find(b);
    if (found != index.end()) return Cp437ToUnicode(found->second);
  }
  return U'\uFFFD';
}

}  // namespace

std::string TextDump(const Display& screen) {
  const ModeInfo& info = screen.Info();
  std::string out;
  if (info.mode == ScreenMode::Text) {
    const TextCell* cells = screen.VisibleCells();
    for (int row = 0; row < info.textRows; ++row) {
      for (int col = 0; col < kTextColumns; ++col) out += EncodeUtf8(Cp437ToUnicode(cells[row * kTextColumns + col].code));
      out += '\n';
    }
    return out;
  }
  const Font& font = screen.CellFont();
  // Made afresh for every dump: it costs little beside matching 2000 cells,
  // and a font kept by its address could be another font by the next dump.
  const std::map<Bitmap, uint8_t> index = GlyphIndex(font);
  const uint8_t* pixels = screen.VisiblePixels();
  for (int row = 0; row < info.textRows; ++row) {
    for (int col = 0; col < kTextColumns; ++col)
      out += EncodeUtf8(MatchCell(pixels + size_t(row * font.height) * info.width + col * 8, info.width, font, index));
    out += '\n';
  }
  return out;
}

}  // namespace korvane::platform
