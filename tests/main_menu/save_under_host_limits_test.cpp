// The program itself, run headless as a child process, saving under what the
// host imposes: a file-size limit (ulimit -f, a quota) and a request to end
// (SIGTERM at a logout, SIGHUP from a closed terminal) that arrives between
// writing the new file and putting it in place. The files left are checked.
//
// The child's screens are dumped through links to its standard output, which
// is a pipe: the file-size limit applies to files only, so even a limit of 0
// leaves the dumps readable.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/host_file.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

fs::path Corpus(const std::string& file) { return fs::path(KORVANE_TEST_DATA) / ".." / "fuzz" / "corpus" / file; }

// EGA, drawings on B:.
const std::string kSetup(
    "\x01\x00\x02\x00"
    "B:",
    6);

struct ChildRun {
  std::string screens;  // the text dumps, one after the other
  int status = 0;       // as waitpid reports it
};

struct ChildOptions {
  std::string keys;
  std::vector<std::string> dumps;        // names of the script's dumps, besides final
  std::optional<rlim_t> fileSizeLimit;   // bytes
  std::vector<std::string> environment;  // NAME=VALUE added to the child's
};

// A folder holding the program's current folder and its dump folder.
class ChildFolder {
 public:
  ChildFolder() {
    char pattern[] = "/tmp/korvane-child-XXXXXX";
    root_ = ::mkdtemp(pattern);
    fs::create_directories(cwd() / "drawings");
    fs::create_directories(out());
  }
  ~ChildFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  fs::path cwd() const { return root_ / "cwd"; }
  fs::path out() const { return root_ / "out"; }

  ChildRun Run(const ChildOptions& o) const {
    for (std::string name : o.dumps) {
      fs::create_symlink("/dev/stdout", out() / (name + ".txt"));
      fs::create_symlink("/dev/null", out() / (name + ".png"));
    }
    fs::create_symlink("/dev/null", out() / "final.txt");
    fs::create_symlink("/dev/null", out() / "final.png");
    int pipeFds[2];
    EXPECT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::dup2(pipeFds[1], 1);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 2);
      ::close(pipeFds[0]);
      for (const std::string& e : o.environment) ::putenv(const_cast<char*>(e.c_str()));
      if (o.fileSizeLimit) {
        const rlimit limit{*o.fileSizeLimit, *o.fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      const std::string cwdArg = cwd().string(), outArg = out().string();
      const char* argv[] = {KORVANE_BINARY, "--headless",   "--nosound",   "--cwd",        cwdArg.c_str(),
                            "--out",        outArg.c_str(), "--keys-text", o.keys.c_str(), nullptr};
      ::execv(KORVANE_BINARY, const_cast<char* const*>(argv));
      ::_exit(127);
    }
    ::close(pipeFds[1]);
    ChildRun run;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) run.screens.append(buffer, size_t(n));
    ::close(pipeFds[0]);
    ::waitpid(child, &run.status, 0);
    return run;
  }

 private:
  fs::path root_;
};

// Every name in the folder that starts with a dot: a save's new file left behind.
std::vector<std::string> HiddenFiles(const fs::path& folder) {
  std::vector<std::string> hidden;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().front() == '.') hidden.push_back(entry.path().filename().string());
  return hidden;
}

// Row `row` (from 1) of the `index`-th dumped screen.
std::string Row(const std::string& screens, int index, int row) {
  std::istringstream lines(screens);
  std::string line;
  for (int i = 0; i < index * 25 + row && std::getline(lines, line);) ++i;
  return line;
}

// SAVE FILE over an opened drawing, SAVE SETUP and TEMPLATE from that drawing,
// each under a file-size limit of 0: the message, the old files byte for
// byte, nothing left beside them, and the program goes on where the save was
// chosen from.
TEST(SaveUnderHostLimits, AFileSizeLimitIsAFullDisk) {
  const struct {
    const char* name;
    const char* keys;
    const char* after;  // the menu title on row 3 once the message has gone
  } cases[] = {
      {"SAVE FILE", "{Enter}{Enter}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}", "IMAGE MENU"},
      {"SAVE SETUP", "{Down}{Down}{Down}{Down}{Enter}{Down}{Enter}", "MAIN MENU"},
      {"TEMPLATE", "{Down}{Down}{Enter}{Down}{Enter}{Enter}", "MAIN MENU"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChildFolder folder;
    const std::string drawing = ReadFile(Corpus("drawing/house.kvn"));
    const std::string templ = ReadFile(Corpus("template/default.tmp"));
    ASSERT_FALSE(drawing.empty());
    WriteFile(folder.cwd() / "drawings" / "HOUSE.KVN", drawing);
    WriteFile(folder.cwd() / "KORVANE.CFG", kSetup);
    WriteFile(folder.cwd() / "KORVANE.TMP", templ);

    const ChildRun run =
        folder.Run({std::string(c.keys) + "{dump message}{Enter}{dump after}", {"message", "after"}, rlim_t{0}, {}});
    ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    const std::string message = "Disk is full, unable to save file. Press a key.";
    EXPECT_EQ(Row(run.screens, 0, 1).substr(0, message.size() + 1), message + " ");
    EXPECT_EQ(Row(run.screens, 1, 1).find("Disk"), std::string::npos) << "the message gone after the key";
    EXPECT_NE(Row(run.screens, 1, 3).find(c.after), std::string::npos) << run.screens;
    EXPECT_EQ(ReadFile(folder.cwd() / "drawings" / "HOUSE.KVN"), drawing);
    EXPECT_EQ(ReadFile(folder.cwd() / "KORVANE.CFG"), kSetup);
    EXPECT_EQ(ReadFile(folder.cwd() / "KORVANE.TMP"), templ);
    EXPECT_EQ(HiddenFiles(folder.cwd()), std::vector<std::string>{});
    EXPECT_EQ(HiddenFiles(folder.cwd() / "drawings"), std::vector<std::string>{});
  }
}

// The request to end arrives just as the new file is about to be put in
// place (a preloaded renameat sends it to the program itself): the program
// still ends by it, but only after the save is settled, so no hidden file is
// left and the drawing file is whole.
TEST(SaveUnderHostLimits, AnEndRequestDuringASaveLeavesNoHiddenFile) {
  const std::string keys =
      "{Enter}{F1}LAST{Enter}{Down}{Down}{Down}{Enter}{Up}{Enter}{Esc}"
      "{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{dump saved}";
  const auto setUp = [](const ChildFolder& folder) {
    WriteFile(folder.cwd() / "KORVANE.CFG", kSetup);
    WriteFile(folder.cwd() / "KORVANE.TMP", ReadFile(Corpus("template/default.tmp")));
  };
  // The same save undisturbed, for the bytes it writes.
  ChildFolder plain;
  setUp(plain);
  const ChildRun control =
      plain.Run({keys,
                 {"saved"},
                 std::nullopt,
                 {"LD_PRELOAD=" KORVANE_END_REQUEST_SHIM, "ASAN_OPTIONS=verify_asan_link_order=0"}});
  ASSERT_TRUE(WIFEXITED(control.status));
  const std::string saved = ReadFile(plain.cwd() / "drawings" / "LAST.KVN");
  ASSERT_FALSE(saved.empty());

  for (const char* signal : {"TERM", "HUP"}) {
    SCOPED_TRACE(signal);
    ChildFolder folder;
    setUp(folder);
    const ChildRun run =
        folder.Run({keys,
                    {"saved"},
                    std::nullopt,
                    {"LD_PRELOAD=" KORVANE_END_REQUEST_SHIM, std::string("KORVANE_END_REQUEST=") + signal,
                     "ASAN_OPTIONS=verify_asan_link_order=0"}});
    ASSERT_TRUE(WIFSIGNALED(run.status)) << "the request ends the program";
    EXPECT_EQ(WTERMSIG(run.status), std::string(signal) == "HUP" ? SIGHUP : SIGTERM);
    EXPECT_EQ(HiddenFiles(folder.cwd() / "drawings"), std::vector<std::string>{});
    EXPECT_EQ(ReadFile(folder.cwd() / "drawings" / "LAST.KVN"), saved) << "the save finished first, whole";
  }
}

}  // namespace
}  // namespace korvane
