// The first job's trusses analysed twice: the builder and the recheck c:tan give every truss of
// gable, hip and girder-and-saddle layouts one status; the printed model rebuilt in calculix-ccx
// and numpy agrees with the program; every chord section is rechecked alike. A program of its own
// beside the first job's, so that ctest runs the long halves side by side.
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
#include "ZeltCodes.h"
#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "common/tests/record_drop.h"
#include "system/Registry.h"
#include "testing/RunCommand.h"

#include "first_job_models.h"
#include "first_job_support.h"

namespace {

// The percentage of a status ("Failed 438%": 438), or -1 for one without.
int status_percent(const std::string& status) {
  std::smatch m;
  return std::regex_search(status, m, std::regex(R"((\d+)%)")) ? std::stoi(m[1]) : -1;
}

}  // namespace

// The builder and c:tan are two analyses of one truss: on every sheet of the layouts of gable, hip
// and girder-and-saddle ends, sheet and tile roofs, the status c:tan writes is the builder's, the
// same word and a percentage within a point. A truss that fails is reached by the step the machine
// output's advice names, and a truss too short to build stays so. The model c:tan writes is the
// one it analysed: the hip roof's T1 has no heel node of one member, and its T2 rebuilt from that
// model alone agrees with calculix-ccx and numpy (data/report_ccx.py). The shipped chords name
// their doubled section (C8912's field 10, LB), so the girder-and-saddle end's girder GI1 is built
// and checked; in a copy of the system whose chords name none ("XX") the builder names the girder
// and the field, fails the run, and draws no sheet for it.
TEST_F(FirstTrussJob, TheBuilderAndTheRecheckGiveEveryTrussOneStatus) {
  const struct {
    const char* name;
    int span, length;
    const char *pitch, *load, *ends;
    const char* failing;  // a truss that does not pass, reached by the advice's step
  } jobs[] = {{"gable", 8000, 12000, "22.5", "SHEET", "G\nG\n", ""},
              {"hip", 8000, 12000, "22.5", "SHEET", "H\nH\n", ""},
              {"hip-tile", 10800, 12000, "22.5", "TILE", "H\nH\n", "T1"},
              {"saddles", 12000, 14000, "18", "TILE", "S\nS\n", ""},
              {"saddles-xx", 12000, 14000, "18", "TILE", "S\nS\n", ""}};
  for (const auto& job : jobs) {
    SCOPED_TRACE(job.name);
    const std::string root = dir() + "/one-" + job.name, span = std::to_string(job.span);
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    const std::string outline = root + "/outline.dxf";
    ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_outline.py '" + outline + "' " + span + " " +
                       std::to_string(job.length)),
              "");
    const std::string bearing = std::to_string(job.length / 2 + 300);
    const std::string script = std::string("tset\n<dialog zt_truss_set 1031=600;1007=") + job.pitch +
                               ";1127=" + job.load + ";1>\ntdt\n0,0\n" + span + ",0\n" + span + "," +
                               std::to_string(job.length) + "\n" + job.ends + "ts\n0," + bearing + "\n" + span + "," +
                               bearing + "\n\ntl\n\ntto\n\nttd\n<dialog truss_main 1001;1>\n";
    const bool no_double = std::string(job.name) == "saddles-xx";
    if (no_double) {
      std::filesystem::create_directories(root + "/c/zeltwall/library");
      std::string system =
          read_file_text(std::filesystem::path(MODULE_PATH).parent_path().string() + "/zelttruss/library/Generic.da6");
      const std::string doubled = "12000 XX XX LB 0 0 \"89 41 11";
      ASSERT_NE(system.find(doubled), std::string::npos);
      system.replace(system.find(doubled), doubled.size(), "12000 XX XX XX 0 0 \"89 41 11");
      std::ofstream(root + "/c/zeltwall/library/Generic.da6", std::ios::binary) << system;
    }
    const cadhost_run built = run_cadhost({root, "built", script, {MODULE_PATH}, outline});
    ASSERT_EQ(built.exit_code, no_double ? 1 : 0) << built.transcript;
    if (no_double) {
      EXPECT_NE(built.transcript.find("Truss GI1 cannot be built, and gets no sheet: its doubled members are of "
                                      "MATERIAL_C8912, whose record names no doubled section (field 10 \"XX\")"),
                std::string::npos)
          << built.transcript;
      EXPECT_NE(built.transcript.find("Not built, and drawn on no sheet: GI1."), std::string::npos) << built.transcript;
    }
    // Every sheet as the builder drew it, then c:tan on each one brought into view.
    std::map<std::string, std::string> drawn;
    const std::string read = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_first_job.py '" + built.saved + "'");
    std::istringstream lines(read);
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      if (std::regex_match(line, m, std::regex(R"(^sheet (\S+) quantity \d+ members \d+ status '(.*)'$)")))
        drawn[m[1]] = m[2];
    }
    ASSERT_GT(drawn.size(), 1u) << read;
    EXPECT_EQ(drawn.count("GI1"), std::string(job.name) == "saddles" ? 1u : 0u);
    if (std::string(job.name) == "saddles") {
      EXPECT_NE(drawn["GI1"].find("Passed"), std::string::npos) << read;
    }
    std::string views;
    for (std::size_t k = 1; k <= drawn.size(); ++k) views += "view\nr\n" + std::to_string(k) + "\ntan\n";
    const cadhost_run tan = run_cadhost({root, "tan", views, {MODULE_PATH}, built.saved});
    std::map<std::string, std::string> rechecked;
    std::istringstream said(tan.transcript);
    for (std::string line; std::getline(said, line);) {
      std::smatch m;
      if (std::regex_search(line, m, std::regex(R"(Truss (\S+) rechecked: (Engineering Status = .*))")))
        rechecked[m[1]] = m[2];
    }
    bool all_clear = true;
    for (const auto& [label, status] : drawn) {
      ASSERT_EQ(rechecked.count(label), 1u) << label << "\n" << tan.transcript;
      const std::string& again = rechecked[label];
      EXPECT_EQ(words_of(status).at(3), words_of(again).at(3)) << label << ": " << status << " / " << again;
      EXPECT_EQ(status_percent(status) < 0, status_percent(again) < 0) << label << ": " << status << " / " << again;
      EXPECT_LE(std::abs(status_percent(status) - status_percent(again)), 1)
          << label << ": " << status << " / " << again;
      all_clear = all_clear &&
                  (status.find("Passed") != std::string::npos || status.find("Non Structural") != std::string::npos);
    }
    // c:tan fails the run on a truss that does not pass, a span too short among them.
    EXPECT_EQ(tan.exit_code, all_clear ? 0 : 1) << tan.transcript;
    for (const char* jack : {"J1", "J2"})
      if (drawn.count(jack)) {
        EXPECT_EQ(rechecked[jack], "Engineering Status = Span Too Short") << jack;
      }
    if (std::string(job.name) == "hip") {
      // c:tan writes the model it analysed as the printed report's tables: T1's heels are joints
      // of two members or more, as a common truss's are, in every load case.
      // The sheets were rechecked in view order: a truss's view is the one whose recheck named it.
      const auto view_of = [&tan](const std::string& label) {
        int view = 0, seen = 0;
        std::istringstream order(tan.transcript);
        for (std::string line; std::getline(order, line);) {
          std::smatch m;
          if (!std::regex_search(line, m, std::regex(R"(Truss (\S+) rechecked:)"))) continue;
          ++seen;
          if (m[1] == label) view = seen;
        }
        return view;
      };
      const auto model_of = [](const cadhost_run& run, const std::string& label) {
        std::smatch at;
        std::string path;
        std::istringstream said(run.transcript);
        for (std::string line; std::getline(said, line);)
          if (std::regex_search(line, at,
                                std::regex("The model of truss " + label + R"( as analysed, with its results: (\S+))")))
            path = at[1];
        return path;
      };
      ASSERT_GT(view_of("T1"), 0) << tan.transcript;
      const cadhost_run one = run_cadhost(
          {root, "t1", "view\nr\n" + std::to_string(view_of("T1")) + "\ntan\n", {MODULE_PATH}, built.saved});
      const std::string model_path = model_of(one, "T1");
      ASSERT_FALSE(model_path.empty()) << one.transcript;
      const report_tables model = read_report(read_file_text(model_path), "T1");
      ASSERT_EQ(model.rows.count("Node Inputs"), 1u) << model_path;
      EXPECT_EQ(model.status, drawn["T1"].substr(std::string("Engineering Status = ").size()));
      for (const auto& [c, rows] : model.rows.at("Node Inputs")) {
        ASSERT_GT(rows.size(), 10u);
        for (const auto& [id, cells] : rows) EXPECT_NE(cells.back(), "1") << "case " << c << " node " << id;
      }
      // T2 rebuilt from the model c:tan wrote, by calculix-ccx and numpy as the printed report is.
      const cadhost_run two = run_cadhost(
          {root, "t2", "view\nr\n" + std::to_string(view_of("T2")) + "\ntan\n", {MODULE_PATH}, built.saved});
      const std::string t2 = model_of(two, "T2");
      ASSERT_FALSE(t2.empty()) << two.transcript;
      const std::string kept = root + "/t2-model.txt";
      std::filesystem::copy_file(t2, kept, std::filesystem::copy_options::overwrite_existing);
      write_sections(read_report(read_file_text(kept), "T2"), root + "/sections.txt");
      const std::string check = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/report_ccx.py '" + root + "/ccx' '" +
                                         kept + "' T2 '" + root + "/sections.txt'");
      EXPECT_NE(check.find("\nagree\n"), std::string::npos) << check;
    }
    if (!*job.failing) continue;
    // The machine output's advice names the step that reaches each failing truss; taken as it is
    // typed there, it rechecks that truss.
    const cadhost_run gate = run_cadhost({root, "gate", "tcnc\n\n", {MODULE_PATH}, built.saved});
    ASSERT_EQ(gate.exit_code, 1) << gate.transcript;
    std::smatch step;
    ASSERT_TRUE(
        std::regex_search(gate.transcript, step, std::regex(std::string(job.failing) + R"(: view r (\d+), then tan)")))
        << gate.transcript;
    const cadhost_run advised =
        run_cadhost({root, "advised", "view\nr\n" + step[1].str() + "\ntan\n", {MODULE_PATH}, built.saved});
    EXPECT_NE(advised.transcript.find(std::string("Truss ") + job.failing + " rechecked: Engineering Status = Failed"),
              std::string::npos)
        << advised.transcript;
  }
}

// The analysis of the builder against calculix-ccx: the starter truss N1, an 11.4 m truss at
// 15 degrees and 1200 centres and the truncated truss T2 of the hip roof (every node of which joins
// two members or more), each rebuilt from its printed engineering report alone (nodes,
// supports, members with their released ends, spread and point loads of every load case, and the
// sections of the material table), with B31 chords and pinned T3D2 webs
// (data/report_ccx.py). The printed axial forces and chord moments agree within 2 %, and in every
// load case the reactions carry the case's loads and the self weight its dead load factor gives.
// Every printed bending and compression ratio is worked again by hand from the same report
// (data/report_combined.py).
TEST_F(FirstTrussJob, TheAnalysisAgreesWithCalculix) {
  // The node and member inputs, the material table, the node and member results, every load case.
  set_registry("Zelttruss", "print_options", "000000000011111111 EOL");
  const struct {
    const char* name;
    int span;
    const char* spacing;
    const char* pitch;
    std::string confirm;  // the answer to the question of how many sheets are printed
    const char* ends;
    const char* truss;   // the truss printed and rebuilt
    const char* choose;  // its entry in the builder's list, chosen before the print ("": the first)
  } jobs[] = {{"n1", 8000, "600", "22.5", "<msgbox Yes>\n", "G\nG\n", "N1", ""},
              {"span11400", 11400, "1200", "15", "<msgbox Yes>\n", "G\nG\n", "N1", ""},
              // A truncated truss of the hip end, its heels joined to the bottom chord.
              {"hip-t2", 8000, "600", "22.5", "<msgbox Yes>\n", "H\nH\n", "T2", "1076=T2   Truncated Truss;"}};
  for (const auto& job : jobs) {
    const std::string root = dir() + "/" + job.name, span = std::to_string(job.span);
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/c/jobs");
    const std::string outline = root + "/outline.dxf";
    ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_outline.py '" + outline + "' " + span), "");
    const std::string script = std::string("tset\n<dialog zt_truss_set 1031=") + job.spacing + ";1007=" + job.pitch +
                               ";1>\ntdt\n0,0\n" + span + ",0\n" + span + ",12000\n" + job.ends + "ts\n0,6300\n" +
                               span + ",6300\n\ntl\n\ntto\n\nttd\n<dialog truss_main " + job.choose +
                               "1010;2>\n<dialog truss_poptions 1>\n" + job.confirm + "<print c:\\jobs\\report.pdf>\n";
    const cadhost_run r = run_cadhost({root, job.name, script, {MODULE_PATH}, outline});
    ASSERT_EQ(r.exit_code, 0) << r.transcript;
    // The question before the print counts the pages it prints, the tables that run over a page
    // as the pages they take.
    std::smatch asked;
    ASSERT_TRUE(std::regex_search(r.transcript, asked, std::regex(R"(print out (\d+) sheets)"))) << r.transcript;
    EXPECT_EQ(run_text("pdfinfo '" + root + "/c/jobs/report.pdf' | sed -n 's/^Pages: *//p'"), asked[1].str() + "\n")
        << job.name;
    const std::string text = root + "/report.txt";
    ASSERT_EQ(run_text("pdftotext -layout '" + root + "/c/jobs/report.pdf' '" + text + "'"), "");
    // The printed sections' area and second moment about the channel's x axis, the one it bends
    // about with its web in the truss plane, from the section calculator.
    const report_tables report = read_report(read_file_text(text), job.truss);
    ASSERT_FALSE(report.rows.empty()) << job.name;
    // Every node joins two members or more: no heel stands as a cantilever on nothing.
    for (const auto& [c, rows] : report.rows.at("Node Inputs"))
      for (const auto& [id, cells] : rows) EXPECT_NE(cells.back(), "1") << job.name << " case " << c << " node " << id;
    write_sections(report, root + "/sections.txt");
    const std::string check = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/report_ccx.py '" + root + "/ccx' '" +
                                       text + "' " + job.truss + " '" + root + "/sections.txt'");
    EXPECT_NE(check.find("\nagree\n"), std::string::npos) << job.name << "\n" << check;
    // Every printed bending and compression ratio, worked by hand from the printed forces,
    // capacities and design lengths with the moment amplified as AS/NZS 4600 amplifies it.
    const std::string combined = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/report_combined.py '" + text + "' " +
                                          job.truss + " '" + root + "/sections.txt'");
    EXPECT_NE(combined.find("\nagree\n"), std::string::npos) << job.name << "\n" << combined;
  }
}

// The recheck analyses the drawn truss as the builder did, for every chord section the shipped
// system holds: the status the builder drew on the sheet is the one c:tan writes back.
TEST_F(FirstTrussJob, TheRecheckAgreesWithTheBuilderForEveryChordSection) {
  const std::string shipped =
      read_file_text(std::filesystem::path(MODULE_PATH).parent_path().string() + "/zelttruss/library/Generic.da6");
  const std::string job =
      std::string(kJob).substr(0, std::string(kJob).find("ttd\n")) + "ttd\n<dialog truss_main 1001;1>\n";
  for (const char* chord : {"C7510", "C7512", "C8910", "C8912"}) {
    const std::string root = dir() + "/recheck-" + chord;
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/c/zeltwall/library");
    // The standard truss's chords of the section.
    std::ofstream(root + "/c/zeltwall/library/Generic.da6", std::ios::binary) << std::regex_replace(
        shipped, std::regex("SHAPE_STD 1 1 STD C8912 C8912"), std::string("SHAPE_STD 1 1 STD ") + chord + " " + chord);
    const std::string outline = root + "/outline.dxf";
    ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_outline.py '" + outline + "'"), "");
    // The builder's sheets, then c:tan on the sheet in view of the same drawing.
    const cadhost_run built = run_cadhost({root, "built", job, {MODULE_PATH}, outline});
    ASSERT_EQ(built.exit_code, 0) << chord << built.transcript;
    const cadhost_run r = run_cadhost({root, "recheck", "tan\n", {MODULE_PATH}, built.saved});
    ASSERT_EQ(r.exit_code, 0) << chord << r.transcript;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.transcript, m, std::regex(R"(Truss (\S+) rechecked: (Engineering Status = .*))")))
        << r.transcript;
    const std::string read = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_first_job.py '" + built.saved + "'");
    std::smatch sheet;
    ASSERT_TRUE(std::regex_search(
        read, sheet, std::regex("sheet " + std::string(m[1]) + R"( quantity \d+ members \d+ status '([^']*)')")))
        << read;
    EXPECT_EQ(sheet[1], std::string(m[2])) << chord;
    // The construction lines the recheck draws while it reads the truss are gone when it is done.
    EXPECT_EQ(run_text("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                       "print(len([e for e in d.modelspace().query('LINE') if e.dxf.layer.lower()=='temp']))\" '" +
                       r.saved + "'"),
              "0\n")
        << chord;
  }
}

// A builder's truss over an internal wall coded as a support keeps its three supports' reactions
// on its plan lines, where the wall module reads them, each one rebuilt from the printed
// engineering report: G the dead case's, Q the live case's, Wu the normal wind's over its 0.6,
// Wd the wind-down case's less its 1.2 G, at its node's place from the leftmost node along the
// line, either way the line runs. The middle support, over which the truss runs on, carries more
// than the half of the dead load its share between the supports' midpoints would give it.
TEST_F(FirstTrussJob, TheBuildersTrussKeepsItsReactionsOnItsPlanLines) {
  set_registry("Zelttruss", "print_options", "000000000011111111 EOL");
  const std::string root = dir() + "/internal-wall";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/c/jobs");
  const std::string outline = root + "/outline.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_outline.py '" + outline + "' 8000 12000 4000"), "");
  // The internal wall is picked as a support too.
  std::string job = std::string(kJob).substr(0, std::string(kJob).find("ttd\n"));
  const std::string picks = "ts\n0,6300\n8000,6300\n";
  job.replace(job.find(picks), picks.size(), picks + "4000,6300\n");
  const std::string script = job +
                             "ttd\n<dialog truss_main 1010;2>\n<dialog truss_poptions 1>\n<msgbox Yes>\n"
                             "<print c:\\jobs\\report.pdf>\n";
  const cadhost_run r = run_cadhost({root, "built", script, {MODULE_PATH}, outline});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string text = root + "/report.txt";
  ASSERT_EQ(run_text("pdftotext -layout '" + root + "/c/jobs/report.pdf' '" + text + "'"), "");
  const std::string printed_text = read_file_text(text);
  const report_tables report = read_report(printed_text, "N1");
  ASSERT_EQ(report.rows.count("Node Inputs"), 1u) << printed_text;
  ASSERT_EQ(report.rows.count("Node Results"), 1u) << printed_text;
  std::smatch wind_down;
  ASSERT_TRUE(std::regex_search(printed_text, wind_down, std::regex(R"(Load Case (\d+) \(1\.2G \+ 1\.0Wd\))")));
  // The printed supports: their places (mm) and G, Q, Wu, Wd (kN) from the printed forces down
  // and up (kN) of the node in the dead, live, normal-wind and wind-down cases.
  const auto& inputs = report.rows.at("Node Inputs").begin()->second;
  const auto& results = report.rows.at("Node Results");
  double left = 1e9;
  for (const auto& [id, cells] : inputs) left = std::min(left, std::stod(cells.at(0)));
  struct printed {
    double at;
    std::array<double, 4> loads;
  };
  std::vector<printed> supports;
  for (const auto& [id, cells] : inputs) {
    if (cells.at(2) == "Free") continue;
    auto force = [&](int c, std::size_t column) { return std::stod(results.at(c).at(id).at(column)); };
    const double g = -force(1, 2);
    supports.push_back({std::stod(cells.at(0)) - left,
                        {g, -force(2, 2), force(3, 3) / 0.6, -force(std::stoi(wind_down[1]), 2) - 1.2 * g}});
  }
  ASSERT_EQ(supports.size(), 3u) << printed_text;
  // Every N1 plan line holds the three supports, G Q Wu Wd S each.
  const std::string read = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_reactions.py '" + r.saved + "'");
  int lines = 0;
  std::istringstream in(read);
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> w = words_of(line);
    if (w.empty() || w[0] != "N1") continue;
    ++lines;
    ASSERT_EQ(w.size(), 6u + 18u) << line;
    auto value = [&](std::size_t k, std::size_t n) { return std::stod(w.at(6 + 6 * k + n)); };
    // A line that runs from the truss's right end holds its supports turned.
    const bool turned = value(0, 0) > value(2, 0);
    double g = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const printed& p = supports[turned ? 2 - k : k];
      EXPECT_NEAR(std::fabs(value(k, 0) - value(0, 0)), std::fabs(p.at - supports[turned ? 2 : 0].at), 0.01) << line;
      for (std::size_t n = 0; n < 4; ++n) EXPECT_NEAR(value(k, n + 1), p.loads[n], 0.002) << line << " " << n;
      EXPECT_EQ(value(k, 5), 0) << line;
      g += value(k, 1);
    }
    EXPECT_GT(value(1, 1), 0.5 * g) << line;
  }
  EXPECT_GT(lines, 0) << read << r.transcript;
}

// A load placed on the first truss's top chord with c:tpl (2 kN live, off the apex) is in c:tan's
// analysis of it: the model c:tan writes holds it in the live case and every case beside the
// roof's loads, and the reactions the walls take from the plan carry it, the live ones 2 kN more
// in all than the same truss's without it, shared between the heels by the lever rule.
TEST_F(FirstTrussJob, APlacedPointLoadIsInTheRecheckAndTheWallsReactions) {
  const std::string root = dir() + "/placed-load";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/c/jobs");
  const std::string outline = root + "/outline.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_outline.py '" + outline + "'"), "");
  const std::string job =
      std::string(kJob).substr(0, std::string(kJob).find("ttd\n")) + "ttd\n<dialog truss_main 1001;1>\n";
  const cadhost_run built = run_cadhost({root, "built", job, {MODULE_PATH}, outline});
  ASSERT_EQ(built.exit_code, 0) << built.transcript;
  set_registry("Zelttruss", "zt_last_pload", "0.000 2.000 0.000 0.000");
  const cadhost_run plain = run_cadhost({root, "plain", "view\nr\n1\ntan\n", {MODULE_PATH}, built.saved});
  const auto model_rows = [](const cadhost_run& run) {
    std::smatch at;
    std::string path;
    std::istringstream said(run.transcript);
    for (std::string line; std::getline(said, line);)
      if (std::regex_search(line, at, std::regex(R"(The model of truss (\S+) as analysed, with its results: (\S+))")))
        path = at[2];
    EXPECT_FALSE(path.empty()) << run.transcript;
    return path.empty() ? report_tables{} : read_report(read_file_text(path), "N1");
  };
  // Each run writes its model to the one file: the truss without the load is read before the next.
  const report_tables without = model_rows(plain);
  const cadhost_run loaded =
      run_cadhost({root, "loaded", "view\nr\n1\ntpl\n3000,4150\ntan\n", {MODULE_PATH}, built.saved});
  ASSERT_EQ(loaded.transcript.find("No chord members found"), std::string::npos) << loaded.transcript;
  const report_tables with = model_rows(loaded);
  ASSERT_EQ(with.rows.count("Node Inputs"), 1u) << loaded.transcript;
  ASSERT_EQ(without.rows.count("Node Inputs"), 1u) << plain.transcript;
  // The live case (2, "1.0Q"): its node forces (kN) are the placed load's alone, at one node; the
  // truss without it has none. The supports' places and the load's, from the leftmost node.
  const auto node_forces = [](const report_tables& r, double& at, std::vector<double>& supports) {
    double sum = 0, left = 1e9;
    for (const auto& [id, cells] : r.rows.at("Node Inputs").at(2)) left = std::min(left, std::stod(cells.at(0)));
    for (const auto& [id, cells] : r.rows.at("Node Inputs").at(2)) {
      const double y = std::stod(cells.at(4));
      if (y != 0) at = std::stod(cells.at(0)) - left;
      if (cells.at(2) != "Free") supports.push_back(std::stod(cells.at(0)) - left);
      sum += y;
    }
    return sum;
  };
  double at = -1, unused = -1;
  std::vector<double> supports, ignored;
  EXPECT_NEAR(node_forces(with, at, supports), -2.0, 1e-9) << loaded.transcript;
  EXPECT_EQ(node_forces(without, unused, ignored), 0.0);
  ASSERT_EQ(supports.size(), 2u);
  ASSERT_GT(at, supports[0]);
  ASSERT_LT(at, supports[1]);
  const double span = supports[1] - supports[0];
  const double shares[2] = {2.0 * (supports[1] - at) / span, 2.0 * (at - supports[0]) / span};
  // The plan's reactions: the live ones of each line, with and without the load.
  const auto live_reactions = [](const std::string& drawing) {
    std::vector<std::vector<double>> lines;
    std::istringstream in(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_reactions.py '" + drawing + "'"));
    for (std::string line; std::getline(in, line);) {
      const std::vector<std::string> w = words_of(line);
      if (w.size() < 12 || w[0] != "N1") continue;
      std::vector<double> q;  // place, Q of each support
      for (std::size_t k = 6; k + 5 < w.size(); k += 6) q.push_back(std::stod(w[k])), q.push_back(std::stod(w[k + 2]));
      lines.push_back(q);
    }
    return lines;
  };
  const auto before = live_reactions(plain.saved), after = live_reactions(loaded.saved);
  ASSERT_FALSE(after.empty()) << loaded.transcript;
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    ASSERT_EQ(after[i].size(), 4u);
    ASSERT_EQ(before[i].size(), 4u);
    // A line that runs from the truss's right end holds its supports turned.
    const bool turned = after[i][0] > after[i][2];
    for (int k = 0; k < 2; ++k)
      EXPECT_NEAR(after[i][2 * k + 1] - before[i][2 * k + 1], shares[turned ? 1 - k : k], 0.002) << i << " " << k;
  }
  // A Y roller added with c:tas under the middle of N1's bottom chord (y 3294.3 to 3383.3 on its
  // sheet, x 984.4 to 8984.4) holds the truss along X only: c:tas and c:tan name it, the model
  // calls it a "Y Roller", and in every case it carries nothing, the heels all of it.
  const cadhost_run roller = run_cadhost({root,
                                          "roller",
                                          "view\nr\n1\ntas\n\n<dialog truss_asupport 1072;1>\n4984.4,3338.8\ntan\n",
                                          {MODULE_PATH},
                                          built.saved});
  const std::string named = "The support at 4984,3294 (FRR, a Y roller) holds the truss along X only";
  const std::size_t first = roller.transcript.find(named);
  ASSERT_NE(first, std::string::npos) << roller.transcript;
  EXPECT_NE(roller.transcript.find(named, roller.transcript.find("Command: tan")), std::string::npos)
      << roller.transcript;
  const report_tables held = model_rows(roller);
  ASSERT_EQ(held.rows.count("Node Inputs"), 1u) << roller.transcript;
  int rollers = 0;
  for (const auto& [c, rows] : held.rows.at("Node Inputs"))
    for (const auto& [id, cells] : rows) {
      if (cells.size() < 4 || cells.at(2) + " " + cells.at(3) != "Y Roller") continue;  // words of the line
      ++rollers;
      const std::vector<std::string>& result = held.rows.at("Node Results").at(c).at(id);
      EXPECT_EQ(std::stod(result.at(2)) + std::stod(result.at(3)), 0.0) << "case " << c;
    }
  EXPECT_EQ(rollers, static_cast<int>(held.rows.at("Node Inputs").size()));
  // c:tpl places no load of a record that is not four numbers: it names the record and fails,
  // and the truss keeps its status.
  set_registry("Zelttruss", "zt_last_pload", "0.000 2.x00 0.000 0.000");
  const cadhost_run refused =
      run_cadhost({root, "refused", "view\nr\n1\ntpl\n3000,4150\n", {MODULE_PATH}, built.saved});
  EXPECT_EQ(refused.exit_code, 1) << refused.transcript;
  EXPECT_NE(refused.transcript.find("The point load \"0.000 2.x00 0.000 0.000\" (the \"Add Point Load\" setting) is "
                                    "not four numbers"),
            std::string::npos)
      << refused.transcript;
  // A load on the drawing whose record is not four numbers (the placed arrow's record changed)
  // cannot be analysed: it is named, the truss's status stays unknown (no machine file takes it
  // without the user's say), its plan lines keep no reactions and the run fails.
  const std::string damaged = root + "/damaged.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                     "[e.set_xdata('zt_pload', [(1000, '0.000 2.x00 0.000 0.000')]) for e in d.modelspace() "
                     "if e.has_xdata('zt_pload')]; d.saveas(sys.argv[2])\" '" +
                     loaded.saved + "' '" + damaged + "' 2>&1"),
            "");
  const cadhost_run bad = run_cadhost({root, "bad", "view\nr\n1\ntan\n", {MODULE_PATH}, damaged});
  EXPECT_EQ(bad.exit_code, 1) << bad.transcript;
  EXPECT_NE(bad.transcript.find("The point load \"0.000 2.x00 0.000 0.000\" at "), std::string::npos) << bad.transcript;
  EXPECT_NE(bad.transcript.find("Truss N1 rechecked: Engineering Status = Unknown"), std::string::npos)
      << bad.transcript;
  EXPECT_TRUE(live_reactions(bad.saved).empty());
}

// The README's job with hip ends: the jacks run from the end wall over the truncated trusses'
// flat tops and the hips reach them and the common N1, each keeping its reactions where it
// stands. Worked from the drawing alone (data/house_statics.py: each kept support on the nearest
// support line or other truss's line), the G and Q standing on T3 are the loads of T3's model as
// c:tan wrote it, at as many nodes as there are supports standing on it (the dead load beside
// them what the drawn members weigh beyond the model's centre lines); T3's flat top takes none
// of the roof the jacks over it carry, only the side slope's short of the hips; and no kept
// support stands on nothing. The builder and c:tan name T1, which fails under what stands on it.
TEST_F(FirstTrussJob, EveryTrussCarriesTheKeptReactionsOfTheTrussesStandingOnIt) {
  const std::string root = dir() + "/standing";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/c/jobs");
  const std::string outline = root + "/outline.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_outline.py '" + outline + "'"), "");
  const std::string job =
      "tset\n<dialog zt_truss_set 1031=600;1007=22.5;1>\ntdt\n0,0\n8000,0\n8000,12000\nH\nH\n"
      "ts\n0,6300\n8000,6300\n4300,0\n4300,12000\n\ntl\n\ntto\n\nttd\n<dialog truss_main 1001;1>\n";
  const cadhost_run built = run_cadhost({root, "built", job, {MODULE_PATH}, outline});
  ASSERT_EQ(built.exit_code, 0) << built.transcript;
  const std::string read = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_first_job.py '" + built.saved + "'");
  EXPECT_NE(read.find("sheet T1 quantity 2 members 20 status 'Engineering Status = Failed"), std::string::npos) << read;
  const std::string statics = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/house_statics.py '" + built.saved +
                                       "' '" + root + "/c/zeltwall/library/Generic.da6' SHEET 8000 12000 22.5");
  double g = 0, q = 0, members = 0;
  int standing = 0;
  std::istringstream lines(statics);
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> w = words_of(line);
    if (w.size() == 3 && w[0] == "members" && w[1] == "T3") members = std::stod(w[2]);
    if (w.size() == 4 && w[0] == "nothing") {
      EXPECT_EQ(w[1] + w[2] + w[3], "0.00000.00000.0000") << statics;
    }
    if (w.size() < 5 || w[0] != "on" || w[1] != "T3") continue;
    g = std::stod(w[2]), q = std::stod(w[3]);
    standing = static_cast<int>(w.size()) - 4;
  }
  // J8, J9 each side of the ridge, J10 and both hips.
  ASSERT_EQ(standing, 7) << statics;
  ASSERT_GT(g, 0.5) << statics;
  const cadhost_run tan = run_cadhost({root, "t3", "view\nr\n5\ntan\n", {MODULE_PATH}, built.saved});
  ASSERT_NE(tan.transcript.find("Truss T3 rechecked: Engineering Status = Passed"), std::string::npos)
      << tan.transcript;
  std::smatch at;
  ASSERT_TRUE(std::regex_search(tan.transcript, at,
                                std::regex(R"(The model of truss T3 as analysed, with its results: (\S+))")))
      << tan.transcript;
  const report_tables model = read_report(read_file_text(at[1]), "T3");
  ASSERT_EQ(model.rows.count("Node Inputs"), 1u);
  ASSERT_EQ(model.rows.count("Member Inputs"), 1u);
  // The members weigh as they are made: the model weighs each over its centre line at its
  // section's steel (7.698e-5 N/mm per mm2) and puts at its nodes, under the dead load, what the
  // drawn members (their outlines at their records' mass per metre) weigh beyond that.
  ASSERT_GT(members, 0.3) << statics;
  const double centre_lines = centre_line_weight(model, root + "/sections.txt");
  EXPECT_GT(members, centre_lines) << "a web's laps into the chords";
  for (const auto& [c, expected] : std::map<int, double>{{1, g + members - centre_lines}, {2, q}}) {
    double sum = 0, top = -1e9;
    int loaded = 0;
    std::map<int, double> height, across;
    for (const auto& [id, cells] : model.rows.at("Node Inputs").at(c)) {
      const double y = std::stod(cells.at(4));
      sum += y;
      loaded += y != 0 ? 1 : 0;
      across[id] = std::stod(cells.at(0));
      height[id] = std::stod(cells.at(1));
      top = std::max(top, height[id]);
    }
    // Printed to three places a node; the drawn outlines' lengths within 2 % of the cut lengths.
    EXPECT_NEAR(sum, -expected, c == 1 ? 0.02 * members + 0.0005 * loaded : 0.004) << "case " << c;
    // Under the live load the trusses standing on it alone; under the dead load the members'
    // weight too, at every member's ends.
    if (c == 2)
      EXPECT_EQ(loaded, standing) << "case " << c;
    else
      EXPECT_GT(loaded, standing) << "case " << c;
    // The flat top's members, both ends at its height: between the hips, at 2500 and 5500 across
    // T3 (2500 from the end wall), the jacks over them carry the roof and they none; short of the
    // hips, where no jack reaches, the roof of the side slope over them is theirs.
    int under_jacks = 0, beside_hips = 0;
    for (const auto& [id, cells] : model.rows.at("Member Inputs").at(c)) {
      const int a = std::abs(std::stoi(cells.at(0))), b = std::abs(std::stoi(cells.at(1)));
      if (height[a] != top || height[b] != top) continue;
      const double from = std::min(across[a], across[b]), to = std::max(across[a], across[b]);
      if (from >= 2500 && to <= 5500) {
        ++under_jacks;
        EXPECT_EQ(cells.at(5), "0") << "case " << c << " member " << id;
      } else if (to <= 2500 || from >= 5500) {
        ++beside_hips;
        EXPECT_LT(std::stod(cells.at(5)), 0) << "case " << c << " member " << id;
      }
    }
    EXPECT_GT(under_jacks, 3) << "case " << c;
    EXPECT_GT(beside_hips, 1) << "case " << c;
  }
}
