// The SVG picture's text: its title in UTF-8 and escaped, each dash array
// said once for all the segments that take it.
#include "exchange_formats/svg_picture.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(SvgPicture, TheTitleIsUtf8FromCodePage437AndEscaped) {
  const struct {
    std::string title, written;
  } kCases[] = {
      {"HOUSE", "<title>HOUSE</title>"},
      {"A&B<C>\"D\"", "<title>A&amp;B&lt;C&gt;&quot;D&quot;</title>"},
      {"caf\xC3\xA9", "<title>caf\xC3\xA9</title>"},    // UTF-8 as it is
      {"CAF\x82", "<title>CAF\xC3\xA9</title>"},        // code page 437's e acute
      {"\xE3\x81", "<title>\xCF\x80\xC3\xBC</title>"},  // 437's pi and u umlaut
      {"a\tb\x7F", "<title>a?b\?</title>"},             // control characters, in UTF-8 text
  };
  for (const auto& c : kCases) {
    SvgPicture picture;
    picture.width = picture.height = 10;
    picture.title = c.title;
    EXPECT_NE(EncodeSvg(picture).find(c.written), std::string::npos) << c.title;
  }
}

TEST(SvgPicture, EachDashArrayIsOneClassInItsShortestForm) {
  SvgPicture picture;
  picture.width = picture.height = 100;
  // Two horizontal segments of one pattern share its class; a diagonal one
  // steps farther from pixel to pixel, so its lengths are its own.
  picture.groups.push_back(
      {"",
       Rgb{255, 0, 0},
       {{0, 10, 50, 10, 0xF0F0}, {0, 20, 50, 20, 0xF0F0}, {0, 0, 50, 50, 0xF0F0}, {0, 30, 50, 30, 0xFFFF}}});
  picture.groups.push_back({"", Rgb{0, 255, 0}, {{0, 40, 50, 40, 0xF0F0}}});
  const std::string svg = EncodeSvg(picture);
  EXPECT_EQ(Count(svg, "stroke-dasharray"), 2u) << svg;
  EXPECT_NE(svg.find(".d0{stroke-dasharray:4}"), std::string::npos) << svg;
  EXPECT_NE(svg.find(".d1{stroke-dasharray:5.657}"), std::string::npos) << svg;
  EXPECT_EQ(Count(svg, "class=\"c0 d0\""), 2u);
  EXPECT_EQ(Count(svg, "class=\"c1 d0\""), 1u);
  // No attribute that says the default.
  for (const char* said : {"stroke-width", "stroke-linecap", "stroke-dashoffset=\"0\"", "x=\"0\""})
    EXPECT_EQ(svg.find(said), std::string::npos) << said;
}

}  // namespace
}  // namespace korvane
