// The system data file: its lines read once per system, the shapes and geometries a job names,
// and the job's loading and batten records.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "TrussTestSupport.h"
#include "common/data_records.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/tests/output_records.h"
#include "host/Host.h"
#include "testing/RunCommand.h"
#include "truss/model/truss_file.h"
#include "truss/model/truss_material.h"
#include "truss/model/truss_xdata.h"

namespace {

class TrussFile : public TrussSession {
 protected:
  std::string takeoff(const std::string& system, const std::string& set = "N2-SHEET",
                      const std::string& shape = "STANDARD") {
    std::vector<std::string> f = standard_takeoff();
    f[1] = system;
    f[3] = set;
    f[4] = shape.find(' ') == std::string::npos ? shape : "\"" + shape + "\"";
    return record_of(f);
  }
  int count_of(const std::vector<std::string>& list, const std::string& key) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [&](const std::string& l) { return l.rfind(key, 0) == 0; }));
  }
};

}  // namespace

TEST_F(TrussFile, ASystemSharedByTrussesIsReadOnce) {
  truss_globals t;
  t.takeoff_records = {takeoff("A"), takeoff("A"), takeoff("A")};
  truss_file file;
  ASSERT_EQ(file.load_truss_data(t), 1);
  EXPECT_EQ(count_of(t.material_library, "MATERIAL_"), 3);
  EXPECT_EQ(count_of(t.fixing_library, "FIXING_"), 2);
  EXPECT_EQ(t.load_library.size(), 4u);
  EXPECT_EQ(t.load_library[1], "AVAILABLE_WIND N2");  // the three kinds keep their file order
  EXPECT_EQ(t.shape_records.size(), 3u);

  truss_globals mixed;
  mixed.takeoff_records = {takeoff("A"), takeoff("B"), takeoff("A")};
  truss_file again;
  ASSERT_EQ(again.load_truss_data(mixed), 1);
  EXPECT_EQ(count_of(mixed.material_library, "MATERIAL_C9010"), 2);
  EXPECT_EQ(count_of(mixed.material_library, "MATERIAL_Z10010"), 1);
  EXPECT_EQ(count_of(mixed.load_library, "AVAILABLE_WIND"), 3);
  EXPECT_EQ(get_record_field(mixed.shape_records[1], 4), "Z10010");
  EXPECT_EQ(mixed.engineer_records, (std::vector<std::string>{"P", "N", "P"}));
}

TEST_F(TrussFile, ShapesByTheirLeftHandRecord) {
  truss_globals t;
  t.takeoff_records = {takeoff("A", "N2-SHEET", "HIP RH"), takeoff("A", "N2-SHEET", "HIP"),
                       takeoff("A", "N2-SHEET", "GABLE_FRAME")};
  truss_file file;
  ASSERT_EQ(file.load_truss_data(t), 1);
  // "HIP " (the blank that stood before "RH") passes by the longer SHAPE_HIPRH to SHAPE_HIP; a
  // plain "HIP" is a prefix of SHAPE_HIPRH, which comes first in the file.
  EXPECT_EQ(get_record_field(t.shape_records[0], 0), "SHAPE_HIP");
  EXPECT_EQ(get_record_field(t.shape_records[1], 0), "SHAPE_HIPRH");
  EXPECT_EQ(t.engineer_records[1], "F");
  // The gable frame is never engineered, whatever the file says.
  EXPECT_EQ(get_record_field(t.shape_records[2], 17), "N");
  EXPECT_EQ(t.engineer_records[2], "N");
  EXPECT_EQ(get_record_field(t.geometry_records[2], 0), "GEOMETRY_FRAME");

  truss_globals missing;
  missing.takeoff_records = {takeoff("A", "N2-SHEET", "NOSUCH")};
  truss_file none;
  EXPECT_EQ(none.load_truss_data(missing), 0);
  EXPECT_TRUE(missing.shape_records.empty());
}

// The set name is the roof type of the loading set, with a snow load after "@" read apart, as the
// job settings store the records: "N2-SHEET@0.5" finds the job's "zt_load_SHEET".
TEST_F(TrussFile, LoadingAndBattenRecordsOfTheJob) {
  set_layer_zero_text("zt_load_SHEET", "\"AS/NZS 4600:2005-N\" SHEET 0.25 job");
  write_setting("Zelttruss", "zt_batten_SHEET", "TS40 TS40 0 0 0 0 900 1200 registry 0 0 EOL");
  truss_globals t;
  t.takeoff_records = {takeoff("A", "W35N-SHEET@0.5"), takeoff("A", "W35N-SHEET@0.5"), takeoff("A", "W35N-TILE")};
  truss_file file;
  ASSERT_EQ(file.load_truss_data(t), 1);
  EXPECT_EQ(get_record_field(t.load_records[0], 3), "job");
  EXPECT_EQ(get_record_field(t.batten_records[0], 8), "registry");
  EXPECT_EQ(t.load_records[1], t.load_records[0]);
  // Neither the job nor the registry holds the tile set: the loads of the system's AVAILABLE_LOAD
  // line of the roof load, as the loading settings show them, kept on the job; the built-in battens.
  EXPECT_EQ(t.load_records[2], "\"AS/NZS 4600:2005-N\"");
  EXPECT_EQ(layer_zero_text("zt_load_TILE"), t.load_records[2]);
  EXPECT_EQ(t.batten_records[2], "None None 0 0 0 0 1200 1800 None 0 0 EOL");
  EXPECT_EQ(file.set_name, "W35N-TILE");
}

// A record looked up once is reused for the same set; one too short to be a record is not.
TEST_F(TrussFile, AShortStoredRecordIsLookedUpAgain) {
  truss_globals t;
  truss_file file;
  file.set_name = "N2-SHEET";
  file.loads_record = "x";
  file.battens_record = "kept battens";
  set_layer_zero_text("zt_load_SHEET", "\"AS/NZS 4600:2005-N\" SHEET 0.25 job");
  set_layer_zero_text("zt_batten_SHEET", "other battens");
  file.read_job_loads(t, "N2-SHEET");
  file.read_job_battens(t, "N2-SHEET");
  EXPECT_EQ(get_record_field(t.load_records[0], 3), "job");
  EXPECT_EQ(t.batten_records[0], "kept battens");
}

// The system name comes from drawing data: one that would lead out of the library folder names
// no file and reads nothing.
TEST_F(TrussFile, ASystemNameThatCannotNameAFileIsRefused) {
  std::string path, error;
  EXPECT_TRUE(truss_system_path("A", path, error));
  EXPECT_EQ(path, library_ + "A.da6");
  for (const char* name : {"../A", "..", "", "sub/A", "c:A", "a\\b"}) {
    EXPECT_FALSE(truss_system_path(name, path, error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  truss_globals t;
  t.takeoff_records = {takeoff("../library/A")};
  truss_file file;
  EXPECT_EQ(file.load_truss_data(t), 0);
  EXPECT_TRUE(t.material_library.empty());
  EXPECT_NE(h().transcript.text().find("cannot name a system data file"), std::string::npos);
}

// A take-off record cut before its system, loading set or shape loads no truss and names the
// record, never looked up as a system or shape named "" (the intact record loads).
TEST_F(TrussFile, ATakeoffRecordCutShortIsRefused) {
  const std::string intact = takeoff("A");
  for (const int keep : {5, 4, 2, 0}) {
    std::string cut;
    for (int n = 0; n < keep; ++n) cut += (n ? " " : "") + kept_record_of(intact, "t", "t").field(n, "field");
    truss_globals t;
    t.takeoff_records = {keep == 5 ? intact : cut};
    truss_file file;
    EXPECT_EQ(file.load_truss_data(t), keep == 5 ? 1 : 0) << cut;
    if (keep == 5) continue;
    EXPECT_NE(file.refusal.find(keep == 0 ? "the truss take-off: the \"takeoff data\" record is empty"
                                          : "the truss take-off: the \"takeoff data\" record is cut short"),
              std::string::npos)
        << file.refusal;
    EXPECT_TRUE(t.shape_records.empty());
  }
}

// A material record's fields by layout are refused where the record is cut before them, never
// read as empty; a line of another kind found by a search holds none.
TEST(TrussMaterialFields, ACutRecordIsRefused) {
  const std::string cut = "MATERIAL_C9010 90 C9010 C9010-CODE";
  EXPECT_EQ(truss_material::code(cut), "C9010-CODE");
  EXPECT_THROW(truss_material::colour_code(cut), record_error);
  EXPECT_THROW(truss_material::display_name(cut, truss_material::name_rule::layout_2007), record_error);
  EXPECT_EQ(truss_material::code("TRUSS_SYSTEM DETAIL"), "");
  EXPECT_EQ(truss_material::code(""), "");
}

TEST_F(TrussFile, ApplicationsAreRegisteredUnlessRechecking) {
  truss_globals t;
  t.build_mode = 3;
  truss_xdata::register_apps(t);
  sds_resbuf* app = sds_tblsearch("APPID", "zt_2010", 0);
  EXPECT_EQ(app, nullptr);
  if (app) sds_relrb(app);
  t.build_mode = 1;
  truss_xdata::register_apps(t);
  for (const char* name : truss_xdata::kApplications) {
    sds_resbuf* found = sds_tblsearch("APPID", name, 0);
    EXPECT_NE(found, nullptr) << name;
    if (found) sds_relrb(found);
  }
  EXPECT_EQ(std::string(truss_xdata::kApplications[29]), "batten data");
}

// The dump tool the generators' golden files are written with, run on the fixture system.
TEST(TrussDump, PrintsALoadedTrussAsText) {
  std::vector<std::string> f = standard_takeoff();
  f[4] = "GABLE_FRAME";
  f[8] = "6000";
  f[11] = "900";
  const std::string out = testing_support::CommandOutput(std::string(TRUSS_DUMP_PATH) + " " MV_TEST_DATA_DIR " '" +
                                                         record_of(f) + "' 2>&1");
  for (const char* line : {"truss 0 T1 type 6 pattern 0\n", "status Non Structural\n", "point A 0.00,0.00\n",
                           "point B 6000.00,0.00\n", "point C 0.00,900.00\n", "point D 6000.00,900.00\n",
                           "point M 3000.00,0.00\n", "extents -5.00 -5.00 6005.00 905.00\n", "supports 0.00 7000.00\n",
                           "fixing [FIXING_BOLT \"M12 bolt\" 12 30 x x 13 14 x]\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  EXPECT_NE(testing_support::CommandOutput(std::string(TRUSS_DUMP_PATH) + " " MV_TEST_DATA_DIR " 'x NOSUCH' 2>&1")
                .find("do not hold every truss"),
            std::string::npos);
}

// A system file that cannot be used is refused, naming the file, the line and what is wrong with
// it, and the builder gets no truss to build: a file cut inside a line (as an interrupted copy
// leaves it), emptied or garbled, a record short of fields (the rest of a shape would shift by
// one), a section dimension that is no number, and a spacing or length that would build without
// end. The intact file loads.
TEST_F(TrussFile, ADamagedSystemFileIsRefusedNamingFileAndLine) {
  std::ostringstream bytes;
  bytes << std::ifstream(library_ + "A.da6", std::ios::binary).rdbuf();
  const std::string intact = bytes.str();
  ASSERT_FALSE(intact.empty());
  const auto replaced = [&](const std::string& from, const std::string& to) {
    const std::size_t at = intact.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? intact : intact.substr(0, at) + to + intact.substr(at + from.size());
  };
  // The line that begins with `from` given a second time below it, `from` changed to `to` there.
  const auto twice = [&](const std::string& from, const std::string& to) {
    const std::size_t at = intact.find(from), end = intact.find('\n', at) + 1;
    EXPECT_NE(at, std::string::npos) << from;
    const std::string line = intact.substr(at, end - at);
    return at == std::string::npos ? intact
                                   : intact.substr(0, end) + to + line.substr(from.size()) + intact.substr(end);
  };
  const std::string standard = "SHAPE_STANDARD 1 3 STD C9010 C9010 C7510 C7510 1 1 1200 2400 0 ";
  const struct {
    const char* what;
    std::string text;
    const char* said;  // after the file's path
  } cases[] = {
      {"intact", intact, ""},
      {"cut inside its last line", intact.substr(0, intact.size() - 5), "cut short"},
      {"emptied", "", ": the file is empty"},
      {"garbled", intact.substr(0, 200) + std::string("\0\x01\x02", 3) + intact.substr(200),
       ": line 3 holds the control character"},
      {"a shape missing a field", replaced(standard, "SHAPE_STANDARD 1 3 STD C9010 C9010 C7510 C7510 1 1200 2400 0 "),
       ", line 11: the SHAPE_STANDARD record has 24 fields"},
      {"rails 4 mm apart", replaced(standard, "SHAPE_STANDARD 1 3 STD C9010 C9010 C7510 C7510 1 1 1200 2400 4 "),
       ", line 11: field 12 of the SHAPE_STANDARD record (\"4\") is less than 100"},
      {"panels of no length", replaced(standard, "SHAPE_STANDARD 1 3 STD C9010 C9010 C7510 C7510 1 1 x 2400 0 "),
       ", line 11: field 10 of the SHAPE_STANDARD record (\"x\") is no number"},
      {"a thickness that is no number", replaced("\"9.1 8.2 7.3 6.4 5.5 4.6 3.7\"", "\"9.1 8.2 7.3 6.4 abc 4.6 3.7\""),
       ", line 2: the thickness of the MATERIAL_C9010 record's section dimensions"},
      // Cut to 6 fields, it has no layout tag (field 16) to be told by: it is refused whatever it
      // would be.
      {"a material cut short",
       replaced("MATERIAL_C9010 90 40 1.0 LC 550 12.5 12000 450 x S 34.5 0.75 \"9.1 8.2 7.3 6.4 5.5 4.6 3.7\" x x 2007",
                "MATERIAL_C9010 90 40 1.0 LC 550"),
       ", line 2: the MATERIAL_C9010 record has 6 fields; it needs 17 (fields 6 to 16 are missing)"},
      {"a geometry short of fields",
       replaced("GEOMETRY_STD 0 0 0 10 12 14 0 5 0 0 0 0 0 0 0 150 0 0 \"50 20\" 10 0 0 0 01 0 0 0 0 000001",
                "GEOMETRY_STD 0 0 0 10 12 14 0 5 0 0 0"),
       ": the GEOMETRY_STD record has 12 fields"},
      // A number with a letter in it is no number, never its leading digits nor 0.
      {"a dead load with a letter O",
       replaced("AVAILABLE_LOAD SHEET \"AS/NZS 4600:2005-N\"\n",
                "AVAILABLE_LOAD SHEET \"AS/NZS 4600:2005-N\" SHEET 0.25 0 O.12 0\n"),
       ", line 7: field 6 of the AVAILABLE_LOAD record (\"O.12\") is no number"},
      {"a live load with a letter after it",
       replaced("AVAILABLE_LOAD TILE \"AS/NZS 4600:2005-N\"\n",
                "AVAILABLE_LOAD TILE \"AS/NZS 4600:2005-N\" TILE 0.2S 0 0.9\n"),
       ", line 10: field 4 of the AVAILABLE_LOAD record (\"0.2S\") is no number"},
      {"a mass with a letter before it",
       replaced("MATERIAL_C7510 75 40 0.95 LC 550 10.1 ", "MATERIAL_C7510 75 40 0.95 LC 550 x10.1 "),
       ", line 3: field 6 of the MATERIAL_C7510 record (\"x10.1\") is no number"},
      {"a longest length in thousands",
       replaced("MATERIAL_C7510X 75 40 0.95 LC 550 10.1 12000 ", "MATERIAL_C7510X 75 40 0.95 LC 550 10.1 12k "),
       ", line 4: field 7 of the MATERIAL_C7510X record (\"12k\") is no number"},
      {"a screw of no diameter", replaced("FIXING_SCREW \"10g x 16\" 4.8 ", "FIXING_SCREW \"10g x 16\" 4,8 "),
       ", line 5: field 2 of the FIXING_SCREW record (\"4,8\") is no number"},
      // A type that is a word would build a truss of no type: the system is refused instead.
      {"a shape whose type is a word", replaced("SHAPE_HIP 1 3 ", "SHAPE_HIP x 3 "),
       ", line 13: field 1 of the SHAPE_HIP record (\"x\") is no number"},
      {"a shape whose fixing count has a letter", replaced(standard + "x x 4 M P", standard + "x x 4x M P"),
       ", line 11: field 15 of the SHAPE_STANDARD record (\"4x\") is no number"},
      {"a geometry angle with a letter", replaced("GEOMETRY_STD 0 0 0 10 12 14 ", "GEOMETRY_STD 0 0 0 10 l2 14 "),
       ", line 15: field 5 of the GEOMETRY_STD record (\"l2\") is no number"},
      // The default layouts, the fastener library, the batten defaults and the battens by the same rule.
      {"a default layout spacing with letters O",
       intact + "SHEET_TRUSS GENERIC 15OO 1500 1500 1500 W35N-SHEET 25000 000 200 3 200 1600 1 0 2440\n",
       ": field 2 of the SHEET_TRUSS record (\"15OO\") is no number"},
      {"a screw size with a letter",
       intact + "SCREW SC12 \"12g x 20 Tek\" \"SJ12\" 100.0 0 5.5 9.S \"Screw\" XXX 550.00 ENDS\n",
       ": field 7 of the SCREW record (\"9.S\") is no number"},
      {"a batten spacing with letters O",
       intact + "BATTEN_DEFAULT SHEET \"TS40\" \"TS40\" 6100 200 6100 200 9OO 1200 None 6100 200 EOL\n",
       ": field 8 of the BATTEN_DEFAULT record (\"9OO\") is no number"},
      {"a ceiling batten spacing with letters O",
       intact + "BATTEN_DEFAULT CEILING BATTEN \"CB22\" \"CB22\" 6100 200 6100 200 450 6OO None 6100 200 EOL\n",
       ": field 10 of the BATTEN_DEFAULT record (\"6OO\") is no number"},
      {"a batten thickness with a letter",
       intact + "AVAILABLE_BATTEN \"TS40\" \"TS40\" SC12 14 6100 1 2 \"TH 40 40 20 0.5S 550\" 1 SC12 1 SC12 2 ENDB\n",
       ": the thickness of the batten \"TS40\" section (field 8, \"TH 40 40 20 0.5S 550\") is \"0.5S\", not a number"},
      {"a batten Ixx with a letter O",
       intact +
           "AVAILABLE_BATTEN \"TS40\" \"TS40\" SC12 14 6100 1 2 \"TH 40 40 20 0.55 550 222O6 86.0\" 1 SC12 1 ENDB\n",
       ": the Ixx of the batten \"TS40\" section (field 8, \"TH 40 40 20 0.55 550 222O6 86.0\") is \"222O6\", not a "
       "number"},
      {"a batten area with a letter",
       intact +
           "AVAILABLE_BATTEN \"TS40\" \"TS40\" SC12 14 6100 1 2 \"TH 40 40 20 0.55 550 22206 86.O\" 1 SC12 1 ENDB\n",
       ": the area of the batten \"TS40\" section (field 8, \"TH 40 40 20 0.55 550 22206 86.O\") is \"86.O\", not a "
       "number"},
      {"a batten's longest length in thousands",
       intact + "AVAILABLE_BATTEN \"TS40\" \"TS40\" SC12 14 6.1k 1 2 \"TH 40 40 20 0.55 550\" 1 SC12 1 SC12 2 ENDB\n",
       ": field 5 of the AVAILABLE_BATTEN record (\"6.1k\") is no number"},
      // A record given twice for the same thing, the second with its first number doubled.
      {"a material given twice", twice("MATERIAL_C7510 75 ", "MATERIAL_C7510 150 "),
       ", lines 3 and 4: the MATERIAL_C7510 record is given twice"},
      {"a screw given twice", twice("FIXING_SCREW \"10g x 16\" 4.8 ", "FIXING_SCREW \"10g x 16\" 9.6 "),
       ", lines 5 and 6: the FIXING_SCREW record is given twice"},
      {"a load set given twice", twice("AVAILABLE_LOAD TILE ", "AVAILABLE_LOAD TILE "),
       ", lines 10 and 11: the AVAILABLE_LOAD record \"TILE AS/NZS 4600:2005-N\" is given twice"},
      // The same roof load under another design code is a set of its own.
      {"a load set under a second code",
       twice("AVAILABLE_LOAD TILE \"AS/NZS 4600:2005-N\"", "AVAILABLE_LOAD TILE \"AS/NZS 4600:1996\""), ""},
      // A file that holds none of the records the truss needs, or not its geometry.
      {"one line of garbage", "garbage\n", ": there is no SHAPE_STANDARD record"},
      {"no geometry", replaced("GEOMETRY_STD ", "GEOMETRY_OTHER "), ": there is no GEOMETRY_STD record"},
  };
  for (const auto& c : cases) {
    {
      std::ofstream out(library_ + "D.da6", std::ios::binary | std::ios::trunc);
      out << c.text;
    }
    truss_globals t;
    t.takeoff_records = {takeoff("D")};
    truss_file file;
    const bool intact_case = std::string(c.said).empty();
    EXPECT_EQ(file.load_truss_data(t), intact_case ? 1 : 0) << c.what << ": " << file.refusal;
    if (intact_case) {
      EXPECT_EQ(file.refusal, "") << c.what;
      continue;
    }
    EXPECT_NE(file.refusal.find(library_ + "D.da6"), std::string::npos) << c.what << ": " << file.refusal;
    EXPECT_NE(file.refusal.find(c.said), std::string::npos) << c.what << ": " << file.refusal;
  }
}
