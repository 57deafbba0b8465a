#pragma once
// Files of the host as the commands take them: by host path, long names
// and all, each read or written whole. The commands stand beside the window
// and the headless runner as one more way in from the host, so they, too,
// know its file system.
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

// The whole file; a missing, unreadable or too long file is a FileFailure.
std::string ReadHostFile(const std::string& path);

// Writes `bytes` as the file at `path`, or to standard output for "-". The
// bytes go to a new file beside it first, which takes the old one's place
// only when complete: a failure leaves the old file as it was and no partial one.
void WriteHostFile(const std::string& path, std::string_view bytes);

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
