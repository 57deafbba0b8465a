#include "platform/font.h"

#include <zlib.h>

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/cp437.h"

namespace korvane::platform {
namespace {

constexpr int kMaxRows = 16;  // the rows a Font keeps per glyph
using Rows = std::array<uint8_t, kMaxRows>;

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
  throw FontError("cannot load console font " + path + ": " + why);
}

// The whole file, unpacked when it is gzip-compressed (gzread passes plain files through).
std::vector<uint8_t> ReadWhole(const std::string& path, bool namePackage) {
  std::unique_ptr<gzFile_s, int (*)(gzFile)> file(gzopen(path.c_str(), "rb"), gzclose);
  if (!file) {
    std::string message = "cannot read console font " + path + " (" + std::strerror(errno) + ")";
    if (namePackage) message += ": install the Debian package console-setup-linux";
    throw FontError(message);
  }
  std::vector<uint8_t> data;
  uint8_t chunk[16384];
  for (;;) {
    int n = gzread(file.get(), chunk, sizeof chunk);
    if (n < 0) {
      int code = 0;
      Fail(path, std::string("unreadable (") + gzerror(file.get(), &code) + ")");
    }
    if (n == 0) return data;
    data.insert(data.end(), chunk, chunk + n);
  }
}

// A PSF's glyphs and the characters its Unicode table gives each of them.
struct Psf {
  int height = 0;
  const uint8_t* glyphData = nullptr;
  std::unordered_map<char32_t, uint32_t> glyphOf;

  // Whether the font draws the character. A blank glyph counts only for the
  // spaces: some fonts list a character against a glyph left empty.
  bool Has(char32_t ch) const {
    auto it = glyphOf.find(ch);
    if (it == glyphOf.end()) return false;
    if (ch == U' ' || ch == U'\u00A0') return true;
    const uint8_t* rows = glyphData + size_t(it->second) * height;
    return std::any_of(rows, rows + height, [](uint8_t row) { return row != 0; });
  }
  Rows RowsOf(char32_t ch) const {
    Rows rows{};
    std::memcpy(rows.data(), glyphData + size_t(glyphOf.at(ch)) * height, height);
    return rows;
  }
};

// The first glyph that claims a character keeps it.
void Claim(Psf& psf, char32_t ch, uint32_t glyph) { psf.glyphOf.emplace(ch, glyph); }

uint32_t Le16(const uint8_t* p) { return p[0] | p[1] << 8; }
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

void CheckHeight(const std::string& path, uint64_t height) {
  if (height == 0 || height > kMaxRows) {
    Fail(path, "glyphs " + std::to_string(height) + " rows high (1 to 16 are supported)");
  }
}

// Version 1: a 4-byte header, 256 or 512 glyphs 8 pixels wide, then per glyph
// 16-bit characters up to 0xFFFF; a 0xFFFE starts combining sequences, which
// name no single character and are skipped.
Psf ParsePsf1(const std::string& path, const std::vector<uint8_t>& data) {
  if (data.size() < 4) Fail(path, "truncated header");
  uint8_t mode = data[2];
  Psf psf;
  CheckHeight(path, data[3]);
  psf.height = data[3];
  uint32_t count = (mode & 0x01) ? 512 : 256;
  if (!(mode & 0x02)) Fail(path, "no Unicode table");
  size_t at = 4 + size_t(count) * psf.height;
  if (data.size() < at) Fail(path, "truncated glyphs");
  psf.glyphData = data.data() + 4;
  for (uint32_t glyph = 0; glyph < count; ++glyph) {
    bool inSequence = false;
    for (;;) {
      if (at + 2 > data.size()) Fail(path, "truncated Unicode table");
      uint32_t value = Le16(&data[at]);
      at += 2;
      if (value == 0xFFFF) break;
      if (value == 0xFFFE) {
        inSequence = true;
      } else if (!inSequence) {
        Claim(psf, value, glyph);
      }
    }
  }
  return psf;
}

// Version 2: a header giving the glyph count and size, then per glyph UTF-8
// characters up to 0xFF, with 0xFE starting the combining sequences.
Psf ParsePsf2(const std::string& path, const std::vector<uint8_t>& data) {
  if (data.size() < 32) Fail(path, "truncated header");
  uint32_t headerSize = Le32(&data[8]);
  uint32_t flags = Le32(&data[12]);
  uint32_t count = Le32(&data[16]);
  uint32_t glyphSize = Le32(&data[20]);
  uint32_t height = Le32(&data[24]);
  uint32_t width = Le32(&data[28]);
  if (width != 8) Fail(path, "glyphs " + std::to_string(width) + " pixels wide (only 8 is supported)");
  CheckHeight(path, height);
  if (glyphSize != height) Fail(path, "glyph size does not match its height");
  if (!(flags & 0x01)) Fail(path, "no Unicode table");
  if (headerSize < 32) Fail(path, "bad header size");
  uint64_t end = uint64_t(headerSize) + uint64_t(count) * glyphSize;
  if (data.size() < end) Fail(path, "truncated glyphs");
  Psf psf;
  psf.height = int(height);
  psf.glyphData = data.data() + headerSize;
  size_t at = size_t(end);
  for (uint32_t glyph = 0; glyph < count; ++glyph) {
    bool inSequence = false;
    for (;;) {
      if (at >= data.size()) Fail(path, "truncated Unicode table");
      if (data[at] == 0xFF) {
        ++at;
        break;
      }
      if (data[at] == 0xFE) {
        ++at;
        inSequence = true;
        continue;
      }
      auto text = reinterpret_cast<const char*>(&data[at]);
      Utf8Char decoded = DecodeUtf8(std::string_view(text, data.size() - at));
      if (decoded.length == 0) Fail(path, "bad UTF-8 in the Unicode table");
      at += decoded.length;
      if (!inSequence) Claim(psf, decoded.ch, glyph);
    }
  }
  return psf;
}

// Characters that are the same shape under another name, for fonts that
// carry only the other one.
struct Alternative {
  char32_t ch;
  std::initializer_list<char32_t> others;
};
const Alternative kAlternatives[] = {
    {U'►', {U'▶', U'▸'}},
    {U'◄', {U'◀', U'◂'}},
    {U'\u00A0', {U' '}},
    {U'ß', {U'β'}},
    {U'\u00B5', {U'\u03BC'}},  // micro sign, Greek mu
    {U'\u03A9', {U'\u2126'}},  // Greek omega, ohm sign
};

// Left-right mirror of the 7 columns a character body uses; the 8th column
// is the gap between characters and stays where it is.
Rows Mirrored(const Rows& rows) {
  Rows out{};
  for (int r = 0; r < kMaxRows; ++r) {
    for (int col = 0; col < 7; ++col) {
      if (rows[r] & (0x80 >> col)) out[r] |= 0x80 >> (6 - col);
    }
    out[r] |= rows[r] & 0x01;
  }
  return out;
}

Rows Inverted(const Rows& rows, int height) {
  Rows out{};
  for (int r = 0; r < height; ++r) out[r] = uint8_t(~rows[r]);
  return out;
}

// Block elements are fixed fractions of the cell.
std::optional<Rows> Block(char32_t ch, int height) {
  Rows out{};
  for (int r = 0; r < height; ++r) {
    bool top = r < height / 2;
    switch (ch) {
      case U'█': out[r] = 0xFF; break;
      case U'▀': out[r] = top ? 0xFF : 0x00; break;
      case U'▄': out[r] = top ? 0x00 : 0xFF; break;
      case U'▌': out[r] = 0xF0; break;
      case U'▐': out[r] = 0x0F; break;
      default: return std::nullopt;
    }
  }
  return out;
}

// The glyph for a character from the font alone: its own, one of the same
// shape under another name, or one made from a related glyph.
std::optional<Rows> GlyphFor(const Psf& psf, char32_t ch) {
  if (psf.Has(ch)) return psf.RowsOf(ch);
  for (const Alternative& alternative : kAlternatives) {
    if (alternative.ch != ch) continue;
    for (char32_t other : alternative.others) {
      if (psf.Has(other)) return psf.RowsOf(other);
    }
  }
  if (ch == U'⌐' && psf.Has(U'¬')) return Mirrored(psf.RowsOf(U'¬'));
  if (ch == U'◘' && psf.Has(U'•')) return Inverted(psf.RowsOf(U'•'), psf.height);
  // Dark shade as the light shade inverted: the same texture, three quarters set.
  if (ch == U'▓' && psf.Has(U'░')) return Inverted(psf.RowsOf(U'░'), psf.height);
  return Block(ch, psf.height);
}

// A font with a note of the codes it had no glyph for.
struct LoadedFont {
  Font font;
  std::bitset<256> missing;
};

LoadedFont Load(const std::string& path, bool namePackage) {
  std::vector<uint8_t> data = ReadWhole(path, namePackage);
  Psf psf;
  if (data.size() >= 2 && data[0] == 0x36 && data[1] == 0x04) {
    psf = ParsePsf1(path, data);
  } else if (data.size() >= 4 && data[0] == 0x72 && data[1] == 0xB5 && data[2] == 0x4A && data[3] == 0x86) {
    psf = ParsePsf2(path, data);
  } else {
    Fail(path, "not a PSF font (bad magic number)");
  }
  LoadedFont loaded;
  loaded.font.height = psf.height;
  for (int code = 0; code < 256; ++code) {
    std::optional<Rows> rows = GlyphFor(psf, Cp437ToUnicode(uint8_t(code)));
    if (rows) {
      loaded.font.glyphs[code] = *rows;
    } else {
      loaded.missing.set(code);
    }
  }
  return loaded;
}

bool TouchesTopOrBottom(const Rows& rows, int height) { return rows[0] != 0 || rows[height - 1] != 0; }

// A glyph of another font fitted to `to` rows. Between close heights (14 and
// 16) the shape keeps its size and is centred, as long as no set row is cut
// off and no glyph that reaches the cell's edge is pulled away from it;
// otherwise it is scaled, each new row taking the old row under its centre
// or, when shrinking, all the old rows it covers.
Rows Refit(const Rows& rows, int from, int to) {
  Rows out{};
  int shift = (to - from) / 2;
  bool close = std::abs(to - from) <= from / 4;
  bool fits = true;
  if (to > from) {
    fits = !TouchesTopOrBottom(rows, from);
  } else {
    for (int r = 0; r < from; ++r) {
      if (rows[r] != 0 && (r + shift < 0 || r + shift >= to)) fits = false;
    }
  }
  if (close && fits) {
    for (int r = 0; r < from; ++r) {
      if (r + shift >= 0 && r + shift < to) out[r + shift] = rows[r];
    }
    return out;
  }
  for (int r = 0; r < to; ++r) {
    if (to > from) {
      out[r] = rows[(2 * r + 1) * from / (2 * to)];  // the old row under the new row's centre
    } else {
      for (int s = r * from / to; s < (r + 1) * from / to; ++s) out[r] |= rows[s];
    }
  }
  return out;
}

}  // namespace

const Font& FontSet::ForHeight(int height) const {
  switch (height) {
    case 8: return cell8;
    case 14: return cell14;
    default: return cell16;
  }
}

Font LoadPsfFont(const std::string& path) { return Load(path, false).font; }

FontSet LoadConsoleFonts(const std::string& folder) {
  LoadedFont fonts[] = {Load(folder + "/Uni2-VGA8.psf.gz", true), Load(folder + "/Uni2-VGA14.psf.gz", true),
                        Load(folder + "/Uni2-VGA16.psf.gz", true)};
  // A character one font lacks altogether is borrowed from the font of the
  // nearest height that has it (the 16-row font lacks many PC symbols).
  FontSet set{fonts[0].font, fonts[1].font, fonts[2].font};
  Font* targets[] = {&set.cell8, &set.cell14, &set.cell16};
  for (int t = 0; t < 3; ++t) {
    for (int code = 0; code < 256; ++code) {
      if (!fonts[t].missing.test(code)) continue;
      const LoadedFont* donor = nullptr;
      for (const LoadedFont& candidate : fonts) {
        if (candidate.missing.test(code)) continue;
        int distance = std::abs(candidate.font.height - targets[t]->height);
        if (!donor || distance < std::abs(donor->font.height - targets[t]->height)) donor = &candidate;
      }
      if (donor) {
        targets[t]->glyphs[code] = Refit(donor->font.glyphs[code], donor->font.height, targets[t]->height);
      }
    }
  }
  return set;
}

}  // namespace korvane::platform
