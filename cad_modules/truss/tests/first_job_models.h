// What the first-job programs that rebuild a printed model share: the sections file of the scripts
// that work a report again, and what a model's members weigh over their centre lines.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "ZeltCodes.h"

#include "first_job_support.h"

namespace {

// The sections file of the scripts that work a report again: each section of the report's material
// table, with its area and its second moment about the channel's x axis (the one it bends about
// with its web in the truss plane), from the section calculator.
inline void write_sections(const report_tables& report, const std::string& path) {
  std::set<std::string> printed;
  ASSERT_EQ(report.rows.count("Material Inputs"), 1u);
  for (const auto& [c, rows] : report.rows.at("Material Inputs"))
    for (const auto& [id, cells] : rows) {
      ASSERT_EQ(cells.size(), 9u) << id;
      EXPECT_EQ(cells[1], "LC") << id;
      std::string section = cells[1];
      for (std::size_t k = 2; k < cells.size(); ++k) section += " " + cells[k];
      printed.insert(section);
    }
  std::ofstream sections(path);
  for (const std::string& section : printed) {
    const std::string dimensions = section.substr(3);
    VdText answer = VD_TEXT_INIT;
    VdProp("LC", dimensions.c_str(), &answer);
    const std::vector<std::string> p = words_of(answer.text ? answer.text : "");
    VdTextFree(&answer);
    ASSERT_GT(p.size(), 6u) << section;
    sections << section << " " << p[1] << " " << p[5] << "\n";
  }
}

// What a model's members weigh over their centre lines at their sections' steel (7.698e-5 N/mm per
// mm2), in kN, from the report's own node, member and material tables and the section calculator's
// areas (written to `sections`).
inline double centre_line_weight(const report_tables& model, const std::string& sections) {
  double weight = 0;
  write_sections(model, sections);
  std::map<std::string, double> area;
  {
    std::ifstream in(sections);
    for (std::string line; std::getline(in, line);) {
      const std::vector<std::string> w = words_of(line);
      EXPECT_EQ(w.size(), 10u) << line;
      if (w.size() != 10u) return 0;
      area[line.substr(0, line.rfind(' ', line.rfind(' ') - 1))] = std::stod(w[8]);
    }
  }
  const auto& nodes = model.rows.at("Node Inputs").at(1);
  for (const auto& [id, cells] : model.rows.at("Member Inputs").at(1)) {
    const std::vector<std::string>& a = nodes.at(std::abs(std::stoi(cells.at(0))));
    const std::vector<std::string>& b = nodes.at(std::abs(std::stoi(cells.at(1))));
    const std::vector<std::string>& m = model.rows.at("Material Inputs").at(1).at(id);
    std::string section = m[1];
    for (std::size_t k = 2; k < m.size(); ++k) section += " " + m[k];
    EXPECT_EQ(area.count(section), 1u) << section;
    weight += std::hypot(std::stod(b[0]) - std::stod(a[0]), std::stod(b[1]) - std::stod(a[1])) * area[section] *
              7.698e-5 / 1000;
  }
  return weight;
}

}  // namespace
