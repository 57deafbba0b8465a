#pragma once
// Programs the benchmark runs beside itself: the program under a key script,
// strace counting a run's calls, and stress-ng keeping the other cores busy.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace korvane::bench {

// Runs `argv` with its output thrown away and waits for it; its exit
// status, or nothing when it could not be started.
std::optional<int> RunToEnd(const std::vector<std::string>& argv);

// Whether `program` is found on the PATH.
bool OnPath(const std::string& program);

// The processors this process may run on.
std::vector<int> AllowedCpus();
// Keeps this process on `cpus` alone.
void PinTo(const std::vector<int>& cpus);

// stress-ng keeping every one of `cpus` busy until it is destroyed.
class BusyCores {
 public:
  explicit BusyCores(const std::vector<int>& cpus);
  ~BusyCores();
  BusyCores(const BusyCores&) = delete;
  BusyCores& operator=(const BusyCores&) = delete;
  bool Running() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

}  // namespace korvane::bench
