// Design lists of panels, two of every three of one section, as the stud design writes them in report mode.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/tests/CommonTestSupport.h"
#include "framing/engineering_report/zf_stud_eng.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"

inline const std::vector<std::string> kAsCombinations = {
    "AS/NZS 4600:2005-S", "1.35G", "1.2G+1.5Q1", "1.2G+1.5Q2", "1.2G+1.5Q3", "1.2G+Wd", "0.9G+Wu", "0.6Wh", "P2"};

class StudReport : public HostSession {
 protected:
  // Before the fixture's driver takes the back-end over: the PDF files are painted by Qt.
  static void SetUpTestSuite() { gui::qt::Initialise(); }
  std::unique_ptr<zf_stud_eng> report(int panels = 3) {
    auto r = std::make_unique<zf_stud_eng>();
    r->gather_on_open = false;
    for (int i = 0; i < panels; ++i) {
      const bool thick = i % 3 == 2;
      const std::string label = "W" + std::to_string(i + 1);
      // Panel 4 spells its section in lower case: still the same section.
      const std::string name = thick ? "C20" : i == 3 ? "c15" : "C15";
      r->design_results.push_back(label + " \"" + name + (thick ? "\" Double" : "\" Single") +
                                  " 2400 1200 600 450 8 No 0 601 602 603 604 605 606 607 608");
      r->applied_loads.push_back("1.500 0.250 0.000 0.800 0.600 0.500 0.300 41.0 ");
      r->section_data.push_back(thick ? "LC 89 41 11 2 1.2 550 550" : "LC 75 35 10 2 1.0 550 550");
      r->properties.push_back(
          "0 176.00000000 0 0 0 0 1500000.00000000 250000.00000000 0 0 0 0 0 58.66666667 "
          "250000000.00000000 0 0 40000.00000000 0 9000.00000000 0 0 0 0 0");
      r->capacities.push_back("None 20000 80000 60000 40000 3000000 2500000 0 0 0 0 150.5 35000.25");
      r->stud_checks.push_back(label +
                               " 2400 1200 1.299 42018 29843 11411 1193304 635589 450 1984 238464 0.953 "
                               "39.2 \"Bending and Compression\" 1488 238464 0.965 37.5 \"Bending\" 3.5 16.0 8.2 "
                               "12.0 " +
                               (i == 1 ? "\"Fails LC8 P2: the impact load deflects the stud 12.5 mm\"" : "\"Pass\""));
    }
    if (panels > 0) {
      r->lintels = {"W1 1800 1841 1035600 0 690 15520 \"Lintel Type 1 Plate Lintel\" 2700000 935525 666667 \"Pass\"",
                    "W2 2400 2441 3100000 2500000 4000 90000 X 0 0 0 \"Fails the uplift bends it 2.50 kNm\""};
      r->tie_downs = {"W1 6.35 9 7620 10000 \"Pass\"", "W2 11.23 12 17550 10000 \"Fails\""};
    }
    if (panels > 0) r->combinations = kAsCombinations;
    return r;
  }
  static std::vector<std::string> row(const gui::TControl& list, int r) {
    std::vector<std::string> cells{list.Item(r).Caption};
    for (const std::string& s : list.Item(r).SubItems) cells.push_back(s);
    return cells;
  }
  static std::vector<std::string> headings(const gui::TControl& list) {
    std::vector<std::string> out;
    for (const auto& c : list.ListColumns()) out.push_back(c.Caption);
    return out;
  }
  std::string said() { return h().transcript.text(); }
  gui::THeadlessDriver driver_;
};
