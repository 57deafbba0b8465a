/*
 * Exports drawings as pictures or line models. RunExport checks the request, settles one format
 * for all drawings and plans every output name before anything is written. ExportDrawingFile then
 * has ExportOf read and encode a drawing in memory, and writes the result. An OBJ going to a file
 * brings a material library with it, whose name must agree between the plan, the OBJ's text and
 * the file on disk.
 */
#include "commands/export_command.h"

#include <iostream>

#include "commands/drawing_input.h"
#include "commands/host_files.h"
#include "commands/messages.h"
#include "commands/one_line.h"
#include "commands/output_plan.h"
#include "exchange_formats/dxf_file.h"
#include "exchange_formats/model_lines.h"
#include "exchange_formats/obj_file.h"
#include "hosts/dumps/png_file.h"

namespace korvane {
namespace {

struct FormatRow {
  ExportFormat format;
  const char* extension;
};
// Read in both directions, from extension to format and back, so a new format needs a row here for
// either lookup to find it.
inline constexpr FormatRow kFormats[] = {
    {ExportFormat::Png, ".png"}, {ExportFormat::Svg, ".svg"}, {ExportFormat::Obj, ".obj"}, {ExportFormat::Dxf, ".dxf"}};

}  // namespace

ExportedBytes ExportOf(const std::string& input, ExportFormat format, const PictureOptions& options,
                       const std::string& mtlName) {
  const DrawingRecord record = ReadDrawingInput(input);
  if (record.windowReset) Note(input, "its window cannot be drawn; the default window is used");
  const std::string title = StemOf(input);
  switch (format) {
    case ExportFormat::Png:
    case ExportFormat::Svg:
      // Whatever goes wrong while drawing becomes a FileFailure for this input, so RunExport can
      // report it and go on to the next drawing.
      try {
        const ScreenPicture picture(record, title, options);
        if (format == ExportFormat::Svg) return {EncodeSvg(picture.Vectors()), ""};
        return {platform::EncodePng(picture.Pixels()), ""};
      } catch (const std::exception& e) {
        throw FileFailure(input, std::string("cannot be drawn: ") + e.what());
      }
    case ExportFormat::Obj: {
      // The name comments the model and its library: on one line, whatever its bytes.
      ObjFiles files =
          EncodeObj(DrawnLinesOf(record), VgaAttributeColours(record.header.paletteMap), mtlName, OneLine(title));
      return {std::move(files.obj), std::move(files.mtl)};
    }
    case ExportFormat::Dxf: return {EncodeDxf(DrawnLinesOf(record), VgaAttributeColours(record.header.paletteMap)), ""};
  }
  return {};
}

namespace {

// An OBJ written to standard output has no library beside it to name.
bool WithLibrary(ExportFormat format, const std::string& output) {
  return format == ExportFormat::Obj && output != "-";
}
// The name comes from the output and not from the drawing: HOUSE.KVN exported to small.obj gets a
// library named after "small".
std::string LibraryNameOf(const std::string& output) { return MaterialLibraryName(StemOf(output)); }

}  // namespace

void ExportDrawingFile(const std::string& input, const std::string& output, ExportFormat format,
                       const PictureOptions& options) {
  const bool withLibrary = WithLibrary(format, output);
  const std::string mtl = withLibrary ? LibraryNameOf(output) : "";
  // Encoding comes before the output is opened, so a drawing that cannot be read or drawn leaves
  // an existing output as it was.
  const ExportedBytes exported = ExportOf(input, format, options, mtl);
  OutputFile file(output);
  if (!withLibrary) {
    file.Write(exported.bytes);
    file.PutInPlace();
    return;
  }
  // The OBJ and its library as a pair: both complete before either is in
  // place, so that a full disk leaves the old pair, not one old and one new.
  OutputFile library(InFolder(FolderOf(output), mtl));
  library.Write(exported.mtl);
  file.Write(exported.bytes);
  library.Complete();
  file.Complete();
  // The library goes first, so a new OBJ is not in place before the library it names.
  library.PutInPlace();
  file.PutInPlace();
}

// The comparison is exact, so the extension has to arrive in lower case with its dot, as
// ExtensionOf gives it for a path.
std::optional<ExportFormat> ExportFormatOf(const std::string& extension) {
  for (const FormatRow& row : kFormats)
    if (extension == row.extension) return row.format;
  return std::nullopt;
}

const char* ExtensionOf(ExportFormat format) {
  for (const FormatRow& row : kFormats)
    if (row.format == format) return row.extension;
  return "";
}

int RunExport(const ExportRequest& request) {
  // The two emptiness tests are equal when both options were given and when neither was, so one
  // comparison refuses both cases.
  if (request.output.empty() == request.outputFolder.empty())
    return UsageError("export wants one of -o FILE and -d FOLDER");
  if (!request.output.empty() && request.drawings.size() != 1)
    return UsageError("-o names one output; for several drawings give -d FOLDER");
  std::optional<ExportFormat> format = request.format;
  if (!format && !request.output.empty()) {
    // Standard output, "-", has no extension to go by and so needs an explicit --format.
    format = ExportFormatOf(ExtensionOf(request.output));
    if (!format)
      return UsageError(request.output == "-" ? "-o - wants --format png, svg, obj or dxf"
                                              : request.output + ": not .png, .svg, .obj or .dxf; give --format");
  }
  if (!format) return UsageError("-d FOLDER wants --format png, svg, obj or dxf");
  std::vector<PlannedOutput> plan;
  for (const std::string& input : request.drawings) {
    // With -d out and the SVG format, HOUSE.KVN becomes out/HOUSE.svg; the stem keeps its case.
    const std::string output =
        request.output.empty() ? InFolder(request.outputFolder, StemOf(input) + ExtensionOf(*format)) : request.output;
    PlannedOutput planned{input, {output}};
    // The library is planned as an output too, so that PlanHolds sees every file the run would
    // write.
    if (WithLibrary(*format, output)) planned.files.push_back(InFolder(FolderOf(output), LibraryNameOf(output)));
    plan.push_back(std::move(planned));
  }
  if (!PlanHolds(plan)) return kExitUsage;
  int status = kExitDone;
  for (const PlannedOutput& planned : plan) {
    try {
      ExportDrawingFile(planned.input, planned.files[0], *format, request.picture);
    } catch (const FileFailure& failure) {
      Complain(failure);
      // The loop carries on after a failure, and later successes do not reset the status.
      status = kExitFileFailed;
    }
  }
  return status;
}

}  // namespace korvane
