#pragma once
// A file written beside the one it replaces and put in its place only when
// complete: the one way the program writes a file of the host over another,
// for its own saves and for the commands alike. Whatever ends the write (a
// full disk, the file-size limit, the host asking the program to end), the
// old file stays as it was and no partial one is left where it stood.
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace korvane::platform {

class ReplacingFile {
 public:
  // Creates the new file beside `name` in the folder open as `folderFd`
  // (the descriptor is copied), after removing what earlier writes of that
  // name left when they were ended before they could settle. It takes
  // `keptPermissions` (the old file's) where the host lets it, else those of
  // a file made afresh. From here until the file is put in place or given
  // up, the host's requests to end (SIGTERM, SIGHUP) wait; SIGXFSZ is
  // ignored, so that a write past the file-size limit fails (EFBIG) instead
  // of ending the program. Failures of the host are std::system_error, their
  // what() naming the step.
  ReplacingFile(int folderFd, std::string name, std::optional<mode_t> keptPermissions);
  // A file not put in place is removed.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  void Write(std::string_view bytes);
  // Every byte on the disk and the file closed; the old file still in place.
  void Complete();
  // Completes the file when it is not yet, then puts it in place of the old one.
  void PutInPlace();

 private:
  void GiveUp() noexcept;

  int folder_ = -1;
  int fd_ = -1;
  std::string name_, temporary_;
  bool holding_ = false;
};

}  // namespace korvane::platform
