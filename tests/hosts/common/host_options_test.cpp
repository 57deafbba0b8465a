/*
 * Reads command lines, given as lists of arguments, into HostOptions and compares the fields, or
 * expects an OptionsError where a line cannot be used.
 */
#include <gtest/gtest.h>

#include "hosts/common/host.h"

namespace korvane::platform {
namespace {

TEST(HostOptions, ReadsEveryOption) {
  // --drive may be given more than once. The pairs stay in the order given, and a small letter is
  // made a capital: a=/tmp/floppy is kept under A.
  const HostOptions o = ParseHostOptions({"--headless", "--keys-text", "{Enter}", "--out", "dumps", "--trace", "t",
                                          "--drive", "a=/tmp/floppy", "--drive", "D=/mnt", "--cwd", "/k", "--scale",
                                          "3", "--fullscreen", "--nosound"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.keysText, "{Enter}");
  EXPECT_EQ(o.outFolder, "dumps");
  EXPECT_EQ(o.traceFile, "t");
  ASSERT_EQ(o.drives.size(), 2u);
  EXPECT_EQ(o.drives[0], (std::pair<char, std::string>{'A', "/tmp/floppy"}));
  EXPECT_EQ(o.drives[1], (std::pair<char, std::string>{'D', "/mnt"}));
  EXPECT_EQ(o.currentFolder, "/k");
  EXPECT_EQ(o.scale, 3);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_FALSE(o.sound);
}

TEST(HostOptions, HelpAndVersionAnswerWhateverElseIsAsked) {
  // --headless without keys, and keys without --headless, are refused on their own but pass beside
  // --help or --version.
  const std::vector<std::vector<std::string>> lines = {
      {"--headless", "--help"}, {"--keys-text", "x", "--help"}, {"--version", "--headless"}};
  for (const auto& args : lines) {
    const HostOptions o = ParseHostOptions(args);
    EXPECT_TRUE(o.help || o.version) << args[0] << " " << args[1];
  }
  // An unknown option is refused even beside --help.
  EXPECT_THROW(ParseHostOptions({"--help", "--bogus"}), OptionsError);
}

TEST(HostOptions, TakesOneDrawingFileAmongTheOptions) {
  // After -- nothing is read as an option, so --help there is a file name. With no file given the
  // name is empty.
  const struct {
    std::vector<std::string> args;
    std::string file;
  } cases[] = {
      {{}, ""},
      {{"My House.kvn"}, "My House.kvn"},
      {{"--nosound", "/tmp/a.kvn", "--scale", "2"}, "/tmp/a.kvn"},
      {{"--", "-dashed.kvn"}, "-dashed.kvn"},
      {{"--headless", "--keys-text", "x", "--", "--help"}, "--help"},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseHostOptions(c.args).drawingFile, c.file) << c.file;
}

TEST(HostOptions, RefusesWhatItCannotUse) {
  // Two drawing files are one too many even with -- between them, and 2x is refused although it
  // starts with a usable number.
  const std::vector<std::vector<std::string>> refused = {
      {"--bogus"},
      {"--keys"},
      {"--keys-text", "x"},  // keys without --headless
      {"--headless"},
      {"--drive", "C"},
      {"--drive", "1=/x"},
      {"--scale", "0"},
      {"--scale", "2x"},
      {"--scale", "17"},
      {"--cwd"},
      {"run", "this"},
      {""},
      {"a.kvn", "--", "b.kvn"},
  };
  for (const auto& args : refused) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_THROW(ParseHostOptions(args), OptionsError) << joined;
  }
}

}  // namespace
}  // namespace korvane::platform
