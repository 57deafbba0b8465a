/*
 * Reads and writes host files through POSIX calls and turns their failures into FileFailures
 * carrying the path and the system's reason. OutputFile takes one of two routes, chosen in its
 * constructor: standard output, devices, FIFOs and sockets are written straight to a descriptor,
 * and everything else goes through a ReplacingFile in the folder of the final target. Callers
 * Write, may call Complete to hold several files ready, and finish with PutInPlace. The path
 * helpers at the end are shared by the reading and writing code.
 */
#include "commands/host_files.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "pc/replacing_file.h"

namespace korvane {
namespace fs = std::filesystem;
namespace {

std::string Reason(int error) { return std::strerror(error); }

// Writes all of `bytes` to `fd`; false with errno set on a failure.
bool WriteAll(int fd, std::string_view bytes) {
  // write may take fewer bytes than it was offered, so what it took is cut off the front and the
  // rest offered again: 10000 taken of 65536 leaves 55536. A call interrupted by a signal is
  // simply repeated.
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

std::string ReadHostFile(const std::string& path, LongestRead longest) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileFailure(path, "cannot be read: " + Reason(errno));
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    throw FileFailure(path, "is a folder, not a file");
  }
  // A regular file tells its size, so an overlong one is refused before a byte is read. Devices
  // and pipes have no useful size and are held to the bound in the loop below. `info` starts
  // zeroed, so a failed fstat makes this test false.
  if (S_ISREG(info.st_mode) && std::uintmax_t(info.st_size) > longest.bytes) {
    ::close(fd);
    throw FileFailure(path, longest.tooLong);
  }
  std::string bytes;
  // A file whose size is known is read into room made for it once, not into
  // a string that grows and is copied over as it goes.
  if (S_ISREG(info.st_mode) && info.st_size > 0) bytes.reserve(std::size_t(info.st_size) + 1);
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close may change errno.
      const int error = errno;
      ::close(fd);
      throw FileFailure(path, "cannot be read: " + Reason(error));
    }
    if (got == 0) break;
    // Refused before the string would grow past the bound (and double its room on the way).
    if (bytes.size() + std::size_t(got) > longest.bytes) {
      ::close(fd);
      throw FileFailure(path, longest.tooLong);
    }
    bytes.append(buffer, std::size_t(got));
  }
  ::close(fd);
  return bytes;
}

namespace {

FileFailure CannotWrite(const std::string& path, int error) {
  return FileFailure(path, "cannot be written: " + Reason(error));
}

// Where a file written as `path` lands: the path itself, or for a symbolic
// link the final target of its chain, which need not be there yet.
std::string FinalTarget(const std::string& path) {
  std::string at = path;
  // The count stops links that point at each other in a circle, which end as ELOOP.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    // A path that is not there, or is no link, is the end of the chain. That is how a dangling
    // link yields the file it would create.
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
    std::vector<char> target(std::size_t(PATH_MAX) + 1);
    const ssize_t length = ::readlink(at.c_str(), target.data(), target.size());
    if (length < 0) throw CannotWrite(path, errno);
    const std::string to(target.data(), std::size_t(length));
    // A relative target counts from the link's own folder: a link at dir/a.KVN to ../b.KVN gives
    // dir/../b.KVN. readlink adds no terminator, hence the explicit length above.
    at = !to.empty() && to[0] == '/' ? to : InFolder(FolderOf(at), to);
  }
  throw CannotWrite(path, ELOOP);
}

// A socket of the file system, written into as a stream.
int ConnectedSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must fit together with its terminating zero, so a length equal to the field is
  // already too long. errno is set by hand because the caller builds its message from it.
  if (path.size() >= sizeof address.sun_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace

// Either a stream written straight into (standard output, a device, a FIFO,
// a socket) or a new file beside the old.
struct OutputFile::Open {
  int stream = -1;
  // False for standard output, which belongs to the process and must stay open when the OutputFile
  // goes.
  bool ownsStream = false;
  std::unique_ptr<platform::ReplacingFile> file;
  ~Open() {
    if (ownsStream) ::close(stream);
  }
};

OutputFile::OutputFile(const std::string& path) : path_(path), open_(std::make_unique<Open>()) {
  if (path == "-") {
    path_ = "standard output";
    open_->stream = STDOUT_FILENO;
    return;
  }
  struct stat info {};
  // stat follows links, so a link to a device or FIFO takes the stream route like the thing
  // itself. FinalTarget is needed only for what remains.
  const bool there = ::stat(path.c_str(), &info) == 0;
  if (there && S_ISDIR(info.st_mode)) throw FileFailure(path, "is a folder, not a file");
  if (there && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) || S_ISBLK(info.st_mode))) {
    // A socket in the file system cannot be opened with open, only connected to. O_NOCTTY keeps a
    // terminal named as output from becoming the controlling one.
    const int fd =
        S_ISSOCK(info.st_mode) ? ConnectedSocket(path) : ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw CannotWrite(path, errno);
    open_->stream = fd;
    open_->ownsStream = true;
    return;
  }
  const std::string target = FinalTarget(path);
  const std::string folder = FolderOf(target);
  const int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) throw CannotWrite(path, errno);
  try {
    // An existing file passes on its permission bits, and a new one passes none. The folder's
    // descriptor is closed right after construction, on success and failure alike, so the
    // ReplacingFile cannot count on that number later.
    open_->file = std::make_unique<platform::ReplacingFile>(
        folderFd, FileNameOf(target), there ? std::optional<mode_t>(info.st_mode & 07777) : std::nullopt);
  } catch (const std::system_error& error) {
    ::close(folderFd);
    throw CannotWrite(path, error.code().value());
  }
  ::close(folderFd);
}

// Defined here because Open is complete only in this source file, and unique_ptr needs the full
// type to delete it.
OutputFile::~OutputFile() = default;

void OutputFile::Write(std::string_view bytes) {
  if (open_->file) {
    try {
      open_->file->Write(bytes);
    } catch (const std::system_error& error) {
      // The new file is dropped at once, so a later PutInPlace has nothing left to put in place.
      open_->file.reset();
      throw CannotWrite(path_, error.code().value());
    }
    return;
  }
  if (!WriteAll(open_->stream, bytes)) throw CannotWrite(path_, errno);
}

void OutputFile::Complete() {
  // Streams have nothing to hold back; their bytes went out in Write.
  if (!open_->file) return;
  try {
    open_->file->Complete();
  } catch (const std::system_error& error) {
    open_->file.reset();
    throw CannotWrite(path_, error.code().value());
  }
}

void OutputFile::PutInPlace() {
  if (!open_->file) {
    // A stream's bytes are gone once written; what its close says is its last word on them.
    if (open_->ownsStream) {
      // Cleared before the close, so that Open's destructor does not close the same descriptor
      // number again.
      open_->ownsStream = false;
      if (::close(open_->stream) != 0) throw CannotWrite(path_, errno);
    }
    return;
  }
  try {
    open_->file->PutInPlace();
  } catch (const std::system_error& error) {
    open_->file.reset();
    throw CannotWrite(path_, error.code().value());
  }
}

void WriteHostFile(const std::string& path, std::string_view bytes) {
  OutputFile file(path);
  file.Write(bytes);
  file.PutInPlace();
}

bool SameHostFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  // Both paths must exist: two equal names of a file not yet made give false. Device and inode are
  // compared as a pair because inode numbers are unique only within one device.
  if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string ReadLibraryFile(const std::string& model, const std::string& name) {
  const std::string path = InFolder(FolderOf(model), name);
  const fs::path relative(name);
  // Any ".." part is refused, even in a name such as a/../b.mtl that would end up beside the
  // model.
  const bool climbs = std::any_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == ".."; });
  if (name.empty() || relative.is_absolute() || climbs)
    throw FileFailure(path, "is not beside the model or below it, and is not read");
  // Nor through a link that leads elsewhere.
  std::error_code error;
  const fs::path home = fs::weakly_canonical(fs::absolute(FolderOf(model).empty() ? "." : FolderOf(model)), error);
  const fs::path real = fs::weakly_canonical(fs::absolute(path), error);
  // The library is inside when the whole of `home` is a prefix of `real`. Going part by part,
  // /m/lib/a.mtl lies under /m, but /m2/a.mtl does not.
  if (error || std::mismatch(home.begin(), home.end(), real.begin(), real.end()).first != home.end())
    throw FileFailure(path, "is not beside the model or below it, and is not read");
  // O_NONBLOCK: a FIFO put in its place must not hold the import.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw FileFailure(path, "cannot be read: " + Reason(errno));
  struct stat info {};
  // The opened descriptor is examined and not the path, so the file that is checked is the file
  // that is read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw FileFailure(path, "is not a file, and is not read");
  }
  if (std::size_t(info.st_size) > kLongestLibrary) {
    ::close(fd);
    throw FileFailure(path, "is longer than a material library can be (" + std::to_string(kLongestLibrary) +
                                " bytes), and is not read");
  }
  std::string bytes(std::size_t(info.st_size), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += std::size_t(n);
  }
  ::close(fd);
  // A file that shrank after its size was taken ends the loop early, and the unread tail of zeros
  // is cut off.
  bytes.resize(got);
  return bytes;
}

bool HostFileExists(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

std::string FolderOf(const std::string& path) { return fs::path(path).parent_path().string(); }
std::string FileNameOf(const std::string& path) { return fs::path(path).filename().string(); }
// Only the last extension goes: plan.v2.obj gives plan.v2.
std::string StemOf(const std::string& path) { return fs::path(path).stem().string(); }
std::string ExtensionOf(const std::string& path) {
  std::string extension = fs::path(path).extension().string();
  // The cast matters for bytes above 127, which tolower must not be given as negative values.
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}
// An empty folder gives back the bare name, so a path split by FolderOf and FileNameOf joins up
// again. An absolute name replaces the folder, which is why ReadLibraryFile tests for one.
std::string InFolder(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : (fs::path(folder) / name).string();
}

}  // namespace korvane
