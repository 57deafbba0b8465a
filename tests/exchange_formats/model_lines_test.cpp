// The names this program gives its attributes in other formats, read back in any case of their letters.
#include "exchange_formats/model_lines.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

TEST(AttributeOfName, TheProgramsOwnNamesInAnyCaseAndNoOther) {
  const struct {
    const char* name;
    std::optional<int> attribute;
  } kCases[] = {
      {"colour-0", 0},   {"colour-15", 15},  {"COLOUR-7", 7},    {"Colour-07", 7},
      {"colour-16", {}}, {"colour-100", {}}, {"colour-", {}},    {"colour-1a", {}},
      {"colour+1", {}},  {"color-1", {}},    {"kolour-1", {}},   {"colour-\xb9", {}},
      {"colour--1", {}}, {"", {}},           {"COLOUR-\x31", 1}, {"colou\xd2-1", {}},
  };
  for (const auto& c : kCases) EXPECT_EQ(AttributeOfName(c.name), c.attribute) << c.name;
  for (int a = 0; a < 16; ++a) EXPECT_EQ(AttributeOfName(AttributeName(a)), a);
}

}  // namespace
}  // namespace korvane
