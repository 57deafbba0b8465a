/*
 * Turns the setup record into bytes and back, and couples each direction with the file moves of
 * file_bytes.h. Decoding reports a bad length or an early end as a returned DecodeError, while
 * disk failures pass through as exceptions.
 */
#include "native_formats/setup_file.h"

#include "native_formats/byte_stream.h"
#include "native_formats/file_bytes.h"
#include "program_state/display_system.h"

namespace korvane {

Decoded<SetupRecord> DecodeSetup(std::string_view bytes) {
  ByteReader in(bytes);
  try {
    SetupRecord record;
    record.displayMode = in.Int16();
    const std::int16_t length = in.Int16();
    // Checked before anything is allocated: the length comes from the disk.
    if (length < 1 || length > kMaxDirectoryLength)
      return DecodeError{DecodeFault::IndexOutOfRange, "directory length " + std::to_string(length), in.Offset()};
    record.drawingDirectory = in.Bytes(std::size_t(length));
    return record;
  } catch (DecodeError error) {
    // The offset is taken from the reader, so the error tells how far reading had come.
    error.offset = in.Offset();
    return error;
  }
}

std::string EncodeSetup(const SetupRecord& record) {
  ByteWriter out;
  out.Int16(record.displayMode);
  out.String(record.drawingDirectory);
  return std::move(out).Result();
}

Decoded<SetupRecord> ReadSetupFile(platform::DosFiles& files) {
  // Two int16 fields and 40 directory bytes make 44, the most a valid record can take.
  return DecodeSetup(ReadFileBytes(files, kSetupFileName, 4 + kMaxDirectoryLength));
}

void WriteSetupFile(platform::DosFiles& files, const SetupRecord& record) {
  ReplaceFileBytes(files, kSetupFileName, EncodeSetup(record));
}

}  // namespace korvane
