#pragma once
// Files of the host as the commands take them: by host path, long names
// and all, each read or written whole. The commands stand beside the window
// and the headless runner as one more way in from the host, so they, too,
// know its file system.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvane {

// What a command says went wrong with one file: "korvane: FILE: what".
class FileFailure : public std::runtime_error {
 public:
  FileFailure(std::string file, const std::string& what) : std::runtime_error(what), file_(std::move(file)) {}
  const std::string& File() const { return file_; }

 private:
  std::string file_;
};

// The longest file a command reads: beyond any drawing, and beyond any model
// with the lines a drawing can hold.
inline constexpr std::size_t kLongestInput = std::size_t(1) << 30;

// How long a file may be, and what a longer one is said to be.
struct LongestRead {
  std::size_t bytes;
  const char* tooLong;
};
inline constexpr LongestRead kLongestModel{kLongestInput, "is too long to be a drawing or a model a drawing can hold"};

// The whole file; a missing or unreadable file is a FileFailure, and so is
// one longer than `longest`, found before more than that is read.
std::string ReadHostFile(const std::string& path, LongestRead longest = kLongestModel);

// The longest material library an OBJ may name.
inline constexpr std::size_t kLongestLibrary = std::size_t(1) << 20;

// A material library named by the model at `model`: a regular file beside
// it or below it, no longer than kLongestLibrary; anything else (a device, a
// FIFO, a name that climbs out) is a FileFailure without being opened.
std::string ReadLibraryFile(const std::string& model, const std::string& name);

// An output of a command, "-" for standard output. A character device, a
// FIFO or a socket is written straight into, as standard output is; a
// symbolic link is followed, and the new file goes beside its final target,
// the link staying a link; a folder is refused. A file is written beside the
// old one and put in its place, with its permissions, only when complete
// (pc/replacing_file.h). Each failure is a FileFailure.
class OutputFile {
 public:
  explicit OutputFile(const std::string& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(std::string_view bytes);
  // Every byte written; a file not yet in place. Two files written as a
  // pair are both completed before either is put in place.
  void Complete();
  void PutInPlace();

 private:
  struct Open;
  std::string path_;
  std::unique_ptr<Open> open_;
};

// `bytes` as the output `path`, as OutputFile writes it.
void WriteHostFile(const std::string& path, std::string_view bytes);

// True when the two paths name one existing file, through any path, hard
// link or symbolic link.
bool SameHostFile(const std::string& a, const std::string& b);

bool HostFileExists(const std::string& path);

// The folder of a path ("" for the current one), its file name, its name
// without the extension, and its extension in lower case with the dot.
std::string FolderOf(const std::string& path);
std::string FileNameOf(const std::string& path);
std::string StemOf(const std::string& path);
std::string ExtensionOf(const std::string& path);
// `folder` and `name` joined.
std::string InFolder(const std::string& folder, const std::string& name);

}  // namespace korvane
