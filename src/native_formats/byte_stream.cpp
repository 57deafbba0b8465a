/*
 * Builds file fields from single bytes and shifts, so the byte order of the machine does not
 * matter. Reads pass through Take, which checks what is left before it moves on.
 */
#include "native_formats/byte_stream.h"

#include <cstring>

#include "native_formats/decode_error.h"
#include "pc/errors.h"

namespace korvane {

// Take has not advanced yet, so at_ is where the unfinished field starts.
void ByteReader::EarlyEnd(const char* what) const {
  throw DecodeError{DecodeFault::EarlyEnd,
                    std::string("the file ends inside ") + what + " at byte " + std::to_string(at_)};
}

float ByteReader::Real() {
  const char* b = Take(4, "a real");
  std::uint32_t bits = 0;
  // Without the cast to uint8_t, a signed char of 0x80 or more would spread ones into the higher
  // bits. The bytes 00 00 80 3F give 0x3F800000, which is 1.0.
  for (int i = 0; i < 4; ++i) bits |= std::uint32_t(std::uint8_t(b[std::size_t(i)])) << (8 * i);
  // memcpy rather than std::bit_cast, which the browser build's library lacks.
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string ByteReader::Bytes(std::size_t count) { return std::string(Take(count, "a string"), count); }

std::string ByteReader::String() {
  const std::int16_t length = Int16();
  if (length < 0) throw DecodeError{DecodeFault::IndexOutOfRange, "string length " + std::to_string(length)};
  return Bytes(std::size_t(length));
}

void ByteWriter::Int16(std::int16_t value) {
  const auto bits = std::uint16_t(value);
  bytes_ += char(bits & 0xFF);
  bytes_ += char(bits >> 8);
}

// The run points into bytes_, which a later append may move.
ByteWriter::Int16Run ByteWriter::Int16s(std::size_t count) {
  const std::size_t start = bytes_.size();
  bytes_.resize(start + 2 * count);
  return Int16Run(bytes_.data() + start);
}

void ByteWriter::Real(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 4; ++i) bytes_ += char((bits >> (8 * i)) & 0xFF);
}

void ByteWriter::String(std::string_view text) {
  // Checked before the length is written, so a throw leaves the output unchanged.
  if (text.size() > 32767)
    throw platform::ProgramError(platform::ErrorKind::Overflow, "string too long for its length field");
  Int16(std::int16_t(text.size()));
  Bytes(text);
}

}  // namespace korvane
