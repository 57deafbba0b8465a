#include "native_formats/drawing_file.h"

#include <algorithm>
#include <cmath>

#include "native_formats/byte_stream.h"
#include "native_formats/file_bytes.h"
#include "program_state/session_state.h"

namespace korvane {
namespace {

// A count from the file, checked against its table before any record is read.
std::int16_t ReadCount(ByteReader& in, int capacity, const char* what) {
  const std::int16_t count = in.Int16();
  if (count < 0 || count > capacity)
    throw DecodeError{DecodeFault::IndexOutOfRange, std::string(what) + " " + std::to_string(count)};
  return count;
}

// Every later drawing of the window divides by its width and height; and
// the screens draw a drawing's lines only when hasImage is 1. A template
// holds no lines whatever its hasImage or line count says: taken at its word
// it would start a new drawing with lines that are not there.
void Mend(DrawingRecord& record) {
  DrawingHeader& h = record.header;
  const bool finite =
      std::isfinite(h.windowX1) && std::isfinite(h.windowY1) && std::isfinite(h.windowX2) && std::isfinite(h.windowY2);
  if (!finite || h.windowX1 == h.windowX2 || h.windowY1 == h.windowY2) {
    h.windowX1 = kDefaultWindow[0];
    h.windowY1 = kDefaultWindow[1];
    h.windowX2 = kDefaultWindow[2];
    h.windowY2 = kDefaultWindow[3];
    record.windowReset = true;
  }
  if (record.tag == kTemplateTag)
    h.hasImage = 0;
  else if (h.hasImage != 0)
    h.hasImage = 1;
}

DrawingBody ReadBody(ByteReader& in, int lines) {
  DrawingBody body;
  body.lines.resize(std::size_t(lines));
  for (LineRecord& line : body.lines) {
    for (std::int16_t& end : line.ends) in.Read(end);
    for (std::int16_t& attr : line.attrs) in.Read(attr);
  }
  const std::int16_t points = ReadCount(in, kPointCapacity, "point count");
  // Every later use of a line goes through its end point numbers.
  for (std::size_t k = 0; k < body.lines.size(); ++k) {
    for (const std::int16_t end : body.lines[k].ends) {
      if (end < 1 || end > points)
        throw DecodeError{DecodeFault::IndexOutOfRange,
                          "line " + std::to_string(k + 1) + " ends at point " + std::to_string(end)};
    }
  }
  body.points.resize(std::size_t(points));
  for (Point3& p : body.points) {
    in.Read(p.x);
    in.Read(p.y);
    in.Read(p.z);
  }
  body.auxRows.resize(std::size_t(ReadCount(in, kAuxRowCapacity, "row count")));
  for (AuxRowRecord& row : body.auxRows) {
    for (std::int16_t& field : row) in.Read(field);
  }
  for (int i = 1; i <= 10; ++i) {
    for (int j = 1; j <= 10; ++j) body.nameGrid(i, j) = in.String();
  }
  for (int i = 1; i <= 2; ++i) {
    for (int j = 1; j <= 10; ++j) body.nameList(i, j) = in.String();
  }
  return body;
}

}  // namespace

std::string ReadKnownTag(ByteReader& in) {
  const std::int16_t length = in.Int16();
  const auto ofLength = [length](std::string_view known) { return std::ssize(known) == length; };
  if (std::any_of(kKnownTags.begin(), kKnownTags.end(), ofLength)) {
    std::string tag = in.Bytes(std::size_t(length));
    if (std::find(kKnownTags.begin(), kKnownTags.end(), tag) != kKnownTags.end()) return tag;
  }
  throw DecodeError{DecodeFault::IncompatibleTag, "tag of length " + std::to_string(length)};
}

Decoded<DrawingRecord> DecodeDrawing(std::string_view bytes, DrawingExtent extent) {
  ByteReader in(bytes);
  try {
    DrawingRecord record;
    record.tag = ReadKnownTag(in);
    ForEachHeaderField(record.header, [&in](auto& field) { in.Read(field); });
    Mend(record);
    if (extent == DrawingExtent::Header) return record;
    // A template's body ends after its line count, which Mend's rule takes as 0.
    if (record.tag == kTemplateTag) {
      in.Int16();
      return record;
    }
    record.lineCount = ReadCount(in, kLineCapacity, "line count");
    record.body = ReadBody(in, record.lineCount);
    return record;
  } catch (DecodeError error) {
    error.offset = in.Offset();
    return error;
  }
}

std::string EncodeDrawing(const DrawingRecord& record) {
  ByteWriter out;
  out.String(record.tag);
  ForEachHeaderField(record.header, [&out](auto field) { out.Write(field); });
  if (!record.body) {
    out.Int16(record.lineCount);
    return std::move(out).Result();
  }
  const DrawingBody& body = *record.body;
  // The lines, points and aux rows, each list after its count, in one run of
  // fields, and room for the names after them.
  const std::size_t fields = 3 + body.lines.size() * (kLineEndFields + kLineAttrFields) +
                             body.points.size() * kPointFields + body.auxRows.size() * kAuxRowFields;
  out.Reserve(1024 + 2 * fields + 32 * 120);
  ByteWriter::Int16Run run = out.Int16s(fields);
  run.Put(std::int16_t(body.lines.size()));
  for (const LineRecord& line : body.lines) {
    for (const std::int16_t end : line.ends) run.Put(end);
    for (const std::int16_t attr : line.attrs) run.Put(attr);
  }
  run.Put(std::int16_t(body.points.size()));
  for (const Point3& p : body.points) {
    run.Put(p.x);
    run.Put(p.y);
    run.Put(p.z);
  }
  run.Put(std::int16_t(body.auxRows.size()));
  for (const AuxRowRecord& row : body.auxRows) {
    for (const std::int16_t field : row) run.Put(field);
  }
  for (int i = 1; i <= 10; ++i) {
    for (int j = 1; j <= 10; ++j) out.String(body.nameGrid(i, j));
  }
  for (int i = 1; i <= 2; ++i) {
    for (int j = 1; j <= 10; ++j) out.String(body.nameList(i, j));
  }
  return std::move(out).Result();
}

Decoded<DrawingRecord> ReadDrawingFile(platform::DosFiles& files, std::string_view dosPath, DrawingExtent extent) {
  return DecodeDrawing(ReadFileBytes(files, dosPath, kMaxDrawingFileBytes), extent);
}

std::string BuildSavePath(const std::string& directory, const std::string& name) {
  return DirectoryPrefix(directory) + name + kDrawingExtension;
}

}  // namespace korvane
