// Exports to PNG and SVG: the drawing area as the drawing screen shows it.
#include <algorithm>
#include <cmath>

#include "command_run.h"
#include "hosts/dumps/png_file.h"
#include "view/screen_layout.h"

namespace korvane::testing {
namespace {

struct Mode {
  const char* name;
  int code;
};
const Mode kModes[] = {{"ega", 1}, {"vga", 3}, {"cga", 20}};

// A current folder whose setup file chooses the mode, with the drawing in B:.
void SetUpProgramFolder(const CommandFolder& folder, int mode, const DrawingRecord& record) {
  fs::create_directories(folder / "drawings");
  WriteText(folder / "KORVANE.CFG", std::string{char(mode), 0, 2, 0, 'B', ':'});
  WriteText(folder / "drawings" / "VARIED.KVN", EncodeDrawing(record));
}

platform::RgbPicture AreaOf(const platform::RgbPicture& screen, int mode) {
  const ModeLayout& layout = *LayoutOf(mode);
  platform::RgbPicture area;
  area.width = layout.drawBox[2] - layout.drawBox[0] + 1;
  area.height = layout.drawBox[3] - layout.drawBox[1] + 1;
  for (int y = layout.drawBox[1]; y <= layout.drawBox[3]; ++y)
    for (int x = layout.drawBox[0]; x <= layout.drawBox[2]; ++x)
      area.pixels.push_back(screen.pixels[std::size_t(y * screen.width + x)]);
  return area;
}

// The pixels where two pictures of one size differ lie within one box of
// `width` x `height`; says where they are when they do not.
void ExpectSameBut(const platform::RgbPicture& a, const platform::RgbPicture& b, int width, int height,
                   const std::string& label) {
  ASSERT_EQ(a.width, b.width) << label;
  ASSERT_EQ(a.height, b.height) << label;
  int left = a.width, right = -1, top = a.height, bottom = -1;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.pixels[std::size_t(y * a.width + x)] != b.pixels[std::size_t(y * a.width + x)])
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  if (right < 0) return;
  EXPECT_LE(right - left + 1, width) << label << ": pixels differ from x " << left << " to " << right;
  EXPECT_LE(bottom - top + 1, height) << label << ": pixels differ from y " << top << " to " << bottom;
}

TEST(ExportPng, IsTheDrawingAreaOfTheDrawingScreenInEveryMode) {
  for (const Mode& mode : kModes) {
    CommandFolder folder;
    SetUpProgramFolder(folder, mode.code, DrawingOf(VariedLines()));
    fs::create_directories(folder / "out");
    const RunResult shown =
        folder.Run({"--headless", "--cwd", ".", "--out", "out", "--keys-text", "{Enter}{Enter}{dump open}"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const RunResult r = folder.Run({"export", "drawings/VARIED.KVN", "-o", "varied.png", "--mode", mode.name});
    ASSERT_EQ(r.status, 0) << r.err;
    const platform::RgbPicture exported = platform::ReadPng((folder / "varied.png").string());
    const platform::RgbPicture screen = AreaOf(platform::ReadPng((folder / "out" / "open.png").string()), mode.code);
    // The screen shows the cursor's cross as well: 11 pixels wide, 2 x reach + 1 high.
    const CrossGeometry& cross = LayoutOf(mode.code)->cross;
    ExpectSameBut(exported, screen, 11, 2 * cross.reach + 1, mode.name);
  }
}

TEST(ExportPng, EachViewIsTheDrawingAreaOfItsKeyOnTheDrawingScreen) {
  const struct {
    const char* key;
    const char* view;
  } cases[] = {{"{F3}", "left"}, {"{F4}", "right"}, {"{F5}", "top"}, {"{F6}", "front"}, {"{F2}", "drawing"}};
  for (const Mode& mode : kModes) {
    CommandFolder folder;
    SetUpProgramFolder(folder, mode.code, DrawingOf(VariedLines()));
    fs::create_directories(folder / "out");
    std::string keys = "{Enter}{Enter}";
    for (const auto& c : cases) keys += c.key + std::string("{dump ") + c.view + "}";
    const RunResult shown = folder.Run({"--headless", "--cwd", ".", "--out", "out", "--keys-text", keys});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const CrossGeometry& cross = LayoutOf(mode.code)->cross;
    for (const auto& c : cases) {
      const std::string picture = std::string(c.view) + ".png";
      const RunResult r =
          folder.Run({"export", "drawings/VARIED.KVN", "-o", picture, "--mode", mode.name, "--view", c.view});
      ASSERT_EQ(r.status, 0) << r.err;
      const platform::RgbPicture exported = platform::ReadPng((folder / picture).string());
      const platform::RgbPicture screen = AreaOf(platform::ReadPng((folder / "out" / picture).string()), mode.code);
      ExpectSameBut(exported, screen, 11, 2 * cross.reach + 1, std::string(mode.name) + " " + c.key);
    }
  }
}

TEST(ExportSvg, GoesToStandardOutputWithDashOWritingNoFile) {
  CommandFolder folder;
  WriteText(folder / "VARIED.KVN", EncodeDrawing(DrawingOf(VariedLines())));
  const std::vector<std::string> before = folder.Entries();
  const RunResult r = folder.Run({"export", "VARIED.KVN", "-o", "-", "--format", "svg"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("<?xml", 0), 0u);
  EXPECT_NE(r.out.find("</svg>\n"), std::string::npos);
  EXPECT_EQ(folder.Entries(), before);
  const RunResult without = folder.Run({"export", "VARIED.KVN", "-o", "-"});
  EXPECT_EQ(without.status, 2);
  EXPECT_EQ(without.err.rfind("korvane: -o - wants --format png, svg, obj or dxf\n", 0), 0u) << without.err;
}

TEST(ExportPng, IsIndexedInThePalette) {
  CommandFolder folder;
  WriteText(folder / "VARIED.KVN", EncodeDrawing(DrawingOf(VariedLines())));
  for (const Mode& mode : kModes) {
    ASSERT_EQ(folder.Run({"export", "VARIED.KVN", "-o", "varied.png", "--mode", mode.name}).status, 0);
    const std::string png = ReadFile(folder / "varied.png");
    // IHDR: as few bits as the mode's colours need (16 or 2), colour type 3 (palette).
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(int(png[24]), mode.code == 20 ? 1 : 4) << mode.name;
    EXPECT_EQ(int(png[25]), 3) << mode.name;
    EXPECT_NE(png.find("PLTE"), std::string::npos) << mode.name;
  }
}

// Every pixel the PNG lights (not in the background's colour) has one that
// rsvg lit at most one pixel away, and the other way round. rsvg draws the
// 4:3 picture, whose rows are `rows` high in pixel rows of the PNG.
void ExpectSameLitPixels(const platform::RgbPicture& png, const platform::RgbPicture& rsvg, std::uint32_t background,
                         const std::string& label) {
  ASSERT_EQ(png.width, rsvg.width) << label;
  const double rows = double(rsvg.height) / png.height;
  auto lit = [&](const platform::RgbPicture& p, int x, int y) {
    return x >= 0 && y >= 0 && x < p.width && y < p.height && p.pixels[std::size_t(y * p.width + x)] != background;
  };
  // Lit pixels of `p` within one column of x and rows `top`..`bottom`.
  auto anyLit = [&](const platform::RgbPicture& p, int x, int top, int bottom) {
    for (int y = top; y <= bottom; ++y)
      for (int dx = -1; dx <= 1; ++dx)
        if (lit(p, x + dx, y)) return true;
    return false;
  };
  int shown = 0, missing = 0;
  for (int y = 0; y < png.height; ++y)
    for (int x = 0; x < png.width; ++x) {
      if (!lit(png, x, y)) continue;
      ++shown;
      if (!anyLit(rsvg, x, int(std::floor((y - 1) * rows)), int(std::ceil((y + 2) * rows)) - 1) && ++missing <= 5)
        ADD_FAILURE() << label << ": the PNG's pixel " << x << "," << y << " is not lit by rsvg";
    }
  for (int r = 0; r < rsvg.height; ++r)
    for (int x = 0; x < rsvg.width; ++x) {
      if (!lit(rsvg, x, r)) continue;
      const int y = int(std::floor((r + 0.5) / rows));
      // A pixel at the edge may stand for one of the line's pixels just off the picture.
      const bool atEdge = x == 0 || y == 0 || x == png.width - 1 || y == png.height - 1;
      if (!atEdge && !anyLit(png, x, y - 1, y + 1) && ++missing <= 10)
        ADD_FAILURE() << label << ": rsvg's pixel " << x << "," << r << " is not lit in the PNG";
    }
  EXPECT_GT(shown, 1000) << label << ": the picture shows the drawing";
  EXPECT_EQ(missing, 0) << label;
}

TEST(ExportSvg, IsWellFormedAndRsvgLightsThePixelsOfThePng) {
  if (!HaveTool("command -v xmllint") || !HaveTool("command -v rsvg-convert"))
    GTEST_SKIP() << "xmllint or rsvg-convert is not installed: the SVG is not checked by them";
  CommandFolder folder;
  const DrawingRecord record = DrawingOf(VariedLines());
  WriteText(folder / "VARIED.KVN", EncodeDrawing(record));
  for (const Mode& mode : kModes) {
    for (const std::vector<std::string>& view :
         {std::vector<std::string>{}, {"--view", "top", "--no-axes"}, {"--turn", "135", "--tip", "300"}}) {
      std::string label = mode.name;
      for (const std::string& word : view) label += " " + word;
      std::vector<std::string> args = {"export", "VARIED.KVN", "--mode", mode.name};
      args.insert(args.end(), view.begin(), view.end());
      auto with = [&](const std::string& output) {
        std::vector<std::string> a = args;
        a.insert(a.end(), {"-o", output});
        return a;
      };
      ASSERT_EQ(folder.Run(with("varied.svg")).status, 0) << label;
      ASSERT_EQ(folder.Run(with("varied.png")).status, 0) << label;
      const platform::RgbPicture png = platform::ReadPng((folder / "varied.png").string());
      const std::string svg = (folder / "varied.svg").string();
      EXPECT_EQ(std::system(("xmllint --noout " + Quoted(svg)).c_str()), 0) << label;
      const std::string drawn = (folder / "drawn.png").string();
      const std::string convert = "rsvg-convert -o " + Quoted(drawn) + " " + Quoted(svg);
      ASSERT_EQ(std::system(convert.c_str()), 0) << label;
      platform::RgbPicture rsvg = platform::ReadPng(drawn);
      // The background's colour is the one of the PNG's first pixel, a corner no line of these reaches.
      ExpectSameLitPixels(png, rsvg, png.pixels[0], label);
    }
  }
}

// Lines that cross, a later one of a lower colour over an earlier one of a
// higher, solid and dashed: rsvg paints them in the drawing's order, as
// the screen does, so its picture is the PNG's pixel for pixel.
TEST(ExportSvg, RsvgPaintsCrossingLinesInTheDrawingsOrderAsThePng) {
  if (!HaveTool("command -v rsvg-convert")) GTEST_SKIP() << "rsvg-convert is not installed: the SVG is not drawn";
  const int dashed = std::int16_t(0xF0F0);
  const std::vector<TestLine> lines = {
      {{-2000, 0, 0}, {2000, 0, 0}, 14, -1},
      {{0, -2000, 0}, {0, 2000, 0}, 2, -1},
      {{-2000, 1000, 0}, {2000, 1000, 0}, 3, dashed},
      {{1000, -2000, 0}, {1000, 2000, 0}, 12, -1},
      {{-1000, -2000, 0}, {-1000, 2000, 0}, 9, dashed},
      {{-2000, -1000, 0}, {2000, -1000, 0}, 1, -1},
  };
  CommandFolder folder;
  WriteText(folder / "CROSS.KVN", EncodeDrawing(DrawingOf(lines, 1)));
  for (const char* output : {"cross.png", "cross.svg"})
    ASSERT_EQ(folder.Run({"export", "CROSS.KVN", "-o", output, "--mode", "vga", "--view", "front"}).status, 0);
  const std::string drawn = (folder / "drawn.png").string();
  ASSERT_EQ(std::system(("rsvg-convert -o " + Quoted(drawn) + " " + Quoted((folder / "cross.svg").string())).c_str()),
            0);
  ExpectSameBut(platform::ReadPng((folder / "cross.png").string()), platform::ReadPng(drawn), 0, 0, "crossing lines");
}

}  // namespace
}  // namespace korvane::testing
