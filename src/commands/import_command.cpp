/*
 * Turns OBJ and DXF models into drawing files. RunImport checks the request, plans every output
 * name and reads the template's header once, then takes the models one at a time. For each, a
 * reader brings its format down to a common ModelRead, ImportModel places the shapes in a drawing,
 * and the encoded record is written only when none of the refusals in DrawingOfModelFile applied.
 * A failing model is reported and the next one still gets its turn.
 */
#include "commands/import_command.h"

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <variant>

#include "commands/drawing_input.h"
#include "commands/host_files.h"
#include "commands/messages.h"
#include "commands/output_plan.h"
#include "exchange_formats/dxf_file.h"
#include "exchange_formats/obj_file.h"
#include "exchange_formats/text_fields.h"
#include "native_formats/template_file.h"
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

// Unwraps a parse result or throws. `file` is the name the failure will carry, so a fault in a
// material library is reported against the library and not the model.
template <typename Record>
Record Take(Parsed<Record> parsed, const std::string& file) {
  if (const FormatError* error = std::get_if<FormatError>(&parsed)) throw FileFailure(file, FormatFaultWords(*error));
  return std::get<Record>(std::move(parsed));
}

// The template whose settings a new drawing takes: the one named, else the
// template of the current folder; none for the shipped defaults.
std::string TemplateFileOf(const std::string& templateFile) {
  if (!templateFile.empty()) return templateFile;
  // The empty string stands for the shipped defaults, and TemplateHeader and RunImport both read
  // it that way.
  return HostFileExists(kTemplateFileName) ? kTemplateFileName : "";
}

DrawingHeader TemplateHeader(const std::string& path) {
  if (path.empty()) return DefaultTemplate();
  // Only the header is asked for, since a new drawing takes settings from its template and no
  // lines.
  Decoded<DrawingRecord> decoded = DecodeDrawing(ReadHostFile(path, kLongestDrawing), DrawingExtent::Header);
  if (const DecodeError* error = std::get_if<DecodeError>(&decoded)) throw FileFailure(path, FaultWords(*error));
  return std::get<DrawingRecord>(decoded).header;
}

// The lines and curves of a model, how many points it gave (for saying why
// none came of it, where the format counts them) and what it passed over.
struct ModelRead {
  ModelShapes shapes;
  // Empty for DXF, whose reader gives no count; the message about a model without lines is then
  // worded differently.
  std::optional<std::size_t> points;
  std::vector<std::pair<std::string, int>> notImported;
};

ModelRead ReadObjModel(const std::string& path) {
  ObjModel model = Take(DecodeObj(ReadHostFile(path)), path);
  std::map<std::string, Rgb> materials;
  for (const std::string& name : model.mtlFiles) {
    const std::string library = InFolder(FolderOf(path), name);
    try {
      const std::map<std::string, Rgb> found = Take(DecodeMtl(ReadLibraryFile(path, name)), library);
      // insert keeps what is already there, so when two libraries define the same material, the
      // one named first in the model wins.
      materials.insert(found.begin(), found.end());
    } catch (const FileFailure& failure) {
      // A library that cannot be read or decoded costs only its colours: the failure is noted and
      // the model is still imported.
      Note(failure.File(), std::string(failure.what()) + "; its materials take the template's line colour");
    }
  }
  for (ModelLine& line : model.lines) {
    const auto found = materials.find(line.colourName.Text());
    // A line whose material was not found keeps the colour field as the decoder left it.
    if (found != materials.end()) line.colour = found->second;
  }
  return {ModelShapes{std::move(model.lines), {}}, model.vertices, {}};
}

ModelRead ReadDxfModel(const std::string& path) {
  DxfModel dxf = Take(DecodeDxf(ReadHostFile(path)), path);
  return {std::move(dxf.shapes), std::nullopt, std::move(dxf.notImported)};
}

// Only 1 takes the singular: 0 gives "0 lines", 1 gives "1 line".
std::string Plural(std::size_t n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

void SayWhatWasDropped(const std::string& model, const ImportedDrawing& drawing) {
  const ImportCounts& counts = drawing.counts;
  // Circles are told with their range of chords. Three curves, two of them circles of 24 and 36
  // chords, read "3 curves divided into chords; 2 circles in 24 to 36 chords each"; when the least
  // equals the most, one number is given.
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
  // The ordered type keeps the keys in the order they are set here, instead of sorting them.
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
  // Made an object explicitly, so that a model with nothing skipped reports {} and not null.
  nlohmann::ordered_json skipped = nlohmann::ordered_json::object();
  for (const auto& [what, count] : drawing.notImported) skipped[what] = count;
  report["not imported"] = skipped;
  // An indent of -1 keeps the report on one line. With the replace handler, a file name that is
  // not valid UTF-8 gets replacement characters, where the default handler would throw after the
  // drawing was already written.
  std::cout << report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

}  // namespace

ImportedDrawing DrawingOfModelFile(const std::string& model, ImportFormat format, std::optional<double> scale,
                                   const DrawingHeader& templateHeader) {
  const ModelRead read = format == ImportFormat::Obj ? ReadObjModel(model) : ReadDxfModel(model);
  // Curves alone are enough to go on, since the import divides them into lines.
  if (read.shapes.lines.empty() && read.shapes.curves.empty()) {
    std::string why = read.points ? Plural(*read.points, "point", "points") + " and no lines"
                                  : std::string("the model holds no lines");
    if (!read.notImported.empty()) why += " (not imported: " + NotImportedWords(read.notImported) + ")";
    throw FileFailure(model, "no lines to import: " + why + "; nothing written");
  }
  // With no factor given, the scale stays empty and the model is fitted to the template's window.
  ImportOutcome outcome = ImportModel(read.shapes, templateHeader, ImportScale{scale});
  if (const TooManyLines* many = std::get_if<TooManyLines>(&outcome))
    throw FileFailure(model, std::to_string(many->lines) + " lines, more than a drawing holds (" +
                                 std::to_string(kFullAt) + " lines, " + std::to_string(kPointsFullAt) +
                                 " points, two to a line); nothing written");
  if (const OutsideSpace* outside = std::get_if<OutsideSpace>(&outcome)) {
    // In the file's own axes.
    const ModelPoint p = format == ImportFormat::Dxf ? DrawingToDxf(outside->point) : outside->point;
    const std::string point = "the point " + FormatNumber(p.x) + " " + FormatNumber(p.y) + " " + FormatNumber(p.z);
    const std::string space =
        "the drawing space (" + std::to_string(-kSpaceLimit) + ".." + std::to_string(kSpaceLimit) + ")";
    throw FileFailure(model, scale ? point + " lies outside " + space + " when scaled by " + FormatNumber(*scale) +
                                         "; nothing written"
                                   : point + " lies too far off for the model to fit " + space + "; nothing written");
  }
  ImportedDrawing drawing = std::get<ImportedDrawing>(std::move(outcome));
  // The earlier check saw lines in the model, but the import may have dropped them all. Three
  // lines whose ends coincide pass that check and stop here, with 3 of zero length and 0 given
  // twice.
  if (drawing.counts.lines == 0)
    throw FileFailure(model, "no lines to import: each of its " +
                                 Plural(drawing.counts.zeroLength + drawing.counts.duplicates, "line", "lines") +
                                 " was dropped (" + std::to_string(drawing.counts.zeroLength) + " of zero length, " +
                                 std::to_string(drawing.counts.duplicates) + " given twice); nothing written");
  // Known only to the reader of the model, so it is carried over here for the notes and the JSON
  // report.
  drawing.notImported = read.notImported;
  return drawing;
}

void ImportModelFile(const std::string& model, const std::string& output, ImportFormat format,
                     std::optional<double> scale, const DrawingHeader& templateHeader, bool json) {
  const ImportedDrawing drawing = DrawingOfModelFile(model, format, scale, templateHeader);
  SayWhatWasDropped(model, drawing);
  WriteHostFile(output, EncodeDrawing(drawing.record));
  // Comes after the write, so a report on standard output means that the drawing was put in place.
  if (json) ReportAsJson(model, output, drawing);
}

namespace {

// NAME.KVN for a model NAME.obj: the drawing's name in capitals, as the file
// selection lists it; a name DOS cannot hold has none.
std::optional<std::string> DrawingFileFor(const std::string& model) {
  // bracket.obj becomes BRACKET.KVN. The name is put in capitals before the test, so lower case in
  // the model's name is no reason to refuse it.
  std::string name = StemOf(model) + kDrawingExtension;
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  if (!platform::IsValidDosName(name)) return std::nullopt;
  return name;
}

// A drawing's name ends in .KVN, in any case: a slip of the keyboard must
// not write a drawing over a model.
bool IsDrawingName(const std::string& path) {
  // Both sides are compared in lower case: the constant is folded here, and the path's extension
  // by ExtensionOf.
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
  // Tested again although the command line has already checked its text, because a request may be
  // filled in by other callers. NaN fails isfinite.
  if (request.scale && !(std::isfinite(*request.scale) && *request.scale > 0))
    return UsageError("--scale wants a factor above 0");
  if (!request.output.empty() && !IsDrawingName(request.output))
    return UsageError(request.output + ": a drawing is written to a name ending in " + kDrawingExtension);
  // One model with an unknown extension refuses the whole request before anything is read. The
  // loop below relies on this when it dereferences ImportFormatOf without a test.
  for (const std::string& model : request.models)
    if (!request.format && !ImportFormatOf(ExtensionOf(model)))
      return UsageError(model + ": not .obj or .dxf; give --format");
  // Each model's drawing, named before anything is read or written.
  std::vector<PlannedOutput> plan;
  for (const std::string& model : request.models) {
    // With -d this starts as an empty string, which asks for a name made from the model.
    // DrawingFileFor may then leave it without a value.
    std::optional<std::string> output = request.output;
    if (output->empty()) {
      output = DrawingFileFor(model);
      if (output) output = InFolder(request.outputFolder, *output);
    }
    // A model with no usable drawing name is planned with an empty list of files. The loop below
    // reports it as a failure of that model alone, so the others are still imported.
    plan.push_back({model, output ? std::vector<std::string>{*output} : std::vector<std::string>{}});
  }
  // Settled before the plan is judged, because PlanHolds is given the template's name as well.
  const std::string templateFile = TemplateFileOf(request.templateFile);
  if (!PlanHolds(plan, templateFile.empty() ? std::vector<std::string>{} : std::vector<std::string>{templateFile}))
    return kExitUsage;
  DrawingHeader templateHeader;
  try {
    // Read once, and before any model: a bad template ends the run with status 1 and no drawing
    // written, and all models share the same settings.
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
                      templateHeader, request.json);
    } catch (const FileFailure& failure) {
      Complain(failure);
      // Remembered to the end: of three models with a bad second one, the first and third can
      // still be written, and the status is 1.
      status = kExitFileFailed;
    }
  }
  return status;
}

}  // namespace korvane
