// korvane import fits a model so that it shows whole in the drawing area of
// every display system from every viewpoint: the rows of each system show
// less of the window's height than its width (the window's y values are
// multiplied by the system's aspect), so a model fitted to the window alone
// would run off the top and bottom.
#include <algorithm>
#include <map>

#include "command_run.h"
#include "hosts/dumps/png_file.h"

namespace korvane::testing {
namespace {

// The pixels of a picture other than its most common colour, the background.
struct Lit {
  int count = 0;
  bool onEdge = false;  // in the first or last row or column
};
Lit LitPixels(const platform::RgbPicture& picture) {
  std::map<std::uint32_t, int> counts;
  for (const std::uint32_t p : picture.pixels) ++counts[p];
  const std::uint32_t background =
      std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  Lit lit;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      if (picture.pixels[std::size_t(y * picture.width + x)] == background) continue;
      ++lit.count;
      lit.onEdge = lit.onEdge || x == 0 || y == 0 || x == picture.width - 1 || y == picture.height - 1;
    }
  return lit;
}

TEST(ImportFit, AFittedModelShowsWholeInEveryDisplaySystemFromEveryViewpoint) {
  // One line along each axis, each alone the whole model: the one along the
  // screen's height reaches as far as the fit lets it.
  const struct {
    const char* name;
    const char* obj;
  } models[] = {{"TALL", "v 0 -1 0\nv 0 1 0\nl 1 2\n"},
                {"WIDE", "v -7 0 0\nv 7 0 0\nl 1 2\n"},
                {"DEEP", "v 0 0 -0.5\nv 0 0 0.5\nl 1 2\n"}};
  const std::vector<std::vector<std::string>> views = {{"--view", "drawing"}, {"--view", "front"},
                                                       {"--view", "left"},    {"--view", "right"},
                                                       {"--view", "top"},     {"--turn", "45", "--tip", "60"}};
  CommandFolder folder;
  for (const auto& model : models) {
    WriteText(folder / (std::string(model.name) + ".obj"), model.obj);
    const RunResult made =
        folder.Run({"import", std::string(model.name) + ".obj", "-o", std::string(model.name) + ".KVN"});
    ASSERT_EQ(made.status, 0) << made.err;
    for (const char* mode : {"ega", "vga", "cga"})
      for (const auto& view : views) {
        std::vector<std::string> args = {
            "export", std::string(model.name) + ".KVN", "-o", "shown.png", "--mode", mode, "--no-axes"};
        args.insert(args.end(), view.begin(), view.end());
        const RunResult r = folder.Run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const Lit lit = LitPixels(platform::ReadPng((folder / "shown.png").string()));
        const std::string label = std::string(model.name) + " " + mode + " " + view[0] + " " + view[1];
        EXPECT_GT(lit.count, 0) << label << ": the model shows";
        EXPECT_FALSE(lit.onEdge) << label << ": the model runs off the drawing area";
      }
  }
}

}  // namespace
}  // namespace korvane::testing
