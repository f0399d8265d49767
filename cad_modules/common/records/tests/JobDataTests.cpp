#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "common/views/view_helpers.h"
#include "host/HostPaths.h"
#include "host/sds.h"

namespace {

class JobData : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    root_ =
        ::testing::TempDir() + "/job-data-drives-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(root_);
    host::set_windows_root(root_);
    h().clock = [] {
      std::tm t{};
      t.tm_year = 2026 - 1900, t.tm_mon = 2, t.tm_mday = 9, t.tm_hour = 15, t.tm_min = 30;
      return t;
    };
  }
  void TearDown() override {
    std::filesystem::remove_all(root_);
    HostSession::TearDown();
  }
  void job(const std::string& app, const std::string& text) {
    sds_name layer;
    ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
    set_xdata_text(layer, app, text);
  }
  void release_file(const std::string& first_line) {
    std::filesystem::create_directories(root_ + "/c/zeltwall/manual");
    std::ofstream(root_ + "/c/zeltwall/manual/Release.txt") << first_line << "\r\nsecond\r\n";
  }
  std::string root_;
};

}  // namespace

TEST_F(JobData, DetailsRecordKeepsItsEightFields) {
  EXPECT_EQ(format_current_date(), "09-03-2026");  // an afternoon does not round to the next day
  std::string defaults = build_job_details();
  EXPECT_EQ(get_record_field(defaults, 0), "Company Name ");
  EXPECT_EQ(get_record_field(defaults, 2), "??? ");
  EXPECT_EQ(get_record_field(defaults, 4), "09-03-2026");
  EXPECT_EQ(get_record_field(defaults, 7), "Detailer Name");

  job("vd_company", "Frames (North) \"Best\" Ltd");
  job("vd_client", "Client A");
  job("vd_name", "Shown Name");
  job("vd_drawn", "JB");
  std::string record = build_job_details();
  EXPECT_EQ(get_record_field(record, 0), "Frames [North] 'Best' Ltd ");
  EXPECT_EQ(get_record_field(record, 1), "Shown Name ");
  EXPECT_EQ(get_record_field(record, 4), "09-03-2026");
  EXPECT_EQ(get_record_field(record, 7), "JB");
}

TEST_F(JobData, ReleaseVersionDropsItsFirstEightCharacters) {
  EXPECT_EQ(read_release_version(), "");  // no file
  struct Case {
    std::string line, version;
  } cases[] = {{"Release 4.2.17", "4.2.17"}, {"Release ", ""}, {"", ""}};
  for (const Case& k : cases) {
    release_file(k.line);
    EXPECT_EQ(read_release_version(), k.version) << k.line;
  }
}

TEST_F(JobData, TrussLoadingSets) {
  EXPECT_EQ(get_truss_load_set_name(), "SHEET");
  job("zt_main", "TRUSS_SET 0 0 0 0 0 W35N-TILE");
  EXPECT_EQ(get_truss_load_set_name(), "TILE");
  write_setting("Zelttruss", "Zt_main", "TRUSS_SET 0 0 0 0 0 W35N-METAL");
  EXPECT_EQ(get_truss_load_set_name(), "METAL");

  job("zt_load_X", "\"Own\" \"X\" 1 2 3 4 5 6 7 8 9");
  EXPECT_EQ(get_truss_loading_set("lower-x"), "\"Own\" \"X\" 1 2 3 4 5 6 7 8 9");
  h().transcript.clear();
  std::string builtin = get_truss_loading_set("tile");
  EXPECT_EQ(builtin.rfind("\"AS/NZS 4600:1996\" \"TILE\" 0.50 0.00 0.70", 0), 0u);
  EXPECT_NE(h().transcript.text().find("Default Loading Set..."), std::string::npos);
}

// A wall's roof type: the job's own set, else the AVAILABLE_LOAD line of the job's truss system in
// the library, else the built-in set (a tile roof's 0.70 kPa), which is said.
TEST_F(JobData, RoofLoadingSetsOfTheJobTheTrussSystemOrBuiltIn) {
  std::filesystem::create_directories(root_ + "/c/zeltwall/library");
  std::ofstream(root_ + "/c/zeltwall/library/Mine.da6") << "AVAILABLE_WIND N2\r\nAVAILABLE_LOAD SHEET \"AS/NZS "
                                                           "4600:2005-N\" SHEET 0.25 0 0.12 0 0.14 600 0 0 0 0 0.0 0 1 "
                                                           "0 0 1.0 1.0 0.3 1.0\r\n";
  job("zt_main", "TRUSS_SET Mine 1500 1500 1500 1500 W35N-SHEET");
  roof_loading_set set = find_roof_loading_set("Sheet", true);
  EXPECT_EQ(set.record, "\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.12 0 0.14 600 0 0 0 0 0.0 0 1 0 0 1.0 1.0 0.3 1.0");
  EXPECT_EQ(set.source, "the SHEET set of truss system Mine.da6 (library)");
  EXPECT_EQ(set.code, "AS/NZS 4600:2005-N");  // the walls carrying it are designed to its code
  EXPECT_FALSE(set.built_in);
  EXPECT_NE(h().transcript.text().find("\nLoading Set SHEET from the Truss System "), std::string::npos);

  job("zt_load_SHEET", "\"Own\" \"SHEET\" 0.5 0 0.3 0 0.1 600 0 0 0 0 0.0");
  set = find_roof_loading_set("lower-sheet", false);
  EXPECT_EQ(set.record, "\"Own\" \"SHEET\" 0.5 0 0.3 0 0.1 600 0 0 0 0 0.0");
  EXPECT_EQ(set.source, "the job's own loading set SHEET");
  EXPECT_EQ(set.code, "Own");

  h().transcript.clear();
  set = find_roof_loading_set("Slate", true);
  EXPECT_TRUE(set.built_in);
  EXPECT_EQ(set.record.rfind("\"AS/NZS 4600:1996\" \"SLATE\" 0.50 0.00 0.70", 0), 0u);
  EXPECT_NE(h().transcript.text().find("Default Loading Set..."), std::string::npos);
  // No set found: the walls keep the job's current set's code, else their built-in default, not
  // the truss module's built-in record's edition.
  EXPECT_EQ(set.code, "Own");
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
  clear_xdata(layer, "zt_load_SHEET");
  EXPECT_EQ(find_roof_loading_set("Slate", false).code, "AS/NZS 4600:2005-S");
}

// The shipped truss system's sets as a wall reads them, and copies of it: a roof type may stand
// under several design codes (the first is the job's default, as the truss module takes it; a job
// under another code keeps that code's set as its own), but given twice under one code it is
// refused naming the file and both lines, never the first of the two taken.
TEST_F(JobData, ARoofTypeGivenTwiceUnderOneCodeOfTheTrussSystemIsRefusedNamingBothLines) {
  std::string shipped;
  {
    std::ifstream in(MV_SOURCE_DIR "/cad_modules/truss/shipped/library/Generic.da6", std::ios::binary);
    shipped.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_NE(shipped.find("AVAILABLE_LOAD SHEET \"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.12"), std::string::npos);
  const std::string library = root_ + "/c/zeltwall/library/", file = library + "Mine.da6";
  std::filesystem::create_directories(library);
  job("zt_main", "TRUSS_SET Mine 1500 1500 1500 1500 W35N-SHEET");
  const std::string north_american =
      "AVAILABLE_LOAD SHEET \"ANSI S100-07 LSD\" SHEET 0.96 0 0.19 0 0.14 600 0 0 0.9 0 0.0 0 1 0 0 1.0 1.0 0.3 1.0";
  const std::string again =
      "AVAILABLE_LOAD SHEET \"AS/NZS 4600:2005-N\" SHEET 0.5 0 0.4 0 0.14 600 0 0 0.9 0 0.0 0 1 0 0 1.0 1.0 0.3 1.0";
  const std::string first = "\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.12 0 0.14 600 0 0 0.9 0 0.0 0 1 0 0 1.0 1.0 0.3 1.0";
  const struct {
    std::string added;
    const char* record;  // null: refused
  } cases[] = {
      {"", first.c_str()},
      {north_american, first.c_str()},
      {again, nullptr},
  };
  for (const auto& c : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << shipped << c.added << (c.added.empty() ? "" : "\r\n");
    std::string said;
    roof_loading_set set;
    try {
      set = find_roof_loading_set("Sheet", false);
    } catch (const record_error& e) {
      said = e.what();
    }
    if (c.record) {
      EXPECT_EQ(said, "") << c.added;
      EXPECT_EQ(set.record, c.record) << c.added;
      EXPECT_EQ(set.source, "the SHEET set of truss system Mine.da6 (library)");
      continue;
    }
    // Line 7 of the shipped file, and the copy's last line.
    const std::size_t last = std::count(shipped.begin(), shipped.end(), '\n') + 1;
    EXPECT_NE(said.find("Mine.da6, lines 7 and " + std::to_string(last) +
                        ": the AVAILABLE_LOAD record \"SHEET AS/NZS 4600:2005-N\" is given twice"),
              std::string::npos)
        << said;
  }
  // The job whose own set is under the second code designs on it, whatever the file's first.
  job("zt_load_SHEET", north_american.substr(std::string("AVAILABLE_LOAD SHEET ").size()));
  std::ofstream(file, std::ios::binary | std::ios::trunc) << shipped << north_american << "\r\n";
  EXPECT_EQ(find_roof_loading_set("Sheet", false).record.rfind("\"ANSI S100-07 LSD\" SHEET 0.96 0 0.19", 0), 0u);
}

TEST_F(JobData, BorderCornersFromTitleBlockOrOutline) {
  sds_point ins = {7, 7, 7}, opp = {7, 7, 7};
  EXPECT_NE(find_border_corners(ins, opp), 1);
  EXPECT_EQ(ins[0], 7);

  sds_resbuf centre;
  ASSERT_EQ(sds_getvar("VIEWCTR", &centre), RTNORM);
  sds_point at = {centre.resval.rpoint[0], centre.resval.rpoint[1] - 100, 0};
  sds_point base = {0, 0, 0}, left = {-500, 0, 0}, right = {500, 0, 0};
  sds_resbuf* block = sds_buildlist(RTDXF0, "BLOCK", 2, "bor7", 70, 0, 10, base, 0);
  sds_entmake(block);
  sds_relrb(block);
  sds_resbuf* edge = sds_buildlist(RTDXF0, "LINE", 10, left, 11, right, 0);
  sds_entmake(edge);
  sds_relrb(edge);
  sds_resbuf* end = sds_buildlist(RTDXF0, "ENDBLK", 0);
  sds_entmake(end);
  sds_relrb(end);
  sds_resbuf* insert = sds_buildlist(RTDXF0, "INSERT", 2, "bor7", 10, at, 41, 2.0, 42, 2.0, 0);
  ASSERT_EQ(sds_entmake(insert), RTNORM);
  sds_relrb(insert);
  ASSERT_EQ(find_border_corners(ins, opp), 1) << h().transcript.text() << log();
  EXPECT_EQ(ins[0], at[0]);
  EXPECT_NEAR(std::hypot(opp[0] - ins[0], opp[1] - ins[1]), 32630, 1e-6);
  EXPECT_NEAR(std::atan2(opp[1] - ins[1], opp[0] - ins[0]) * 180 / M_PI, 35.39, 1e-9);

  // An outline carrying only "border size" is nearer the view centre and wins.
  sds_point v0 = {centre.resval.rpoint[0], centre.resval.rpoint[1] - 10, 0}, v1 = {v0[0] + 100, v0[1], 0};
  sds_resbuf* outline = sds_buildlist(RTDXF0, "LWPOLYLINE", 90, 2, 70, 0, 10, v0, 10, v1, 0);
  ASSERT_EQ(sds_entmake(outline), RTNORM);
  sds_relrb(outline);
  sds_name last;
  sds_entlast(last);
  set_xdata_real(last, "border size", 840);
  ASSERT_EQ(find_border_corners(ins, opp), 1);
  EXPECT_EQ(ins[1], v0[1]);
  EXPECT_NEAR(opp[0] - ins[0], 840, 1e-9);
  EXPECT_NEAR(opp[1] - ins[1], 0.707 * 840, 1e-9);
}
