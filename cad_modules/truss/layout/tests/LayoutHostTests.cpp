// End to end: c:tdt in cadhost on plans made by ezdxf (data/make_layout_plan.py), the job's settings
// on the job record and the system's layout record in a library file the test writes; the saved
// drawings are read back by ezdxf (the plan commands' read_plan.py) and checked with shapely
// (data/check_layout.py).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "testing/RunCommand.h"

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zelttruss-layout");
  return folder;
}

std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
}

// One LINE of read_plan.py: its head words and its applications in their order.
struct read_line {
  std::vector<std::string> head;  // LINE, layer, colour, linetype, start, end, len=
  std::vector<std::string> apps;
  std::map<std::string, std::string> value;
};

std::vector<read_line> read_lines(const std::string& drawing) {
  std::vector<read_line> out;
  std::istringstream in(python("../../../plan/tests/data/read_plan.py", "'" + drawing + "'"));
  for (std::string text; std::getline(in, text);) {
    if (text.rfind("LINE ", 0) != 0) continue;
    std::istringstream words(text);
    read_line line;
    std::string app;
    for (std::string w; words >> w;) {
      const std::size_t eq = w.find('=');
      if (line.head.size() < 7) {
        line.head.push_back(w);
      } else if (eq != std::string::npos) {
        app = w.substr(0, eq);
        line.apps.push_back(app);
        line.value[app] = w.substr(eq + 1);
      } else {
        line.value[app] += " " + w;  // a value with blanks
      }
    }
    out.push_back(line);
  }
  return out;
}

// "TRUSS_SET Generic ..." with the fields given, the rest as the built-in record.
std::string job(std::initializer_list<std::pair<int, const char*>> fields) {
  std::vector<std::string> f = {"TRUSS_SET", "Generic", "1500", "1500", "1500", "1500", "W35N-SHEET",
                                "25000",     "000",     "200",  "3",    "200",  "1600", "1",
                                "0",         "2440",    "0",    "0",    "0",    "EOL",  "0"};
  for (const auto& [n, v] : fields) f[static_cast<std::size_t>(n)] = v;
  std::string record;
  for (const std::string& v : f) record += (record.empty() ? "" : " ") + v;
  return record;
}

class LayoutCommand : public private_registry_test {
 protected:
  LayoutCommand() : private_registry_test(dir(), "config-") {}
  std::string plan(const std::string& name, const std::string& job_record = "", const std::string& outline = "",
                   int lunits = 2) {
    const std::string path = dir() + "/" + name + "-in.dxf";
    python("make_layout_plan.py", "'" + path + "' " + std::to_string(lunits) +
                                      (job_record.empty() ? "" : " '" + job_record + "'") +
                                      (outline.empty() ? "" : " --outline " + outline));
    return path;
  }
  // The system's library file with its layout line for every wind of the roof load "SHEET".
  void library(const std::string& layout) {
    std::filesystem::create_directories(dir() + "/c/zeltwall/library");
    std::ofstream(dir() + "/c/zeltwall/library/Generic.da6", std::ios::binary)
        << "SYS_NAME \"Generic\" ENDS\nSYS_LAYOUT_XXXX-SHEET " << layout << "\n";
  }
  cadhost_run run(const std::string& name, const std::string& script, const std::string& drawing) {
    cadhost_request r;
    r.folder = dir();
    r.name = name;
    r.script = script;
    r.modules = {MODULE_PATH};
    r.drawing = drawing;
    return run_cadhost(r);
  }
};

// The system layout record: 42 fields "0" with those given.
std::string layout_record(std::initializer_list<std::pair<int, const char*>> fields) {
  std::vector<std::string> f(42, "0");
  for (const auto& [n, v] : fields) f[static_cast<std::size_t>(n)] = v;
  std::string record;
  for (const std::string& v : f) record += (record.empty() ? "" : " ") + v;
  return record;
}

std::vector<read_line> of_type(const std::vector<read_line>& lines, const std::string& type) {
  std::vector<read_line> out;
  for (const read_line& l : lines)
    if (l.value.count("zt_ty") && l.value.at("zt_ty") == type) out.push_back(l);
  return out;
}

double y_of(const std::string& point) { return std::stod(point.substr(point.find(',') + 1)); }

}  // namespace

// Gable ends on an empty drawing: two gables and evenly spaced standard trusses, each 8000 long and
// parallel to the end line, on "Truss" in the layout colour, with the record in its order; the roof
// block on one line only.
TEST_F(LayoutCommand, GableEndsOnAnEmptyDrawing) {
  set_registry("Zelttruss", "truss layout colour", "3");
  cadhost_run r = run("gable", "tdt\n0,0\n8000,0\n8000,10000\nG\nG\n", plan("gable"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const auto lines = read_lines(r.saved);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(of_type(lines, "GABLE").size(), 2u);
  const auto commons = of_type(lines, "STD");
  ASSERT_EQ(commons.size(), 6u);
  for (std::size_t i = 0; i < commons.size(); ++i)
    EXPECT_NEAR(y_of(commons[i].head[4]), 10000.0 / 7 * static_cast<double>(i + 1), 0.01) << i;
  int blocks = 0;
  for (const read_line& l : lines) {
    EXPECT_EQ(l.head[1], "Truss");
    EXPECT_EQ(l.head[2], "3");
    EXPECT_EQ(l.head[6], "len=8000");
    EXPECT_EQ(y_of(l.head[4]), y_of(l.head[5]));
    if (l.value.count("TRUSS_ROOF_BLOCK")) {
      ++blocks;
      EXPECT_EQ(l.value.at("TRUSS_ROOF_BLOCK"), "8000 10000");
      EXPECT_EQ(l.apps, (std::vector<std::string>{"zt_truss", "zt_sy", "zt_ty", "zt_pi", "zt_or", "zt_rl", "zt_sp",
                                                  "zt_wl", "zt_prop", "zt_toe", "tstart", "tend", "TRUSS_ROOF_BLOCK",
                                                  "TRUSS_ROOF_AREA", "zt_gable"}));
    }
  }
  EXPECT_EQ(blocks, 1);
  EXPECT_EQ(commons[0].value.at("zt_sp"), "1429");
}

// Hip ends of hips and jacks on a block widened by an overhang of 450, the system's layout record
// from its library file: every jack ends on its hip line, no two trusses lie on one another and all
// lie inside the widened block (shapely).
TEST_F(LayoutCommand, HipEndsLayTheirJacksOnTheHipLines) {
  const std::string system = layout_record({{10, "1000"}, {33, "1"}, {34, "2"}});
  library(system);
  const std::string in = plan("hips", job({{4, "1200"}, {12, "600"}, {14, "900"}, {16, "450"}}));
  cadhost_run r = run("hips", "tdt\n0,0\n8000,0\n8000,20000\nH\nH\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string check = python("check_layout.py", "'" + r.saved + "' -450 -450 8450 20450");
  // Each end: two hips, three truncated trusses (1500, then evened over the apex distance 4450), one
  // side jack a corner, five end jacks from each corner, the centre jack and two corner pairs.
  EXPECT_NE(check.find("type HIP-LH 2\ntype HIP-RH 2\n"), std::string::npos) << check;
  EXPECT_NE(check.find("type TRUNC 6\n"), std::string::npos) << check;
  EXPECT_NE(check.find("jacks 34 34\n"), std::string::npos) << check;
  EXPECT_NE(check.find("coincide 0\noutside 0\n"), std::string::npos) << check;
  const auto lines = read_lines(r.saved);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].value.at("zt_prop"), system);
  EXPECT_EQ(lines[0].value.at("zt_toe"), "140");
  EXPECT_EQ(lines[0].value.at("TRUSS_ROOF_BLOCK"), "8900 20900");
}

// A layout inside roof lines gets its eaves, and outriggers along the gables when the job asks for
// them: eaves of 600 at both ends of each truss, five outriggers in each half of each gable and
// their eaves across the gable walls.
TEST_F(LayoutCommand, GableEndsGetEavesAndOutriggers) {
  const std::string in = plan("eaves", job({{10, "0"}}), "-600 -600 8600 10600");
  cadhost_run r = run("eaves", "tdt\n0,0\n8000,0\n8000,10000\nG\nG\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const auto lines = read_lines(r.saved);
  int truss_eaves = 0, outrigger_eaves = 0, outriggers = 0;
  for (const read_line& l : lines) {
    if (l.value.count("zt_eave") && l.head[6] == "len=600")
      ++(y_of(l.head[4]) == y_of(l.head[5]) ? truss_eaves : outrigger_eaves);
    if (l.value.count("zt_outrigger")) {
      ++outriggers;
      EXPECT_EQ(l.head[1], "Outrigger");
      EXPECT_EQ(l.head[3], "Dashed");
    }
  }
  EXPECT_EQ(truss_eaves, 16);
  EXPECT_EQ(outrigger_eaves, 20);
  EXPECT_EQ(outriggers, 20);
}

// Return at the first point opens the job truss settings, which the layout then uses; "More" picks
// an end type from the list; a cancel at an end type leaves the drawing as it was.
TEST_F(LayoutCommand, SetupMoreAndCancel) {
  const std::string in = plan("setup");
  cadhost_run r = run("setup",
                      "tdt\n\n<dialog zt_truss_set 1031=1200;1>\n0,0\n8000,0\n8000,6000\nM\n"
                      "<dialog zt_options 1033=Truss End Only;1>\nG\n",
                      in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const auto lines = read_lines(r.saved);
  const auto commons = of_type(lines, "STD");
  ASSERT_EQ(commons.size(), 5u);  // the end truss and four commons at 1200
  EXPECT_EQ(y_of(commons[0].head[4]), 0);
  EXPECT_EQ(commons[0].value.at("zt_sp"), "600");
  EXPECT_EQ(commons[1].value.at("zt_sp"), "1200");
  EXPECT_EQ(of_type(lines, "GABLE").size(), 1u);

  cadhost_run cancelled = run("cancel", "tdt\n0,0\n8000,0\n8000,6000\nH\n<esc>\n", in);
  EXPECT_NE(cancelled.transcript.find("Select Roof Type"), std::string::npos);
  EXPECT_TRUE(read_lines(cancelled.saved).empty());
}

// The half roof of gable ends: a half gable on each end line, the second's marker turned half a turn
// (both point into the roof), evenly spaced half commons between them, each from the eave side b-c
// to the high side a-d at the job pitch; an inch drawing records its spacing in millimetres.
TEST_F(LayoutCommand, HalfRoofOfGableEnds) {
  cadhost_run r = run("half-gable", "tht\n0,0\n6000,0\n6000,10000\nG\nG\n", plan("half-gable"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const auto lines = read_lines(r.saved);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(of_type(lines, "HALFGABLE").size(), 1u);
  EXPECT_EQ(of_type(lines, "RHHALFGABLE").size(), 1u);
  EXPECT_EQ(lines[0].value.at("zt_ty"), "HALFGABLE");
  EXPECT_EQ(lines[1].value.at("zt_ty"), "RHHALFGABLE");
  const auto commons = of_type(lines, "HALF");
  ASSERT_EQ(commons.size(), 6u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].head[4].substr(0, 5), "6000,") << i;  // from b-c
    EXPECT_EQ(lines[i].head[5].substr(0, 2), "0,") << i;     // to a-d
    EXPECT_EQ(lines[i].value.at("zt_pi"), "25") << i;
  }
  for (std::size_t i = 0; i < commons.size(); ++i) {
    EXPECT_NEAR(y_of(commons[i].head[4]), 10000.0 / 7 * static_cast<double>(i + 1), 0.01) << i;
    EXPECT_EQ(commons[i].value.at("zt_half"), "1");
  }
  EXPECT_NEAR(y_of(lines[1].head[4]), 10000, 1e-9);
  // The markers: one a truss at its b-c end, the gables' pointing away from their end lines.
  std::vector<double> marker_ys;
  std::istringstream in(python("../../../plan/tests/data/read_plan.py", "'" + r.saved + "'"));
  for (std::string text; std::getline(in, text);)
    if (text.rfind("LWPOLYLINE", 0) == 0) {
      std::istringstream words(text);
      std::string w;
      for (int k = 0; k < 6 && words >> w; ++k) {
        if (k == 5) marker_ys.push_back(y_of(w));  // the second vertex
      }
    }
  ASSERT_EQ(marker_ys.size(), 8u);
  EXPECT_NEAR(marker_ys[0], 187.5, 1e-6);
  EXPECT_NEAR(marker_ys[1], 10000 - 187.5, 1e-6);

  cadhost_run inch = run("half-gable-inch", "tht\n0,0\n240,0\n240,400\nG\nG\n", plan("half-gable-inch", "", "", 4));
  ASSERT_EQ(inch.exit_code, 0) << inch.transcript;
  const auto inch_commons = of_type(read_lines(inch.saved), "HALF");
  ASSERT_EQ(inch_commons.size(), 6u);  // 400 in at most 59.06 in (1500 mm) apart: 7 bays of 57.14 in
  EXPECT_EQ(inch_commons[0].value.at("zt_sp"), "1451");
}

// The half roof's end prompts: the first end refuses B (a script's answer out of range ends the
// command), the second asks the boomerang corner and fans its trusses to it; a cancel at either
// prompt leaves the drawing.
TEST_F(LayoutCommand, HalfRoofEndPromptsAndBoomerang) {
  const std::string in = plan("half-boomerang");
  cadhost_run refused = run("half-refused", "tht\n0,0\n6000,0\n6000,10000\nB\n", in);
  EXPECT_NE(refused.transcript.find("Value out of range"), std::string::npos) << refused.transcript;
  EXPECT_TRUE(read_lines(refused.saved).empty());
  cadhost_run r = run("half-boomerang", "tht\n0,0\n6000,0\n6000,10000\nG\nB\n0,10000\n6000,9000\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Select First Point of Boomerang Corner"), std::string::npos) << r.transcript;
  const auto lines = read_lines(r.saved);
  EXPECT_EQ(of_type(lines, "HALFGABLE").size(), 1u);
  // Corner line (6000,9000)-(0,10000): the fan closes on the square truss one spacing in, at 7500,
  // its other truss steps 750 on b-c and 1250 on a-d; each pitch rises over the width 6000 at its
  // far end (atan(tan 25 x 6000 / L)); the corner truss on the corner line; commons from 1500 on.
  const auto half = of_type(lines, "HALF");
  ASSERT_EQ(half.size(), 7u);
  EXPECT_EQ(half[0].head[4] + " " + half[0].head[5], "6000,8250 0,8750");
  EXPECT_EQ(half[0].value.at("zt_pi"), "24.924");
  EXPECT_EQ(half[1].head[4] + " " + half[1].head[5], "6000,7500 0,7500");
  EXPECT_EQ(half[1].value.at("zt_pi"), "25");
  EXPECT_EQ(half[2].head[4] + " " + half[2].head[5], "6000,9000 0,10000");
  EXPECT_EQ(half[2].value.at("zt_pi"), "24.701");
  EXPECT_EQ(y_of(half[3].head[4]), 1500);
  for (const char* script : {"tht\n0,0\n6000,0\n6000,10000\n<esc>\n", "tht\n0,0\n6000,0\n6000,10000\nG\n<esc>\n"}) {
    cadhost_run cancelled = run("half-cancel", script, in);
    EXPECT_TRUE(read_lines(cancelled.saved).empty()) << script;
  }
}

// The job's settings and the system's layout are read whole: a truss spacing "15OO" (once laid at
// 15 mm) or a layout field that is no number is refused naming the record and the field, and tdt
// fails (status 1) laying no truss; the intact settings lay the gable end of the first test.
TEST_F(LayoutCommand, ADamagedSpacingOrLayoutFieldLaysNoTruss) {
  const struct {
    const char *name, *spacing, *layout, *refused;
  } cases[] = {
      {"intact", "1500", "0", ""},
      {"spacing", "15OO", "0",
       "the job's settings: the \"zt_main\" record has a field 2 (field 2, \"15OO\") that is no number"},
      {"layout", "1500", "3O",
       "the system's truss layout: the \"zt_prop\" record has a field 2 (field 2, \"3O\") that is no number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    library(layout_record({{2, c.layout}}));
    const std::string name = std::string("damaged-") + c.name;
    cadhost_run r = run(name, "tdt\n0,0\n8000,0\n8000,10000\nG\nG\n", plan(name, job({{2, c.spacing}})));
    const auto lines = read_lines(r.saved);
    if (!*c.refused) {
      EXPECT_EQ(r.exit_code, 0) << r.transcript;
      EXPECT_EQ(of_type(lines, "GABLE").size(), 2u) << r.transcript;
      continue;
    }
    EXPECT_EQ(r.exit_code, 1) << r.transcript;
    EXPECT_NE(r.transcript.find(c.refused), std::string::npos) << r.transcript;
    EXPECT_EQ(lines.size(), 0u) << r.transcript;
  }
}
