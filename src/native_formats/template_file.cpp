/*
 * Builds template headers and writes them out through the drawing file's encoder. Both the
 * built-in template and one made from a drawing pass through TemplateFrom, which decides which
 * fields a template fixes.
 */
#include "native_formats/template_file.h"

#include "native_formats/drawing_file.h"
#include "native_formats/file_bytes.h"

namespace korvane {

TemplateValues TemplateFrom(const DrawingHeader& source) {
  TemplateValues t = source;
  t.windowX1 = kDefaultWindow[0];
  t.windowY1 = kDefaultWindow[1];
  t.windowX2 = kDefaultWindow[2];
  t.windowY2 = kDefaultWindow[3];
  t.reserved = 1;
  t.slot12 = 0;
  // This and slot14 lie within the 100..20000 that kHeaderRanges allows, so the range check keeps
  // them.
  t.slot13 = 16000;
  t.slot14 = 12750;
  t.slot42 = 1000;
  t.anchor = Point3{};
  t.position = Point3{};
  t.lineColour = 1;
  t.zoomLevel = 8;
  t.hasImage = 0;
  t.lineStyle = -1;
  t.reservedFour = {2, 2, 2, 2};
  t.groupNumber = 1;
  return t;
}

TemplateValues DefaultTemplate() {
  DrawingHeader source;
  source.backgroundColour = 0;
  source.axesShown = Stored(AxesShown::On);
  // Index 0 is palette entry 1, so the 20 belongs to entry 6.
  source.paletteMap = {1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  source.keyPlane = Stored(KeyPlane::LeftRight);
  source.turnAngle = 30;
  source.tipAngle = 20;
  source.degreeStep = 15;
  source.unitStep = 100;
  source.moveUnit = 200;
  source.scaleFactor = 0.90f;
  source.slot45 = 1000;
  source.keptSetting = 50;
  // The fields left unset above are all ones TemplateFrom overwrites. It also sets lineColour to
  // 1, so the change below must come after it.
  TemplateValues t = TemplateFrom(source);
  // Colour 15 rather than 1, so that the first lines of a new drawing show on the black background.
  t.lineColour = 15;
  return t;
}

std::string EncodeTemplate(const TemplateValues& values) {
  DrawingRecord record;
  record.tag = kTemplateTag;
  record.header = values;
  record.lineCount = 0;  // no lines, and the file ends
  return EncodeDrawing(record);
}

void WriteTemplate(platform::DosFiles& files, std::string_view dosPath, const TemplateValues& values) {
  ReplaceFileBytes(files, dosPath, EncodeTemplate(values));
}

}  // namespace korvane
