#pragma once
// korvane import: the lines of OBJ and DXF models as drawings.
#include <optional>
#include <string>
#include <vector>

#include "exchange_formats/model_import.h"
#include "native_formats/drawing_header.h"

namespace korvane {

enum class ImportFormat { Obj, Dxf };

struct ImportRequest {
  std::vector<std::string> models;
  std::string output;                  // one drawing file
  std::string outputFolder;            // or a folder for several, each NAME.KVN after its model
  std::optional<ImportFormat> format;  // else from each model's extension
  std::optional<double> scale;         // else fitted
  std::string templateFile;            // else KORVANE.TMP here, else the shipped defaults
  bool json = false;                   // each model's counts and what was not imported, as JSON on stdout
};

std::optional<ImportFormat> ImportFormatOf(const std::string& extension);

// The drawing a model file makes, and what was merged and dropped; a file
// that cannot be read, or a model no drawing can hold, is a FileFailure.
ImportedDrawing DrawingOfModelFile(const std::string& model, ImportFormat format, std::optional<double> scale,
                                   const DrawingHeader& templateHeader);

// Reads one model and writes its drawing, saying on stderr what was merged
// and dropped and, last, what was not imported (and with `json` the same
// on stdout); a file that cannot be read or written, or a model no drawing
// can hold, is a FileFailure.
void ImportModelFile(const std::string& model, const std::string& output, ImportFormat format,
                     std::optional<double> scale, const DrawingHeader& templateHeader, bool json = false);

// Writes each model's drawing; returns the exit status as RunExport does.
// A model with more lines than a drawing holds, or a point that scales out
// of the drawing space, writes nothing and fails with status 1.
int RunImport(const ImportRequest& request);

}  // namespace korvane
