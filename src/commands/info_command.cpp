/*
 * Builds a report on a drawing, template or setup file as one ordered JSON object, then prints it
 * as JSON or as plain text. The bytes read by RunInfo go to ReportOf, which picks the setup or the
 * drawing report by extension; each decodes the bytes and collects a list of problems. Both output
 * forms are made from that same object, so a key added or renamed in a report has to be matched in
 * TextOf. An empty problem list is what counts as opening cleanly, and it decides the exit status.
 */
#include "commands/info_command.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>

#include "commands/drawing_input.h"
#include "commands/host_files.h"
#include "commands/messages.h"
#include "commands/one_line.h"
#include "drawing/open_drawing.h"
#include "exchange_formats/text_fields.h"
#include "main_menu/error_handler.h"
#include "native_formats/byte_stream.h"
#include "native_formats/header_checks.h"
#include "native_formats/setup_file.h"
#include "pc/cp437.h"
#include "program_state/display_system.h"

namespace korvane {
namespace {

using Json = nlohmann::ordered_json;

// One problem: what is wrong, what the program shows for it, what it
// changes, and where reading stopped; the last three when there are such.
Json Problem(const std::string& what, const std::string& message, const std::string& mend,
             std::optional<std::size_t> offset = std::nullopt) {
  // All four keys are set even when there is nothing to say, with null for an absent part, so
  // TextOf can test them with is_null alone.
  Json p;
  p["what"] = what;
  p["message"] = message.empty() ? Json() : Json(message);
  p["mend"] = mend.empty() ? Json() : Json(mend);
  p["offset"] = offset ? Json(*offset) : Json();
  return p;
}

// The message the program shows for a file it cannot read.
std::string MessageFor(const DecodeError& error, FailurePlace place) {
  if (error.fault == DecodeFault::IncompatibleTag) return "Incompatible File. See Manual.";
  return ErrorMessage(ProgramErrorOf(error, "").Kind(), place);
}

std::string Hex(std::uint16_t style) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", style);
  return text;
}

// The header as the file holds it, before any check: none when the file
// ends inside it or has no tag of a drawing or template.
std::optional<DrawingHeader> StoredHeader(std::string_view bytes) {
  ByteReader in(bytes);
  try {
    // The tag has to be consumed first, as the fields are read from wherever the reader then
    // stands.
    ReadKnownTag(in);
    DrawingHeader header;
    ForEachHeaderField(header, [&in](auto& field) { in.Read(field); });
    return header;
  } catch (const DecodeError&) {
    return std::nullopt;
  }
}

// A real as the file holds it: the shortest decimal of the 4-byte real, not of the double it widens to.
Json FieldJson(std::int16_t value) { return value; }
// JSON has no NaN or infinity: such a real is given as its name.
Json FieldJson(float value) {
  // These two return strings, so a reader of the report must expect a real field to be either a
  // number or a string.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // Going through the decimal text keeps a stored 0.1 as 0.1; widened to double it would print as
  // 0.10000000149011612.
  return ParseNumber(FormatNumber(value)).value_or(0.0);
}

Json HeaderJson(const DrawingHeader& header) {
  Json fields = Json::object();
  // The ordered JSON type keeps the fields in the order they are visited, and the overloads of
  // FieldJson pick the conversion by field type.
  ForEachNamedHeaderField(header, [&fields](const char* name, const auto& value) { fields[name] = FieldJson(value); });
  return fields;
}

// The colour numbers a palette entry may hold: the 64 of the EGA and VGA palettes.
inline constexpr int kPaletteColours = 64;
inline const std::string kNoFactorMessage = "\"Choose a factor from .99 to .50 first.\"";

// An entry outside the palette stops the opening on a colour screen, where
// the program looks it up; in black and white it is never looked up.
void AddPaletteProblems(const DrawingHeader& header, Json& problems) {
  for (std::size_t k = 0; k < header.paletteMap.size(); ++k) {
    const int entry = header.paletteMap[k];
    // 0 and 63 pass; 64 and -1 are each reported, one problem per entry.
    if (entry >= 0 && entry < kPaletteColours) continue;
    problems.push_back(Problem(std::string(kPaletteMapNames[k]) + " " + std::to_string(entry) +
                                   " is no colour of the palette (0.." + std::to_string(kPaletteColours - 1) + ")",
                               ErrorMessage(platform::ErrorKind::IndexOutOfRange, FailurePlace::LoadDrawing),
                               "in EGA and VGA the drawing is not opened and the main menu follows; in black and "
                               "white it opens"));
  }
}

// The box of the points in the panel's axes, as the DXF export writes them:
// X the stored x, Y the stored z turned back, Z (upwards) the stored y.
Json PanelBox(const std::vector<Point3>& points) {
  std::array<int, 3> low{}, high{};
  for (std::size_t k = 0; k < points.size(); ++k) {
    const std::array<int, 3> panel = {points[k].x, -points[k].z, points[k].y};
    for (std::size_t a = 0; a < 3; ++a) {
      // The first point seeds both ends, so the zeros the arrays start with never widen the box.
      // Points (1, 2, 3) and (4, 5, -6) become (1, -3, 2) and (4, 6, 5), giving X 1..4, Y -3..6, Z
      // 2..5. Turning z back before comparing matters, since a change of sign swaps low and high.
      low[a] = k == 0 ? panel[a] : std::min(low[a], panel[a]);
      high[a] = k == 0 ? panel[a] : std::max(high[a], panel[a]);
    }
  }
  return {{"X", {low[0], high[0]}}, {"Y", {low[1], high[1]}}, {"Z", {low[2], high[2]}}};
}

Json DrawingReport(const std::string& bytes) {
  Json report;
  Json problems = Json::array();
  // Decoded twice: when the body is damaged the whole decode fails, but the header alone may still
  // succeed and give the kind, the tag and the header's problems.
  const Decoded<DrawingRecord> whole = DecodeDrawing(bytes, DrawingExtent::Whole);
  const Decoded<DrawingRecord> head = DecodeDrawing(bytes, DrawingExtent::Header);
  const DrawingRecord* record = std::get_if<DrawingRecord>(&whole);
  const DrawingRecord* header = record ? record : std::get_if<DrawingRecord>(&head);
  report["kind"] = !header ? "unknown" : header->tag == kTemplateTag ? "template" : "drawing";
  if (header) report["tag"] = header->tag;
  // The header as stored is kept beside the decoded one, because the decoded one may already hold
  // mended values; the report lists the stored ones.
  const std::optional<DrawingHeader> stored = StoredHeader(bytes);
  if (stored) report["header"] = HeaderJson(*stored);

  if (const DecodeError* error = std::get_if<DecodeError>(&whole)) {
    const bool refused = error->fault == DecodeFault::IncompatibleTag;
    problems.push_back(Problem(FaultWords(*error), MessageFor(*error, FailurePlace::LoadDrawing),
                               refused ? "the program ends after the message" : "the file is not opened",
                               error->offset));
  }
  // Both are needed here: the decoded header tells what was changed, the stored one what it was
  // changed from.
  if (header && stored) {
    if (header->windowReset)
      problems.push_back(Problem("the window cannot be drawn", WindowResetNotice(),
                                 "window " + FormatNumber(kDefaultWindow[0]) + " " + FormatNumber(kDefaultWindow[1]) +
                                     " " + FormatNumber(kDefaultWindow[2]) + " " + FormatNumber(kDefaultWindow[3])));
    if (header->header.hasImage != stored->hasImage)
      problems.push_back(Problem("hasImage " + std::to_string(stored->hasImage), "",
                                 "hasImage " + std::to_string(header->header.hasImage)));
    for (const HeaderMend& mend : HeaderMends(*stored))
      problems.push_back(Problem(std::string(mend.name) + " " + std::to_string(mend.stored), "",
                                 std::string(mend.name) + " " + std::to_string(mend.taken)));
    AddPaletteProblems(*stored, problems);
    // Inside this branch FieldJson gives a string, which get<std::string> relies on; for a finite
    // factor it would throw.
    if (!std::isfinite(stored->scaleFactor))
      problems.push_back(Problem(
          "scaleFactor " + FieldJson(stored->scaleFactor).get<std::string>() + " is not a number SCALE can take", "",
          "SCALE offers no factor until one is chosen: " + kNoFactorMessage));
  }
  if (record && record->tag == kTemplateTag) {
    // A template ends after its line count, which is taken as 0.
    const std::size_t at = 2 + record->tag.size() + HeaderBytes();
    // The count follows two bytes, the tag and the header fields; a template that ends before it
    // adds no problem.
    if (bytes.size() >= at + 2) {
      // Low byte first: 05 00 is 5 and FF FF is -1. The casts to unsigned keep a byte of 80 or
      // more from spreading its sign over the other half.
      const std::int16_t count = std::int16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
      if (count != 0)
        problems.push_back(Problem("line count " + std::to_string(count) + " in a template", "", "line count 0"));
    }
  }
  if (record && record->body) {
    const DrawingBody& body = *record->body;
    report["counts"] = {{"lines", body.lines.size()}, {"points", body.points.size()}, {"auxRows", body.auxRows.size()}};
    // Without points neither box is put in the report, and TextOf then leaves its box line out.
    if (!body.points.empty()) {
      Point3 low = body.points[0], high = body.points[0];
      for (const Point3& p : body.points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
      }
      // This box keeps the stored axes, while "box" has the panel's; the text form shows the
      // latter only.
      report["boundingBox"] = {{"min", {low.x, low.y, low.z}}, {"max", {high.x, high.y, high.z}}};
      report["box"] = PanelBox(body.points);
    }
    // Keyed by number so that the counts come out in numeric order; sorted as text, 10 would come
    // before 2.
    std::map<int, int> colours;
    std::map<std::uint16_t, int> styles;
    for (const LineRecord& line : body.lines) {
      ++colours[line.attrs[0]];
      // Made unsigned so that a stored -1 becomes FFFF, the value named "solid" below.
      ++styles[std::uint16_t(line.attrs[1])];
    }
    Json colourCounts = Json::object(), styleCounts = Json::object();
    for (const auto& [colour, count] : colours) colourCounts[std::to_string(colour)] = count;
    for (const auto& [style, count] : styles) styleCounts[style == 0xFFFF ? "solid" : Hex(style)] = count;
    report["colours"] = colourCounts;
    report["styles"] = styleCounts;
  } else if (record) {
    // A record without a body still gets counts, so the text form has its lines and points rows.
    report["counts"] = {{"lines", 0}, {"points", 0}, {"auxRows", 0}};
  }
  report["problems"] = problems;
  return report;
}

Json SetupReport(const std::string& bytes) {
  Json report;
  Json problems = Json::array();
  report["kind"] = "setup";
  const Decoded<SetupRecord> decoded = DecodeSetup(bytes);
  if (const SetupRecord* setup = std::get_if<SetupRecord>(&decoded)) {
    // The directory is held in code page 437 and has to be UTF-8 before it can go into JSON.
    report["fields"] = {{"displayMode", setup->displayMode},
                        {"drawingDirectory", platform::Cp437ToUtf8(setup->drawingDirectory)}};
    // An unknown mode is a problem although the setup decoded; the field above still shows the
    // number as stored.
    if (!FindDisplaySystem(setup->displayMode))
      problems.push_back(Problem("display mode " + std::to_string(setup->displayMode) + " is none the program has", "",
                                 "display mode " + std::to_string(display_mode::kDefault)));
  } else {
    const DecodeError& error = std::get<DecodeError>(decoded);
    problems.push_back(Problem(
        FaultWords(error), MessageFor(error, FailurePlace::SetupRead),
        "the setup is not read: display mode " + std::to_string(display_mode::kDefault) + " and the directory B:",
        error.offset));
  }
  report["problems"] = problems;
  return report;
}

// Every string of the report made text, whatever bytes it was made of.
void MakeText(Json& value) {
  // Runs before any output because dump throws on a string that is not valid UTF-8. Only values
  // are rewritten, at every depth; the keys stay as they are.
  if (value.is_string()) {
    value = OneLine(value.get_ref<const std::string&>());
  } else if (value.is_structured()) {
    for (Json& part : value) MakeText(part);
  }
}

std::string Plain(const Json& value) {
  // Strings go out without the quotes that dump would add.
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "-";
  return value.dump();
}

std::string Counted(const Json& counts) {
  std::string text;
  // One line of colour 7 and three of colour 12 give "7 (1 line), 12 (3 lines)".
  for (const auto& [name, count] : counts.items())
    text += (text.empty() ? "" : ", ") + name + " (" + Plain(count) + (count == 1 ? " line)" : " lines)");
  return text.empty() ? "none" : text;
}

// The raw slots of the header, whose meaning is not known: shown with --all only.
bool IsRawSlot(const std::string& name) { return name.rfind("slot", 0) == 0 || name.rfind("reserved", 0) == 0; }

// What a person asks first (kind, counts, box, colours, styles, problems),
// then the named fields of the header or the setup.
std::string TextOf(const Json& report, bool all) {
  std::ostringstream out;
  out << "file: " << Plain(report["file"]) << "\n";
  out << "kind: " << Plain(report["kind"]) << "\n";
  // Parts that some reports lack are tested with contains first, since indexing a const JSON
  // object by a missing key is undefined.
  if (report.contains("counts")) {
    out << "lines: " << Plain(report["counts"]["lines"]) << "\n";
    out << "points: " << Plain(report["counts"]["points"]) << "\n";
  }
  if (report.contains("box")) {
    out << "box:";
    for (const char* axis : {"X", "Y", "Z"})
      out << " " << axis << " " << Plain(report["box"][axis][0]) << ".." << Plain(report["box"][axis][1]);
    out << "  (Z upwards)\n";
  }
  if (report.contains("colours")) out << "colours: " << Counted(report["colours"]) << "\n";
  if (report.contains("styles")) out << "styles: " << Counted(report["styles"]) << "\n";
  const Json& problems = report["problems"];
  out << "problems:" << (problems.empty() ? " none" : "") << "\n";
  for (const Json& p : problems) {
    out << "  " << Plain(p["what"]);
    // Null is tested rather than zero: reading can stop at byte 0, and that is still shown.
    if (!p["offset"].is_null()) out << " (reading stopped at byte " << Plain(p["offset"]) << ")";
    out << "\n";
    if (!p["message"].is_null()) out << "    the program shows: " << Plain(p["message"]) << "\n";
    if (!p["mend"].is_null()) out << "    and then: " << Plain(p["mend"]) << "\n";
  }
  out << "opens cleanly: " << (report["opensCleanly"].get<bool>() ? "yes" : "no") << "\n";
  out << "bytes: " << Plain(report["bytes"]) << "\n";
  if (report.contains("tag")) out << "tag: " << Plain(report["tag"]) << "\n";
  // A drawing or template brings "header" and a setup brings "fields", so one loop serves both.
  for (const char* part : {"header", "fields"}) {
    if (!report.contains(part)) continue;
    out << part << ":\n";
    for (const auto& [name, field] : report[part].items())
      if (all || !IsRawSlot(name)) out << "  " << name << " " << Plain(field) << "\n";
  }
  if (report.contains("header") && !all) out << "(the raw slots of the header with --all)\n";
  return out.str();
}

}  // namespace

InfoReport ReportOf(const std::string& file, const std::string& bytes, const InfoRequest& request) {
  Json report;
  report["file"] = file;
  report["bytes"] = bytes.size();
  const Json details = ExtensionOf(file) == ".cfg" ? SetupReport(bytes) : DrawingReport(bytes);
  // Merged after the file name and size, so these two lead the JSON output.
  for (const auto& [key, value] : details.items()) report[key] = value;
  const bool clean = report["problems"].empty();
  report["opensCleanly"] = clean;
  // Only after everything is merged, so that the file name is covered along with the decoded
  // texts.
  MakeText(report);
  return {request.json ? report.dump(2) + "\n" : TextOf(report, request.all), clean};
}

int RunInfo(const InfoRequest& request) {
  std::string bytes;
  try {
    bytes = ReadHostFile(request.file, kLongestDrawing);
  } catch (const FileFailure& failure) {
    Complain(failure);
    return kExitFileFailed;
  }
  const InfoReport report = ReportOf(request.file, bytes, request);
  try {
    // The name "-" stands for standard output; if writing there fails, the status is 1 even for a
    // file that opens cleanly.
    WriteHostFile("-", report.text);
  } catch (const FileFailure& failure) {
    Complain(failure);
    return kExitFileFailed;
  }
  return report.clean ? kExitDone : kExitFileFailed;
}

}  // namespace korvane
