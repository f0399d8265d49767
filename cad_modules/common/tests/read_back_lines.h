// The modules' end-to-end tests read a saved drawing back with an ezdxf script that prints one
// entity a line; these pick the lines out of such a listing.
#pragma once

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "testing/RunCommand.h"

// The output of a python3 script of the test's data folder (MV_TEST_DATA_DIR) with the arguments.
#define MV_TEST_PYTHON(script, args)                                                                             \
  testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + std::string(script) + " " + (args) + \
                                 " 2>&1")

// The lines of a text that hold every one of the parts.
inline std::vector<std::string> lines_holding(const std::string& text, std::initializer_list<std::string> parts) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    bool all = true;
    for (const std::string& p : parts) all = all && line.find(p) != std::string::npos;
    if (all) out.push_back(line);
  }
  return out;
}

inline std::size_t count_of(const std::string& text, std::initializer_list<std::string> parts) {
  return lines_holding(text, parts).size();
}
