#pragma once
// korvane export: drawings to PNG, SVG, OBJ (with its material library) and DXF.
#include <optional>
#include <string>
#include <vector>

#include "commands/screen_picture.h"

namespace korvane {

enum class ExportFormat { Png, Svg, Obj, Dxf };

struct ExportRequest {
  std::vector<std::string> drawings;
  // One output file ("-" for standard output), or a folder for several.
  std::string output;
  std::string outputFolder;
  std::optional<ExportFormat> format;  // else from the output's extension
  PictureOptions picture;
};

// The format an extension (".png", any case) names.
std::optional<ExportFormat> ExportFormatOf(const std::string& extension);
const char* ExtensionOf(ExportFormat format);

// Writes each drawing's export; returns the exit status: 0 when every one
// was written, 1 when a file could not be read or written (each said on
// stderr), 2 for a request that cannot be carried out as asked.
int RunExport(const ExportRequest& request);

}  // namespace korvane
