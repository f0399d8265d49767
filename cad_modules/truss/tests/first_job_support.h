// What the first-job programs share: the job's script, the readers of the printed engineering report,
// the drawn sheets and the CSV files, and the fixture with its private registry.
#pragma once

#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "common/tests/record_drop.h"
#include "system/Registry.h"
#include "testing/RunCommand.h"

namespace {

inline std::string dir() {
  static const std::string folder = process_test_folder("zelttruss-first-job");
  return folder;
}

inline std::string run_text(const std::string& command) { return testing_support::CommandOutput(command + " 2>&1"); }

inline std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The tables of the printed engineering report of one truss, as pdftotext lays them out: the rows
// of each table (by its title and load case) keyed by member ID.
struct report_tables {
  std::map<std::string, std::map<int, std::map<int, std::vector<std::string>>>> rows;  // table, case, ID
  std::string status;                                                                  // "Failed 500%"
  std::string design_code;
};

inline report_tables read_report(const std::string& text, const std::string& truss) {
  report_tables out;
  static const std::regex kTitle(
      R"(^(Node Inputs|Member Inputs|Material Inputs|Node Results|Member Results|Member Capacities|Member Complience) )"
      R"(for Load Case (\d+))");
  static const std::regex kStatus(R"(Engineering Status:\s+(.*\S))"), kCode(R"(Design Code\s+(\S.*\S))");
  std::istringstream in(text);
  std::string current_truss, table;
  int load_case = 0;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (line.rfind("Truss Engineering Report for Truss ", 0) == 0) {
      current_truss = words_of(line).back();
      table.clear();
      continue;
    }
    if (current_truss != truss) continue;
    if (std::regex_search(line, m, kStatus)) out.status = m[1];
    if (std::regex_search(line, m, kCode) && out.design_code.empty()) out.design_code = m[1];
    if (std::regex_search(line, m, kTitle)) {
      table = m[1];
      load_case = std::stoi(m[2]);
      continue;
    }
    const std::vector<std::string> w = words_of(line);
    if (table.empty() || w.size() < 3 || w[0].find_first_not_of("0123456789") != std::string::npos) continue;
    out.rows[table][load_case][std::stoi(w[0])] = std::vector<std::string>(w.begin() + 1, w.end());
  }
  return out;
}

inline double percent_of(const std::string& text) { return std::stod(text.substr(0, text.find('%'))); }

class FirstTrussJob : public private_registry_test {
 protected:
  FirstTrussJob() : private_registry_test(dir(), "config-") {}
};

// The job's script: what a user types and answers, with the coordinates of the outline's walls.
const char* const kJob =
    "tset\n<dialog zt_truss_set 1031=600;1007=22.5;1>\n"  // trusses at 600, 22.5 degrees
    "tdt\n0,0\n8000,0\n8000,12000\nG\nG\n"                // the span, the length, gable ends
    "ts\n0,6300\n8000,6300\n\n"                           // the long walls bear the trusses
    "tl\n\n"                                              // labels, all trusses
    "tto\n\n"                                             // the take-off, all trusses
    // The builder: its report printed for the first truss, then every truss drawn.
    "ttd\n<dialog truss_main 1010;1001;1>\n<dialog truss_poptions 1>\n<print c:\\jobs\\report.pdf>\n"
    "tan\n"                                                        // recheck the sheet in view
    "tes\n<dialog zt_summary 249;32785>\nc:\\jobs\\summary.csv\n"  // the summary saved as CSV
    "tcnc\n"                                                       // the machine file
    "tur\n\n<dialog zt_tur 249;32785>\nc:\\jobs\\usage.csv\n"      // the usage by truss as CSV
    "txl\n\n";                                                     // the usage export

// The same layout for a system whose roll-former imports the XML file: its name chooses the
// writer. The builder draws every truss, then the machine output runs (the chain to the
// application runs the same script).
const std::string kXmlJob = read_file_text(MV_TEST_DATA_DIR "/xml_job.scr");

inline std::vector<std::string> csv_rows(const std::string& path) {
  std::vector<std::string> rows;
  std::istringstream in(read_file_text(path));
  for (std::string row; std::getline(in, row);) {
    if (!row.empty() && row.back() == '\r') row.pop_back();
    rows.push_back(row);
  }
  return rows;
}

inline std::vector<std::string> cells_of(const std::string& row) {
  std::vector<std::string> cells;
  std::istringstream in(row);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  return cells;
}

// The builder's sheets of a drawing as read_first_job.py prints them: label, quantity, members.
inline std::vector<std::array<std::string, 3>> drawn_sheets(const std::string& read) {
  std::vector<std::array<std::string, 3>> out;
  std::istringstream lines(read);
  static const std::regex kSheet(R"(^sheet (\S+) quantity (\d+) members (\d+) status '(.*)'$)");
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_match(line, m, kSheet)) out.push_back({m[1], m[2], m[3]});
  }
  return out;
}

}  // namespace
