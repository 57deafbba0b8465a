#pragma once
// korvane info: what a drawing, template or setup file holds, and every
// problem the program would meet opening it.
#include <string>

namespace korvane {

struct InfoRequest {
  std::string file;
  bool json = false;
  bool all = false;  // the text with the header's raw slots too
};

// The report on the file named `file` that holds `bytes`, as the request
// asks for it, and whether the file opens cleanly.
struct InfoReport {
  std::string text;
  bool clean = false;
};
InfoReport ReportOf(const std::string& file, const std::string& bytes, const InfoRequest& request);

// Prints the report on standard output; returns 0 when the file opens
// cleanly, 1 when it cannot be read or opening it meets a problem.
int RunInfo(const InfoRequest& request);

}  // namespace korvane
