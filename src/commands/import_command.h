#pragma once
// korvane import: the lines of OBJ and DXF models as drawings.
#include <optional>
#include <string>
#include <vector>

namespace korvane {

enum class ImportFormat { Obj, Dxf };

struct ImportRequest {
  std::vector<std::string> models;
  std::string output;        // one drawing file
  std::string outputFolder;  // or a folder for several, each NAME.KVN after its model
  std::optional<ImportFormat> format;  // else from each model's extension
  std::optional<double> scale;         // else fitted
  std::string templateFile;            // else KORVANE.TMP here, else the shipped defaults
};

std::optional<ImportFormat> ImportFormatOf(const std::string& extension);

// Writes each model's drawing; returns the exit status as RunExport does.
// A model with more lines than a drawing holds, or a point that scales out
// of the drawing space, writes nothing and fails with status 1.
int RunImport(const ImportRequest& request);

}  // namespace korvane
