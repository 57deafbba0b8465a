#include "commands/export_command.h"

#include <iostream>

#include "commands/drawing_input.h"
#include "commands/host_files.h"
#include "commands/messages.h"
#include "formats/dxf_file.h"
#include "formats/model_lines.h"
#include "formats/obj_file.h"
#include "platform/png_file.h"

namespace korvane {
namespace {

struct FormatRow {
  ExportFormat format;
  const char* extension;
};
inline constexpr FormatRow kFormats[] = {
    {ExportFormat::Png, ".png"}, {ExportFormat::Svg, ".svg"}, {ExportFormat::Obj, ".obj"}, {ExportFormat::Dxf, ".dxf"}};

void ExportOne(const std::string& input, const std::string& output, ExportFormat format,
               const PictureOptions& options) {
  const DrawingRecord record = ReadDrawingInput(input);
  if (record.windowReset) Note(input, "its window cannot be drawn; the default window is used");
  const std::string title = StemOf(input);
  switch (format) {
    case ExportFormat::Png:
    case ExportFormat::Svg: {
      std::string bytes;
      try {
        const ScreenPicture picture(record, title, options);
        if (format == ExportFormat::Svg) {
          bytes = EncodeSvg(picture.Vectors());
        } else {
          const AreaPixels area = picture.Pixels();
          bytes = platform::EncodeIndexedPng(area.width, area.height, area.indices, area.palette);
        }
      } catch (const FileFailure&) {
        throw;
      } catch (const std::exception& e) {
        throw FileFailure(input, std::string("cannot be drawn: ") + e.what());
      }
      WriteHostFile(output, bytes);
      return;
    }
    case ExportFormat::Obj: {
      const bool toStandardOutput = output == "-";
      const std::string mtl = toStandardOutput ? "" : StemOf(output) + ".mtl";
      const ObjFiles files =
          EncodeObj(DrawnLinesOf(record), VgaAttributeColours(record.header.paletteMap), mtl, title);
      // The library first, so that the OBJ never names one that is not there.
      if (!toStandardOutput) WriteHostFile(InFolder(FolderOf(output), mtl), files.mtl);
      WriteHostFile(output, files.obj);
      return;
    }
    case ExportFormat::Dxf:
      WriteHostFile(output, EncodeDxf(DrawnLinesOf(record), VgaAttributeColours(record.header.paletteMap)));
      return;
  }
}

}  // namespace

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
  if (request.output.empty() == request.outputFolder.empty())
    return UsageError("export wants one of -o FILE and -d FOLDER");
  if (!request.output.empty() && request.drawings.size() != 1)
    return UsageError("-o names one output; for several drawings give -d FOLDER");
  std::optional<ExportFormat> format = request.format;
  if (!format && !request.output.empty()) {
    format = ExportFormatOf(ExtensionOf(request.output));
    if (!format)
      return UsageError(request.output == "-" ? "-o - wants --format png, svg, obj or dxf"
                                              : request.output + ": not .png, .svg, .obj or .dxf; give --format");
  }
  if (!format) return UsageError("-d FOLDER wants --format png, svg, obj or dxf");
  int status = 0;
  for (const std::string& input : request.drawings) {
    const std::string output = request.output.empty()
                                   ? InFolder(request.outputFolder, StemOf(input) + ExtensionOf(*format))
                                   : request.output;
    try {
      ExportOne(input, output, *format, request.picture);
    } catch (const FileFailure& failure) {
      Complain(failure);
      status = 1;
    }
  }
  return status;
}

}  // namespace korvane
