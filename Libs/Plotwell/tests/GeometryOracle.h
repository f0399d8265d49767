// Asks an independent geometry library (shapely, run by the system's Python)
// the questions of tests/data/shapely_oracle.py and returns its answer lines
// by question id.
#pragma once

#include <gtest/gtest.h>

#include "testing/RunCommand.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

class TGeometryOracle {
 public:
  std::ostringstream Questions;

  // A number exactly as it is held.
  static std::string Num(double V) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, V);
    return std::string(buf, r.ptr);
  }
  // "n x y x y ..." of a point list.
  template <class TPoints>
  static std::string Points(const TPoints& Pts) {
    std::string s = std::to_string(Pts.size());
    for (const auto& p : Pts) s += " " + Num(p.X) + " " + Num(p.Y);
    return s;
  }

  // Runs every question asked so far; the answers' numbers by id.
  std::map<std::string, std::vector<double>> Ask() {
    const auto input = std::filesystem::temp_directory_path() /
                       ("plotwell_oracle_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
    std::ofstream(input) << Questions.str();
    const std::string cmd = "/usr/bin/python3 " MV_TEST_DATA_DIR "/shapely_oracle.py < '" + input.string() + "'";
    const testing_support::CommandResult r = testing_support::RunCommand(cmd);
    EXPECT_EQ(r.exit_code, 0) << cmd;
    const std::string& out = r.output;
    std::filesystem::remove(input);
    std::map<std::string, std::vector<double>> answers;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      std::string id, word;
      fields >> id;
      std::vector<double>& values = answers[id];
      while (fields >> word) {
        double v = 0;
        std::from_chars(word.data(), word.data() + word.size(), v);
        values.push_back(v);
      }
    }
    return answers;
  }
};
