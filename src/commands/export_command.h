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

// The bytes of a drawing file's export, and of an OBJ's material library
// when `mtlName` names one for the OBJ to refer to.
struct ExportedBytes {
  std::string bytes;
  std::string mtl;
};
ExportedBytes ExportOf(const std::string& input, ExportFormat format, const PictureOptions& options,
                       const std::string& mtlName);

// Reads one drawing file and writes its export (and an OBJ's material
// library beside it); a file that cannot be read or written is a FileFailure.
void ExportDrawingFile(const std::string& input, const std::string& output, ExportFormat format,
                       const PictureOptions& options);

// Writes each drawing's export; returns the exit status: 0 when every one
// was written, 1 when a file could not be read or written (each said on
// stderr), 2 for a request that cannot be carried out as asked.
int RunExport(const ExportRequest& request);

}  // namespace korvane
