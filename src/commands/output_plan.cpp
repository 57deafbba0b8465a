/*
 * Checks a command's planned outputs in order and stops at the first conflict.
 */
#include "commands/output_plan.h"

#include <map>

#include "commands/host_files.h"
#include "commands/messages.h"

namespace korvane {

bool PlanHolds(const std::vector<PlannedOutput>& plan, const std::vector<std::string>& otherInputs) {
  std::vector<std::string> inputs = otherInputs;
  // All inputs are gathered first, so an early output cannot replace the input of a later entry.
  for (const PlannedOutput& planned : plan) inputs.push_back(planned.input);
  std::map<std::string, std::string> writtenFrom;
  for (const PlannedOutput& planned : plan) {
    for (const std::string& file : planned.files) {
      // Several inputs may share standard output.
      if (file == "-") continue;
      for (const std::string& input : inputs) {
        if (SameHostFile(file, input)) {
          Note(file, "the output would replace the input");
          return false;
        }
      }
      // A name already present keeps its first input, which the message then names beside the
      // second.
      const auto [at, fresh] = writtenFrom.emplace(file, planned.input);
      if (!fresh) {
        Note(file, at->second + " and " + planned.input + " would both be written to it; nothing written");
        return false;
      }
    }
  }
  return true;
}

}  // namespace korvane
