#include "hosts/fonts/console_fonts.h"

#include <zlib.h>

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "pc/cp437.h"

namespace korvane::platform {
namespace {

constexpr int kMaxRows = 16;  // the rows a Font keeps per glyph
using Rows = std::array<uint8_t, kMaxRows>;

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
  throw FontError("cannot load console font " + path + ": " + why);
}

// The whole file, unpacked when it is gzip-compressed (gzread passes plain files through).
// A missing file's message names `package` when one is given.
std::vector<uint8_t> ReadWhole(const std::string& path, const char* package) {
  std::unique_ptr<gzFile_s, int (*)(gzFile)> file(gzopen(path.c_str(), "rb"), gzclose);
  if (!file) {
    std::string message = "cannot read console font " + path + " (" + std::strerror(errno) + ")";
    if (package) message += std::string(": install the Debian package ") + package;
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

// A font file read whole, with the glyph of every code-page-437 character
// its table lists (nothing for one it does not list or lists against an empty glyph).
struct TableFont {
  int height = 0;
  std::array<std::optional<Rows>, 256> glyphs;
};

TableFont ReadTableFont(const std::string& path, const char* package) {
  std::vector<uint8_t> data = ReadWhole(path, package);
  Psf psf;
  if (data.size() >= 2 && data[0] == 0x36 && data[1] == 0x04) {
    psf = ParsePsf1(path, data);
  } else if (data.size() >= 4 && data[0] == 0x72 && data[1] == 0xB5 && data[2] == 0x4A && data[3] == 0x86) {
    psf = ParsePsf2(path, data);
  } else {
    Fail(path, "not a PSF font (bad magic number)");
  }
  TableFont font;
  font.height = psf.height;
  for (int code = 0; code < 256; ++code) {
    const char32_t ch = Cp437ToUnicode(uint8_t(code));
    if (psf.Has(ch)) font.glyphs[code] = psf.RowsOf(ch);
  }
  return font;
}

// Table entries that name a glyph of another character's shape, found by
// looking at the fonts: the Uni2-VGA8 glyphs for these Greek letters are box
// pieces, signs and other letters, and Cyr_a8x14 draws ⁿ as ©. A glyph the
// table gives two characters is caught without a list.
struct Misdrawn {
  const char* file;
  std::u32string_view characters;
};
constexpr Misdrawn kMisdrawn[] = {
    {"Uni2-VGA8.psf.gz", U"πΣστΦΘδε"},
    {"Cyr_a8x14.psf.gz", U"ⁿ"},
};

// Drops the glyphs of a file that belong to other characters.
void DropMisdrawn(TableFont& font, const std::string& file) {
  std::map<Rows, std::set<char32_t>> users;
  for (int code = 0; code < 256; ++code) {
    if (font.glyphs[code]) users[*font.glyphs[code]].insert(Cp437ToUnicode(uint8_t(code)));
  }
  const Rows blank{};
  for (auto& glyph : font.glyphs) {
    if (glyph && *glyph != blank && users[*glyph].size() > 1) glyph.reset();
  }
  for (const Misdrawn& entry : kMisdrawn) {
    if (file != entry.file) continue;
    for (char32_t ch : entry.characters) font.glyphs[*UnicodeToCp437(ch)].reset();
  }
}

// A glyph for a `to`-row cell made from a character's 16-row glyph. Inked
// rows that fit stay as they are, centred where they were; taller ink keeps
// rows at even steps (every second row for 8), from whichever start keeps
// more of it.
Rows FromSixteenRows(const Rows& rows, int to) {
  int top = 0, bottom = kMaxRows - 1;
  while (top < kMaxRows && rows[top] == 0) ++top;
  while (bottom > top && rows[bottom] == 0) --bottom;
  Rows out{};
  if (top == kMaxRows) return out;
  const int span = bottom - top + 1;
  if (span <= to) {
    const int at = std::clamp(((top + bottom) * to / kMaxRows - (span - 1)) / 2, 0, to - span);
    std::copy(rows.begin() + top, rows.begin() + bottom + 1, out.begin() + at);
    return out;
  }
  auto ink = [](const Rows& r) {
    int n = 0;
    for (uint8_t row : r) n += std::bitset<8>(row).count();
    return n;
  };
  Rows other{};
  for (int r = 0; r < to; ++r) {
    out[r] = rows[r * kMaxRows / to];
    other[r] = rows[(2 * r + 1) * kMaxRows / (2 * to)];
  }
  return ink(other) > ink(out) ? other : out;
}

}  // namespace

Font LoadPsfFont(const std::string& path) {
  TableFont table = ReadTableFont(path, nullptr);
  Font font;
  font.height = table.height;
  for (int code = 0; code < 256; ++code) {
    if (table.glyphs[code]) font.glyphs[code] = *table.glyphs[code];
  }
  return font;
}

const std::vector<FontFile>& FontFilesFor(int height) {
  // The 16-row font is the PC's own, in code-page order. Cyr_a8x14 has its
  // shapes in 14 rows for all but the accented letters and the Greek.
  // Uni2-VGA8's letters are the 16-row shapes in 8 rows; Cyr_a8x8 draws the
  // box pieces and markers Uni2-VGA8 lacks or draws wrongly, iso07.f08 the
  // Greek letters, lat1-08 the ß.
  static const std::vector<FontFile> k16 = {{"default8x16.psf.gz", "console-data"}};
  static const std::vector<FontFile> k14 = {{"Cyr_a8x14.psf.gz", "console-data"},
                                            {"Uni2-VGA14.psf.gz", "console-setup-linux"},
                                            {"Uni2-TerminusBoldVGA14.psf.gz", "console-setup-linux"}};
  static const std::vector<FontFile> k8 = {{"Uni2-VGA8.psf.gz", "console-setup-linux"},
                                           {"Cyr_a8x8.psf.gz", "console-data"},
                                           {"iso07.f08.psf.gz", "console-data"},
                                           {"lat1-08.psf.gz", "console-data"}};
  switch (height) {
    case 8: return k8;
    case 14: return k14;
    default: return k16;
  }
}

FontSet LoadConsoleFonts(const std::string& folder) {
  FontSet set;
  auto fill = [&](Font& font, int height) {
    font.height = height;
    for (const FontFile& file : FontFilesFor(height)) {
      const std::string path = folder + "/" + file.name;
      TableFont table = ReadTableFont(path, file.package);
      if (table.height != height)
        Fail(path, "glyphs " + std::to_string(table.height) + " rows high, not " + std::to_string(height));
      DropMisdrawn(table, file.name);
      for (int code = 0; code < 256; ++code) {
        if (font.origin[code].empty() && table.glyphs[code]) {
          font.glyphs[code] = *table.glyphs[code];
          font.origin[code] = file.name;
        }
      }
    }
  };
  fill(set.cell16, 16);
  for (int code = 0; code < 256; ++code) {
    if (set.cell16.origin[code].empty()) {
      const std::string path = folder + "/" + FontFilesFor(16).front().name;
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", unsigned(Cp437ToUnicode(uint8_t(code))));
      Fail(path, std::string("no glyph of its own for ") + hex + " (code " + std::to_string(code) + ")");
    }
  }
  for (auto [font, height] : {std::pair{&set.cell14, 14}, std::pair{&set.cell8, 8}}) {
    fill(*font, height);
    for (int code = 0; code < 256; ++code) {
      if (!font->origin[code].empty()) continue;
      font->glyphs[code] = FromSixteenRows(set.cell16.glyphs[code], height);
      font->origin[code] = set.cell16.origin[code];
      font->derived.set(code);
    }
  }
  return set;
}

}  // namespace korvane::platform
