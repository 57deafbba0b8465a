#pragma once
// The fields the program's files are made of: 16-bit signed integers and
// 4-byte IEEE reals, both little-endian, and strings as a 16-bit length
// followed by that many bytes (code page 437, no terminator).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace korvane {

// Reads fields one after the other from the bytes of a file. A field or
// string the bytes end inside is an early end, a negative string length an
// index out of range; both are thrown as a DecodeError, which the decoders
// catch and return.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  // Inline, as the drawing's many fields are read: only an early end leaves the reader.
  std::int16_t Int16() {
    const char* b = Take(2, "an integer");
    return std::int16_t(std::uint16_t(std::uint8_t(b[0]) | (std::uint8_t(b[1]) << 8)));
  }
  float Real();
  std::string Bytes(std::size_t count);
  std::string String();

  void Read(std::int16_t& field) { field = Int16(); }
  void Read(float& field) { field = Real(); }

  // The bytes read so far.
  std::size_t Offset() const { return at_; }

 private:
  // The next `count` bytes, which are there.
  const char* Take(std::size_t count, const char* what) {
    if (count > bytes_.size() - at_) EarlyEnd(what);
    const char* taken = bytes_.data() + at_;
    at_ += count;
    return taken;
  }
  [[noreturn]] void EarlyEnd(const char* what) const;

  std::string_view bytes_;
  std::size_t at_ = 0;
};

// Appends fields to the bytes of a file.
class ByteWriter {
 public:
  void Int16(std::int16_t value);
  void Real(float value);
  void Bytes(std::string_view bytes) { bytes_ += bytes; }
  // A string longer than its length field can say is an overflow (a ProgramError).
  void String(std::string_view text);

  void Write(std::int16_t field) { Int16(field); }
  void Write(float field) { Real(field); }

  // Room for `size` bytes in all, made once before a long write.
  void Reserve(std::size_t size) { bytes_.reserve(size); }

  // A run of 16-bit fields written in order into room made for all of them
  // at once, with no call per field: in the browser build each call that
  // might throw goes out through JavaScript, which for the tens of
  // thousands of fields of a drawing's lines costs more than the whole load.
  // The run is filled before the writer is written to again.
  class Int16Run {
   public:
    void Put(std::int16_t value) {
      const auto bits = std::uint16_t(value);
      *at_++ = char(bits & 0xFF);
      *at_++ = char(bits >> 8);
    }

   private:
    friend class ByteWriter;
    explicit Int16Run(char* at) : at_(at) {}
    char* at_;
  };
  // Room for `count` fields, each to be Put once.
  Int16Run Int16s(std::size_t count);
  const std::string& Result() const& { return bytes_; }
  // The bytes written, handed over without a copy when the writer is done with them.
  std::string Result() && { return std::move(bytes_); }

 private:
  std::string bytes_;
};

}  // namespace korvane
