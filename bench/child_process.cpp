/*
 * Runs other programs beside the benchmark and chooses the processors it runs on. RunToEnd and
 * BusyCores both launch through Start; the first waits at once, the second keeps the process id
 * until its destructor.
 */
#include "child_process.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

extern char** environ;

namespace korvane::bench {
namespace {

// Starts `argv` with its standard output and error going nowhere.
pid_t Start(const std::vector<std::string>& argv) {
  // The pointers borrow the strings of argv, which outlive the call; argv needs at least one
  // entry, the program's name.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // A failure comes back as a nonzero result, and pid then has no defined value, hence the -1
  // below.
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : pid;
}

}  // namespace

std::optional<int> RunToEnd(const std::vector<std::string>& argv) {
  const pid_t pid = Start(argv);
  if (pid < 0) return std::nullopt;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return std::nullopt;
  // Exit status 3 gives 3; a child ended by SIGTERM, signal 15, gives 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  // An unset PATH reads as empty, so nothing is found.
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && ::access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
  return false;
}

std::vector<int> AllowedCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> cpus;
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) cpus.push_back(c);
  return cpus;
}

void PinTo(const std::vector<int>& cpus) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (const int c : cpus) CPU_SET(c, &set);
  ::sched_setaffinity(0, sizeof set, &set);
}

BusyCores::BusyCores(const std::vector<int>& cpus) {
  if (cpus.empty() || !OnPath("stress-ng")) return;
  std::string list;
  for (const int c : cpus) list += (list.empty() ? "" : ",") + std::to_string(c);
  // The timeout ends the load after 300 seconds even if the destructor never runs.
  pid_ = Start({"stress-ng", "--cpu", std::to_string(cpus.size()), "--taskset", list, "--timeout", "300"});
  // Its workers take a moment to start and spread.
  if (pid_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
}

BusyCores::~BusyCores() {
  // A kill of -1 would signal every process this one may signal, so a failed start must stop here.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status;
  ::waitpid(pid_, &status, 0);
}

}  // namespace korvane::bench
