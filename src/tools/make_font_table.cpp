// Writes the C++ table of the PC's fonts that every host compiles in
// (hosts/fonts/built_in_fonts.h), read here once from the console fonts, so
// that the program itself reads no font file.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "hosts/fonts/console_fonts.h"

namespace {

using korvane::platform::Font;

// Each glyph takes sixteen bytes whatever the font's height, so the 8 and 14 line fonts share the
// table type [256][16] with the 16 line one, and the generated Fill takes all three.
void WriteGlyphs(std::ostream& out, const char* name, const Font& font) {
  out << "constexpr uint8_t " << name << "[256][16] = {\n";
  for (int code = 0; code < 256; ++code) {
    out << "    {";
    for (int row = 0; row < 16; ++row) {
      char hex[8];
      // Two digits with a leading zero, so 10 becomes 0x0A; with the terminator that is five of
      // the eight characters.
      std::snprintf(hex, sizeof hex, "0x%02X", font.glyphs[code][row]);
      out << hex << (row < 15 ? "," : "");
    }
    out << "},  // " << code << "\n";
  }
  out << "};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: korvane-font-table OUT.cpp [CONSOLE-FONT-FOLDER]\n";
    return 2;
  }
  korvane::platform::FontSet fonts;
  try {
    fonts = argc == 3 ? korvane::platform::LoadConsoleFonts(argv[2]) : korvane::platform::LoadConsoleFonts();
  } catch (const std::exception& e) {
    std::cerr << "korvane-font-table: " << e.what() << "\n";
    return 1;
  }
  std::ostringstream out;
  out << "// Written by korvane-font-table from the console fonts; the build writes it again.\n"
         "#include \"hosts/fonts/built_in_fonts.h\"\n\n"
         "#include <cstdint>\n"
         "#include <cstring>\n\n"
         "namespace korvane::platform {\n"
         "namespace {\n\n";
  WriteGlyphs(out, "kCell8", fonts.cell8);
  WriteGlyphs(out, "kCell14", fonts.cell14);
  WriteGlyphs(out, "kCell16", fonts.cell16);
  // Fill takes the table by reference to the array, so sizeof gives its full 4096 bytes and not
  // the size of a pointer.
  out << "\nvoid Fill(Font& font, int height, const uint8_t (&glyphs)[256][16]) {\n"
         "  font.height = height;\n"
         "  std::memcpy(font.glyphs.data(), glyphs, sizeof glyphs);\n"
         "}\n\n"
         "}  // namespace\n\n"
         "FontSet BuiltInFonts() {\n"
         "  FontSet fonts;\n"
         "  Fill(fonts.cell8, 8, kCell8);\n"
         "  Fill(fonts.cell14, 14, kCell14);\n"
         "  Fill(fonts.cell16, 16, kCell16);\n"
         "  return fonts;\n"
         "}\n\n"
         "}  // namespace korvane::platform\n";
  // Opened only after the fonts have loaded, so a failed load leaves an earlier output as it was.
  // Binary mode keeps the line ends the same on every host.
  std::ofstream file(argv[1], std::ios::binary);
  file << out.str();
  // Closing flushes the buffer, so the test below also catches a write that fails only then,
  // besides a failed open.
  file.close();
  if (!file) {
    std::cerr << "korvane-font-table: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
