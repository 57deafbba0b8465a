#include "commands/info_command.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "commands/drawing_input.h"
#include "commands/host_files.h"
#include "commands/messages.h"
#include "drawing/open_drawing.h"
#include "files/byte_stream.h"
#include "files/header_checks.h"
#include "files/setup_file.h"
#include "formats/text_fields.h"
#include "shell/error_handler.h"
#include "workspace/display_system.h"

namespace korvane {
namespace {

using Json = nlohmann::ordered_json;

// One problem: what is wrong, what the program shows for it, what it
// changes, and where reading stopped; the last three when there are such.
Json Problem(const std::string& what, const std::string& message, const std::string& mend,
             std::optional<std::size_t> offset = std::nullopt) {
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
Json FieldJson(float value) { return ParseNumber(FormatNumber(value)).value_or(0.0); }

Json HeaderJson(const DrawingHeader& header) {
  Json fields = Json::object();
  ForEachNamedHeaderField(header, [&fields](const char* name, const auto& value) { fields[name] = FieldJson(value); });
  return fields;
}

Json DrawingReport(const std::string& bytes) {
  Json report;
  Json problems = Json::array();
  const Decoded<DrawingRecord> whole = DecodeDrawing(bytes, DrawingExtent::Whole);
  const Decoded<DrawingRecord> head = DecodeDrawing(bytes, DrawingExtent::Header);
  const DrawingRecord* record = std::get_if<DrawingRecord>(&whole);
  const DrawingRecord* header = record ? record : std::get_if<DrawingRecord>(&head);
  report["kind"] = !header ? "unknown" : header->tag == kTemplateTag ? "template" : "drawing";
  if (header) report["tag"] = header->tag;
  const std::optional<DrawingHeader> stored = StoredHeader(bytes);
  if (stored) report["header"] = HeaderJson(*stored);

  if (const DecodeError* error = std::get_if<DecodeError>(&whole)) {
    const bool refused = error->fault == DecodeFault::IncompatibleTag;
    problems.push_back(Problem(FaultWords(*error), MessageFor(*error, FailurePlace::LoadDrawing),
                               refused ? "the program ends after the message" : "the file is not opened",
                               error->offset));
  }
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
  }
  if (record && record->tag == kTemplateTag) {
    // A template ends after its line count, which is taken as 0.
    const std::size_t at = 2 + record->tag.size() + HeaderBytes();
    if (bytes.size() >= at + 2) {
      const std::int16_t count = std::int16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
      if (count != 0)
        problems.push_back(Problem("line count " + std::to_string(count) + " in a template", "", "line count 0"));
    }
  }
  if (record && record->body) {
    const DrawingBody& body = *record->body;
    report["counts"] = {{"lines", body.lines.size()}, {"points", body.points.size()}, {"auxRows", body.auxRows.size()}};
    if (!body.points.empty()) {
      Point3 low = body.points[0], high = body.points[0];
      for (const Point3& p : body.points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
      }
      report["boundingBox"] = {{"min", {low.x, low.y, low.z}}, {"max", {high.x, high.y, high.z}}};
    }
    std::map<int, int> colours;
    std::map<std::uint16_t, int> styles;
    for (const LineRecord& line : body.lines) {
      ++colours[line.attrs[0]];
      ++styles[std::uint16_t(line.attrs[1])];
    }
    Json colourCounts = Json::object(), styleCounts = Json::object();
    for (const auto& [colour, count] : colours) colourCounts[std::to_string(colour)] = count;
    for (const auto& [style, count] : styles) styleCounts[style == 0xFFFF ? "solid" : Hex(style)] = count;
    report["colours"] = colourCounts;
    report["styles"] = styleCounts;
  } else if (record) {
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
    report["fields"] = {{"displayMode", setup->displayMode}, {"drawingDirectory", setup->drawingDirectory}};
    if (!FindDisplaySystem(setup->displayMode))
      problems.push_back(Problem("display mode " + std::to_string(setup->displayMode) + " is none the program has",
                                 "", "display mode " + std::to_string(display_mode::kDefault)));
  } else {
    const DecodeError& error = std::get<DecodeError>(decoded);
    problems.push_back(Problem(FaultWords(error), MessageFor(error, FailurePlace::SetupRead),
                               "the setup is not read: display mode " + std::to_string(display_mode::kDefault) +
                                   " and the directory B:",
                               error.offset));
  }
  report["problems"] = problems;
  return report;
}

std::string Plain(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "-";
  return value.dump();
}

void PrintText(const Json& report, std::ostream& out) {
  for (const auto& [key, value] : report.items()) {
    if (key == "problems") {
      out << "problems:" << (value.empty() ? " none" : "") << "\n";
      for (const Json& p : value) {
        out << "  " << Plain(p["what"]);
        if (!p["offset"].is_null()) out << " (reading stopped at byte " << Plain(p["offset"]) << ")";
        out << "\n";
        if (!p["message"].is_null()) out << "    the program shows: " << Plain(p["message"]) << "\n";
        if (!p["mend"].is_null()) out << "    and then: " << Plain(p["mend"]) << "\n";
      }
    } else if (value.is_object()) {
      out << key << ":\n";
      for (const auto& [name, field] : value.items()) out << "  " << name << " " << Plain(field) << "\n";
    } else {
      out << key << ": " << Plain(value) << "\n";
    }
  }
}

}  // namespace

int RunInfo(const InfoRequest& request) {
  std::string bytes;
  try {
    bytes = ReadHostFile(request.file);
  } catch (const FileFailure& failure) {
    Complain(failure);
    return kExitFileFailed;
  }
  Json report;
  report["file"] = request.file;
  report["bytes"] = bytes.size();
  const Json details = ExtensionOf(request.file) == ".cfg" ? SetupReport(bytes) : DrawingReport(bytes);
  for (const auto& [key, value] : details.items()) report[key] = value;
  const bool clean = report["problems"].empty();
  report["opensCleanly"] = clean;
  if (request.json)
    std::cout << report.dump(2) << "\n";
  else
    PrintText(report, std::cout);
  return clean ? kExitDone : kExitFileFailed;
}

}  // namespace korvane
