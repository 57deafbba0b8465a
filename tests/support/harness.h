#pragma once
// A whole PC for tests: the real fonts, a display, DOS drives on a fresh
// temporary folder and the headless frontend fed with a key script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "hosts/common/key_script.h"
#include "hosts/dumps/text_dump.h"
#include "hosts/fonts/built_in_fonts.h"
#include "hosts/headless/headless_backend.h"
#include "pc/cp437.h"
#include "pc/dos_files.h"
#include "pc/pc.h"
#include "program_state/program.h"
#include "support/host_file.h"

namespace korvane::testing {

namespace fs = std::filesystem;

inline const platform::FontSet& Fonts() {
  static const platform::FontSet fonts = platform::BuiltInFonts();
  return fonts;
}

// A temporary folder that is removed with the object.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "korvane-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Row `row` (from 1) of a text dump.
inline std::string RowOf(const std::string& dump, int row) {
  std::istringstream lines(dump);
  std::string line;
  for (int r = 1; r <= row && std::getline(lines, line); ++r) {
  }
  return line;
}

// `count` characters of a UTF-8 line from `column` (from 1).
inline std::string Columns(const std::string& line, int column, int count) {
  std::string out;
  size_t at = 0;
  for (int c = 1; c < column + count && at < line.size(); ++c) {
    const platform::Utf8Char ch = platform::DecodeUtf8(std::string_view(line).substr(at));
    if (ch.length == 0) break;
    if (c >= column) out += line.substr(at, ch.length);
    at += ch.length;
  }
  return out;
}

class Harness {
 public:
  // `keys` is a key script; when it runs out, the key wait throws ProgramEnd.
  // C: is a fresh folder, B: its drawings subfolder.
  explicit Harness(const std::string& keys, const std::string& trace = "")
      : screen_(Fonts()),
        files_(platform::DriveTable::Default(folder_.Path().string())),
        backend_(platform::ParseKeyScript(keys), folder_.Path().string(), trace),
        pc_(backend_, screen_, files_),
        program_(std::make_unique<Program>(pc_)) {
    pc_.TrapBreakKeys();
  }

  Program& program() { return *program_; }
  platform::Display& screen() { return screen_; }
  platform::DosFiles& files() { return files_; }
  const platform::Backend& backend() const { return backend_; }
  const fs::path& folder() const { return folder_.Path(); }

  // One row of the screen as text (from 1), 80 characters, UTF-8.
  std::string Row(int row) const { return RowOf(platform::TextDump(screen_), row); }

  // `count` characters of a row from `column` (both from 1), as UTF-8.
  std::string At(int row, int column, int count) const { return Columns(Row(row), column, count); }

  // The same of the screen that {dump name} wrote.
  std::string DumpAt(const std::string& name, int row, int column, int count) const {
    return Columns(RowOf(ReadFile(folder() / (name + ".txt")), row), column, count);
  }

 private:
  TempFolder folder_;
  platform::Display screen_;
  platform::DosFiles files_;
  platform::HeadlessBackend backend_;
  platform::Pc pc_;
  std::unique_ptr<Program> program_;
};

}  // namespace korvane::testing
