// Where the commands' outputs land: never over an input, straight into a
// device or a FIFO, through a link to its target, one drawing per name, the
// old file as it was whatever ends the write, and nothing made elsewhere.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "command_run.h"

namespace korvane::testing {
namespace {

// The folder's entries with what each holds ("-> target" for a link, "<dir>" for a folder).
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_symlink())
      contents[name] = "-> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_directory())
      contents[name] = "<dir>";
    else if (entry.is_regular_file())
      contents[name] = ReadFile(entry.path());
    else
      contents[name] = "<device>";
  }
  return contents;
}

const std::string kModel = "v 0 0 0\nv 100 0 0\nv 100 100 0\nl 1 2 3\n";

struct SameFileCase {
  const char* name;
  std::function<void(const CommandFolder&)> setUp;
  std::vector<std::string> args;
  const char* output;  // as the message names it
};

TEST(Outputs, AnOutputThatIsTheInputIsRefusedBeforeAnythingIsWritten) {
  const std::string drawing = EncodeDrawing(DrawingOf(VariedLines()));
  const auto house = [&](const CommandFolder& f) { WriteText(f / "H.KVN", drawing); };
  const std::vector<SameFileCase> cases = {
      {"the same name", house, {"export", "H.KVN", "-o", "H.KVN", "--format", "dxf"}, "H.KVN"},
      {"another path",
       [&](const CommandFolder& f) {
         house(f);
         fs::create_directory(f / "sub");
       },
       {"export", "H.KVN", "-o", "sub/../H.KVN", "--format", "svg"},
       "sub/../H.KVN"},
      {"a hard link",
       [&](const CommandFolder& f) {
         house(f);
         fs::create_hard_link(f / "H.KVN", f / "hard.png");
       },
       {"export", "H.KVN", "-o", "hard.png"},
       "hard.png"},
      {"a symbolic link",
       [&](const CommandFolder& f) {
         house(f);
         fs::create_symlink("H.KVN", f / "soft.dxf");
       },
       {"export", "H.KVN", "-o", "soft.dxf"},
       "soft.dxf"},
      {"the material library of an OBJ",
       [&](const CommandFolder& f) { WriteText(f / "h.mtl", drawing); },
       {"export", "h.mtl", "-o", "h.obj"},
       "h.mtl"},
      {"a folder's output",
       [&](const CommandFolder& f) { WriteText(f / "H.dxf", drawing); },
       {"export", "H.dxf", "-d", ".", "--format", "dxf"},
       "./H.dxf"},
      {"a model read as OBJ whatever its name",
       [&](const CommandFolder& f) { WriteText(f / "M.KVN", kModel); },
       {"import", "M.KVN", "--format", "obj", "-o", "./M.KVN"},
       "./M.KVN"},
      {"the template of the import",
       [&](const CommandFolder& f) {
         WriteText(f / "m.obj", kModel);
         WriteText(f / "T.KVN", EncodeTemplate(DefaultTemplate()));
       },
       {"import", "m.obj", "--template", "T.KVN", "-o", "T.KVN"},
       "T.KVN"},
  };
  for (const SameFileCase& c : cases) {
    CommandFolder folder;
    c.setUp(folder);
    const auto before = Contents(folder.Path());
    const RunResult r = folder.Run(c.args);
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_EQ(r.err, std::string("korvane: ") + c.output + ": the output would replace the input\n") << c.name;
    EXPECT_EQ(Contents(folder.Path()), before) << c.name << ": the input byte for byte, nothing else written";
  }
}

TEST(Outputs, TwoInputsOfOneOutputNameAreRefusedWithNothingWritten) {
  CommandFolder folder;
  fs::create_directories(folder / "a");
  fs::create_directories(folder / "b");
  fs::create_directories(folder / "out");
  WriteText(folder / "a" / "HOUSE.KVN", EncodeDrawing(DrawingOf(VariedLines())));
  WriteText(folder / "b" / "HOUSE.KVN", EncodeDrawing(DrawingOf({VariedLines()[0]})));
  WriteText(folder / "a" / "house.obj", kModel);
  WriteText(folder / "b" / "HOUSE.obj", kModel);
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"export", "a/HOUSE.KVN", "b/HOUSE.KVN", "-d", "out", "--format", "dxf"},
       "korvane: out/HOUSE.dxf: a/HOUSE.KVN and b/HOUSE.KVN would both be written to it; nothing written\n"},
      {{"export", "a/HOUSE.KVN", "b/HOUSE.KVN", "-d", "out", "--format", "obj"},
       "korvane: out/HOUSE.obj: a/HOUSE.KVN and b/HOUSE.KVN would both be written to it; nothing written\n"},
      {{"import", "a/house.obj", "b/HOUSE.obj", "-d", "out"},
       "korvane: out/HOUSE.KVN: a/house.obj and b/HOUSE.obj would both be written to it; nothing written\n"},
  };
  for (const auto& c : cases) {
    const RunResult r = folder.Run(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_EQ(r.err, c.message);
    EXPECT_TRUE(fs::is_empty(folder / "out")) << c.message;
  }
}

// What a regular file of the same export holds, to compare a device's or a link's bytes with.
std::string Exported(const CommandFolder& folder, const std::string& drawing, const std::string& extension) {
  const std::string plain = "plain" + extension;
  EXPECT_EQ(folder.Run({"export", drawing, "-o", plain}).status, 0);
  std::string bytes = ReadFile(folder / plain);
  fs::remove(folder / plain);
  return bytes;
}

TEST(Outputs, AFifoIsWrittenStraightIntoAndStaysAFifo) {
  CommandFolder folder;
  WriteText(folder / "H.KVN", EncodeDrawing(DrawingOf(VariedLines())));
  const std::string expected = Exported(folder, "H.KVN", ".dxf");
  ASSERT_EQ(::mkfifo((folder / "pipe.dxf").c_str(), 0666), 0);
  // The reader first, in the background, as a user's `cat pipe.dxf` would be.
  const RunResult r = folder.Run({"export", "H.KVN", "-o", "pipe.dxf"}, "(cat pipe.dxf > got &) && ");
  EXPECT_EQ(r.status, 0) << r.err;
  std::string got;
  for (int wait = 0; wait < 100 && got.size() < expected.size(); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    got = ReadFile(folder / "got");
  }
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(fs::is_fifo(folder / "pipe.dxf"));
}

TEST(Outputs, ASocketIsWrittenStraightIntoAndStaysASocket) {
  CommandFolder folder;
  WriteText(folder / "H.KVN", EncodeDrawing(DrawingOf(VariedLines())));
  const std::string expected = Exported(folder, "H.KVN", ".dxf");
  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = (folder / "sock.dxf").string();
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listening, 1), 0);
  std::string got;
  std::thread reader([&] {
    const int connection = ::accept(listening, nullptr, nullptr);
    if (connection < 0) return;
    char buffer[4096];
    for (ssize_t n; (n = ::read(connection, buffer, sizeof buffer)) > 0;) got.append(buffer, std::size_t(n));
    ::close(connection);
  });
  const RunResult r = folder.Run({"export", "H.KVN", "-o", "sock.dxf"});
  // A program that never connected must not leave the reader waiting.
  ::shutdown(listening, SHUT_RDWR);
  reader.join();
  ::close(listening);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(fs::is_socket(folder / "sock.dxf"));
}

TEST(Outputs, ACharacterDeviceIsWrittenStraightIntoAndStaysADevice) {
  if (::geteuid() != 0) GTEST_SKIP() << "making a character device (mknod) needs root";
  CommandFolder folder;
  WriteText(folder / "H.KVN", EncodeDrawing(DrawingOf(VariedLines())));
  // The null device, under a name of the test's own.
  ASSERT_EQ(::mknod((folder / "null.png").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  const RunResult r = folder.Run({"export", "H.KVN", "-o", "null.png"});
  if (r.status != 0 && r.err.find("Permission denied") != std::string::npos)
    GTEST_SKIP() << "the test folder's file system opens no devices (nodev)";
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_character_file(folder / "null.png"));
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"H.KVN", "null.png"}));
}

TEST(Outputs, ALinkIsFollowedAndStaysALink) {
  CommandFolder folder;
  WriteText(folder / "H.KVN", EncodeDrawing(DrawingOf(VariedLines())));
  const std::string expected = Exported(folder, "H.KVN", ".svg");
  fs::create_directories(folder / "kept");
  WriteText(folder / "kept" / "real.svg", "the old picture");
  fs::create_symlink("kept/real.svg", folder / "link.svg");
  fs::create_symlink("kept/new.svg", folder / "dangling.svg");
  for (const char* link : {"link.svg", "dangling.svg"}) {
    const RunResult r = folder.Run({"export", "H.KVN", "-o", link});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(folder / link)) << link;
  }
  EXPECT_EQ(ReadFile(folder / "kept" / "real.svg"), expected);
  EXPECT_EQ(ReadFile(folder / "kept" / "new.svg"), expected);
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"H.KVN", "dangling.svg", "kept", "link.svg"}));
}

TEST(Outputs, AFolderIsRefused) {
  CommandFolder folder;
  WriteText(folder / "H.KVN", EncodeDrawing(DrawingOf(VariedLines())));
  fs::create_directories(folder / "pics.png");
  const RunResult r = folder.Run({"export", "H.KVN", "-o", "pics.png"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "korvane: pics.png: is a folder, not a file\n");
  EXPECT_TRUE(fs::is_empty(folder / "pics.png"));
}

TEST(Outputs, AReplacedOutputKeepsItsPermissions) {
  CommandFolder folder;
  WriteText(folder / "H.KVN", EncodeDrawing(DrawingOf(VariedLines())));
  WriteText(folder / "h.dxf", "old");
  fs::permissions(folder / "h.dxf", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(folder.Run({"export", "H.KVN", "-o", "h.dxf"}).status, 0);
  EXPECT_NE(ReadFile(folder / "h.dxf"), "old");
  EXPECT_EQ(fs::status(folder / "h.dxf").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// A drawing of many lines, so that its OBJ is far longer than its material library.
std::string LongDrawing() {
  std::vector<TestLine> lines;
  for (int k = 0; k < 400; ++k)
    lines.push_back({{std::int16_t(k * 10), 0, 0}, {std::int16_t(k * 10), 500, std::int16_t(k)}, 1 + k % 3, -1});
  return EncodeDrawing(DrawingOf(lines));
}

// Past the file-size limit (ulimit -f, in blocks of 1024 bytes) the write
// fails as on a full disk: a message, and the old output as it was.
TEST(Outputs, PastTheFileSizeLimitTheOldOutputStaysAndNothingHiddenIsLeft) {
  CommandFolder folder;
  WriteText(folder / "H.KVN", LongDrawing());
  WriteText(folder / "h.obj", "the old model");
  WriteText(folder / "h.mtl", "the old library");
  WriteText(folder / "h.dxf", "the old dxf");
  const auto before = Contents(folder.Path());
  for (const char* output : {"h.dxf", "h.obj"}) {
    // 2 KiB: the library of three colours fits, the OBJ of 400 lines does not.
    const RunResult r = folder.Run({"export", "H.KVN", "-o", output}, "ulimit -f 2 && ");
    EXPECT_EQ(r.status, 1) << output;
    EXPECT_EQ(r.err, std::string("korvane: ") + output + ": cannot be written: File too large\n");
    EXPECT_EQ(Contents(folder.Path()), before) << output << ": the old files byte for byte, no hidden one";
  }
}

// What a write killed outright (SIGKILL) left beside its output is removed
// by the next write of that name, once it is older than a write can be.
TEST(Outputs, TheLeftoverOfAKilledWriteIsRemovedByTheNextWriteOfThatName) {
  CommandFolder folder;
  WriteText(folder / "H.KVN", EncodeDrawing(DrawingOf(VariedLines())));
  for (const char* name : {".h.dxf.0a1b2c3d", ".other.dxf.0a1b2c3d"}) {
    WriteText(folder / name, "half a file");
    const timespec when[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder / name).c_str(), when, 0), 0);
  }
  ASSERT_EQ(folder.Run({"export", "H.KVN", "-o", "h.dxf"}).status, 0);
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{".other.dxf.0a1b2c3d", "H.KVN", "h.dxf"}));
}

// A name as long as the host takes (255 bytes) is written and replaced like
// any other, the model's library beside it too, and what a killed write of
// that name left is removed as for a short name.
TEST(Outputs, TheLongestNameTheHostTakesIsWrittenAndReplaced) {
  CommandFolder folder;
  WriteText(folder / "H.KVN", EncodeDrawing(DrawingOf(VariedLines())));
  const std::string stem(251, 'n');
  const std::string leftover = "." + stem.substr(0, 245) + ".0a1b2c3d";
  WriteText(folder / leftover, "half a file");
  const timespec when[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (folder / leftover).c_str(), when, 0), 0);
  for (const char* extension : {".dxf", ".obj"}) {
    const std::string output = stem + extension;
    for (int time = 0; time < 2; ++time) {
      const RunResult r = folder.Run({"export", "H.KVN", "-o", output});
      EXPECT_EQ(r.status, 0) << extension << " " << r.err;
    }
  }
  EXPECT_EQ(ReadFile(folder / (stem + ".dxf")), Exported(folder, "H.KVN", ".dxf"));
  EXPECT_NE(ReadFile(folder / (stem + ".obj")).find("mtllib " + stem + ".mtl\n"), std::string::npos);
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"H.KVN", stem + ".dxf", stem + ".mtl", stem + ".obj"}));
}

// strace before a command, quiet; the leak checker of a sanitizer build cannot run under it.
const std::string kStrace = "ASAN_OPTIONS=detect_leaks=0 strace -qq ";

// SIGTERM as the new file is synced and as it is put in place: the program
// ends only once the file is settled, so the output is whole and nothing
// hidden is left.
TEST(Outputs, AnEndRequestWhileTheNewFileStandsBesideTheOldWaitsForIt) {
  if (!HaveTool("strace -V")) GTEST_SKIP() << "strace is not installed (scripts/install-deps.sh --test)";
  CommandFolder folder;
  WriteText(folder / "H.KVN", EncodeDrawing(DrawingOf(VariedLines())));
  const std::string expected = Exported(folder, "H.KVN", ".dxf");
  for (const char* calls : {"fsync", "rename,renameat,renameat2"}) {
    WriteText(folder / "h.dxf", "the old dxf");
    const std::string strace =
        kStrace + "-o /dev/null -e trace=" + calls + " -e inject=" + calls + ":signal=SIGTERM:when=1 ";
    const RunResult r = folder.Run({"export", "H.KVN", "-o", "h.dxf"}, strace);
    EXPECT_NE(r.status, 0) << calls << ": the program ended on the request";
    EXPECT_EQ(ReadFile(folder / "h.dxf"), expected) << calls;
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"H.KVN", "h.dxf"})) << calls;
  }
}

// Every folder made and every file created, as strace sees the calls.
TEST(Outputs, ACommandCreatesNothingOutsideWhatItsOutputsName) {
  if (!HaveTool("strace -V")) GTEST_SKIP() << "strace is not installed (scripts/install-deps.sh --test)";
  CommandFolder folder;
  WriteText(folder / "H.KVN", EncodeDrawing(DrawingOf(VariedLines())));
  WriteText(folder / "m.obj", kModel);
  fs::create_directories(folder / "out");
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> created;  // the names of the new files beside the outputs
  } cases[] = {
      {{"export", "H.KVN", "-o", "out/h.png"}, {".h.png."}},
      {{"export", "H.KVN", "-o", "out/h.svg"}, {".h.svg."}},
      {{"export", "H.KVN", "-o", "out/h.obj"}, {".h.obj.", ".h.mtl."}},
      {{"export", "H.KVN", "-d", "out", "--format", "dxf"}, {".H.dxf."}},
      {{"import", "m.obj", "-o", "out/M.KVN"}, {".M.KVN."}},
  };
  for (const auto& c : cases) {
    const RunResult r = folder.Run(c.args, kStrace + "-f -o .trace -e trace=mkdir,mkdirat,open,openat,creat ");
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream trace(ReadFile(folder / ".trace"));
    fs::remove(folder / ".trace");
    std::vector<std::string> created;
    for (std::string call; std::getline(trace, call);) {
      EXPECT_EQ(call.find("mkdir"), std::string::npos) << call;
      if (call.find("O_CREAT") == std::string::npos && call.find("creat(") == std::string::npos) continue;
      const std::size_t open = call.find('"'), close = call.find('"', open + 1);
      const std::string name = call.substr(open + 1, close - open - 1);
      created.push_back(name.substr(0, name.size() - 8));  // without the random part
    }
    EXPECT_EQ(created, c.created) << c.args[2];
  }
  EXPECT_FALSE(fs::exists(folder / "drawings"));
}

}  // namespace
}  // namespace korvane::testing
