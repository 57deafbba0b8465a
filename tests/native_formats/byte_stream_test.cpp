/*
 * Pins down the byte layout shared by ByteWriter and ByteReader by comparing the writer's output
 * with literal bytes and then reading the same bytes back field by field. Damaged input goes to
 * the reader alone, one fresh reader for each case, and the fault it throws is compared with the
 * expected one. The two sides fail differently: the reader throws a DecodeError that carries a
 * fault, the writer a ProgramError that carries a kind.
 */
#include "native_formats/byte_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "native_formats/decode_error.h"
#include "pc/errors.h"

namespace korvane {
namespace {

// Turns the outcome of a read into a value: the fault if a DecodeError was thrown, nullopt if the
// read returned. One comparison then covers both success and failure. An exception of another type
// is not caught here and fails the test.
std::optional<DecodeFault> FaultThrown(const std::function<void()>& read) {
  try {
    read();
  } catch (const DecodeError& error) {
    return error.fault;
  }
  return std::nullopt;
}

TEST(ByteStream, FieldsAreWrittenLittleEndianAndReadBack) {
  ByteWriter out;
  out.Int16(0x1234);
  out.Int16(-1);
  out.Int16(-32768);
  out.Real(1.0f);
  out.Real(-2.5f);
  out.String("AB\xFF");
  out.String("");
  out.Bytes(std::string("\0z", 2));
  // The length 23 must be given because the literal holds zero bytes, at which a plain char
  // pointer would end the string. It adds up as 6 for the integers, 8 for the reals, 2 + 3 and 2 +
  // 0 for the strings and 2 for the raw bytes. The literal is cut before AB because A and B are
  // hex digits and would be taken into the escape before them.
  const std::string expected(
      "\x34\x12"
      "\xFF\xFF"
      "\x00\x80"
      "\x00\x00\x80\x3F"
      "\x00\x00\x20\xC0"
      "\x03\x00"
      "AB\xFF"
      "\x00\x00"
      "\x00z",
      23);
  EXPECT_EQ(out.Result(), expected);

  ByteReader in(expected);
  EXPECT_EQ(in.Int16(), 0x1234);
  EXPECT_EQ(in.Int16(), -1);
  EXPECT_EQ(in.Int16(), -32768);
  EXPECT_EQ(in.Real(), 1.0f);
  EXPECT_EQ(in.Real(), -2.5f);
  EXPECT_EQ(in.String(), "AB\xFF");
  EXPECT_EQ(in.String(), "");
  // Raw bytes carry no length of their own, so the reader has to be told how many to take.
  EXPECT_EQ(in.Bytes(2), std::string("\0z", 2));
  // All 23 bytes are used up by now, so one more read must fail; this shows that no earlier read
  // took too few.
  EXPECT_EQ(FaultThrown([&] { in.Int16(); }), DecodeFault::EarlyEnd);
}

// A drawing's lines are written as one run of fields: the same bytes as the
// fields written one by one, in place between the writes around it.
TEST(ByteStream, ARunOfFieldsIsTheFieldsWrittenOneByOne) {
  const std::int16_t fields[] = {0x1234, -1, -32768, 0, 7};
  ByteWriter oneByOne, run;
  oneByOne.String("AB");
  run.String("AB");
  for (const std::int16_t field : fields) oneByOne.Int16(field);
  // The number of fields is given when the run is opened, and the loop puts exactly that many
  // before anything else is written to the same writer.
  ByteWriter::Int16Run put = run.Int16s(std::size(fields));
  for (const std::int16_t field : fields) put.Put(field);
  oneByOne.Real(-2.5f);
  run.Real(-2.5f);
  EXPECT_EQ(run.Result(), oneByOne.Result());
  EXPECT_EQ(run.Result().size(), 4u + 2 * std::size(fields) + 4);
}

TEST(ByteStream, DamagedLengthsAndShortBytesAreFaultsWithoutAllocating) {
  // The sign of a string's length decides the fault. FF FF is -1 and out of range, while FF 7F is
  // 32767, a valid length that merely runs past the end.
  const struct {
    std::string bytes;
    std::function<void(ByteReader&)> read;
    std::optional<DecodeFault> fault;
    const char* label;
  } cases[] = {
      {std::string("\x02\x00"
                   "ab",
                   4),
       [](ByteReader& in) { EXPECT_EQ(in.String(), "ab"); }, std::nullopt, "string of exactly the bytes left"},
      {"\xFF\xFF", [](ByteReader& in) { in.String(); }, DecodeFault::IndexOutOfRange, "length -1"},
      {std::string("\x00\x80", 2), [](ByteReader& in) { in.String(); }, DecodeFault::IndexOutOfRange, "length -32768"},
      {std::string("\x05\x00"
                   "ab",
                   4),
       [](ByteReader& in) { in.String(); }, DecodeFault::EarlyEnd, "length past the end"},
      {"\xFF\x7F", [](ByteReader& in) { in.String(); }, DecodeFault::EarlyEnd, "length 32767, no bytes"},
      {"\x01", [](ByteReader& in) { in.String(); }, DecodeFault::EarlyEnd, "half a length"},
      {"\x01", [](ByteReader& in) { in.Int16(); }, DecodeFault::EarlyEnd, "half an integer"},
      {"abc", [](ByteReader& in) { in.Real(); }, DecodeFault::EarlyEnd, "three bytes of a real"},
      {"abcd", [](ByteReader& in) { in.Bytes(5); }, DecodeFault::EarlyEnd, "one byte too many"},
      {"abcd", [](ByteReader& in) { in.Bytes(SIZE_MAX); }, DecodeFault::EarlyEnd, "a count no memory holds"},
      {"", [](ByteReader& in) { in.Int16(); }, DecodeFault::EarlyEnd, "nothing"},
  };
  for (const auto& c : cases) {
    ByteReader in(c.bytes);
    EXPECT_EQ(FaultThrown([&] { c.read(in); }), c.fault) << c.label;
  }
}

TEST(ByteStream, AStringLongerThanItsLengthFieldIsAnOverflow) {
  ByteWriter out;
  out.String(std::string(32767, 'x'));
  EXPECT_EQ(out.Result().size(), 2u + 32767);
  try {
    // One more than the largest 16-bit signed length, 32767, which the write above has just shown
    // to fit.
    out.String(std::string(32768, 'x'));
    ADD_FAILURE() << "written";
  } catch (const platform::ProgramError& error) {
    EXPECT_EQ(error.Kind(), platform::ErrorKind::Overflow);
  }
}

}  // namespace
}  // namespace korvane
