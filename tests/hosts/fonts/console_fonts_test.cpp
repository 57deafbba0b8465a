#include "hosts/fonts/console_fonts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <bitset>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/display.h"

namespace korvane::platform {
namespace {

namespace fs = std::filesystem;

const std::string kFontFolder = "/usr/share/consolefonts";
constexpr int kHeights[] = {8, 14, 16};

bool Blank(const Font& font, int code) {
  for (int r = 0; r < font.height; ++r) {
    if (font.glyphs[code][r] != 0) return false;
  }
  return true;
}

std::string Picture(const Font& font, int code) {
  std::string out = "\n";
  for (int r = 0; r < font.height; ++r) {
    for (int b = 7; b >= 0; --b) out += (font.glyphs[code][r] >> b) & 1 ? '#' : '.';
    out += '\n';
  }
  return out;
}

std::string Name(int code) { return "code " + std::to_string(code) + " " + Cp437ToUtf8(std::string(1, char(code))); }

// The fonts the program draws with, put together from the system's console fonts.
class ConsoleFontsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (int height : kHeights)
      for (const FontFile& file : FontFilesFor(height))
        if (!fs::exists(kFontFolder + "/" + file.name)) {
          missing_ = std::string(file.name) + " is missing (Debian package " + file.package + ")";
          return;
        }
    fonts_ = LoadConsoleFonts(kFontFolder);
  }
  void SetUp() override {
    if (!missing_.empty()) GTEST_SKIP() << missing_;
  }
  // A console font read alone, each character taken from its own table entry.
  static const Font& ReadAlone(const std::string& name) {
    static std::map<std::string, Font> read;
    auto it = read.find(name);
    if (it == read.end()) it = read.emplace(name, LoadPsfFont(kFontFolder + "/" + name)).first;
    return it->second;
  }
  static FontSet fonts_;
  static std::string missing_;
};
FontSet ConsoleFontsTest::fonts_;
std::string ConsoleFontsTest::missing_;

TEST_F(ConsoleFontsTest, EachHeightHasItsFont) {
  EXPECT_EQ(fonts_.ForHeight(8).height, 8);
  EXPECT_EQ(fonts_.ForHeight(14).height, 14);
  EXPECT_EQ(fonts_.ForHeight(16).height, 16);
  EXPECT_EQ(fonts_.ForHeight(200).height, 16);
}

// No installed font of the height has these; each is made from its own 16-row glyph.
const std::map<int, std::u32string> kMadeFromSixteenRows = {{8, U"₧⌐∞∩≡"}, {14, U""}, {16, U""}};

// Every character printed on every screen, pixel by pixel, against the glyph
// that the font it was taken from lists for the character's code point.
TEST_F(ConsoleFontsTest, EveryCharacterShowsTheGlyphOfItsOwnCodePoint) {
  for (ScreenMode mode : {ScreenMode::Text, ScreenMode::Cga, ScreenMode::Ega, ScreenMode::Vga}) {
    Display d(fonts_);
    d.SetMode(mode);
    d.SetColour(Info(mode).colours - 1, 0);
    d.Locate(1, 1);
    std::string all;
    for (int code = 0; code < 256; ++code) all += char(code);
    d.Print(all);
    std::vector<uint32_t> rgb;
    int width = 0, height = 0;
    d.Render(rgb, width, height);
    const uint32_t paper = d.PaletteRgb(0);
    const int cell = Info(mode).cellHeight;
    const Font& font = fonts_.ForHeight(cell);
    const std::vector<FontFile>& files = FontFilesFor(cell);
    for (int code = 0; code < 256; ++code) {
      const std::string where = Name(code) + " in mode " + std::to_string(int(mode));
      if (font.derived.test(code)) continue;  // checked below
      ASSERT_TRUE(std::any_of(files.begin(), files.end(), [&](const auto& f) { return font.origin[code] == f.name; }))
          << where << " comes from " << font.origin[code];
      const Font& source = ReadAlone(font.origin[code]);
      const int x0 = code % 80 * 8, y0 = code / 80 * cell;
      for (int y = 0; y < cell; ++y) {
        uint8_t shown = 0;
        for (int x = 0; x < 8; ++x)
          if (rgb[size_t(y0 + y) * width + x0 + x] != paper) shown |= 0x80 >> x;
        ASSERT_EQ(shown, source.glyphs[code][y])
            << where << " from " << font.origin[code] << ", row " << y << Picture(source, code);
      }
    }
  }
}

TEST_F(ConsoleFontsTest, OnlyTheListedCharactersAreMadeFromTheirSixteenRowGlyphs) {
  for (int height : kHeights) {
    const Font& font = fonts_.ForHeight(height);
    std::u32string derived;
    for (int code = 0; code < 256; ++code)
      if (font.derived.test(code)) derived += Cp437ToUnicode(uint8_t(code));
    std::string listed, made;
    for (char32_t ch : kMadeFromSixteenRows.at(height)) listed += EncodeUtf8(ch);
    for (char32_t ch : derived) made += EncodeUtf8(ch);
    EXPECT_EQ(made, listed) << "no font of height " << height << " has these";
    // Each keeps rows of its own 16-row glyph, top to bottom, and shows something.
    for (char32_t ch : derived) {
      const int code = *UnicodeToCp437(ch);
      EXPECT_FALSE(Blank(font, code)) << Name(code);
      int from = 0;
      for (int r = 0; r < height; ++r) {
        if (font.glyphs[code][r] == 0) continue;
        while (from < 16 && fonts_.cell16.glyphs[code][from] != font.glyphs[code][r]) ++from;
        ASSERT_LT(from, 16) << Name(code) << " row " << r << Picture(font, code) << Picture(fonts_.cell16, code);
        ++from;
      }
    }
  }
}

// The lines each box character leaves its cell by, on its top, bottom, left
// and right edges: 1 a single line, 2 a double one.
constexpr std::u32string_view kBoxEdges =
    U"│1100┤1110╡1120╢2210╖0210╕0120╣2220║2200╗0220╝2020╜2010╛1020┐0110└1001┴1011┬0111├1101─0011┼1111"
    U"╞1102╟2201╚2002╔0202╩2022╦0222╠2202═0022╬2222╧1022╨2011╤0122╥0211╙2001╘1002╒0102╓0201╫2211╪1122"
    U"┘1010┌0101";

// Separate runs of set pixels along one edge of a glyph.
int Runs(const Font& font, int code, bool row, int at) {
  int runs = 0;
  bool inRun = false;
  for (int i = 0; i < (row ? 8 : font.height); ++i) {
    const bool set = row ? (font.glyphs[code][at] >> (7 - i)) & 1 : (font.glyphs[code][i] >> (7 - at)) & 1;
    if (set && !inRun) ++runs;
    inRun = set;
  }
  return runs;
}

TEST_F(ConsoleFontsTest, BoxCharactersJoinTheirNeighboursWithSingleOrDoubleLines) {
  for (int height : kHeights) {
    const Font& font = fonts_.ForHeight(height);
    for (size_t i = 0; i < kBoxEdges.size(); i += 5) {
      const int code = *UnicodeToCp437(kBoxEdges[i]);
      const int edges[4] = {Runs(font, code, true, 0), Runs(font, code, true, height - 1), Runs(font, code, false, 0),
                            Runs(font, code, false, 7)};
      for (int e = 0; e < 4; ++e)
        EXPECT_EQ(edges[e], int(kBoxEdges[i + 1 + e] - U'0')) << Name(code) << " height " << height << " edge "
                                                              << "TBLR"[e] << Picture(font, code);
    }
  }
}

// The menu markers and the triangles are solid: each row one run, ► and ◄
// standing on one column, ▲ widening downwards and ▼ narrowing. The arrows
// → ← ↑ ↓ have a shaft and a head, so this holds for none of them.
TEST_F(ConsoleFontsTest, TrianglesAreSolidAndMirrorEachOther) {
  auto rowRun = [](uint8_t row, int& first, int& last) {
    if (row == 0) return false;
    first = 7 - std::bit_width(unsigned(row)) + 1, last = 7 - std::countr_zero(unsigned(row));
    return std::popcount(unsigned(row)) == last - first + 1;
  };
  for (int height : kHeights) {
    const Font& font = fonts_.ForHeight(height);
    for (int code : {16, 17, 30, 31}) {
      std::vector<std::pair<int, int>> runs;
      for (int r = 0; r < height; ++r) {
        int first = 0, last = 0;
        if (font.glyphs[code][r] == 0) continue;
        ASSERT_TRUE(rowRun(font.glyphs[code][r], first, last)) << Name(code) << " row " << r << Picture(font, code);
        runs.emplace_back(first, last);
      }
      ASSERT_GE(runs.size(), 3u) << Name(code) << Picture(font, code);
      for (size_t r = 1; r < runs.size(); ++r) {
        const auto [first, last] = runs[r];
        const auto [prevFirst, prevLast] = runs[r - 1];
        const bool shaped = code == 16   ? first == runs[0].first
                            : code == 17 ? last == runs[0].second
                            : code == 30 ? first <= prevFirst && last >= prevLast
                                         : first >= prevFirst && last <= prevLast;
        EXPECT_TRUE(shaped) << Name(code) << " height " << height << Picture(font, code);
      }
    }
    // ◄ is ► turned round, within the columns the two use between them.
    uint8_t used = 0;
    for (int r = 0; r < height; ++r) used |= font.glyphs[16][r] | font.glyphs[17][r];
    const int left = 7 - (std::bit_width(unsigned(used)) - 1), right = 7 - std::countr_zero(unsigned(used));
    for (int r = 0; r < height; ++r) {
      uint8_t turned = 0;
      for (int col = left; col <= right; ++col)
        if (font.glyphs[16][r] & (0x80 >> col)) turned |= uint8_t(0x80 >> (left + right - col));
      EXPECT_EQ(turned, font.glyphs[17][r])
          << "height " << height << " row " << r << Picture(font, 16) << Picture(font, 17);
    }
  }
}

TEST_F(ConsoleFontsTest, BlocksFillTheirPartOfTheCellAndBlanksAreEmpty) {
  for (int height : kHeights) {
    const Font& font = fonts_.ForHeight(height);
    for (int r = 0; r < height; ++r) EXPECT_EQ(font.glyphs[219][r], 0xFF) << "height " << height << " row " << r;
    for (int code : {0, 32, 255}) EXPECT_TRUE(Blank(font, code)) << Name(code) << Picture(font, code);
    for (int code = 1; code < 255; ++code) {
      if (code == 32) continue;
      EXPECT_FALSE(Blank(font, code)) << Name(code) << " height " << height;
    }
  }
}

// Fonts written byte by byte to a temporary folder.
class PsfFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("korvane-font-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
  }

  fs::path dir_;
};

constexpr char32_t kSequence = 0xFFFE;  // in a glyph's list: combining sequences follow

// A font whose glyph g has g + 1 in its first row and `mark` in its second,
// so that a test can tell which glyph of which file a code took; glyph 255
// (and any beyond) is left blank.
void AddGlyphs(std::vector<uint8_t>& out, int count, int height, uint8_t mark = 0) {
  for (int g = 0; g < count; ++g) {
    for (int r = 0; r < height; ++r) out.push_back(g >= 255 ? 0 : r == 0 ? uint8_t(g + 1) : r == 1 ? mark : 0);
  }
}

void Add16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void Add32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void AddUtf8(std::vector<uint8_t>& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(uint8_t(ch));
  } else if (ch < 0x800) {
    out.push_back(uint8_t(0xC0 | ch >> 6));
    out.push_back(uint8_t(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(uint8_t(0xE0 | ch >> 12));
    out.push_back(uint8_t(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(uint8_t(0x80 | (ch & 0x3F)));
  }
}

using Table = std::map<int, std::vector<char32_t>>;  // glyph -> its characters

std::vector<uint8_t> Psf1(int height, const Table& table, uint8_t mode = 0x02, uint8_t mark = 0) {
  int count = (mode & 0x01) ? 512 : 256;
  std::vector<uint8_t> out = {0x36, 0x04, mode, uint8_t(height)};
  AddGlyphs(out, count, height, mark);
  if (mode & 0x02) {
    for (int g = 0; g < count; ++g) {
      if (table.count(g)) {
        for (char32_t ch : table.at(g)) Add16(out, ch);
      }
      Add16(out, 0xFFFF);
    }
  }
  return out;
}

std::vector<uint8_t> Psf2(int height, int width, const Table& table, uint32_t flags = 0x01) {
  const int count = 256;
  const int rowBytes = (width + 7) / 8;
  std::vector<uint8_t> out = {0x72, 0xB5, 0x4A, 0x86};
  for (uint32_t v : {0u, 32u, flags, uint32_t(count), uint32_t(height * rowBytes), uint32_t(height), uint32_t(width)}) {
    Add32(out, v);
  }
  AddGlyphs(out, count * rowBytes, height);
  if (flags & 0x01) {
    for (int g = 0; g < count; ++g) {
      if (table.count(g)) {
        for (char32_t ch : table.at(g)) {
          if (ch == kSequence) {
            out.push_back(0xFE);
          } else {
            AddUtf8(out, ch);
          }
        }
      }
      out.push_back(0xFF);
    }
  }
  return out;
}

// Both versions carry the same table: plain characters, a character named
// inside a combining sequence before its own glyph, and characters listed
// under other names.
const Table kTable = {
    {0, {U' '}},
    {1, {U'A', U'a'}},                        // two characters share a glyph
    {2, {U'Z', kSequence, U'B', U'\u0301'}},  // the B here is part of a sequence
    {3, {U'B'}},
    {4, {U'╔'}},
    {5, {U'▶'}},          // another character than ►, not drawn for it
    {6, {U'◀'}},          // nor this for ◄
    {7, {U'A'}},          // a second claim to A, which glyph 1 keeps
    {255, {U'ß', U'C'}},  // an empty glyph draws neither
};

void ExpectTakesTable(const Font& font) {
  struct Case {
    int code;
    int glyph;  // -1: blank
  };
  const Case cases[] = {{'A', 1}, {'a', 1}, {'Z', 2}, {'B', 3},  {201, 4},
                        {16, -1}, {17, -1}, {' ', 0}, {'C', -1}, {225, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(font.glyphs[c.code][0], c.glyph + 1) << "code " << c.code;
  }
}

TEST_F(PsfFileTest, ReadsVersion1) {
  for (uint8_t mode : {uint8_t(0x02), uint8_t(0x03)}) {  // 256 and 512 glyphs
    Font font = LoadPsfFont(Write("v1.psf", Psf1(14, kTable, mode)));
    EXPECT_EQ(font.height, 14);
    ExpectTakesTable(font);
  }
}

TEST_F(PsfFileTest, ReadsVersion2) {
  Font font = LoadPsfFont(Write("v2.psf", Psf2(16, 8, kTable)));
  EXPECT_EQ(font.height, 16);
  ExpectTakesTable(font);
}

TEST_F(PsfFileTest, RejectsBrokenFiles) {
  std::vector<uint8_t> good1 = Psf1(8, kTable), good2 = Psf2(8, 8, kTable);
  auto cut = [](std::vector<uint8_t> bytes, size_t size, std::vector<uint8_t> tail = {}) {
    bytes.resize(size);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;  // part of the error
  };
  const Case cases[] = {
      {"empty file", {}, "bad magic"},
      {"wrong magic", {0x37, 0x04, 0x02, 0x08, 0, 0, 0, 0}, "bad magic"},
      {"version 1 header cut", cut(good1, 3), "truncated header"},
      {"version 1 glyphs cut", cut(good1, 4 + 100 * 8), "truncated glyphs"},
      {"version 1 table cut", cut(good1, good1.size() - 1), "truncated Unicode table"},
      {"version 1 without table", Psf1(8, kTable, 0x00), "no Unicode table"},
      {"version 1 of height 0", Psf1(0, kTable), "0 rows"},
      {"version 1 of height 20", Psf1(20, kTable), "20 rows"},
      {"version 2 header cut", cut(good2, 20), "truncated header"},
      {"version 2 glyphs cut", cut(good2, 32 + 255 * 8), "truncated glyphs"},
      {"version 2 table cut", cut(good2, good2.size() - 1), "truncated Unicode table"},
      {"version 2 without table", Psf2(8, 8, kTable, 0x00), "no Unicode table"},
      {"version 2, 16 wide", Psf2(16, 16, kTable), "16 pixels wide"},
      {"version 2 of height 32", Psf2(32, 8, kTable), "32 rows"},
      {"version 2 with bad UTF-8", cut(good2, good2.size() - 1, {0xC0, 0x80, 0xFF}), "bad UTF-8"},
  };
  for (const Case& c : cases) {
    std::string path = Write("broken.psf", c.bytes);
    try {
      LoadPsfFont(path);
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const FontError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST_F(PsfFileTest, MissingFileIsAFontError) {
  std::string path = (dir_ / "none.psf.gz").string();
  EXPECT_THROW(LoadPsfFont(path), FontError);
}

// A 16-row font in code-page order: glyph n is character n.
Table CodePageOrder(char32_t except = 0) {
  Table table;
  for (int code = 1; code < 256; ++code)
    if (Cp437ToUnicode(uint8_t(code)) != except) table[code] = {Cp437ToUnicode(uint8_t(code))};
  return table;
}

// The rules of putting the fonts together, on made-up files under the names
// the program looks for: in the first 14-row file, A has a glyph of its own,
// ═ and ─ share one and ⁿ is listed against another shape; the second has all
// four; no 14-row file has B. The 8-row files have nothing but spaces.
TEST_F(PsfFileTest, TakesEachCharacterFromTheFirstFileThatTrulyHasIt) {
  const std::vector<FontFile>& files14 = FontFilesFor(14);
  ASSERT_EQ(std::string(files14[0].name), "Cyr_a8x14.psf.gz");  // the file whose ⁿ is another shape
  Write(FontFilesFor(16)[0].name, Psf1(16, CodePageOrder(), 0x02, 16));
  Write(files14[0].name, Psf1(14, {{10, {U'A'}}, {11, {U'═', U'─'}}, {12, {U'ⁿ'}}}, 0x02, 141));
  Write(files14[1].name, Psf1(14, {{20, {U'A'}}, {21, {U'═'}}, {22, {U'─'}}, {23, {U'ⁿ'}}}, 0x02, 142));
  for (size_t f = 2; f < files14.size(); ++f) Write(files14[f].name, Psf1(14, {{0, {U' '}}}));
  for (const FontFile& file : FontFilesFor(8)) Write(file.name, Psf1(8, {{0, {U' '}}}));
  const FontSet fonts = LoadConsoleFonts(dir_.string());

  struct Case {
    char32_t ch;
    int glyph;         // of the file it comes from
    uint8_t mark;      // which file that is
    std::string from;  // its name
  };
  const Case cases[] = {
      {U'A', 10, 141, files14[0].name},
      {U'═', 21, 142, files14[1].name},
      {U'─', 22, 142, files14[1].name},
      {U'ⁿ', 23, 142, files14[1].name},
  };
  for (const Case& c : cases) {
    const int code = *UnicodeToCp437(c.ch);
    EXPECT_EQ(fonts.cell14.glyphs[code][0], c.glyph + 1) << Name(code);
    EXPECT_EQ(fonts.cell14.glyphs[code][1], c.mark) << Name(code);
    EXPECT_EQ(fonts.cell14.origin[code], c.from) << Name(code);
    EXPECT_FALSE(fonts.cell14.derived.test(code)) << Name(code);
  }
  // B comes from its own 16-row glyph, whose two set rows fit as they are.
  for (const Font* font : {&fonts.cell14, &fonts.cell8}) {
    EXPECT_TRUE(font->derived.test('B'));
    EXPECT_EQ(font->origin['B'], FontFilesFor(16)[0].name);
    EXPECT_EQ(font->glyphs['B'][0], 'B' + 1);
    EXPECT_EQ(font->glyphs['B'][1], 16);
  }
  EXPECT_FALSE(fonts.cell16.derived.any());
  EXPECT_EQ(fonts.cell16.origin['B'], FontFilesFor(16)[0].name);
}

TEST_F(PsfFileTest, RefusesFontsThatCannotServe) {
  auto writeAll = [&](const Table& sixteen, int height14) {
    Write(FontFilesFor(16)[0].name, Psf1(16, sixteen));
    for (const FontFile& file : FontFilesFor(14)) Write(file.name, Psf1(height14, {{0, {U' '}}}));
    for (const FontFile& file : FontFilesFor(8)) Write(file.name, Psf1(8, {{0, {U' '}}}));
  };
  struct Case {
    const char* what;
    Table sixteen;
    int height14;
    std::string message;
  };
  const Case cases[] = {
      {"a character the 16-row font lacks", CodePageOrder(U'Q'), 14, "no glyph of its own for U+0051"},
      {"a 16-row font in the place of a 14-row one", CodePageOrder(), 16, "16 rows high, not 14"},
  };
  for (const Case& c : cases) {
    writeAll(c.sixteen, c.height14);
    try {
      LoadConsoleFonts(dir_.string());
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const FontError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

// Each file missing in turn, the others there: the message names the file and its package.
TEST_F(PsfFileTest, MissingConsoleFontNamesItsPackage) {
  for (int height : kHeights)
    for (const FontFile& missing : FontFilesFor(height)) {
      fs::remove_all(dir_);
      fs::create_directories(dir_);
      for (int h : kHeights)
        for (const FontFile& file : FontFilesFor(h))
          if (std::string(file.name) != missing.name) Write(file.name, Psf1(h, CodePageOrder()));
      try {
        LoadConsoleFonts(dir_.string());
        ADD_FAILURE() << "loaded without " << missing.name;
      } catch (const FontError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find((dir_ / missing.name).string()), std::string::npos) << message;
        EXPECT_NE(message.find(std::string("install the Debian package ") + missing.package), std::string::npos)
            << message;
      }
    }
}

}  // namespace
}  // namespace korvane::platform
