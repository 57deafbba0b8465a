#pragma once
// A host file read whole, for the tests that check the bytes a run left behind.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace korvane::testing {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace korvane::testing
