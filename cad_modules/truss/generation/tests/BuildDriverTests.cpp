// The build driver: one generator per truss type, supports and labels after it, nothing kept
// from the truss built before; and the golden dumps of one truss of each type, each checked by
// an independent reader with shapely.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GenerationTestSupport.h"
#include "common/data_records.h"
#include "common/record_error.h"
#include "common/tests/output_records.h"
#include "testing/RunCommand.h"

namespace {

std::string quoted(const std::string& record) { return "'" + record + "'"; }

std::string dump(const std::vector<std::string>& records) {
  std::string command = std::string(TRUSS_DUMP_PATH) + " --build " MV_TEST_DATA_DIR;
  for (const std::string& r : records) command += " " + quoted(r);
  return testing_support::CommandOutput(command + " 2>&1");
}

// The take-off record of one truss of each type 1 to 7.
std::vector<std::string> one_of_each_type() {
  std::vector<std::vector<std::string>> rows;
  auto with = [&](std::initializer_list<std::pair<int, const char*>> changes) {
    std::vector<std::string> f = standard_takeoff();
    for (const auto& [k, v] : changes) f[static_cast<std::size_t>(k)] = v;
    rows.push_back(f);
  };
  with({{2, "STD1"}, {17, "\"900 0\""}});
  with({{2, "TRUNC2"}, {4, "TRUNC"}, {11, "1400"}, {18, "\"0 8000\""}});
  with({{2, "RAFTER3"}, {4, "RAFTER"}});
  with({{2, "PARALLEL4"},
        {4, "PARRALEL"},
        {6, "\"5 5\""},
        {8, "3600"},
        {11, "700"},
        {12, "0"},
        {13, "0"},
        {18, "\"0 3600\""}});
  with({{2, "POST5"}, {4, "POST"}, {8, "4200"}, {12, "300"}});
  with({{2, "FRAME6"}, {4, "GABLE_FRAME"}, {8, "3000"}, {11, "900"}, {12, "0"}, {13, "0"}, {17, "\"300 0\""}});
  with({{2, "BEAM7"}, {4, "BEAM"}, {8, "4200"}, {20, "\"1000 2500\""}});
  std::vector<std::string> out;
  for (const auto& f : rows) out.push_back(record_of(f));
  return out;
}

}  // namespace

TEST_F(GenerationSession, TypesChooseTheirGenerators) {
  struct row {
    const char* shape;
    int shape_members, bearings;
  };
  const row rows[] = {{"NONE", 0, 3}, {"EIGHT", 0, 0}, {"BEAM", 1, 0}, {"POST", 1, 0}};
  for (const row& r : rows) {
    std::vector<std::string> f = standard_takeoff();
    f[4] = r.shape;
    ASSERT_EQ(build(f), 1) << r.shape;
    const int members = t.bottom_chord_members.count() + t.top_chord_members.count() +
                        t.horizontal_chord_members.count() + t.rail_members.count();
    EXPECT_EQ(members, r.shape_members) << r.shape;
    EXPECT_EQ(t.bearing_members.count(), r.bearings) << r.shape;
    for (int i = 0; i < t.bottom_chord_members.count(); ++i)
      EXPECT_EQ(get_record_field(t.bottom_chord_members.name1[static_cast<std::size_t>(i)], 18), "000001-B1");
  }
  // An index outside the lists is refused by the record.
  EXPECT_THROW(builder.build_truss(t, 1), record_error);
}

// Truss 3 built first leaves nothing in the record that building truss 1 would not make alone.
TEST(BuildDriver, NothingCarriesOver) {
  const std::vector<std::string> types = one_of_each_type();
  const std::string alone = dump({types[0]});
  const std::string after = dump({types[2], types[0]});
  const std::size_t second = after.find("truss 1 STD1");
  ASSERT_NE(second, std::string::npos) << after;
  EXPECT_EQ(after.substr(second + 7), alone.substr(7));
}

TEST(BuildDriver, GoldenDumpsOfEachType) {
  const std::string out = dump(one_of_each_type());
  const std::string golden_path = MV_TEST_DATA_DIR "/golden/each_type.txt";
  std::ifstream in(golden_path);
  std::stringstream golden;
  golden << in.rdbuf();
  if (golden.str() != out) {
    const std::string actual = ::testing::TempDir() + "/each_type.actual.txt";
    std::ofstream(actual) << out;
    ADD_FAILURE() << "the build differs from " << golden_path << "; the build is in " << actual;
  }
  // The independent reader: web segments on the chord lines, webs inside the outline.
  const std::string file = ::testing::TempDir() + "/each_type.txt";
  std::ofstream(file) << out;
  const testing_support::CommandResult check =
      testing_support::RunCommand("/usr/bin/python3 " MV_TEST_DATA_DIR "/check_truss.py " + file + " 2>&1");
  EXPECT_EQ(check.output, "ok 7 trusses\n");
}

// The analysis model of every type: each element between two nodes that exist where its own
// ends lie, every node in use, all of it one frame (checked by an outside reader).
TEST(BuildDriver, TheAnalysisModelOfEachTypeIsOneFrame) {
  std::string command = std::string(TRUSS_DUMP_PATH) + " --build --model " MV_TEST_DATA_DIR;
  for (const std::string& r : one_of_each_type()) command += " " + quoted(r);
  const std::string file = ::testing::TempDir() + "/each_type_model.txt";
  std::ofstream(file) << testing_support::CommandOutput(command + " 2>&1");
  const testing_support::CommandResult check =
      testing_support::RunCommand("/usr/bin/python3 " MV_TEST_DATA_DIR "/check_model.py " + file + " 2>&1");
  EXPECT_EQ(check.output, "ok 7\n");
}

// The drawing's units are taken only in the build modes of a drawing (above 2).
TEST_F(GenerationSession, UnitsFromTheDrawingOnlyWhenDrawing) {
  load({record_of(standard_takeoff())});
  t.lunits = 7, t.luprec = 5;
  ASSERT_EQ(build_loaded(), 1);
  EXPECT_EQ(t.lunits, 7);
  EXPECT_EQ(t.luprec, 5);
  t.build_mode = 3;
  ASSERT_EQ(build_loaded(), 1);
  EXPECT_NE(t.lunits, 7);
}

// A truncated truss of pitch 0 has no truncation offsets to work out: it is built, with every
// point a number.
TEST_F(GenerationSession, FlatTruncatedTrussIsBuilt) {
  std::vector<std::string> f = standard_takeoff();
  f[4] = "TRUNC", f[6] = "\"0 0\"", f[11] = "900", f[16] = "\"900 900\"";
  ASSERT_EQ(build(f), 1);
  for (const member_table* m :
       {&t.bottom_chord_members, &t.top_chord_members, &t.horizontal_chord_members, &t.web_members, &t.rail_members})
    for (int i = 0; i < m->count(); ++i) {
      truss_point s, e;
      m->get_line(i, s, e);
      EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(e.x) && std::isfinite(e.y));
    }
}

// A span too short for the generator to place a web is named so, not a support failure or a
// calculation error; a span that builds is engineered as before.
TEST_F(GenerationSession, ASpanTooShortToBuildIsNamedSo) {
  for (const char* span : {"0", "40"}) {
    std::vector<std::string> f = standard_takeoff();
    f[8] = span, f[18] = std::string("\"0 ") + span + "\"";
    ASSERT_EQ(build(f), 1) << span;
    EXPECT_EQ(t.web_members.count(), 0) << span;
    EXPECT_EQ(t.status_text, truss_globals::kSpanTooShort) << span;
    EXPECT_EQ(t.engineer_records.at(0), "T") << span;
  }
  ASSERT_EQ(build(standard_takeoff()), 1);
  EXPECT_GT(t.bottom_chord_members.count(), 0);
  EXPECT_NE(t.status_text, truss_globals::kSpanTooShort);
}

// The take-off's drop-offs and a girder's carried positions are read whole: a drop "15O" (once
// 15) or a position "25OO" is refused naming the record, never built at its leading digits; the
// intact records build.
TEST_F(GenerationSession, ADamagedDropOffOrGirderPositionIsRefused) {
  const struct {
    int field;
    const char *text, *refused;
  } cases[] = {
      {14, "\"150 0 0 0\"", ""},
      {14, "\"15O 0 0 0\"", "the eave drop-off record \"15O 0 0 0\" has a word 0 (\"15O\") that is no number"},
      {20, "\"1000 25OO\"", "has a girder load position (\"25OO\") that is no number"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> f = standard_takeoff();
    f[c.field] = c.text;
    std::string said;
    int built = 0;
    try {
      built = build(f);
    } catch (const record_error& e) {
      said = e.what();
    }
    if (!*c.refused) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(built, 1);
    } else {
      EXPECT_NE(said.find(c.refused), std::string::npos) << c.text << "\n" << said;
    }
  }
}
