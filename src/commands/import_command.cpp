#include "commands/import_command.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <variant>

#include "commands/drawing_input.h"
#include "commands/host_files.h"
#include "commands/messages.h"
#include "files/template_file.h"
#include "formats/dxf_file.h"
#include "formats/obj_file.h"
#include "formats/text_fields.h"
#include "pc/dos_files.h"

namespace korvane {
namespace {

std::string FormatFaultWords(const FormatError& error) {
  switch (error.fault) {
    case FormatFault::Malformed: return "cannot be read: " + error.detail;
    case FormatFault::IndexOutOfRange: return error.detail + ", out of range";
    case FormatFault::EarlyEnd: return "damaged: " + error.detail;
    case FormatFault::NotThisFormat:
    case FormatFault::TooLarge: return error.detail;
  }
  return error.detail;
}

template <typename Record>
Record Take(Parsed<Record> parsed, const std::string& file) {
  if (const FormatError* error = std::get_if<FormatError>(&parsed)) throw FileFailure(file, FormatFaultWords(*error));
  return std::get<Record>(std::move(parsed));
}

// The settings of a new drawing: from the template named, else from the
// template of the current folder, else the shipped defaults.
DrawingHeader TemplateHeader(const std::string& templateFile) {
  const std::string path = !templateFile.empty()          ? templateFile
                           : HostFileExists(kTemplateFileName) ? kTemplateFileName
                                                               : "";
  if (path.empty()) return DefaultTemplate();
  Decoded<DrawingRecord> decoded = DecodeDrawing(ReadHostFile(path), DrawingExtent::Header);
  if (const DecodeError* error = std::get_if<DecodeError>(&decoded)) throw FileFailure(path, FaultWords(*error));
  return std::get<DrawingRecord>(decoded).header;
}

std::vector<ModelLine> ReadObjModel(const std::string& path) {
  ObjModel model = Take(DecodeObj(ReadHostFile(path)), path);
  std::map<std::string, Rgb> materials;
  for (const std::string& name : model.mtlFiles) {
    const std::string library = InFolder(FolderOf(path), name);
    try {
      const std::map<std::string, Rgb> found = Take(DecodeMtl(ReadHostFile(library)), library);
      materials.insert(found.begin(), found.end());
    } catch (const FileFailure& failure) {
      Note(failure.File(), std::string(failure.what()) + "; its materials take the template's line colour");
    }
  }
  for (ModelLine& line : model.lines) {
    const auto found = materials.find(line.colourName.Text());
    if (found != materials.end()) line.colour = found->second;
  }
  return std::move(model.lines);
}

std::string Plural(int n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

void SayWhatWasDropped(const std::string& model, const ImportedDrawing& drawing) {
  const ImportCounts& counts = drawing.counts;
  if (counts.curves) {
    std::string said = Plural(counts.curves, "curve", "curves") + " divided into chords";
    if (counts.circles)
      said += "; " + Plural(counts.circles, "circle", "circles") + " in " +
              (counts.leastChords == counts.mostChords
                   ? std::to_string(counts.mostChords)
                   : std::to_string(counts.leastChords) + " to " + std::to_string(counts.mostChords)) +
              (counts.circles == 1 ? " chords" : " chords each");
    if (counts.coarsened) said += ", more coarsely than the model's size asks, to stay within a drawing's lines";
    Note(model, said);
  }
  std::string said;
  auto add = [&said](const std::string& part) { said += (said.empty() ? "" : ", ") + part; };
  if (counts.mergedPoints) add(Plural(counts.mergedPoints, "point", "points") + " merged with another");
  if (counts.zeroLength) add(Plural(counts.zeroLength, "line", "lines") + " of zero length dropped");
  if (counts.duplicates) add(Plural(counts.duplicates, "line", "lines") + " given twice dropped");
  if (!said.empty()) Note(model, said);
  // Last, so that a script finds it at the end.
  if (!drawing.notImported.empty()) Note(model, "not imported: " + NotImportedWords(drawing.notImported));
}

// What the import made and passed over, as one JSON object a line on stdout.
void ReportAsJson(const std::string& model, const std::string& output, const ImportedDrawing& drawing) {
  nlohmann::ordered_json report;
  report["model"] = model;
  report["drawing"] = output;
  const ImportCounts& c = drawing.counts;
  report["lines"] = c.lines;
  report["points"] = c.points;
  report["merged points"] = c.mergedPoints;
  report["zero-length lines"] = c.zeroLength;
  report["lines given twice"] = c.duplicates;
  report["curves"] = c.curves;
  nlohmann::ordered_json skipped = nlohmann::ordered_json::object();
  for (const auto& [what, count] : drawing.notImported) skipped[what] = count;
  report["not imported"] = skipped;
  std::cout << report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

}  // namespace

ImportedDrawing DrawingOfModelFile(const std::string& model, ImportFormat format, std::optional<double> scale,
                                   const DrawingHeader& templateHeader) {
  std::vector<std::pair<std::string, int>> notImported;
  ImportOutcome outcome = [&] {
    if (format == ImportFormat::Obj) return ImportModel(ReadObjModel(model), templateHeader, ImportScale{scale});
    DxfModel dxf = Take(DecodeDxf(ReadHostFile(model)), model);
    notImported = std::move(dxf.notImported);
    return ImportModel(dxf.shapes, templateHeader, ImportScale{scale});
  }();
  if (const TooManyLines* many = std::get_if<TooManyLines>(&outcome))
    throw FileFailure(model, std::to_string(many->lines) + " lines, more than a drawing holds (" +
                                 std::to_string(kFullAt) + " lines, " + std::to_string(kPointsFullAt) +
                                 " points, two to a line); nothing written");
  if (const OutsideSpace* outside = std::get_if<OutsideSpace>(&outcome)) {
    // In the file's own axes.
    const ModelPoint p = format == ImportFormat::Dxf ? DrawingToDxf(outside->point) : outside->point;
    const std::string point = "the point " + FormatNumber(p.x) + " " + FormatNumber(p.y) + " " + FormatNumber(p.z);
    const std::string space = "the drawing space (" + std::to_string(-kSpaceLimit) + ".." + std::to_string(kSpaceLimit) + ")";
    throw FileFailure(model, scale ? point + " lies outside " + space + " when scaled by " + FormatNumber(*scale) +
                                         "; nothing written"
                                   : point + " lies too far off for the model to fit " + space + "; nothing written");
  }
  ImportedDrawing drawing = std::get<ImportedDrawing>(std::move(outcome));
  drawing.notImported = std::move(notImported);
  return drawing;
}

void ImportModelFile(const std::string& model, const std::string& output, ImportFormat format,
                     std::optional<double> scale, const DrawingHeader& templateHeader, bool json) {
  const ImportedDrawing drawing = DrawingOfModelFile(model, format, scale, templateHeader);
  SayWhatWasDropped(model, drawing);
  WriteHostFile(output, EncodeDrawing(drawing.record));
  if (json) ReportAsJson(model, output, drawing);
}

namespace {

// NAME.KVN for a model NAME.obj: the drawing's name in capitals, as the file
// selection lists it; a name DOS cannot hold has none.
std::optional<std::string> DrawingFileFor(const std::string& model) {
  std::string name = StemOf(model) + kDrawingExtension;
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  if (!platform::IsValidDosName(name)) return std::nullopt;
  return name;
}

}  // namespace

std::optional<ImportFormat> ImportFormatOf(const std::string& extension) {
  if (extension == ".obj") return ImportFormat::Obj;
  if (extension == ".dxf") return ImportFormat::Dxf;
  return std::nullopt;
}

int RunImport(const ImportRequest& request) {
  if (request.output.empty() == request.outputFolder.empty())
    return UsageError("import wants one of -o DRAWING.KVN and -d FOLDER");
  if (!request.output.empty() && request.models.size() != 1)
    return UsageError("-o names one drawing; for several models give -d FOLDER");
  if (request.output == "-") return UsageError("a drawing is written to a file, not to standard output");
  if (request.scale && !(*request.scale > 0)) return UsageError("--scale wants a factor above 0");
  for (const std::string& model : request.models)
    if (!request.format && !ImportFormatOf(ExtensionOf(model)))
      return UsageError(model + ": not .obj or .dxf; give --format");
  DrawingHeader templateHeader;
  try {
    templateHeader = TemplateHeader(request.templateFile);
  } catch (const FileFailure& failure) {
    Complain(failure);
    return kExitFileFailed;
  }
  int status = kExitDone;
  for (const std::string& model : request.models) {
    try {
      std::string output = request.output;
      if (output.empty()) {
        const std::optional<std::string> name = DrawingFileFor(model);
        if (!name) throw FileFailure(model, "its name is no DOS drawing name (8 letters or digits); give -o NAME.KVN");
        output = InFolder(request.outputFolder, *name);
      }
      ImportModelFile(model, output, request.format ? *request.format : *ImportFormatOf(ExtensionOf(model)),
                      request.scale, templateHeader, request.json);
    } catch (const FileFailure& failure) {
      Complain(failure);
      status = kExitFileFailed;
    }
  }
  return status;
}

}  // namespace korvane
