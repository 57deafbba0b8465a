/*
 * Sends small generated pictures through the PNG writer and reader and compares the result pixel
 * by pixel, then gives both sides input they must refuse. A picture goes through WritePng, or
 * through EncodePng and a plain stream, into a file, and ReadPng returns it as 0xRRGGBB values
 * whatever form the file stores. Two helpers call libpng directly, so the stored header and the
 * foreign colour types are checked without relying on the code under test. The fixture gives each
 * test its own folder, and cases within a test reuse one file name.
 */
#include "hosts/dumps/png_file.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace korvane::platform {
namespace {

namespace fs = std::filesystem;

class PngFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps simultaneous runs apart and the test's name keeps tests within a run
    // apart, so TearDown can delete the whole folder without touching another test's files.
    dir_ = fs::temp_directory_path() / ("korvane-png-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(PngFileTest, RoundTripKeepsEveryPixel) {
  // Odd sizes and colours whose channels differ, so a swapped channel order,
  // a wrong row stride or a transposed picture all show.
  const uint32_t colours[] = {0x000000, 0xFFFFFF, 0xAA0000, 0x00AA55, 0x0000FF, 0x123456, 0xFEDCBA};
  RgbPicture picture;
  picture.width = 7;
  picture.height = 5;
  for (int y = 0; y < picture.height; ++y) {
    // Each row starts two colours further on than the row above: pixel 1,0 takes colour 1 but
    // pixel 0,1 takes colour 2, so swapping x and y changes the picture.
    for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(colours[(x + 2 * y) % 7]);
  }
  std::string path = PathOf("round.png");
  WritePng(path, picture);
  RgbPicture back = ReadPng(path);
  ASSERT_EQ(back.width, picture.width);
  ASSERT_EQ(back.height, picture.height);
  ASSERT_EQ(back.pixels.size(), picture.pixels.size());
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    EXPECT_EQ(back.pixels[i], picture.pixels[i]) << "pixel " << i % 7 << "," << i / 7;
  }
}

// The colour type and bit depth a PNG file says it has.
std::pair<int, int> TypeAndDepth(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  EXPECT_NE(f, nullptr);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_read_info(png, info);
  // The values are copied out here because the next call frees the structures they are read from.
  const std::pair<int, int> got{png_get_color_type(png, info), png_get_bit_depth(png, info)};
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return got;
}

// Palette pictures of every size class, rows whose widths end mid-byte:
// each takes the fewest bits that hold its palette and reads back as the
// colours its indices name.
TEST_F(PngFileTest, PalettePicturesTakeTheFewestBitsAndReadBackAsTheirColours) {
  // The sizes sit on both sides of each step in depth: 2 colours fit in 1 bit and 3 need 2, 4 fit
  // in 2 bits and 5 need 4, 16 fit in 4 bits and 17 need 8.
  struct Case {
    size_t colours;
    int bits;
  } cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 4}, {16, 4}, {17, 8}, {256, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.colours) + " colours");
    IndexedPicture picture{13, 3, {}, {}};
    // The mask keeps the colour to 24 bits: entry 255 comes to 0x10C0D07 and is stored as
    // 0x0C0D07. The odd multiplier keeps all 256 entries distinct, so a wrong index always gives a
    // wrong colour.
    for (size_t i = 0; i < c.colours; ++i) picture.palette.push_back(uint32_t(0x10305 * i + 0x0A0B0C) & 0xFFFFFF);
    for (int i = 0; i < 13 * 3; ++i) picture.pixels.push_back(uint8_t((i * 5 + i / 13) % c.colours));
    const std::string path = PathOf("palette.png");
    WritePng(path, picture);
    EXPECT_EQ(TypeAndDepth(path), std::make_pair(int(PNG_COLOR_TYPE_PALETTE), c.bits));
    const RgbPicture back = ReadPng(path);
    ASSERT_EQ(back.width, 13);
    ASSERT_EQ(back.height, 3);
    for (size_t i = 0; i < picture.pixels.size(); ++i)
      EXPECT_EQ(back.pixels[i], picture.palette[picture.pixels[i]]) << "pixel " << i % 13 << "," << i / 13;
  }
}

TEST_F(PngFileTest, APalettePictureWithoutItsColoursIsRefusedAndWritesNothing) {
  const std::string path = PathOf("bad.png");
  const IndexedPicture cases[] = {
      {2, 1, {0, 2}, {0x000000, 0xFFFFFF}},  // an index beyond the palette
      {2, 1, {0, 0}, {}},                    // no palette
      {2, 1, {0, 0}, std::vector<uint32_t>(257, 0)},
      {2, 2, {0, 0}, {0x000000}},  // too few pixels
  };
  // The cases share one path, so a file left behind by any of them also fails those after it.
  for (const IndexedPicture& picture : cases) {
    EXPECT_THROW(WritePng(path, picture), std::runtime_error);
    EXPECT_FALSE(fs::exists(path));
  }
}

// Writes a one-row PNG of another colour type with libpng directly.
void WriteRawPng(const std::string& path, int colourType, int bitDepth, const std::vector<png_byte>& row, int width) {
  FILE* f = std::fopen(path.c_str(), "wb");
  // ASSERT needs a function that returns void, and it leaves only this helper: the calling test
  // carries on.
  ASSERT_NE(f, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, width, 1, bitDepth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_bytep rows[] = {const_cast<png_bytep>(row.data())};
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

TEST_F(PngFileTest, ReadsOtherColourTypesAsRgb) {
  struct Case {
    const char* name;
    int colourType, bitDepth;
    std::vector<png_byte> row;
    std::vector<uint32_t> expected;
  };
  // Rows hold the bytes as PNG packs them. Alpha is dropped, not blended: grey 0x40 with alpha 0
  // still reads as 0x404040. Of a 16-bit sample the high byte is kept without rounding: 0x1299
  // must give 0x12, where scaling to the nearest value would give 0x13. In the 1-bit row 0xA0 is
  // 10100000, so its three pixels are white, black, white and the other five bits are padding.
  const Case cases[] = {
      {"grey 8", PNG_COLOR_TYPE_GRAY, 8, {0x00, 0x80, 0xFF}, {0x000000, 0x808080, 0xFFFFFF}},
      {"grey+alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0x40, 0x00, 0xC0, 0xFF}, {0x404040, 0xC0C0C0}},
      {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, {0x12, 0x34, 0x56, 0x00, 0xAB, 0xCD, 0xEF, 0xFF}, {0x123456, 0xABCDEF}},
      {"rgb 16", PNG_COLOR_TYPE_RGB, 16, {0x12, 0x99, 0x34, 0x99, 0x56, 0x99}, {0x123456}},
      {"grey 1", PNG_COLOR_TYPE_GRAY, 1, {0xA0}, {0xFFFFFF, 0x000000, 0xFFFFFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = PathOf("other.png");
    WriteRawPng(path, c.colourType, c.bitDepth, c.row, int(c.expected.size()));
    RgbPicture back = ReadPng(path);
    EXPECT_EQ(back.width, int(c.expected.size()));
    EXPECT_EQ(back.height, 1);
    EXPECT_EQ(back.pixels, c.expected);
  }
}

TEST_F(PngFileTest, WritingIntoAMissingFolderThrowsWithThePath) {
  RgbPicture picture{2, 1, {0x112233, 0x445566}};
  std::string path = PathOf("no-such-folder/shot.png");
  try {
    WritePng(path, picture);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
}

TEST_F(PngFileTest, ReadingWhatIsNoPngThrows) {
  std::string truncated = PathOf("truncated.png");
  WritePng(truncated, RgbPicture{16, 16, std::vector<uint32_t>(256, 0x336699)});
  // Even the smallest PNG is far longer than twice its 8-byte signature, so the half that remains
  // still starts like a PNG and the reader has to notice the missing end itself.
  fs::resize_file(truncated, fs::file_size(truncated) / 2);

  std::string text = PathOf("text.png");
  std::ofstream(text) << "this is a text file, not a picture\n";
  std::string empty = PathOf("empty.png");
  // The braces matter: with round brackets this would declare a variable called empty instead of
  // creating the file.
  std::ofstream{empty};

  for (const std::string& path : {text, empty, truncated, PathOf("missing.png")}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(ReadPng(path), std::runtime_error);
  }
}

TEST_F(PngFileTest, IndexedPicturesOfEveryDepthKeepEveryPixel) {
  // Widths that end inside a byte at 1 and 4 bits a pixel.
  const struct {
    int width, height, colours, depth;
  } kCases[] = {{13, 3, 2, 1}, {7, 2, 16, 4}, {5, 4, 200, 8}, {1, 1, 2, 1}};
  for (const auto& c : kCases) {
    std::vector<uint8_t> indices;
    for (int i = 0; i < c.width * c.height; ++i) indices.push_back(uint8_t((i * 7 + i / 3) % c.colours));
    std::vector<uint32_t> palette;
    for (int k = 0; k < c.colours; ++k) palette.push_back(uint32_t(k * 0x010203 + 0x102030) & 0xFFFFFF);
    const std::string bytes = EncodePng({c.width, c.height, indices, palette});
    ASSERT_GT(bytes.size(), 25u);
    // The depth is at offset 24, after the 8-byte signature, the header chunk's length and type,
    // and the 4-byte width and height; the colour type follows it.
    EXPECT_EQ(int(bytes[24]), c.depth) << c.colours << " colours";
    EXPECT_EQ(int(bytes[25]), 3) << "a palette";
    const std::string file = PathOf("indexed.png");
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // ReadPng opens the file.
    std::ofstream(file, std::ios::binary) << bytes;
    const RgbPicture read = ReadPng(file);
    ASSERT_EQ(read.width, c.width);
    ASSERT_EQ(read.height, c.height);
    for (size_t i = 0; i < indices.size(); ++i)
      ASSERT_EQ(read.pixels[i], palette[indices[i]]) << c.colours << " colours, pixel " << i;
  }
}

// A screen crowded with lines of every colour is stored as it is, a busy one
// whose bytes take some ten values in sixteen coded a little smaller, a
// screen of a few lines deflated to a small part of its rows; all keep every pixel.
TEST_F(PngFileTest, CrowdedPicturesAreStoredSparseOnesDeflatedEveryPixelKept) {
  constexpr int kWidth = 301, kHeight = 97;
  // For 301 pixels this is 151 + 1 = 152 bytes, so the 97 rows come to 14744 bytes, the figure the
  // size limits below are multiplied by.
  const size_t rowBytes = (kWidth + 1) / 2 + 1;  // 4 bits a pixel and the filter byte
  std::vector<uint32_t> palette;
  for (int k = 0; k < 16; ++k) palette.push_back(uint32_t(k * 0x0F0E0D) & 0xFFFFFF);
  std::vector<uint8_t> crowded, busy, sparse(size_t(kWidth) * kHeight, 0);
  uint32_t noise = 1988;
  // The fixed seed makes the noise, and so the file sizes, the same on every run. The column's
  // parity has to come from i % kWidth: the width is odd, so i alone would swap the high and low
  // halves of the bytes on every second row.
  for (int i = 0; i < kWidth * kHeight; ++i) {
    noise = noise * 1664525u + 1013904223u;
    crowded.push_back(uint8_t(noise >> 28));
    // The high half of each byte one of ten colours: about 7.3 bits a byte.
    busy.push_back(uint8_t(i % kWidth % 2 == 0 ? (noise >> 16) % 10 : noise >> 28));
  }
  // One pixel in each column, on a diagonal that starts again at the top every 97 columns; colours
  // 1 to 15 keep it distinct from the background 0.
  for (int x = 0; x < kWidth; ++x) sparse[size_t(x % kHeight) * kWidth + size_t(x)] = uint8_t(1 + x % 15);
  const struct {
    const char* name;
    const std::vector<uint8_t>& pixels;
    // Crowded must take 14744 to 14891 bytes, busy 12533 to 14301 and sparse at most 1843. The
    // lower limit for busy is there because ten values in one half and sixteen in the other cannot
    // shrink much below 7.3 / 8 of their size.
    double least, most;  // of the rows' bytes, the file's size
  } kCases[] = {{"crowded", crowded, 1.0, 1.01}, {"busy", busy, 0.85, 0.97}, {"sparse", sparse, 0.0, 0.125}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = EncodePng({kWidth, kHeight, c.pixels, palette});
    EXPECT_GE(double(bytes.size()), c.least * double(rowBytes * kHeight));
    EXPECT_LE(double(bytes.size()), c.most * double(rowBytes * kHeight));
    const std::string file = PathOf("crowd.png");
    std::ofstream(file, std::ios::binary) << bytes;
    const RgbPicture read = ReadPng(file);
    ASSERT_EQ(read.width, kWidth);
    ASSERT_EQ(read.height, kHeight);
    for (size_t i = 0; i < c.pixels.size(); ++i) ASSERT_EQ(read.pixels[i], palette[c.pixels[i]]) << "pixel " << i;
  }
}

TEST_F(PngFileTest, AnIndexPastThePaletteIsRefused) {
  EXPECT_THROW(EncodePng({2, 1, {0, 2}, {0, 0xFFFFFF}}), std::runtime_error);
  // Here the indices are valid but two pixels are given for a 2 by 2 picture, which EncodePng must
  // refuse as well.
  EXPECT_THROW(EncodePng({2, 2, {0, 1}, {0, 0xFFFFFF}}), std::runtime_error);
}

}  // namespace
}  // namespace korvane::platform
