#pragma once
// A host's bytes (a file's name, a text of a drawing) written into a line of
// the commands' own: a report's line, a model's comment.
#include <string>
#include <string_view>

namespace korvane {

// UTF-8 as it is; each byte that is none, and each control character (a
// line break would start a line of the text it is written into), as \xHH.
std::string OneLine(std::string_view bytes);

}  // namespace korvane
