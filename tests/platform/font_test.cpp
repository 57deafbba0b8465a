#include "platform/font.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace korvane::platform {
namespace {

namespace fs = std::filesystem;

const std::string kFontFolder = "/usr/share/consolefonts";

bool Blank(const Font& font, int code) {
  for (int r = 0; r < font.height; ++r) {
    if (font.glyphs[code][r] != 0) return false;
  }
  return true;
}

int SetPixels(const Font& font, int code) {
  int count = 0;
  for (int r = 0; r < font.height; ++r) count += int(std::bitset<8>(font.glyphs[code][r]).count());
  return count;
}

std::string Picture(const Font& font, int code) {
  std::string out = "\n";
  for (int r = 0; r < font.height; ++r) {
    for (int b = 7; b >= 0; --b) out += (font.glyphs[code][r] >> b) & 1 ? '#' : '.';
    out += '\n';
  }
  return out;
}

// The system fonts the program uses, one test run per cell height.
struct SystemFont {
  const char* file;
  int height;
};

class SystemFontTest : public ::testing::TestWithParam<SystemFont> {
 protected:
  void SetUp() override {
    path_ = kFontFolder + "/" + GetParam().file;
    if (!fs::exists(path_)) GTEST_SKIP() << path_ << " is missing (Debian package console-setup-linux)";
  }
  std::string path_;
};

TEST_P(SystemFontTest, LoadsWithItsHeight) { EXPECT_EQ(LoadPsfFont(path_).height, GetParam().height); }

TEST_P(SystemFontTest, LettersHaveInkAndBlanksHaveNone) {
  Font font = LoadPsfFont(path_);
  for (int code : {'A', 'g', '0', '#'}) EXPECT_FALSE(Blank(font, code)) << "code " << code;
  for (int code : {0, 32, 255}) EXPECT_TRUE(Blank(font, code)) << "code " << code << Picture(font, code);
  EXPECT_NE(font.glyphs['A'], font.glyphs['B']);
}

TEST_P(SystemFontTest, FullBlockFillsTheCell) {
  Font font = LoadPsfFont(path_);
  for (int r = 0; r < font.height; ++r) EXPECT_EQ(font.glyphs[219][r], 0xFF) << "row " << r;
}

TEST_P(SystemFontTest, BoxLinesMeetTheirNeighbours) {
  Font font = LoadPsfFont(path_);
  // A horizontal line runs the full width so that 205 205 205 is unbroken.
  bool anySet = false;
  for (int r = 0; r < font.height; ++r) {
    uint8_t row = font.glyphs[205][r];
    EXPECT_TRUE(row == 0 || row == 0xFF) << "row " << r << Picture(font, 205);
    anySet |= row == 0xFF;
  }
  EXPECT_TRUE(anySet) << Picture(font, 205);
  // A vertical line reaches the top and bottom rows in the same columns.
  uint8_t top = font.glyphs[186][0], bottom = font.glyphs[186][font.height - 1];
  EXPECT_NE(top, 0) << Picture(font, 186);
  EXPECT_EQ(top, bottom) << Picture(font, 186);
  // The corner joins both: its right edge meets a horizontal, its bottom edge a vertical.
  bool rightEdge = false;
  for (int r = 0; r < font.height; ++r) rightEdge |= (font.glyphs[201][r] & 0x01) != 0;
  EXPECT_TRUE(rightEdge) << Picture(font, 201);
  EXPECT_EQ(font.glyphs[201][font.height - 1] & top, top) << Picture(font, 201);
}

TEST_P(SystemFontTest, MenuTrianglesAreMirrorImages) {
  Font font = LoadPsfFont(path_);
  ASSERT_FALSE(Blank(font, 16)) << Picture(font, 16);
  ASSERT_FALSE(Blank(font, 17)) << Picture(font, 17);
  // Mirror about the columns the two use between them: some of these fonts
  // leave the 8th column as the gap between characters.
  uint8_t used = 0;
  for (int r = 0; r < font.height; ++r) used |= font.glyphs[16][r] | font.glyphs[17][r];
  int left = 7, right = 0;
  for (int b = 0; b < 8; ++b) {
    if (used & (1 << b)) left = std::min(left, b), right = std::max(right, b);
  }
  for (int r = 0; r < font.height; ++r) {
    uint8_t mirrored = 0;
    for (int b = right; b >= left; --b) {
      if (font.glyphs[16][r] & (1 << b)) mirrored |= uint8_t(1 << (left + right - b));
    }
    EXPECT_EQ(mirrored, font.glyphs[17][r]) << "row " << r << Picture(font, 16) << Picture(font, 17);
  }
}

TEST_P(SystemFontTest, StandInsFromTheFontItself) {
  // Each font alone: the 16-row one lacks the half blocks, the dark shade and
  // the inverse bullet, the others the reversed not sign.
  Font font = LoadPsfFont(path_);
  const int height = font.height;
  // Half blocks split the cell exactly, so that they tile with the full block.
  for (int r = 0; r < height; ++r) {
    bool top = r < height / 2;
    EXPECT_EQ(font.glyphs[223][r], top ? 0xFF : 0x00) << "row " << r;
    EXPECT_EQ(font.glyphs[220][r], top ? 0x00 : 0xFF) << "row " << r;
    EXPECT_EQ(font.glyphs[221][r], 0xF0) << "row " << r;
    EXPECT_EQ(font.glyphs[222][r], 0x0F) << "row " << r;
  }
  // The shades grow darker in order.
  EXPECT_LT(SetPixels(font, 176), SetPixels(font, 177));
  EXPECT_LT(SetPixels(font, 177), SetPixels(font, 178)) << Picture(font, 178);
  // The inverse bullet fills the cell to its edges around a hole.
  EXPECT_EQ(font.glyphs[8][0], 0xFF) << Picture(font, 8);
  EXPECT_EQ(font.glyphs[8][height - 1], 0xFF) << Picture(font, 8);
  EXPECT_LT(SetPixels(font, 8), 8 * height) << Picture(font, 8);
  // The reversed not sign is the not sign turned round within the 7 columns of a character body.
  for (int r = 0; r < height; ++r) {
    uint8_t turned = font.glyphs[170][r] & 0x01;
    for (int col = 0; col < 7; ++col) {
      if (font.glyphs[170][r] & (0x80 >> col)) turned |= uint8_t(0x80 >> (6 - col));
    }
    EXPECT_EQ(font.glyphs[169][r], turned) << "row " << r << Picture(font, 169);
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, SystemFontTest,
                         ::testing::Values(SystemFont{"Uni2-VGA8.psf.gz", 8}, SystemFont{"Uni2-VGA14.psf.gz", 14},
                                           SystemFont{"Uni2-VGA16.psf.gz", 16}),
                         [](const ::testing::TestParamInfo<SystemFont>& info) {
                           return "Height" + std::to_string(info.param.height);
                         });

class ConsoleFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : {"Uni2-VGA8.psf.gz", "Uni2-VGA14.psf.gz", "Uni2-VGA16.psf.gz"}) {
      if (!fs::exists(kFontFolder + "/" + file)) {
        GTEST_SKIP() << file << " is missing (Debian package console-setup-linux)";
      }
    }
    fonts_ = LoadConsoleFonts(kFontFolder);
  }
  FontSet fonts_;
};

TEST_F(ConsoleFontsTest, EachHeightHasItsFont) {
  EXPECT_EQ(fonts_.ForHeight(8).height, 8);
  EXPECT_EQ(fonts_.ForHeight(14).height, 14);
  EXPECT_EQ(fonts_.ForHeight(16).height, 16);
  EXPECT_EQ(fonts_.ForHeight(200).height, 16);
}

TEST_F(ConsoleFontsTest, EveryVisibleCharacterHasAGlyphInEveryHeight) {
  // The 16-row font lacks the smileys, card suits, notes and half blocks
  // outright; they must still show.
  for (int height : {8, 14, 16}) {
    const Font& font = fonts_.ForHeight(height);
    for (int code = 1; code < 255; ++code) {
      if (code != ' ') {
        EXPECT_FALSE(Blank(font, code)) << "height " << height << " code " << code;
      }
    }
  }
}

TEST_F(ConsoleFontsTest, BorrowedSymbolsKeepTheirShapes) {
  // The 16-row font takes these from the 14-row one: the same rows, centred, not stretched.
  for (int code : {1, 3, 5, 11, 13, 127}) {
    const Font& from = fonts_.cell14;
    const Font& to = fonts_.cell16;
    EXPECT_EQ(to.glyphs[code][0], 0) << "code " << code << Picture(to, code);
    EXPECT_EQ(to.glyphs[code][15], 0) << "code " << code << Picture(to, code);
    for (int r = 0; r < 14; ++r) {
      EXPECT_EQ(to.glyphs[code][r + 1], from.glyphs[code][r]) << "code " << code << " row " << r;
    }
  }
  // The inverse circle fills the cell to its edges in every height, borrowed or not.
  for (int height : {8, 14, 16}) {
    const Font& font = fonts_.ForHeight(height);
    EXPECT_EQ(font.glyphs[10][0], 0xFF) << "height " << height << Picture(font, 10);
    EXPECT_EQ(font.glyphs[10][height - 1], 0xFF) << "height " << height << Picture(font, 10);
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

// Glyph g has g + 1 in its first row, so the test can tell which glyph a code
// took; glyph 255 (and any beyond) is left blank.
void AddGlyphs(std::vector<uint8_t>& out, int count, int height) {
  for (int g = 0; g < count; ++g) {
    for (int r = 0; r < height; ++r) out.push_back(r == 0 && g < 255 ? uint8_t(g + 1) : 0);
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

std::vector<uint8_t> Psf1(int height, const Table& table, uint8_t mode = 0x02) {
  int count = (mode & 0x01) ? 512 : 256;
  std::vector<uint8_t> out = {0x36, 0x04, mode, uint8_t(height)};
  AddGlyphs(out, count, height);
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
// inside a combining sequence before its own glyph, and stand-ins.
const Table kTable = {
    {0, {U' '}},
    {1, {U'A', U'a'}},                        // two characters share a glyph
    {2, {U'Z', kSequence, U'B', U'\u0301'}},  // the B here is part of a sequence
    {3, {U'B'}},
    {4, {U'╔'}},
    {5, {U'▶'}},                              // stand-in for ►
    {6, {U'◀'}},                              // stand-in for ◄
    {7, {U'A'}},                              // a second claim to A, which glyph 1 keeps
    {255, {U'►', U'C'}},                      // an empty glyph draws neither
};

void ExpectTakesTable(const Font& font) {
  struct Case {
    int code;
    int glyph;  // -1: blank
  };
  const Case cases[] = {{'A', 1}, {'a', 1}, {'Z', 2}, {'B', 3}, {201, 4}, {16, 5}, {17, 6}, {' ', 0}, {'C', -1}};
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

TEST_F(PsfFileTest, MissingConsoleFontNamesThePackage) {
  try {
    LoadConsoleFonts(dir_.string());
    FAIL() << "loaded fonts from an empty folder";
  } catch (const FontError& e) {
    std::string message = e.what();
    EXPECT_NE(message.find((dir_ / "Uni2-VGA8.psf.gz").string()), std::string::npos) << message;
    EXPECT_NE(message.find("install the Debian package console-setup-linux"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace korvane::platform
