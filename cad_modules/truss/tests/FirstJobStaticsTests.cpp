// The whole house's statics from the first job's outline: hip and gable houses, a house with a
// wing on a girder and saddles, and a house whose walls are coded twice, each built as typed from
// the outline and the shipped system and rebuilt from the drawing alone (data/house_statics.py).
// A program of its own beside the first job's analyses, so that ctest runs the long halves side
// by side.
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

#include "first_job_support.h"

// The whole house's statics: the README's roof with hip ends over 8 x 12 m, a 9 x 12 m one, a
// tiled one of 10.8 x 12 m and the README's gable roof, built as typed from the outline and the
// shipped system. Rebuilt from the drawing alone
// (data/house_statics.py), the kept reactions standing on the walls carry the roof's load worked
// by hand: the loading set's roof dead and live load over the roof's sloping area, its ceiling over
// the plan and every truss's members at their records' mass per metre, the live load (Q) within
// 1 % and the dead (G) within 1 %. Each truss carries only
// the roof over its own chords, so that nothing is counted twice (the first truncated truss's, the hips' and the jacks'
// strips once overlapped) and nothing is lost (the non-structural jacks rest their weight and roof on the wall and the
// hip): no kept support stands on nothing, and only the jacks too short to build keep no reactions.
TEST_F(FirstTrussJob, TheWallsCarryTheWholeRoofOfAHipHouse) {
  const struct {
    const char *name, *load, *ends;
    int span;
    const char* walls;  // the picks that code the walls as support lines, clear of the trusses
  } houses[] = {{"hip-8x12", "SHEET", "H\nH\n", 8000, "0,6300\n8000,6300\n4300,0\n4300,12000\n"},
                {"hip-9x12", "SHEET", "H\nH\n", 9000, "0,5900\n9000,5900\n4300,0\n4300,12000\n"},
                {"hip-tile", "TILE", "H\nH\n", 10800, "0,6300\n10800,6300\n4300,0\n4300,12000\n"},
                // The gable trusses lie on the end walls, the roof's edges.
                {"gable-8x12", "SHEET", "G\nG\n", 8000, "0,6300\n8000,6300\n"}};
  for (const auto& house : houses) {
    SCOPED_TRACE(house.name);
    const std::string root = dir() + "/statics-" + house.name, span = std::to_string(house.span);
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/c/jobs");
    const std::string outline = root + "/outline.dxf";
    ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_outline.py '" + outline + "' " + span), "");
    const std::string job = std::string("tset\n<dialog zt_truss_set 1031=600;1007=22.5;1127=") + house.load +
                            ";1>\ntdt\n0,0\n" + span + ",0\n" + span + ",12000\n" + house.ends + "ts\n" + house.walls +
                            "\ntl\n\ntto\n\nttd\n<dialog truss_main 1001;1>\n";
    const cadhost_run built = run_cadhost({root, "built", job, {MODULE_PATH}, outline});
    ASSERT_NE(built.exit_code, -1) << built.transcript;
    EXPECT_EQ(built.transcript.find("cycle"), std::string::npos) << built.transcript;
    const std::string statics =
        run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/house_statics.py '" + built.saved + "' '" + root +
                 "/c/zeltwall/library/Generic.da6' " + house.load + " " + span + " 12000 22.5");
    std::map<std::string, std::vector<std::string>> lines;
    std::istringstream in(statics);
    for (std::string line; std::getline(in, line);) {
      const std::vector<std::string> w = words_of(line);
      if (!w.empty() && w[0] != "on") lines[w[0]] = w;
    }
    ASSERT_EQ(lines["walls"].size(), 4u) << statics;
    ASSERT_EQ(lines["roof"].size(), 3u) << statics;
    // The analysis weighs each member as it is made, its cut length at its record's mass.
    for (const int k : {1, 2}) {
      const double walls = std::stod(lines["walls"][static_cast<std::size_t>(k)]);
      const double roof = std::stod(lines["roof"][static_cast<std::size_t>(k)]);
      EXPECT_GT(roof, 10) << statics;
      EXPECT_GT(walls, roof * 0.99) << (k == 1 ? "G" : "Q") << "\n" << statics;
      EXPECT_LT(walls, roof * 1.01) << (k == 1 ? "G" : "Q") << "\n" << statics;
    }
    EXPECT_EQ(lines["nothing"], (std::vector<std::string>{"nothing", "0.0000", "0.0000", "0.0000"})) << statics;
    const bool hip = std::string(house.ends) == "H\nH\n";
    // J1, the corner's stub of a jack, is too short to build.
    const std::vector<std::string> unkept =
        hip ? std::vector<std::string>{"unkept", "J1"} : std::vector<std::string>{"unkept"};
    EXPECT_EQ(lines["unkept"], unkept) << statics;
    if (!hip) continue;
    const std::string read = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_first_job.py '" + built.saved + "'");
    EXPECT_NE(read.find("sheet J1 quantity 8 members 2 status 'Engineering Status = Span Too Short'"),
              std::string::npos)
        << read;
  }
}

// Houses with a wing (data/make_wing_outline.py): a 16 x 9 m hip roof and a 6 m wide wing running
// 7 m on from its back wall, open into it, laid as a designer lays them: the main block with hip
// ends, the wing's block from its mouth with a girder-and-saddles end there and a hip end beyond;
// the walls coded, taken off and built. The girder GI1 spans the wing's mouth and carries the main
// roof's trusses there; the saddles over them carry the roof of the valleys, the trusses under
// them none of it. Rebuilt from the drawing alone (data/house_statics.py, the roof's plan from the
// outline): the kept reactions standing on the walls carry the roof's load, G and Q each within
// 1 %, every truss long enough to build keeps its reactions (the saddles, the jacks whose lines
// start on the girder), no support stands where nothing carries it, and GI1's model takes every
// kept reaction standing on it. In the T plan the commons under the saddles share one label (one
// design, for the worst of its lines) with the commons beside them: each of its lines keeps the
// reactions of the roof over its own chords and of what stands on it, so that the roof the saddles
// carry reaches the walls once (by the label's design alone the T plan's walls took Q 51.76 kN
// against 50.33).
TEST_F(FirstTrussJob, TheWallsCarryTheWholeRoofOfAHouseWithAWing) {
  const struct {
    const char *plan, *wing, *walls;
  } houses[] = {{"L", "10000,9000\n16000,9000\n16000,16000\n",
                 "15500,0\n16000,8500\n15500,16000\n10000,15500\n500,9000\n0,500\n"},
                {"T", "5000,9000\n11000,9000\n11000,16000\n",
                 "14200,0\n16000,8500\n11800,9000\n11000,15500\n5500,16000\n5000,15500\n3600,9000\n0,500\n"}};
  for (const auto& house : houses) {
    SCOPED_TRACE(house.plan);
    const std::string root = dir() + "/wing-" + house.plan;
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/c/jobs");
    const std::string outline = root + "/outline.dxf";
    ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_wing_outline.py '" + outline + "' " + house.plan),
              "");
    const std::string job = std::string("tset\n<dialog zt_truss_set 1031=600;1007=22.5;1>\n") +
                            "tdt\n0,0\n0,9000\n16000,9000\nH\nH\ntdt\n" + house.wing + "S\nH\nts\n" + house.walls +
                            "\ntl\n\ntto\n\nttd\n<dialog truss_main 1001;1>\n";
    const cadhost_run built = run_cadhost({root, "built", job, {MODULE_PATH}, outline});
    ASSERT_NE(built.exit_code, -1) << built.transcript;
    EXPECT_EQ(built.transcript.find("cycle"), std::string::npos) << built.transcript;
    EXPECT_EQ(built.transcript.find("no wall was designed to carry"), std::string::npos) << built.transcript;
    const std::string read = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_first_job.py '" + built.saved + "'");
    EXPECT_TRUE(std::regex_search(read, std::regex("sheet GI1 quantity 1 members \\d+ status 'Engineering Status = "
                                                   "Passed")))
        << read;
    const std::string statics =
        run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/house_statics.py '" + built.saved + "' '" + root +
                 "/c/zeltwall/library/Generic.da6' SHEET '" + outline + "' - 22.5");
    std::map<std::string, std::vector<std::string>> lines;
    std::istringstream in(statics);
    for (std::string line; std::getline(in, line);) {
      const std::vector<std::string> w = words_of(line);
      if (w.empty()) continue;
      lines[(w[0] == "on" || w[0] == "members") && w.size() > 1 ? w[0] + " " + w[1] : w[0]] = w;
    }
    ASSERT_EQ(lines["plan"], (std::vector<std::string>{"plan", "186.0000"})) << statics;
    ASSERT_EQ(lines["walls"].size(), 4u) << statics;
    ASSERT_EQ(lines["roof"].size(), 3u) << statics;
    const bool exact = std::string(house.plan) == "L";
    for (const int k : {1, 2}) {
      const double walls = std::stod(lines["walls"][static_cast<std::size_t>(k)]);
      const double roof = std::stod(lines["roof"][static_cast<std::size_t>(k)]);
      EXPECT_GT(roof, 40) << statics;
      EXPECT_GT(walls, roof * 0.99) << (k == 1 ? "G" : "Q") << "\n" << statics;
      EXPECT_LT(walls, roof * 1.01) << (k == 1 ? "G" : "Q") << "\n" << statics;
    }
    // Only the stubs too short to build keep no reactions: the smallest saddle, nearest the
    // valleys' apex, and the corners' jacks. The others keep theirs: the saddles standing on the
    // trusses under them by the lever rule where they fall between them, and in the L plan the
    // main roof's jacks whose lines start on the girder (once two supports at one place, their
    // frames unsolved: "Calculation Error").
    EXPECT_EQ(lines["unkept"], exact ? (std::vector<std::string>{"unkept", "J1", "J18", "J9", "S1"})
                                     : (std::vector<std::string>{"unkept", "J1", "J7", "S1"}))
        << statics;
    EXPECT_EQ(read.find("Calculation Error"), std::string::npos) << read;
    for (const char* saddle : {"S2", "S3", "S4"}) {
      EXPECT_NE(built.transcript.find(std::string("Truss ") + saddle + ": its support at "), std::string::npos)
          << built.transcript;
    }
    EXPECT_EQ(built.transcript.find("do not stand on the support lines"), std::string::npos) << built.transcript;
    // GI1's model, as c:tan wrote it, carries at its nodes every kept reaction standing on it.
    const std::vector<std::string>& on = lines["on GI1"];
    ASSERT_GT(on.size(), 13u) << statics;  // ten supports or more
    int view = 0;
    {
      std::string views;
      std::size_t sheets = 0;
      std::istringstream listed(read);
      for (std::string line; std::getline(listed, line);) sheets += line.rfind("sheet ", 0) == 0 ? 1 : 0;
      for (std::size_t k = 1; k <= sheets; ++k) views += "view\nr\n" + std::to_string(k) + "\ntan\n";
      const cadhost_run all = run_cadhost({root, "tan", views, {MODULE_PATH}, built.saved});
      std::istringstream said(all.transcript);
      int seen = 0;
      for (std::string line; std::getline(said, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, std::regex(R"(Truss (\S+) rechecked:)"))) continue;
        ++seen;
        if (m[1] == "GI1") view = seen;
      }
      ASSERT_GT(view, 0) << all.transcript;
    }
    const cadhost_run girder =
        run_cadhost({root, "girder", "view\nr\n" + std::to_string(view) + "\ntan\n", {MODULE_PATH}, built.saved});
    std::smatch at;
    ASSERT_TRUE(std::regex_search(girder.transcript, at,
                                  std::regex(R"(The model of truss GI1 as analysed, with its results: (\S+))")))
        << girder.transcript;
    const report_tables model = read_report(read_file_text(at[1]), "GI1");
    ASSERT_EQ(model.rows.count("Node Inputs"), 1u);
    // Under the live load the trusses standing on it alone, to the printed places; under the dead load
    // the members' weight too, spread over every member's end nodes (GI1's boxed chords are not
    // weighed here by hand: the shipped record gives their twin piece no mass of its own, and the
    // model keeps the steel it analyses there).
    const int standing = static_cast<int>(on.size() - 4);
    for (const int c : {1, 2}) {
      double sum = 0;
      int loaded = 0;
      for (const auto& [id, cells] : model.rows.at("Node Inputs").at(c)) {
        const double y = std::stod(cells.at(4));
        sum += y;
        loaded += y != 0 ? 1 : 0;
      }
      if (c == 2) {
        EXPECT_NEAR(sum, -std::stod(on[3]), 0.004 * standing) << "case " << c;
        EXPECT_EQ(loaded, standing) << "case " << c;
      } else {
        // Never less than what stands on it: the members' weight beyond their centre lines adds to it.
        EXPECT_LE(sum, -std::stod(on[2]) + 0.004 * standing) << "case " << c;
        EXPECT_GT(loaded, standing) << "case " << c;
      }
    }
  }
}

// The L plan's walls each drawn on their outline and their centre line, 37.5 mm inside it, and
// coded by crossing windows over both, so that every truss crosses two support lines at each
// wall: the labels, the truss sheets and their statuses, and the reactions every truss keeps (the
// whole house's statics, data/house_statics.py) are those of the house coded once, on the walls'
// centre lines alone. A jack whose line starts on the outline crossed the centre line half a
// millimetre off a whole one, which rounded either way, and its wall's two lines were two supports
// to the labels: the jacks of one design took two labels.
TEST_F(FirstTrussJob, AWallCodedOnItsOutlineAndCentreLineIsTheWallCodedOnce) {
  const std::string root = dir() + "/coded-twice";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  const std::string outline = root + "/outline.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_wing_outline.py '" + outline + "' L --centre-lines"),
            "");
  const auto house = [&](const std::string& name, const std::string& walls) {
    const std::string folder = root + "/" + name;
    std::filesystem::create_directories(folder + "/c/jobs");
    const cadhost_run built =
        run_cadhost({folder,
                     "built",
                     "tset\n<dialog zt_truss_set 1031=600;1007=22.5;1>\ntdt\n0,0\n0,9000\n16000,9000\nH\nH\n"
                     "tdt\n10000,9000\n16000,9000\n16000,16000\nS\nH\nts\n" +
                         walls + "\ntl\n\ntto\n\nttd\n<dialog truss_main 1001;1>\n",
                     {MODULE_PATH},
                     outline});
    EXPECT_NE(built.exit_code, -1) << built.transcript;
    return std::pair{run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_first_job.py '" + built.saved + "'"),
                     run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/house_statics.py '" + built.saved + "' '" +
                              folder + "/c/zeltwall/library/Generic.da6' SHEET '" + outline + "' - 22.5")};
  };
  const auto [twice_sheets, twice_statics] =
      house("twice",
            "C\n15490,-30\n15510,60\nC\n15940,8490\n16030,8510\nC\n15490,15940\n15510,16030\n"
            "C\n9970,15490\n10060,15510\nC\n490,8940\n510,9030\nC\n-30,490\n60,510\n");
  const auto [once_sheets, once_statics] =
      house("once", "15500,37.5\n15962.5,8500\n15500,15962.5\n10037.5,15500\n500,8962.5\n37.5,500\n");
  EXPECT_GT(std::count(once_sheets.begin(), once_sheets.end(), '\n'), 40) << once_sheets;
  EXPECT_NE(once_statics.find("\nwalls "), std::string::npos) << once_statics;
  EXPECT_EQ(twice_sheets, once_sheets);
  EXPECT_EQ(twice_statics, once_statics);
}

// One builder session reaches the reactions every truss keeps: the L plan built once and then
// built again from its drawing keeps the same reactions on every line, to their kept decimals (the
// wing's truncated trusses on the girder once moved between sessions by what stood on them).
TEST_F(FirstTrussJob, OneBuilderSessionSettlesTheKeptReactions) {
  const std::string root = dir() + "/settled-L";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/c/jobs");
  const std::string outline = root + "/outline.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_wing_outline.py '" + outline + "' L"), "");
  const std::string build = "ttd\n<dialog truss_main 1001;1>\n";
  const std::string job = std::string("tset\n<dialog zt_truss_set 1031=600;1007=22.5;1>\n") +
                          "tdt\n0,0\n0,9000\n16000,9000\nH\nH\ntdt\n10000,9000\n16000,9000\n16000,16000\nS\nH\nts\n"
                          "15500,0\n16000,8500\n15500,16000\n10000,15500\n500,9000\n0,500\n\ntl\n\ntto\n\n" +
                          build;
  const cadhost_run first = run_cadhost({root, "first", job, {MODULE_PATH}, outline});
  ASSERT_NE(first.exit_code, -1) << first.transcript;
  EXPECT_EQ(first.transcript.find("cycle"), std::string::npos) << first.transcript;
  const cadhost_run second = run_cadhost({root, "second", build, {MODULE_PATH}, first.saved});
  ASSERT_NE(second.exit_code, -1) << second.transcript;
  const std::string once = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_reactions.py '" + first.saved + "'");
  const std::string twice = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_reactions.py '" + second.saved + "'");
  ASSERT_NE(once.find("GI1 "), std::string::npos) << once;
  ASSERT_NE(once.find("T9 "), std::string::npos) << once;
  EXPECT_EQ(once, twice);
  EXPECT_EQ(second.transcript.find("cycle"), std::string::npos) << second.transcript;
}
