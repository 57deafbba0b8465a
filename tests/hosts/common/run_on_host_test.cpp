// A host of its own, as a new one would be: its backend is a list of keys, and
// RunOnHost does the rest the way it does for the desktop.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "hosts/common/host.h"
#include "pc/errors.h"

namespace korvane::platform {
namespace {

// Gives one key and then ends the program. Pauses and tones return at once, so a run takes no real
// time.
class ListBackend : public Backend {
 public:
  Key NextKey(const Display&) override {
    if (given_++ == 0) return Key::Char('K');
    // This is the way out of the endless WaitKey loop in RunWith. Without it a test would never
    // return.
    throw ProgramEnd{};
  }
  void Pause(double, const Display&) override {}
  void Tone(double, double) override {}
  double SecondsSinceMidnight() override { return 0; }

 private:
  int given_ = 0;
};

struct HostRun {
  // Starts at a value no test expects, so it cannot pass for a real exit code.
  int exit = -1;
  int chosen = 0;
  int opened = 0;
  int keysSeen = 0;
  int scale = 0;
};

HostRun RunWith(std::vector<std::string> arguments, const std::string& refusal = "", bool openFails = false,
                bool fontsFail = false) {
  HostRun run;
  // In a folder of its own, not the user's data folder; a --cwd of the case comes later and wins.
  static const std::string folder = [] {
    const std::string path = ::testing::TempDir() + "korvane-run-on-host";
    std::filesystem::create_directories(path);
    return path;
  }();
  // Put in front, so that korvane is the program name in argv[0] and the options of the case
  // follow the default --cwd.
  arguments.insert(arguments.begin(), {"korvane", "--cwd", folder});
  // Holds pointers into the strings of arguments, so that list must not change from here until
  // RunOnHost returns.
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  run.exit = RunOnHost(
      int(argv.size()), argv.data(),
      [&](Pc& pc) {
        while (true) {
          if (pc.WaitKey().code == 'K') ++run.keysSeen;
        }
      },
      [&](const HostOptions& options) -> OpenBackend {
        // Counted before the refusal is thrown, so chosen tells whether the host was asked at all
        // and opened whether its backend was then started.
        ++run.chosen;
        run.scale = options.scale;
        if (!refusal.empty()) throw OptionsError(refusal);
        // Takes openFails by value but run by reference. The count must land in the run that
        // RunWith returns, which outlives the call to RunOnHost.
        return [&, openFails]() -> std::unique_ptr<Backend> {
          ++run.opened;
          if (openFails) throw std::runtime_error("no screen here");
          return std::make_unique<ListBackend>();
        };
      },
      [fontsFail] {
        if (fontsFail) throw std::runtime_error("no fonts here");
        return FontSet{};
      });
  return run;
}

TEST(RunOnHost, StartsThePcOnTheBackendTheHostChose) {
  const HostRun run = RunWith({"--scale", "2"});
  EXPECT_EQ(run.exit, 0);
  EXPECT_EQ(run.chosen, 1);
  EXPECT_EQ(run.opened, 1);
  EXPECT_EQ(run.keysSeen, 1);
  EXPECT_EQ(run.scale, 2);
}

TEST(RunOnHost, AWrongCommandLineStopsBeforeAnythingOpens) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string refusal;
    int exit, chosen;
  };
  // Exit code 2 marks a wrong command line and 0 a plain answer. Only in the first case does the
  // host get to choose, because the other lines are settled before its options reach it.
  const Case cases[] = {
      {"the host refuses its options", {}, "--keys wants a file", 2, 1},
      {"--cwd is not a folder", {"--cwd", "/no/such/folder/here"}, "", 2, 0},
      {"an unknown option", {"--frobnicate"}, "", 2, 0},
      {"help answers alone", {"--help"}, "", 0, 0},
  };
  for (const Case& c : cases) {
    const HostRun run = RunWith(c.arguments, c.refusal);
    EXPECT_EQ(run.exit, c.exit) << c.what;
    EXPECT_EQ(run.chosen, c.chosen) << c.what;
    EXPECT_EQ(run.opened, 0) << c.what;
    EXPECT_EQ(run.keysSeen, 0) << c.what;
  }
}

TEST(RunOnHost, ABackendThatCannotOpenEndsTheRunWithAFailure) {
  const HostRun run = RunWith({}, "", true);
  EXPECT_EQ(run.exit, 1);
  EXPECT_EQ(run.opened, 1);
  EXPECT_EQ(run.keysSeen, 0);
}

TEST(RunOnHost, FontsThatCannotBeHadEndTheRunBeforeTheBackendOpens) {
  const HostRun run = RunWith({}, "", false, true);
  EXPECT_EQ(run.exit, 1);
  // One choice and no opening show that the fonts are fetched between the two steps.
  EXPECT_EQ(run.chosen, 1);
  EXPECT_EQ(run.opened, 0);
}

}  // namespace
}  // namespace korvane::platform
