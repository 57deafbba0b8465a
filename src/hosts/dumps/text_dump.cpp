/*
 * Joins the screen's characters into UTF-8 lines.
 */
#include "hosts/dumps/text_dump.h"

#include "pc/cp437.h"
#include "pc/screen_text.h"

namespace korvane::platform {

std::string TextDump(const Display& screen) {
  const std::vector<char32_t> text = ReadScreenText(screen);
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    out += EncodeUtf8(text[i]);
    // Counts characters, not bytes of `out`: at 80 columns the first break follows i = 79.
    if ((i + 1) % kTextColumns == 0) out += '\n';
  }
  return out;
}

}  // namespace korvane::platform
