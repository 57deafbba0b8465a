// The fonts every host compiles in are the console fonts they were made
// from, glyph for glyph, at every cell height.
#include "hosts/fonts/built_in_fonts.h"

#include <gtest/gtest.h>

#include "hosts/fonts/console_fonts.h"

namespace korvane::platform {
namespace {

TEST(BuiltInFonts, AreTheConsoleFontsGlyphForGlyph) {
  FontSet console;
  try {
    console = LoadConsoleFonts();
  } catch (const FontError& e) {
    GTEST_SKIP() << e.what();
  }
  const FontSet built = BuiltInFonts();
  for (int height : {8, 14, 16}) {
    const Font& want = console.ForHeight(height);
    const Font& got = built.ForHeight(height);
    EXPECT_EQ(got.height, height);
    for (int code = 0; code < 256; ++code)
      EXPECT_EQ(got.glyphs[code], want.glyphs[code]) << height << " rows, code " << code;
  }
}

}  // namespace
}  // namespace korvane::platform
