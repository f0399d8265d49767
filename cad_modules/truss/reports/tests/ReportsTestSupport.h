#pragma once

// What the report tests share.

#include <fstream>
#include <sstream>
#include <string>

namespace reports_tests {

// The file's bytes (empty when it cannot be read).
inline std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace reports_tests
