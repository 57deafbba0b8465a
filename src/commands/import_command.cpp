#include "commands/import_command.h"

#include <cmath>
#include <variant>

#include "commands/drawing_input.h"
#include "commands/host_files.h"
#include "commands/messages.h"
#include "commands/output_plan.h"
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
  }
  return error.detail;
}

template <typename Record>
Record Take(Parsed<Record> parsed, const std::string& file) {
  if (const FormatError* error = std::get_if<FormatError>(&parsed)) throw FileFailure(file, FormatFaultWords(*error));
  return std::get<Record>(std::move(parsed));
}

// The template whose settings a new drawing takes: the one named, else the
// template of the current folder; none for the shipped defaults.
std::string TemplateFileOf(const std::string& templateFile) {
  if (!templateFile.empty()) return templateFile;
  return HostFileExists(kTemplateFileName) ? kTemplateFileName : "";
}

DrawingHeader TemplateHeader(const std::string& path) {
  if (path.empty()) return DefaultTemplate();
  Decoded<DrawingRecord> decoded = DecodeDrawing(ReadHostFile(path, kLongestDrawing), DrawingExtent::Header);
  if (const DecodeError* error = std::get_if<DecodeError>(&decoded)) throw FileFailure(path, FaultWords(*error));
  return std::get<DrawingRecord>(decoded).header;
}

// The lines of a model, and how many points it gave (for saying why none
// came of it), or none when the format does not count them.
struct ModelRead {
  std::vector<ModelLine> lines;
  std::optional<std::size_t> points;
};

ModelRead ReadObjModel(const std::string& path) {
  ObjModel model = Take(DecodeObj(ReadHostFile(path)), path);
  std::map<std::string, Rgb> materials;
  for (const std::string& name : model.mtlFiles) {
    const std::string library = InFolder(FolderOf(path), name);
    try {
      const std::map<std::string, Rgb> found = Take(DecodeMtl(ReadLibraryFile(path, name)), library);
      materials.insert(found.begin(), found.end());
    } catch (const FileFailure& failure) {
      Note(failure.File(), std::string(failure.what()) + "; its materials take the template's line colour");
    }
  }
  for (ModelLine& line : model.lines) {
    const auto found = materials.find(line.colourName);
    if (found != materials.end()) line.colour = found->second;
  }
  return {std::move(model.lines), model.vertices};
}

std::string Plural(std::size_t n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

void SayWhatWasDropped(const std::string& model, const ImportCounts& counts) {
  std::string said;
  auto add = [&said](const std::string& part) { said += (said.empty() ? "" : ", ") + part; };
  if (counts.mergedPoints) add(Plural(counts.mergedPoints, "point", "points") + " merged with another");
  if (counts.zeroLength) add(Plural(counts.zeroLength, "line", "lines") + " of zero length dropped");
  if (counts.duplicates) add(Plural(counts.duplicates, "line", "lines") + " given twice dropped");
  if (!said.empty()) Note(model, said);
}

}  // namespace

ImportedDrawing DrawingOfModelFile(const std::string& model, ImportFormat format, std::optional<double> scale,
                                   const DrawingHeader& templateHeader) {
  const ModelRead read = format == ImportFormat::Obj ? ReadObjModel(model)
                                                    : ModelRead{Take(DecodeDxf(ReadHostFile(model)), model), {}};
  if (read.lines.empty())
    throw FileFailure(model, "no lines to import: " +
                                 (read.points ? Plural(*read.points, "point", "points") + " and no lines"
                                              : std::string("the model holds no lines")) +
                                 "; nothing written");
  ImportOutcome outcome = ImportModel(read.lines, templateHeader, ImportScale{scale});
  if (const TooManyLines* many = std::get_if<TooManyLines>(&outcome))
    throw FileFailure(model, std::to_string(many->lines) + " lines, more than a drawing holds (" +
                                 std::to_string(kFullAt) + " lines, " + std::to_string(kPointsFullAt) +
                                 " points, two to a line); nothing written");
  if (const OutsideSpace* outside = std::get_if<OutsideSpace>(&outcome)) {
    const ModelPoint& p = outside->point;
    const std::string point = "the point " + FormatNumber(p.x) + " " + FormatNumber(p.y) + " " + FormatNumber(p.z);
    const std::string space = "the drawing space (" + std::to_string(-kSpaceLimit) + ".." + std::to_string(kSpaceLimit) + ")";
    throw FileFailure(model, scale ? point + " lies outside " + space + " when scaled by " + FormatNumber(*scale) +
                                         "; nothing written"
                                   : point + " lies too far off for the model to fit " + space + "; nothing written");
  }
  ImportedDrawing drawing = std::get<ImportedDrawing>(std::move(outcome));
  if (drawing.counts.lines == 0)
    throw FileFailure(model, "no lines to import: each of its " + Plural(read.lines.size(), "line", "lines") +
                                 " was dropped (" + std::to_string(drawing.counts.zeroLength) + " of zero length, " +
                                 std::to_string(drawing.counts.duplicates) + " given twice); nothing written");
  return drawing;
}

void ImportModelFile(const std::string& model, const std::string& output, ImportFormat format,
                     std::optional<double> scale, const DrawingHeader& templateHeader) {
  const ImportedDrawing drawing = DrawingOfModelFile(model, format, scale, templateHeader);
  SayWhatWasDropped(model, drawing.counts);
  WriteHostFile(output, EncodeDrawing(drawing.record));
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

// A drawing's name ends in .KVN, in any case: a slip of the keyboard must
// not write a drawing over a model.
bool IsDrawingName(const std::string& path) {
  std::string extension = kDrawingExtension;
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ExtensionOf(path) == extension;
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
  if (request.scale && !(std::isfinite(*request.scale) && *request.scale > 0))
    return UsageError("--scale wants a factor above 0");
  if (!request.output.empty() && !IsDrawingName(request.output))
    return UsageError(request.output + ": a drawing is written to a name ending in " + kDrawingExtension);
  for (const std::string& model : request.models)
    if (!request.format && !ImportFormatOf(ExtensionOf(model)))
      return UsageError(model + ": not .obj or .dxf; give --format");
  // Each model's drawing, named before anything is read or written.
  std::vector<PlannedOutput> plan;
  for (const std::string& model : request.models) {
    std::optional<std::string> output = request.output;
    if (output->empty()) {
      output = DrawingFileFor(model);
      if (output) output = InFolder(request.outputFolder, *output);
    }
    plan.push_back({model, output ? std::vector<std::string>{*output} : std::vector<std::string>{}});
  }
  const std::string templateFile = TemplateFileOf(request.templateFile);
  if (!PlanHolds(plan, templateFile.empty() ? std::vector<std::string>{} : std::vector<std::string>{templateFile}))
    return kExitUsage;
  DrawingHeader templateHeader;
  try {
    templateHeader = TemplateHeader(templateFile);
  } catch (const FileFailure& failure) {
    Complain(failure);
    return kExitFileFailed;
  }
  int status = kExitDone;
  for (const PlannedOutput& planned : plan) {
    try {
      if (planned.files.empty())
        throw FileFailure(planned.input, "its name is no DOS drawing name (8 letters or digits); give -o NAME.KVN");
      ImportModelFile(planned.input, planned.files[0],
                      request.format ? *request.format : *ImportFormatOf(ExtensionOf(planned.input)), request.scale,
                      templateHeader);
    } catch (const FileFailure& failure) {
      Complain(failure);
      status = kExitFileFailed;
    }
  }
  return status;
}

}  // namespace korvane
