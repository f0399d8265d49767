// The job's truss settings records against the host in-process: the lookups (drawing, registry,
// built-in default), the layout line, the system defaults and their rewrite of the data file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "truss/settings/truss_settings.h"

using namespace zelttruss;

namespace {

class TrussSettings : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    library_ = ::testing::TempDir() + "/truss-settings-" + test->name() + "-" + std::to_string(::getpid()) + "/";
    std::filesystem::remove_all(library_);
    std::filesystem::create_directories(library_);
    write_setting("Zeltseries", "library path", library_);
    std::filesystem::copy_file(MV_TEST_DATA_DIR "/Generic.da6", library_ + "Generic.da6");
  }
  void TearDown() override {
    std::filesystem::remove_all(library_);
    HostSession::TearDown();
  }
  std::string job(const char* app) {
    std::string text;
    sds_name layer;
    if (sds_tblobjname("LAYER", "0", layer) == RTNORM) get_xdata_text(layer, text, 1000, app);
    return text;
  }
  void put_job(const char* app, const std::string& text) {
    sds_name layer;
    ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
    set_xdata_text(layer, app, text);
  }
  std::string transcript() { return h().transcript.text(); }
  std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  std::string file_text() {
    std::ifstream in(library_ + "Generic.da6", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string library_;
};

int field_total(const std::string& record) {
  int n = 0;
  while (!get_record_field(record, n).empty()) ++n;
  return n;
}

const std::string kFiller = " 0 0 0 0 0 0 0";

}  // namespace

TEST_F(TrussSettings, ANewJobTakesTheDefaultOnceAndKeepsItOnTheDrawing) {
  const std::string first = read_job_truss_settings();
  EXPECT_EQ(first, std::string(kDefaultTrussSet) + kFiller);
  EXPECT_EQ(field_total(first), 23);
  EXPECT_EQ(count(transcript(), "\nDefaults Used..\n"), 1u);
  EXPECT_EQ(job(kTrussSetApp), first);
  EXPECT_EQ(read_job_truss_settings(), first);
  EXPECT_EQ(count(transcript(), "\nDefaults Used..\n"), 1u);
  std::string stored;
  EXPECT_EQ(read_setting("Zelttruss", "Zt_main", stored), 0) << "the registry is not written";
}

// Where the record comes from, what is appended, and whether it is written back.
TEST_F(TrussSettings, TheLookupTakesTheDrawingThenTheRegistryThenTheDefault) {
  const std::string valid19 = "TRUSS_SET Generic 900 900 900 1500 N2-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0";
  const std::string full = valid19 + " EOL 0 5";
  const struct {
    const char* what;
    std::string drawing, registry, answer;
    bool prompt;
  } cases[] = {
      {"short load spec on the drawing", "TRUSS_SET Generic 900 900 900 1500 N2 22500 000 200 3 200 1100 1 0 2440",
       valid19, std::string(kDefaultTrussSet) + kFiller, true},
      {"registry copy", "", valid19, valid19 + kFiller, false},
      {"short drawing record", "", "", std::string(kDefaultTrussSet) + kFiller, true},
      {"no field 15", "TRUSS_SET Generic 900 900 900 1500 N2-SHEET 22500", "", std::string(kDefaultTrussSet) + kFiller,
       true},
      {"16 fields", "TRUSS_SET Generic 900 900 900 1500 N2-SHEET 22500 000 200 3 200 1100 1 0 2440", "",
       "TRUSS_SET Generic 900 900 900 1500 N2-SHEET 22500 000 200 3 200 1100 1 0 2440" + kFiller, false},
      {"field 20 present", full, "", full, false},
  };
  for (const auto& c : cases) {
    host::Host::reset();
    sys::Registry::Instance().SetFile(registry_ + "." + std::to_string(&c - cases));
    write_setting("Zeltseries", "library path", library_);
    if (!c.drawing.empty()) put_job(kTrussSetApp, c.drawing);
    if (!c.registry.empty()) write_setting("Zelttruss", "Zt_main", c.registry);
    EXPECT_EQ(read_job_truss_settings(), c.answer) << c.what;
    EXPECT_EQ(job(kTrussSetApp), c.answer) << c.what;
    EXPECT_EQ(transcript().find("Defaults Used") != std::string::npos, c.prompt) << c.what;
    std::string stored;
    read_setting("Zelttruss", "Zt_main", stored);
    EXPECT_EQ(stored, c.registry) << c.what;
    std::remove((registry_ + "." + std::to_string(&c - cases)).c_str());
  }
}

TEST_F(TrussSettings, TheLoadSpecSplitsIntoWindRoofLoadAndSnow) {
  const struct {
    const char* text;
    load_spec parts;
  } cases[] = {
      {"N2-SHEET", {"N2", "SHEET", "0"}},
      {"W35N-SHEET@0.500", {"W35N", "SHEET", "0.500"}},
      {"SHEET", {"", "SHEET", "0"}},
  };
  for (const auto& c : cases) {
    const load_spec s = split_load_spec(c.text);
    EXPECT_EQ(s.wind, c.parts.wind) << c.text;
    EXPECT_EQ(s.roof_load, c.parts.roof_load) << c.text;
    EXPECT_EQ(s.snow, c.parts.snow) << c.text;
  }
}

// The first qualifying line of the file wins, whichever kind it is.
TEST_F(TrussSettings, TheLayoutLineIsTheFirstLineForThisWindAndRoofLoad) {
  const struct {
    const char* load_spec;
    const char* line;
  } cases[] = {
      {"N2-SHEET", "600 450 1 N2SHEET"},
      {"N3-SHEET", "900 450 1 DEFAULT"},
      {"N2-TILE", "900 450 1 DEFAULT"},
  };
  for (const auto& c : cases) {
    put_job(kTrussSetApp, std::string("TRUSS_SET Generic 900 900 900 1500 ") + c.load_spec +
                              " 22500 000 200 3 200 1100 1 0 2440 0 0 0 EOL 0 0");
    EXPECT_EQ(read_job_layout_line(), c.line) << c.load_spec;
  }
  put_job(kTrussSetApp, "TRUSS_SET Missing 900 900 900 1500 N2-SHEET 22500 000 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  EXPECT_EQ(read_job_layout_line(), "");
  put_job(kTrussSetApp, "TRUSS_SET ../x 900 900 900 1500 N2-SHEET 22500 000 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  EXPECT_EQ(read_job_layout_line(), "");
}

TEST_F(TrussSettings, TheVerandahRecordComesFromTheDrawingTheRegistryOrTheDefault) {
  EXPECT_EQ(read_job_verandah_settings(), kDefaultVerandahSet);
  EXPECT_EQ(job(kVerandahSetApp), kDefaultVerandahSet);
  put_job(kVerandahSetApp, "VERANDAH_SET Generic FLAT N2-TILE 2000");
  EXPECT_EQ(read_job_verandah_settings(), "VERANDAH_SET Generic FLAT N2-TILE 2000");
  host::Host::reset();
  write_setting("Zelttruss", "Zt_ver", "VERANDAH_SET B STANDARD N1-SHEET 1200 5000 0 0 2000");
  EXPECT_EQ(read_job_verandah_settings(), "VERANDAH_SET B STANDARD N1-SHEET 1200 5000 0 0 2000");
  EXPECT_EQ(job(kVerandahSetApp), "VERANDAH_SET B STANDARD N1-SHEET 1200 5000 0 0 2000");
}

// The wind's line, then the system's default line, then the roof load's; the system text turns
// upper case.
TEST_F(TrussSettings, TheSystemDefaultLineFollowsTheWindAndRoofLoad) {
  const struct {
    const char* wind;
    const char* roof_load;
    const char* pitch;
  } cases[] = {{"W35N", "SHEET", "22500"}, {"N2", "SHEET", "20000"}, {"N1", "TILE", "20000"}};
  for (const auto& c : cases) {
    truss_settings s;
    s.system = "Generic";
    s.wind = c.wind;
    s.roof_load = c.roof_load;
    s.record = "unchanged";
    s.restore_truss_default();
    EXPECT_EQ(get_record_field(s.record, 7), c.pitch) << c.wind;
    EXPECT_EQ(s.system, "GENERIC");
  }
  truss_settings s;
  s.system = "Generic";
  s.roof_load = "tile";
  s.restore_verandah_default();
  EXPECT_EQ(get_record_field(s.verandah_record, 2), "FLAT");
  s.roof_load = "METAL";
  s.restore_verandah_default();
  EXPECT_EQ(get_record_field(s.verandah_record, 0), "DEFAULT_VER_TILE") << "the last verandah default line";
  s.system = "Missing";
  s.record = "kept";
  s.restore_truss_default();
  EXPECT_EQ(s.record, "kept");
}

// Lines are replaced in place, never added, and a line longer than the old line buffers is kept
// whole.
TEST_F(TrussSettings, MakeSystemDefaultReplacesTheDefaultLinesInPlace) {
  const std::string long_line = "MATERIAL_LONG " + std::string(3000, 'x');
  {
    std::ofstream out(library_ + "Generic.da6", std::ios::binary | std::ios::app);
    out << long_line << "\r\n";
  }
  truss_settings s;
  s.system = "Generic";
  s.roof_load = "SHEET";
  s.record = "TRUSS_SET Generic 750 750 750 1500 N2-SHEET 17500 000 200 3 200 950 1 0 2440 0 0 0 EOL 0 0";
  s.verandah_record = "VERANDAH_SET Generic FLAT N2-SHEET 1700 4000 1 0 2440";
  const std::size_t lines = count(file_text(), "\n");
  ASSERT_TRUE(s.make_system_default());
  ASSERT_TRUE(s.make_system_default());
  const std::string text = file_text();
  EXPECT_EQ(count(text, "\n"), lines);
  EXPECT_NE(text.find("\r\nSHEET_TRUSS GENERIC 750 750 750 1500 N2-SHEET 17500 000"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nDEFAULT_VER_SHEET Generic FLAT N2-SHEET 1700 4000 1 0 2440\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nDEFAULT_VER_TILE GENERIC FLAT N2-TILE 2000 6000 0 0 2440\r\n"), std::string::npos);
  EXPECT_NE(text.find(long_line + "\r\n"), std::string::npos);
  EXPECT_EQ(count(transcript(), "\nSystem Defaults Updated...\n"), 2u);

  s.system = "../Generic";
  EXPECT_FALSE(s.make_system_default());
  EXPECT_EQ(file_text(), text);
}
