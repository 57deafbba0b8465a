// DOS file services on host folders.
//
// Every path is resolved one component at a time through directory file
// descriptors (openat with O_NOFOLLOW), matching each typed 8.3 name against
// the DOS names of the host entries case-insensitively. A typed path therefore never becomes a
// host path string: it cannot name an absolute host path, climb above the
// drive's folder, or pass through a symbolic link (links count as absent).
#include "pc/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include "pc/replacing_file.h"
#include "pc/short_names.h"

namespace korvane::platform {
namespace {

constexpr size_t kBufferSize = 64 * 1024;

bool IsNameChar(char c) {
  static constexpr std::string_view kSpecials = "!#$%&'()-@^_`{}~";
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         (c != '\0' && kSpecials.find(c) != std::string_view::npos);
}

// Names hold only ASCII characters, so upper-casing them needs no code page.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperName(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = Upper(c);
  return out;
}

// An owned host file descriptor.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  ~Fd() { Reset(); }

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  int Release() { return std::exchange(fd_, -1); }
  void Reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

enum class Access { Read, Write };
enum class Missing { File, Path };  // what a name that is not there is called at this place

// The one translation of host errors into the program's error kinds.
ErrorKind KindOfErrno(int err, Access access, Missing missing) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // past the file-size limit: as full a disk as the program can see
      return ErrorKind::DiskFull;
    case EROFS: return ErrorKind::WriteProtected;
    case EACCES:
    case EPERM:
      // DOS has no read permission. A host file the program may not read is
      // reported as an unavailable device, which blames neither the disk's
      // surface nor the typed name.
      return access == Access::Write ? ErrorKind::WriteProtected : ErrorKind::DeviceUnavailable;
    case EIO: return ErrorKind::MediaError;
    case ENOENT:
    case ELOOP:  // O_NOFOLLOW met a symbolic link, and links count as absent
      return missing == Missing::File ? ErrorKind::FileNotFound : ErrorKind::PathNotFound;
    case ENAMETOOLONG: return ErrorKind::BadFileName;
    case ENOTDIR: return ErrorKind::PathNotFound;
    case ENOMEM: return ErrorKind::OutOfMemory;
    default: return ErrorKind::HostError;
  }
}

// The detail is for debugging only; the program words errors by their kind.
ProgramError Fail(ErrorKind kind, std::string_view dosPath, std::string_view why) {
  return ProgramError(kind, std::string(dosPath) + ": " + std::string(why));
}

ProgramError HostError(int err, Access access, Missing missing, std::string_view dosPath, std::string_view action) {
  return Fail(KindOfErrno(err, access, missing), dosPath,
              std::string(action) + ": " + std::error_code(err, std::generic_category()).message());
}

ProgramError NotOpen() { return ProgramError(ErrorKind::BadFileNameOrNumber, "file is not open"); }

// A DOS path cut at its separators, nothing resolved yet.
struct PathParts {
  char drive = 'C';
  std::vector<std::string_view> dirs;  // as typed, "." and ".." included
  std::string_view last;               // empty when the path ends at the drive or a separator
};

PathParts Split(std::string_view text) {
  PathParts parts;
  if (text.size() >= 2 && text[1] == ':' &&
      ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'))) {
    parts.drive = Upper(text[0]);
    text.remove_prefix(2);
  }
  // Every directory is its drive's root, so a leading separator changes nothing
  // and empty components (repeated separators) are simply skipped.
  std::vector<std::string_view> components;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\\' || text[i] == '/') {
      components.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.last = components.back();
  components.pop_back();
  for (std::string_view c : components) {
    if (!c.empty()) parts.dirs.push_back(c);
  }
  return parts;
}

bool DirsAreNames(const PathParts& parts) {
  return std::all_of(parts.dirs.begin(), parts.dirs.end(),
                     [](std::string_view d) { return d == "." || d == ".." || IsValidDosName(d); });
}

// Applies "." and ".." to the directory components; false when ".." would
// climb above the root.
bool Normalize(const PathParts& parts, std::vector<std::string>& dirs) {
  for (std::string_view d : parts.dirs) {
    if (d == ".") continue;
    if (d == "..") {
      if (dirs.empty()) return false;
      dirs.pop_back();
      continue;
    }
    dirs.push_back(UpperName(d));
  }
  return true;
}

struct HostEntry {
  std::string host;  // the name on the host
  bool isDirectory = false;
};
using Listing = std::map<std::string, HostEntry>;  // by DOS name, which is also the search order

// The entries of a host directory that a DOS program can see: regular files
// and directories, each under its DOS name (ShortNames: a long host name
// under a short one, and of names that differ only in case the first in byte
// order under its own). Hidden host files (a leading dot), symbolic links and
// other file types are absent. Returns 0 or the host error.
int ListDirectory(int dirFd, Listing& listing) {
  const int copy = ::fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return errno;
  DIR* dir = ::fdopendir(copy);
  if (dir == nullptr) {
    const int err = errno;
    ::close(copy);
    return err;
  }
  ::rewinddir(dir);
  int err = 0;
  std::vector<std::string> names;
  std::vector<bool> directories;
  for (;;) {
    errno = 0;
    const dirent* d = ::readdir(dir);
    if (d == nullptr) {
      err = errno;
      break;
    }
    if (d->d_name[0] == '.') continue;
    unsigned char type = d->d_type;
    if (type == DT_UNKNOWN) {
      struct stat st {};
      if (::fstatat(dirFd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN;
    }
    if (type != DT_REG && type != DT_DIR) continue;
    names.emplace_back(d->d_name);
    directories.push_back(type == DT_DIR);
  }
  ::closedir(dir);
  const std::vector<std::string> dosNames = ShortNames(names);
  for (size_t i = 0; i < names.size(); ++i) listing.emplace(dosNames[i], HostEntry{names[i], directories[i]});
  return err;
}

// The host directory that a drive letter and directory components lead to.
struct Walk {
  Fd dir;                            // open on success
  std::optional<ErrorKind> failure;  // DriveNotReady or PathNotFound
  int hostError = 0;                 // or a directory on the way could not be read
};

Walk OpenDirectory(const DriveTable& drives, char drive, const std::vector<std::string>& dirs) {
  Walk walk;
  const std::optional<std::string> folder = drives.HostFolder(drive);
  if (!folder) {
    walk.failure = ErrorKind::PathNotFound;
    return walk;
  }
  // The drive's own folder is the user's choice, so it may be reached through links.
  walk.dir = Fd(::open(folder->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!walk.dir.Valid()) {
    if (errno == ENOENT || errno == ENOTDIR)
      walk.failure = ErrorKind::DriveNotReady;
    else
      walk.hostError = errno;
    return walk;
  }
  for (const std::string& name : dirs) {
    Listing listing;
    if (const int err = ListDirectory(walk.dir.Get(), listing)) {
      walk.hostError = err;
      return walk;
    }
    const auto it = listing.find(name);
    if (it == listing.end() || !it->second.isDirectory) {
      walk.failure = ErrorKind::PathNotFound;
      return walk;
    }
    Fd next(::openat(walk.dir.Get(), it->second.host.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.Valid()) {
      if (errno == ENOENT || errno == ELOOP || errno == ENOTDIR)
        walk.failure = ErrorKind::PathNotFound;
      else
        walk.hostError = errno;
      return walk;
    }
    walk.dir = std::move(next);
  }
  return walk;
}

// The folder of a file to open and the host entry of its name, if any.
struct Target {
  Fd dir;
  std::string dosName;             // upper case
  std::optional<HostEntry> entry;  // absent when no visible host entry has the name
};

Target Locate(const DriveTable& drives, std::string_view dosPath) {
  const PathParts parts = Split(dosPath);
  // The whole name is checked before any disk is touched, as DOS does.
  if (!DirsAreNames(parts) || !IsValidDosName(parts.last))
    throw Fail(ErrorKind::BadFileName, dosPath, "not a valid file name");
  std::vector<std::string> dirs;
  if (!Normalize(parts, dirs)) throw Fail(ErrorKind::PathNotFound, dosPath, "above the root");
  Walk walk = OpenDirectory(drives, parts.drive, dirs);
  if (walk.failure) throw Fail(*walk.failure, dosPath, "directory not there");
  if (walk.hostError) throw HostError(walk.hostError, Access::Read, Missing::Path, dosPath, "opening directory");
  Target target;
  target.dir = std::move(walk.dir);
  target.dosName = UpperName(parts.last);
  Listing listing;
  if (const int err = ListDirectory(target.dir.Get(), listing))
    throw HostError(err, Access::Read, Missing::Path, dosPath, "reading directory");
  if (const auto it = listing.find(target.dosName); it != listing.end()) target.entry = it->second;
  return target;
}

// Checks that a located file may be written and returns the permission bits
// of the existing file (0666 for a new one).
mode_t CheckWritable(const Target& target, std::string_view dosPath) {
  struct stat st {};
  if (!target.entry) {
    // The DOS name may be taken on the host by something the program cannot
    // see (a link, a device); creating it would fail or clobber that.
    if (::fstatat(target.dir.Get(), target.dosName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
      throw Fail(ErrorKind::BadFileNameOrNumber, dosPath, "name taken by a host entry that is not a file");
    return 0666;
  }
  // A directory cannot be opened as a file. DOS answers "access denied",
  // which the program has no kind for; "bad file name or number" is the
  // nearest and is worded as an invalid directory.
  if (target.entry->isDirectory) throw Fail(ErrorKind::BadFileNameOrNumber, dosPath, "is a directory");
  if (::fstatat(target.dir.Get(), target.entry->host.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    throw HostError(errno, Access::Write, Missing::File, dosPath, "examining file");
  // A file without any write permission is DOS's read-only file: refused for
  // writing even when the host user (root) could write it.
  if ((st.st_mode & 0222) == 0) throw Fail(ErrorKind::WriteProtected, dosPath, "read-only file");
  return st.st_mode & 07777;
}

// Packs a host time as DOS does, in local time; times outside the years DOS
// can store are held at its first or last moment.
void PackTime(time_t when, DirEntry& entry) {
  tm local{};
  const bool known = ::localtime_r(&when, &local) != nullptr;
  const int year = local.tm_year + 1900;
  if (!known || year < 1980) {
    entry.date = (0 << 9) | (1 << 5) | 1;
    entry.time = 0;
  } else if (year > 2107) {
    entry.date = (127 << 9) | (12 << 5) | 31;
    entry.time = (23 << 11) | (59 << 5) | 29;
  } else {
    entry.date = static_cast<uint16_t>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    entry.time = static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
  }
}

// The 11-character form of a name or pattern: 8 name and 3 extension
// characters, blank-padded, with '*' turned into '?' up to the end of its
// field (characters after a '*' in the same field are ignored, as in DOS).
// Nothing when the text is not a valid name or wildcard pattern.
std::optional<std::array<char, 11>> FieldForm(std::string_view text, bool wildcards) {
  const size_t dot = text.find('.');
  const std::string_view base = text.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return std::nullopt;
  if (dot != std::string_view::npos && ext.empty()) return std::nullopt;
  const auto allowed = [wildcards](char c) { return IsNameChar(c) || (wildcards && (c == '*' || c == '?')); };
  if (!std::all_of(base.begin(), base.end(), allowed) || !std::all_of(ext.begin(), ext.end(), allowed))
    return std::nullopt;
  std::array<char, 11> form;
  form.fill(' ');
  const auto fill = [&form](std::string_view field, size_t at, size_t width) {
    for (size_t i = 0; i < field.size(); ++i) {
      if (field[i] == '*') {
        std::fill(form.begin() + at + i, form.begin() + at + width, '?');
        return;
      }
      form[at + i] = Upper(field[i]);
    }
  };
  fill(base, 0, 8);
  fill(ext, 8, 3);
  return form;
}

bool Matches(const std::array<char, 11>& pattern, const std::array<char, 11>& name) {
  for (size_t i = 0; i < 11; ++i) {
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  }
  return true;
}

DirEntry MakeEntry(const std::string& dosName, const struct stat& st) {
  DirEntry entry;
  // The name is followed by its character 0; the leftover bytes are zeros too.
  std::copy(dosName.begin(), dosName.end(), entry.name.begin());
  if (S_ISDIR(st.st_mode)) {
    entry.attributes = 16;
  } else {
    entry.attributes = (st.st_mode & 0222) == 0 ? 33 : 32;
    entry.size = static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(st.st_size), 0xFFFFFFFFull));
  }
  PackTime(st.st_mtim.tv_sec, entry);
  return entry;
}

}  // namespace

bool IsValidDosName(std::string_view name) { return FieldForm(name, false).has_value(); }

// ---------------------------------------------------------------- drive table

DriveTable DriveTable::Default(const std::string& currentFolder) {
  DriveTable table;
  table.Map('C', currentFolder);
  const std::string drawings =
      currentFolder + (currentFolder.empty() || currentFolder.back() == '/' ? "" : "/") + "drawings";
  // When the folder cannot be made, B: stays mapped to it and so reads as a
  // drive without a disk.
  ::mkdir(drawings.c_str(), 0777);
  table.Map('B', drawings);
  return table;
}

void DriveTable::Map(char letter, const std::string& hostFolder) { folders_[Upper(letter)] = hostFolder; }

std::optional<std::string> DriveTable::HostFolder(char letter) const {
  const auto it = folders_.find(Upper(letter));
  if (it == folders_.end()) return std::nullopt;
  return it->second;
}

// ---------------------------------------------------------------- open files

struct DosFile::State {
  enum class Mode { Read, Write, Replace };

  State(Mode m, std::string path, Fd file) : mode(m), dosPath(std::move(path)), fd(std::move(file)) {}
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  // A file left without Close (or whose Close failed): a written file keeps
  // what it was given up to any failure, a replacement is thrown away. Never throws.
  ~State() {
    if (mode == Mode::Write) {
      try {
        Flush();
      } catch (...) {
        // Nobody is left to tell.
      }
    }
    fd.Reset();
    DiscardTemporary();
  }

  void DiscardTemporary() noexcept { replacing.reset(); }

  // Remembers the first write failure, so that Close reports it too, and
  // throws it. A replacement is given up at once.
  [[noreturn]] void Broken(ProgramError error) {
    failure = error;
    DiscardTemporary();
    throw error;
  }

  void CheckWriting() const {
    if (mode == Mode::Read) throw Fail(ErrorKind::BadFileNameOrNumber, dosPath, "not open for writing");
    if (failure) throw *failure;
  }

  void Put(const char* data, size_t count) {
    CheckWriting();
    try {
      fault->Check(DosFiles::Step::Write, written + count, dosPath);
    } catch (const ProgramError& error) {
      Broken(error);
    }
    written += count;
    out.append(data, count);
    if (out.size() >= kBufferSize) Flush();
  }

  void Flush() {
    if (replacing) {
      try {
        replacing->Write(out);
      } catch (const std::system_error& error) {
        out.clear();
        Broken(HostError(error.code().value(), Access::Write, Missing::File, dosPath, error.what()));
      }
      out.clear();
      return;
    }
    size_t done = 0;
    while (done < out.size()) {
      const ssize_t n = ::write(fd.Get(), out.data() + done, out.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        out.clear();  // what the host refused is lost, as on a full disk
        Broken(HostError(errno, Access::Write, Missing::File, dosPath, "writing"));
      }
      done += static_cast<size_t>(n);
    }
    out.clear();
  }

  void CheckReading() const {
    if (mode != Mode::Read) throw Fail(ErrorKind::BadFileNameOrNumber, dosPath, "not open for reading");
  }

  void Take(char* data, size_t count) {
    CheckReading();
    fault->Check(DosFiles::Step::Read, consumed + count, dosPath);
    if (count > size - consumed) throw Fail(ErrorKind::ReadPastEnd, dosPath, "read past the end");
    consumed += count;
    while (count > 0) {
      if (inPos == inLength) Refill();
      const size_t n = std::min(count, inLength - inPos);
      std::memcpy(data, in.data() + inPos, n);
      inPos += n;
      data += n;
      count -= n;
    }
  }

  void Refill() {
    ssize_t n;
    do {
      n = ::read(fd.Get(), in.data(), in.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0) throw HostError(errno, Access::Read, Missing::File, dosPath, "reading");
    if (n == 0) throw Fail(ErrorKind::ReadPastEnd, dosPath, "file shrank while open");
    inPos = 0;
    inLength = static_cast<size_t>(n);
  }

  void Finish() {
    if (mode == Mode::Read) {
      fd.Reset();
      return;
    }
    if (failure) throw *failure;
    Flush();
    try {
      fault->Check(DosFiles::Step::Close, 0, dosPath);
    } catch (const ProgramError& error) {
      Broken(error);
    }
    if (mode == Mode::Write) {
      if (::fsync(fd.Get()) != 0) Broken(HostError(errno, Access::Write, Missing::File, dosPath, "syncing"));
      if (::close(fd.Release()) != 0) Broken(HostError(errno, Access::Write, Missing::File, dosPath, "closing"));
      return;
    }
    try {
      replacing->Complete();
      fault->Check(DosFiles::Step::PutInPlace, 0, dosPath);
      replacing->PutInPlace();
    } catch (const std::system_error& error) {
      Broken(HostError(error.code().value(), Access::Write, Missing::File, dosPath, error.what()));
    } catch (const ProgramError& error) {
      Broken(error);
    }
    replacing.reset();
  }

  Mode mode;
  std::string dosPath;
  Fd fd;

  // Reading: the size at opening, the bytes handed out, and the buffer.
  uint64_t size = 0;
  uint64_t consumed = 0;
  std::vector<char> in;
  size_t inPos = 0;
  size_t inLength = 0;

  // The tests' fault seam, shared with every open file.
  std::shared_ptr<DosFiles::FaultSeam> fault;

  // Writing: bytes given so far, the buffer not yet written.
  uint64_t written = 0;
  std::string out;
  std::optional<ProgramError> failure;

  // Replacing: the new file beside the old one.
  std::unique_ptr<ReplacingFile> replacing;
};

DosFile::DosFile(std::unique_ptr<State> state) : state_(std::move(state)) {}
DosFile::DosFile(DosFile&&) noexcept = default;
DosFile& DosFile::operator=(DosFile&&) noexcept = default;
DosFile::~DosFile() = default;

std::string DosFile::ReadBytes(size_t count) {
  if (!state_) throw NotOpen();
  state_->CheckReading();
  if (count > Remaining()) throw Fail(ErrorKind::ReadPastEnd, state_->dosPath, "read past the end");
  std::string bytes(count, '\0');
  state_->Take(bytes.data(), count);
  return bytes;
}

uint64_t DosFile::Remaining() const {
  if (!state_) throw NotOpen();
  return state_->size - state_->consumed;
}

void DosFile::WriteBytes(std::string_view bytes) {
  if (!state_) throw NotOpen();
  state_->Put(bytes.data(), bytes.size());
}

void DosFile::Close() {
  if (!state_) throw NotOpen();
  // The file is closed whatever happens; on failure the state's destructor
  // releases what is left.
  const std::unique_ptr<State> state = std::move(state_);
  state->Finish();
}

// ---------------------------------------------------------------- file services

// A search goes through the folder's names in order as its entries are
// asked for, testing each against the pattern then, so that a listing that
// stops after a few hundred entries tests no more; each entry is looked at
// on the host only when it is given (or, with its details later, when they
// are asked for). The folder stays open for that.
struct DosFiles::Search {
  Fd dir;
  std::shared_ptr<const Listing> listing;
  Listing::const_iterator at;
  std::array<char, 11> wanted;
  uint8_t attributes;
  EntryDetails details;
  std::vector<Listing::const_iterator> given;  // the entries found so far
};

namespace {

// What tells a folder that has changed from one that has not: any entry
// made, removed or renamed changes its modification time. A change within
// the same tick of the host's clock as the one before may leave the time as
// it was, and some file systems (FAT) keep times in steps of two seconds, so
// names read within two seconds of the folder's last change are not kept: a
// change after them then always gives a later time.
struct FolderStamp {
  dev_t device;
  ino_t inode;
  off_t size;
  timespec modified, changed;
  bool operator==(const FolderStamp& o) const {
    const auto same = [](const timespec& a, const timespec& b) {
      return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return device == o.device && inode == o.inode && size == o.size && same(modified, o.modified) &&
           same(changed, o.changed);
  }
};
constexpr double kSettledSeconds = 2;

double SecondsBetween(const timespec& from, const timespec& to) {
  return double(to.tv_sec - from.tv_sec) + double(to.tv_nsec - from.tv_nsec) * 1e-9;
}

}  // namespace

struct DosFiles::KeptListing {
  FolderStamp stamp;
  std::shared_ptr<const Listing> listing;
};

namespace {

std::optional<FolderStamp> StampOf(int dirFd) {
  struct stat st {};
  if (::fstat(dirFd, &st) != 0) return std::nullopt;
  return FolderStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

}  // namespace

DosFiles::DosFiles(DriveTable drives) : drives_(std::move(drives)), fault_(std::make_shared<FaultSeam>()) {}

DosFiles::~DosFiles() = default;

DosFile DosFiles::OpenRead(std::string_view dosPath) {
  fault_->Check(Step::Open, 0, dosPath);
  const Target target = Locate(drives_, dosPath);
  if (!target.entry || target.entry->isDirectory) throw Fail(ErrorKind::FileNotFound, dosPath, "no such file");
  // O_NONBLOCK: should the entry have been swapped for a pipe, opening must not hang.
  Fd fd(::openat(target.dir.Get(), target.entry->host.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.Valid()) throw HostError(errno, Access::Read, Missing::File, dosPath, "opening");
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) throw HostError(errno, Access::Read, Missing::File, dosPath, "examining file");
  if (!S_ISREG(st.st_mode)) throw Fail(ErrorKind::FileNotFound, dosPath, "not a file");
  auto state = std::make_unique<DosFile::State>(DosFile::State::Mode::Read, std::string(dosPath), std::move(fd));
  state->fault = fault_;
  state->size = static_cast<uint64_t>(st.st_size);
  state->in.resize(kBufferSize);
  return DosFile(std::move(state));
}

DosFile DosFiles::OpenWrite(std::string_view dosPath) {
  fault_->Check(Step::Open, 0, dosPath);
  const Target target = Locate(drives_, dosPath);
  CheckWritable(target, dosPath);
  Fd fd;
  if (target.entry) {
    fd = Fd(::openat(target.dir.Get(), target.entry->host.c_str(),
                     O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  } else {
    fd = Fd(
        ::openat(target.dir.Get(), target.dosName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.Valid() && errno == EEXIST)
      throw Fail(ErrorKind::BadFileNameOrNumber, dosPath, "name taken on the host meanwhile");
  }
  if (!fd.Valid()) throw HostError(errno, Access::Write, Missing::File, dosPath, "opening for writing");
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) throw HostError(errno, Access::Write, Missing::File, dosPath, "examining file");
  if (!S_ISREG(st.st_mode)) throw Fail(ErrorKind::BadFileNameOrNumber, dosPath, "not a file");
  auto state = std::make_unique<DosFile::State>(DosFile::State::Mode::Write, std::string(dosPath), std::move(fd));
  state->fault = fault_;
  return DosFile(std::move(state));
}

DosFile DosFiles::OpenReplace(std::string_view dosPath) {
  fault_->Check(Step::Open, 0, dosPath);
  Target target = Locate(drives_, dosPath);
  const mode_t permissions = CheckWritable(target, dosPath);
  std::unique_ptr<ReplacingFile> replacing;
  try {
    replacing = std::make_unique<ReplacingFile>(target.dir.Get(), target.entry ? target.entry->host : target.dosName,
                                                target.entry ? std::optional<mode_t>(permissions) : std::nullopt);
  } catch (const std::system_error& error) {
    throw HostError(error.code().value(), Access::Write, Missing::File, dosPath, error.what());
  }
  auto state = std::make_unique<DosFile::State>(DosFile::State::Mode::Replace, std::string(dosPath), Fd());
  state->fault = fault_;
  state->replacing = std::move(replacing);
  return DosFile(std::move(state));
}

SearchResult DosFiles::FindFirst(std::string_view pattern, uint8_t attributes, DirEntry& entry, EntryDetails details) {
  search_.reset();
  const PathParts parts = Split(pattern);
  std::vector<std::string> dirs;
  if (!DirsAreNames(parts) || !Normalize(parts, dirs)) return SearchResult::PathNotFound;
  const std::optional<std::array<char, 11>> wanted = FieldForm(parts.last, true);
  if (!wanted) return SearchResult::FileNotFound;
  Walk walk = OpenDirectory(drives_, parts.drive, dirs);
  if (walk.failure)
    return *walk.failure == ErrorKind::DriveNotReady ? SearchResult::DriveNotReady : SearchResult::PathNotFound;
  if (walk.hostError) return SearchResult::GeneralFailure;
  const std::optional<FolderStamp> stamp = StampOf(walk.dir.Get());
  std::shared_ptr<const Listing> listing;
  if (stamp && kept_ && kept_->stamp == *stamp) {
    listing = kept_->listing;
  } else {
    timespec began{};
    ::clock_gettime(CLOCK_REALTIME, &began);
    auto read = std::make_shared<Listing>();
    if (ListDirectory(walk.dir.Get(), *read) != 0) return SearchResult::GeneralFailure;
    listing = std::move(read);
    const bool settled = stamp && SecondsBetween(stamp->modified, began) > kSettledSeconds &&
                         SecondsBetween(stamp->changed, began) > kSettledSeconds;
    if (settled)
      kept_ = std::make_unique<KeptListing>(KeptListing{*stamp, listing});
    else
      kept_.reset();
  }

  auto search = std::make_unique<Search>();
  search->dir = std::move(walk.dir);
  search->at = listing->begin();
  search->listing = std::move(listing);
  search->wanted = *wanted;
  search->attributes = attributes;
  search->details = details;
  search_ = std::move(search);
  return FindNext(entry);
}

namespace {

// A match's entry with its details from the host, or nothing when it has
// gone since the folder was read or is no longer a file or a directory.
std::optional<DirEntry> Examined(int dirFd, const std::string& dosName, const std::string& host) {
  struct stat st {};
  if (::fstatat(dirFd, host.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return std::nullopt;
  return MakeEntry(dosName, st);
}

}  // namespace

SearchResult DosFiles::FindNext(DirEntry& entry) {
  if (!search_) return SearchResult::NoMoreFiles;
  Search& s = *search_;
  for (; s.at != s.listing->end(); ++s.at) {
    const auto& [dosName, host] = *s.at;
    if (host.isDirectory && (s.attributes & 16) == 0) continue;
    if (!Matches(s.wanted, *FieldForm(dosName, false))) continue;
    if (s.details == EntryDetails::Later) {
      entry = DirEntry{};
      std::copy(dosName.begin(), dosName.end(), entry.name.begin());
      entry.attributes = host.isDirectory ? 16 : 32;
      s.given.push_back(s.at++);
      return SearchResult::Found;
    }
    // An entry gone since the listing is simply not found.
    if (const std::optional<DirEntry> found = Examined(s.dir.Get(), dosName, host.host)) {
      entry = *found;
      s.given.push_back(s.at++);
      return SearchResult::Found;
    }
  }
  return SearchResult::NoMoreFiles;
}

bool DosFiles::ReadDetails(size_t index, DirEntry& entry) {
  if (!search_ || search_->details != EntryDetails::Later || index >= search_->given.size()) return false;
  const auto& [dosName, host] = *search_->given[index];
  const std::optional<DirEntry> found = Examined(search_->dir.Get(), dosName, host.host);
  if (found) entry = *found;
  return found.has_value();
}

std::optional<std::string> DosFiles::DosNameOf(char drive, std::string_view hostName) const {
  const Walk walk = OpenDirectory(drives_, drive, {});
  Listing listing;
  if (walk.failure || walk.hostError || ListDirectory(walk.dir.Get(), listing) != 0) return std::nullopt;
  for (const auto& [dosName, entry] : listing) {
    if (entry.host == hostName && !entry.isDirectory) return dosName;
  }
  return std::nullopt;
}

void DosFiles::InjectFault(Step step, ErrorKind kind, uint64_t after) { fault_->fault = Fault{step, kind, after}; }

void DosFiles::FaultSeam::Check(Step step, uint64_t bytes, std::string_view dosPath) {
  if (!fault || fault->step != step) return;
  const bool counted = step == Step::Read || step == Step::Write;
  if (counted ? bytes <= fault->after : fault->after-- > 0) return;
  const ErrorKind kind = fault->kind;
  fault.reset();
  throw Fail(kind, dosPath, "injected fault");
}

}  // namespace korvane::platform
