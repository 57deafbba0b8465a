#include "pc/replacing_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <ctime>
#include <system_error>
#include <vector>

namespace korvane::platform {
namespace {

[[noreturn]] void Throw(int error, const char* step) { throw std::system_error(error, std::generic_category(), step); }

// How many letters tell the new files of one name apart.
constexpr std::size_t kTemporaryLetters = 8;

// What the new file's name starts with: the name between two dots, cut
// short where the whole would pass the longest name the host takes, so
// that a name as long as that can be replaced too.
std::string TemporaryPrefix(const std::string& name) {
  return "." + name.substr(0, std::size_t(NAME_MAX) - 2 - kTemporaryLetters) + ".";
}

// A host name for the file being written beside `name`.
std::string TemporaryName(const std::string& name) {
  static std::atomic<uint64_t> counter{0};
  uint64_t x = (static_cast<uint64_t>(::getpid()) << 32) ^ counter.fetch_add(1) ^
               static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // splitmix64 spreads the bits so that successive names differ everywhere.
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string temporary = TemporaryPrefix(name);
  for (std::size_t i = 0; i < kTemporaryLetters; ++i, x /= 36) temporary += kDigits[x % 36];
  return temporary;
}

// True for a name TemporaryName made for `name`.
bool IsTemporaryOf(std::string_view hostName, const std::string& name) {
  const std::string prefix = TemporaryPrefix(name);
  if (hostName.size() != prefix.size() + kTemporaryLetters || hostName.substr(0, prefix.size()) != prefix) return false;
  return std::all_of(hostName.begin() + std::ptrdiff_t(prefix.size()), hostName.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// A write ended by the host (a logout, a killed process) would leave its new
// file hidden for good, so earlier writes' leftovers of the same name are
// removed. A younger one may be another instance's write in progress.
constexpr time_t kLeftoverAge = 60;

void RemoveLeftovers(int folderFd, const std::string& name) {
  const int copy = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return;
  DIR* dir = ::fdopendir(copy);
  if (dir == nullptr) {
    ::close(copy);
    return;
  }
  ::rewinddir(dir);
  const time_t now = ::time(nullptr);
  std::vector<std::string> old;
  while (const dirent* d = ::readdir(dir)) {
    if (!IsTemporaryOf(d->d_name, name)) continue;
    struct stat st {};
    if (::fstatat(folderFd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (now - st.st_mtim.tv_sec > kLeftoverAge) old.emplace_back(d->d_name);
  }
  ::closedir(dir);
  for (const std::string& leftover : old) ::unlinkat(folderFd, leftover.c_str(), 0);
}

// The host's requests to end the program (SIGTERM, SIGHUP) held back while
// any new file stands beside its old one; counted, so that two files written
// as a pair release them only when both are settled, in whatever order.
int holders = 0;
sigset_t before;

void HoldEndRequests() {
  if (holders++ > 0) return;
  sigset_t held;
  sigemptyset(&held);
  sigaddset(&held, SIGTERM);
  sigaddset(&held, SIGHUP);
  ::pthread_sigmask(SIG_BLOCK, &held, &before);
}

void ReleaseEndRequests() {
  if (--holders > 0) return;
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

ReplacingFile::ReplacingFile(int folderFd, std::string name, std::optional<mode_t> keptPermissions)
    : name_(std::move(name)) {
  // Past a file-size limit (ulimit -f, a quota) the host would end the
  // program, and whatever it holds unsaved with it.
  ::signal(SIGXFSZ, SIG_IGN);
  folder_ = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
  if (folder_ < 0) Throw(errno, "opening the folder");
  RemoveLeftovers(folder_, name_);
  HoldEndRequests();
  holding_ = true;
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temporary_ = TemporaryName(name_);
    fd_ = ::openat(folder_, temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) {
      const int error = errno;
      temporary_.clear();
      GiveUp();
      Throw(error, "creating the new file");
    }
  }
  if (fd_ < 0) {
    temporary_.clear();
    GiveUp();
    Throw(EEXIST, "creating the new file");
  }
  // A folder that keeps no permissions (a FAT disk) is no reason to refuse the write.
  if (keptPermissions) ::fchmod(fd_, *keptPermissions);
}

ReplacingFile::~ReplacingFile() { GiveUp(); }

void ReplacingFile::GiveUp() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlinkat(folder_, temporary_.c_str(), 0);
  temporary_.clear();
  if (folder_ >= 0) ::close(folder_);
  folder_ = -1;
  if (holding_) ReleaseEndRequests();
  holding_ = false;
}

void ReplacingFile::Write(std::string_view bytes) {
  if (fd_ < 0) Throw(EBADF, "writing");
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Throw(errno, "writing");
    }
    bytes.remove_prefix(std::size_t(written));
  }
}

void ReplacingFile::Complete() {
  if (fd_ < 0) return;
  if (::fsync(fd_) != 0) Throw(errno, "syncing");
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Throw(errno, "closing");
}

void ReplacingFile::PutInPlace() {
  Complete();
  if (temporary_.empty()) Throw(EBADF, "putting in place");
  if (::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0) Throw(errno, "putting in place");
  temporary_.clear();
  // The new file is in place whatever this says; a failure here must not
  // make the caller think the old file is still there.
  ::fsync(folder_);
  GiveUp();
}

}  // namespace korvane::platform
