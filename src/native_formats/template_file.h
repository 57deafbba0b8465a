#pragma once
// The template file KORVANE.TMP in the current directory, from which every
// new drawing takes its settings: the drawing file's header under the
// template tag, then a line count of 0, and nothing after.
#include <string>
#include <string_view>

#include "native_formats/drawing_header.h"
#include "pc/dos_files.h"

namespace korvane {

inline constexpr const char* kTemplateFileName = "KORVANE.TMP";

// Every header field the template file holds, reserved words included.
using TemplateValues = DrawingHeader;

// The template made from a drawing's header: what new drawings take from
// the drawing (background, axes, palette, key plane, angles and steps, move
// unit, scale factor, slot 45 and the kept setting) as the header holds it,
// unchecked, since loading the template checks it; everything else fixed:
// the default window, the cursor at the origin, line colour 1, solid lines,
// zoom level 8, no image, group 1.
TemplateValues TemplateFrom(const DrawingHeader& source);

// The template the program comes with: black background, axes shown, new
// lines in colour 15, no lines, the default window.
TemplateValues DefaultTemplate();

// The bytes of the template file.
std::string EncodeTemplate(const TemplateValues& values);

// Writes the template file. The new file takes the old one's place only when
// complete, so a failure leaves the old template as it was.
void WriteTemplate(platform::DosFiles& files, std::string_view dosPath, const TemplateValues& values);

}  // namespace korvane
