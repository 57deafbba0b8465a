/*
 * Reads and writes whole files through POSIX calls and turns their failures into FileFailure with
 * the system's own words. Reading gathers the bytes in memory up to kLongestInput; writing goes
 * through a temporary file that is renamed into place. The path helpers at the end work on the
 * text of a path alone and do not look at the disk.
 */
#include "commands/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace korvane {
namespace fs = std::filesystem;
namespace {

std::string Reason(int error) { return std::strerror(error); }

// Writes all of `bytes` to `fd`; false with errno set on a failure.
bool WriteAll(int fd, std::string_view bytes) {
  // write may take fewer bytes than it was given, so the loop drops what went out and offers the
  // rest. A call interrupted by a signal is simply made again.
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(std::size_t(written));
  }
  return true;
}

}  // namespace

std::string ReadHostFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileFailure(path, "cannot be read: " + Reason(errno));
  struct stat info {};
  // Opening a folder for reading succeeds, so it has to be told apart here to get a clear message.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    throw FileFailure(path, "is a folder, not a file");
  }
  std::string bytes;
  // A file whose size is known is read into room made for it once, not into
  // a string that grows and is copied over as it goes.
  if (S_ISREG(info.st_mode) && info.st_size > 0)
    bytes.reserve(std::min(std::size_t(info.st_size), kLongestInput) + 1);
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      // close may change errno, so it is saved first.
      const int error = errno;
      ::close(fd);
      throw FileFailure(path, "cannot be read: " + Reason(error));
    }
    if (got == 0) break;
    bytes.append(buffer, std::size_t(got));
    // Checked as the bytes arrive, because a pipe has no size to ask for beforehand and a file can
    // grow while it is read.
    if (bytes.size() > kLongestInput) {
      ::close(fd);
      throw FileFailure(path, "is too long to be a drawing or a model a drawing can hold");
    }
  }
  ::close(fd);
  return bytes;
}

void WriteHostFile(const std::string& path, std::string_view bytes) {
  if (path == "-") {
    if (!WriteAll(STDOUT_FILENO, bytes)) throw FileFailure("standard output", "cannot be written: " + Reason(errno));
    return;
  }
  const std::string folder = FolderOf(path);
  // The temporary file lies in the target's own folder because rename cannot cross file systems.
  // For out/house.png the pattern is out/.house.png.XXXXXX.
  std::string temporary = InFolder(folder, "." + FileNameOf(path) + ".XXXXXX");
  // mkstemp writes the name it chose over the X's, so it needs a writable buffer ending in a null.
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw FileFailure(path, "cannot be written: " + Reason(errno));
  temporary = name.data();
  // Always throws, so the calls below need no return. errno is passed in as a value, before close
  // and unlink can change it.
  auto fail = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw FileFailure(path, "cannot be written: " + Reason(error));
  };
  // The new file takes the permissions a file made afresh would have.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // mkstemp makes the file for its owner alone. With a mask of 022 this widens it to 0644.
  if (::fchmod(fd, 0666 & ~mask) != 0) fail(errno);
  if (!WriteAll(fd, bytes)) fail(errno);
  // The data is forced to disk before the rename, so that a crash cannot leave the final name on a
  // file whose contents never arrived.
  if (::fsync(fd) != 0) fail(errno);
  // `fail` is not used from here on, as it would close the descriptor a second time.
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throw FileFailure(path, "cannot be written: " + Reason(error));
  }
  // Replaces an existing file in one step: other programs see the old file or the complete new
  // one.
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throw FileFailure(path, "cannot be written: " + Reason(error));
  }
}

bool HostFileExists(const std::string& path) {
  // With an error_code the test does not throw; a path that cannot be examined counts as not
  // there.
  std::error_code error;
  return fs::is_regular_file(path, error);
}

std::string FolderOf(const std::string& path) { return fs::path(path).parent_path().string(); }
std::string FileNameOf(const std::string& path) { return fs::path(path).filename().string(); }
// Only the last extension goes: "a.b.kvn" gives "a.b".
std::string StemOf(const std::string& path) { return fs::path(path).stem().string(); }
std::string ExtensionOf(const std::string& path) {
  std::string extension = fs::path(path).extension().string();
  // tolower is undefined for negative values, which a plain char above 127 can be.
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}
std::string InFolder(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : (fs::path(folder) / name).string();
}

}  // namespace korvane
