// The OBJ writer and its material library against names that would break
// them, and the library's colours read back rounded.
#include "exchange_formats/obj_file.h"

#include <gtest/gtest.h>

#include <variant>

namespace korvane {
namespace {

// 0.5 of 255 is 127.5: rounded 128 (cut off, 127); 0.999 gives 254.7, 255; 0.002 gives 0.51, 1.
TEST(ObjFile, MaterialColoursAreRoundedNotCutOff) {
  const auto read = DecodeMtl("newmtl a\nKd 0.5 0.999 0.002\nnewmtl b\nKd 2 -1 0.1\n");
  const auto& colours = std::get<std::map<std::string, Rgb>>(read);
  EXPECT_EQ(colours.at("a"), (Rgb{128, 255, 1}));
  EXPECT_EQ(colours.at("b"), (Rgb{255, 0, 26}));
}

// A drawing's name with a line break cannot put statements into the file,
// and a library's name with blanks is one word for "mtllib".
TEST(ObjFile, NamesCannotBreakTheFile) {
  const std::vector<DrawnLine> lines = {{{0, 0, 0}, {1, 0, 0}, 1, 0xFFFF}};
  const ObjFiles files =
      EncodeObj(lines, AttributeColours{}, MaterialLibraryName("my house\nv 9 9 9"), "my house\nv 9 9 9\nl 1 2");
  const auto model = std::get<ObjModel>(DecodeObj(files.obj));
  EXPECT_EQ(model.vertices, 2u);
  EXPECT_EQ(model.lines.size(), 1u);
  EXPECT_EQ(model.mtlFiles, std::vector<std::string>{"my_house_v_9_9_9.mtl"});
  EXPECT_EQ(files.mtl.find("\nv "), std::string::npos);
}

TEST(ObjFile, AFileThatIsNotTextIsNotAnObjFile) {
  for (const std::string& bytes : {std::string("\xFF\xFEv\0 \0", 6), std::string("v 0 0 0\n\xC3(", 10)}) {
    const auto read = DecodeObj(bytes);
    ASSERT_TRUE(std::holds_alternative<FormatError>(read));
    EXPECT_EQ(std::get<FormatError>(read).detail.rfind("not an OBJ file: ", 0), 0u);
  }
}

}  // namespace
}  // namespace korvane
