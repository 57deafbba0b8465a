#pragma once
// The commands as a user meets them: the program run with a command line in
// a folder of its own, its exit status and what it wrote on each stream,
// and drawings made for the purpose.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "native_formats/drawing_file.h"
#include "native_formats/template_file.h"
#include "support/host_file.h"

namespace korvane::testing {

namespace fs = std::filesystem;

inline void WriteText(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Single quotes for the shell.
inline std::string Quoted(const std::string& word) {
  std::string q = "'";
  for (const char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct RunResult {
  int status = -1;
  std::string out, err;
};

// A folder for one test, removed afterwards; open to every user, so that a
// command run as another user (see AsUnprivileged) can read what is in it.
class CommandFolder {
 public:
  CommandFolder() {
    std::string pattern = (fs::temp_directory_path() / "korvane-command-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    ::chmod(path_.c_str(), 0777);
  }
  ~CommandFolder() {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

  // Runs `korvane ARGS...` in the folder; `prefix` goes before it on the shell line.
  RunResult Run(const std::vector<std::string>& args, const std::string& prefix = "") const {
    std::string line = "cd " + Quoted(path_.string()) + " && " + prefix + Quoted(KORVANE_BINARY);
    for (const std::string& a : args) line += " " + Quoted(a);
    line += " > " + Quoted((path_ / ".out").string()) + " 2> " + Quoted((path_ / ".err").string()) + " < /dev/null";
    const int raw = std::system(line.c_str());
    RunResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadFile(path_ / ".out");
    r.err = ReadFile(path_ / ".err");
    fs::remove(path_ / ".out");
    fs::remove(path_ / ".err");
    return r;
  }

  // The files of the folder, without the run's own.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path path_;
};

// A shell line prefix that runs the program as a user without privileges,
// for whom file permissions hold: empty when the tests already run as one,
// nothing at all (nullopt) when root has no way to become one.
inline std::optional<std::string> AsUnprivileged() {
  if (::geteuid() != 0) return std::string();
  if (std::system("command -v setpriv > /dev/null 2>&1") != 0) return std::nullopt;
  return std::string("setpriv --reuid=65534 --regid=65534 --clear-groups ");
}

// Whether a command of the host is there; the tests that need it say so and skip when not.
inline bool HaveTool(const std::string& check) { return std::system((check + " > /dev/null 2>&1").c_str()) == 0; }
inline bool HaveEzdxf() { return HaveTool("/usr/bin/python3 -c 'import ezdxf'"); }

struct TestLine {
  Point3 a, b;
  int colour;
  int style;
};

// A drawing file of these lines, each owning its two points, with the
// settings of the default template.
inline DrawingRecord DrawingOf(const std::vector<TestLine>& lines, int axesShown = 2) {
  DrawingRecord record;
  record.tag = kDrawingTag;
  record.header = DefaultTemplate();
  record.header.reserved = 0;
  record.header.hasImage = lines.empty() ? 0 : 1;
  record.header.axesShown = std::int16_t(axesShown);
  // A palette of other colours than the default, so that the colours written are the drawing's own.
  record.header.paletteMap = {1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 36};
  DrawingBody body;
  body.nameGrid.Fill(kEmptyName);
  body.nameList.Fill(kEmptyName);
  for (const TestLine& l : lines) {
    const auto k = std::int16_t(body.lines.size());
    body.lines.push_back(
        {{std::int16_t(2 * k + 1), std::int16_t(2 * k + 2)}, {std::int16_t(l.colour), std::int16_t(l.style), 1, 0, 0}});
    body.points.push_back(l.a);
    body.points.push_back(l.b);
  }
  record.lineCount = std::int16_t(body.lines.size());
  record.body = std::move(body);
  return record;
}

// Lines in every colour and several dash patterns, steep and shallow, one
// reaching far past the window, one shared end point: what an export must keep.
inline std::vector<TestLine> VariedLines() {
  const int styles[] = {
      -1, std::int16_t(0xF0F0), 0x0FF0, std::int16_t(0xAAAA), std::int16_t(0x8001), std::int16_t(0xFF00)};
  std::vector<TestLine> lines;
  for (int c = 1; c <= 15; ++c) {
    const auto s = std::int16_t(c * 170 - 1400);
    lines.push_back({{std::int16_t(-2500), s, std::int16_t(c * 100)},
                     {2400, std::int16_t(s + 300 * (c % 4)), -500},
                     c,
                     styles[c % 6]});
  }
  lines.push_back({{-300, -2000, 0}, {-200, 2200, 1500}, 9, std::int16_t(0xF0F0)});  // steep
  lines.push_back({{0, 0, 0}, {-300, -2000, 0}, 12, -1});                            // meets the steep one
  lines.push_back({{-6900, 100, 6800}, {6900, -100, -6800}, 14, 0x0FF0});            // far past the window
  lines.push_back({{500, 500, 500}, {500, 500, 500}, 3, -1});                        // a single point
  return lines;
}

}  // namespace korvane::testing
