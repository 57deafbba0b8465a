#pragma once
// The outputs a command is about to write, checked against its inputs and
// against each other before anything is read or written.
#include <string>
#include <vector>

namespace korvane {

// The files one input becomes ("-" for standard output).
struct PlannedOutput {
  std::string input;
  std::vector<std::string> files;
};

// True when every output may be written; else says on stderr which output
// would replace an input (any of `otherInputs` too), or which two inputs
// would be written to one output, and returns false.
bool PlanHolds(const std::vector<PlannedOutput>& plan, const std::vector<std::string>& otherInputs = {});

}  // namespace korvane
