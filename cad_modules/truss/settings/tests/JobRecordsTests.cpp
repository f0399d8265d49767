// The job's loading, batten and valley records, the label prefixes and the restore choices against
// the host in-process: their fallbacks, what is written back where, and the system file's
// default lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "truss/settings/job_records.h"
#include "truss/settings/truss_settings.h"

using namespace zelttruss;

namespace {

class JobRecords : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    library_ = ::testing::TempDir() + "/truss-records-" + test->name() + "-" + std::to_string(::getpid()) + "/";
    std::filesystem::remove_all(library_);
    std::filesystem::create_directories(library_);
    write_setting("Zeltseries", "library path", library_);
    std::filesystem::copy_file(MV_TEST_DATA_DIR "/Generic.da6", library_ + "Generic.da6");
  }
  void TearDown() override {
    std::filesystem::remove_all(library_);
    HostSession::TearDown();
  }
  std::string stored(const std::string& name, const std::string& section = "Zelttruss") {
    std::string text;
    read_setting(section, name, text);
    return text;
  }
  std::string file_text() {
    std::ifstream in(library_ + "Generic.da6", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string transcript() { return h().transcript.text(); }
  std::string library_;
};

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST_F(JobRecords, AnOlderLoadsRecordGainsTheTenCompletionValues) {
  std::string record = "\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.12 0 0.14 600 20 20 1";
  complete_loads_record(record);
  EXPECT_EQ(record, "\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.12 0 0.14 600 20 20 1 1.0 0.0 0.2 1.0 0 0 1.0 1.0 0.3 1.0");
  std::string full = kDefaultLoads;
  complete_loads_record(full);
  EXPECT_EQ(full, kDefaultLoads);
}

// The drawing's record, the registry's, the system file's line of the roof load, the built-in
// one; the group box says which, and the drawing keeps what was found.
TEST_F(JobRecords, TheLoadsRecordComesFromTheDrawingRegistryFileOrDefault) {
  const std::string mine = "\"AS 1170\" SHEET 1 0 1 0 1 1000 20 20 1 1 0 1 1 0 0 1 1 0.3 1";
  set_layer_zero_text("zt_load_SHEET", mine);
  loads_lookup found = read_loads_record("Generic", "SHEET");
  EXPECT_EQ(found.record, mine);
  EXPECT_EQ(found.source, "Loading Settings Retrieved From Current Drawing");

  host::Host::reset();
  write_setting("Zelttruss", "zt_load_SHEET", mine);
  found = read_loads_record("Generic", "SHEET");
  EXPECT_EQ(found.source, "Loading Settings Retrieved From Registers");
  EXPECT_EQ(layer_zero_text("zt_load_SHEET"), mine);

  found = read_loads_record("Generic", "TILE");
  EXPECT_EQ(found.record, "\"AS/NZS 4600:2005-S\" TILE 0.5 0 0.9 0 0.14 900 20 20 1 1 0 1 1 0 0 1 1 0.3 1");
  EXPECT_EQ(found.source, "Loading Setting Defaults Found and Restored");
  EXPECT_EQ(layer_zero_text("zt_load_TILE"), found.record);
  EXPECT_EQ(stored("zt_load_TILE"), "") << "reading never writes the registry";

  found = read_loads_record("Generic", "METAL");
  EXPECT_EQ(found.record, kDefaultLoads);
  EXPECT_EQ(found.source, "");
}

// A job record given twice on the drawing is refused naming it, whichever reader takes it (the
// loads, the battens, the truss settings), where the first copy was read without a word.
TEST_F(JobRecords, AJobRecordGivenTwiceIsRefused) {
  const std::string loads = "\"AS 1170\" SHEET 1 0 1 0 1 1000 20 20 1 1 0 1 1 0 0 1 1 0.3 1";
  const std::string set = "TRUSS_SET Generic 900 900 900 1500 N3-SHEET 22500 000 200 3 200 1100 1 0 2440 0 0 0 EOL";
  const struct {
    const char *app, *record;
    std::function<void()> read;
  } cases[] = {
      {"zt_load_SHEET", loads.c_str(), [] { read_loads_record("Generic", "SHEET"); }},
      {"zt_batten_SHEET", kDefaultBattens, [] { read_batten_record("SHEET", "Generic"); }},
      {"zt_main", set.c_str(), [] { read_job_truss_settings(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.app);
    host::Host::reset();
    sds_name layer;
    ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
    sds_regapp(c.app);
    resbuf_owner twice(sds_buildlist(-3, 1001, c.app, 1000, c.record, 1000, c.record, 0), sds_relrb);
    resbuf_owner data(sds_entget(layer), sds_relrb);
    sds_resbuf* last = data.get();
    while (last->rbnext) last = last->rbnext;
    last->rbnext = twice.release();
    ASSERT_EQ(sds_entmod(data.get()), RTNORM);
    try {
      c.read();
      ADD_FAILURE() << "read";
    } catch (const record_error& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("the drawing's layer \"0\": the \"") + c.app + "\" record is given twice");
    }
  }
}

TEST_F(JobRecords, RestoredLoadsComeFromTheLineOfTheRoofLoadAndDesignCode) {
  restore_loads("Generic", "SHEET", "AS/NZS 4600:2018-N");
  const std::string expected = "\"AS/NZS 4600:2018-N\" SHEET 0.3 0 0.3 0 0.3 900 20 20 1 1 0 1 1 0 0 1 1 0.3 1";
  EXPECT_EQ(layer_zero_text("zt_load_SHEET"), expected);
  EXPECT_EQ(stored("zt_load_SHEET"), expected);
  EXPECT_NE(transcript().find("\nRestored Values For SHEET Loadings Saved...\n"), std::string::npos);
  // A short line is completed; no line at all gives the built-in loads of this roof load.
  restore_loads("Generic", "SHEET", "AS 1170");
  EXPECT_EQ(stored("zt_load_SHEET"), "\"AS 1170\" SHEET 0.25 0 0.12 0 0.1 1.0 0.0 0.2 1.0 0 0 1.0 1.0 0.3 1.0");
  restore_loads("Generic", "METAL", "AS 1170");
  EXPECT_EQ(get_record_field(stored("zt_load_METAL"), 1), "METAL");
  EXPECT_EQ(default_design_code("Generic", "SHEET"), "AS/NZS 4600:2005-N");
  EXPECT_EQ(design_codes_of("Generic", "SHEET"),
            (std::vector<std::string>{"AS/NZS 4600:2005-N", "AS/NZS 4600:2018-N", "AS 1170"}));
  EXPECT_EQ(design_codes_of("Generic", ""), std::vector<std::string>{});
  EXPECT_EQ(roof_loads_of("Generic", "AS/NZS 4600:2005-S"), std::vector<std::string>{"TILE"});
}

TEST_F(JobRecords, BattenRecordsAreCompletedOrReplacedByTheDefault) {
  const struct {
    const char* what;
    std::string drawing, registry, read;
    bool alert, written;
  } cases[] = {
      {"older record", " None None 6100 200 6100 200 900 1200", "",
       " None None 6100 200 6100 200 900 1200 None 6100 200 EOL", false, false},
      {"thirteenth field", " None None 6100 200 6100 200 900 1200 None 6100 200 X EOL", "", kDefaultBattens, true,
       false},
      {"registry copy", "", "\"TS40\" \"TS40\" 6100 200 6100 200 900 1200  \"None\" 6100 200 EOL",
       "\"TS40\" \"TS40\" 6100 200 6100 200 900 1200  \"None\" 6100 200 EOL", false, true},
      {"nothing", "", "", kDefaultBattens, true, true},
  };
  for (const auto& c : cases) {
    host::Host::reset();
    if (!c.drawing.empty()) set_layer_zero_text("zt_batten_SHEET", c.drawing);
    write_setting("Zelttruss", "zt_batten_SHEET", c.registry);
    EXPECT_EQ(read_batten_record("SHEET"), c.read) << c.what;
    EXPECT_EQ(log().find("alert Defaults Used...Please Check All Values...") != std::string::npos, c.alert) << c.what;
    EXPECT_EQ(layer_zero_text("zt_batten_SHEET"), c.written ? c.read : c.drawing) << c.what;
  }
  EXPECT_EQ(read_valley_record("TILE"), kDefaultValleys);
  EXPECT_EQ(batten_record_text({"TS40", "TS4", "6100", "200", "6000", "150", "900", "1200", "None", "6100", "200"}),
            "\"TS40\" \"TS4\" 6100 200 6000 150 900 1200  \"None\" 6100 200 EOL");
  EXPECT_EQ(valley_record_text({"VS1", "None", "6100", "200", "6100", "200"}),
            "\"VS1\" \"None\" 6100 200 6100 200 ENDV");
  EXPECT_EQ(names_of("Generic", "AVAILABLE_BATTEN"), (std::vector<std::string>{"TS40", "TS4"}));
}

// The restore command: the ceiling batten, the usage's battens (an older line gains its safety
// batten) and the built-in valleys when the file has none for the usage.
TEST_F(JobRecords, RestoringBattenDefaultsWritesTheFactoryLines) {
  restore_batten_defaults("Generic", "W35N-SHEET");
  EXPECT_EQ(stored("zt_batten_Ceiling Batten"), "\"CB22\" \"CB22\" 6100 200 6100 200 450 600 \"None\" 6100 200 EOL");
  EXPECT_EQ(layer_zero_text("zt_batten_SHEET"), "\"TS40\" \"TS40\" 6100 200 6100 200 900 1200  \"None\" 7500 200 EOL");
  EXPECT_EQ(stored("zt_valley_SHEET"), "\"None\" \"None\" 6100 200 6100 200 ENDV");
  EXPECT_NE(transcript().find("\nBattens for SHEET Restored...\n"), std::string::npos);
  EXPECT_EQ(transcript().find("Valleys for"), std::string::npos);
  EXPECT_EQ(read_batten_record("SHEET"), layer_zero_text("zt_batten_SHEET")) << "a restored record reads back";
}

TEST_F(JobRecords, SaveAsDefaultKeepsOneLineOfTheUsageUnderEachHeader) {
  const std::string batten = "\"TS4\" \"TS4\" 6000 150 6000 150 900 1200  \"None\" 6100 200 EOL";
  const std::string valley = "\"VS1\" \"VS1\" 6100 200 6100 200 ENDV";
  ASSERT_TRUE(save_batten_defaults("Generic", "sheet", batten, valley));
  ASSERT_TRUE(save_batten_defaults("Generic", "sheet", batten, valley));
  const std::string text = file_text();
  EXPECT_EQ(count(text, "BATTEN_DEFAULT SHEET "), 1u);
  EXPECT_EQ(count(text, "VALLEY_DEFAULT SHEET "), 1u);
  EXPECT_NE(text.find("[BATTEN LIBRARY]\r\nBATTEN_DEFAULT SHEET " + batten + "\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("BATTEN_DEFAULT SHEETX"), std::string::npos) << "another usage's line stays";
  EXPECT_NE(text.find("\r\n[VALLEY LIBRARY]\r\nVALLEY_DEFAULT SHEET " + valley + "\r\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - valley.size() - 2), valley + "\r\n") << "the header was added at the end";
  EXPECT_FALSE(save_batten_defaults("../Generic", "SHEET", batten, valley));

  // A header line with something after the header is the header both for finding and for
  // storing below it: the usage's default is replaced, never lost.
  {
    std::ofstream out(library_ + "Generic.da6", std::ios::binary);
    out << "[BATTEN LIBRARY]  ; roof battens\r\nBATTEN_DEFAULT SHEET \"TS40\"\r\n[VALLEY LIBRARY]\r\n";
  }
  ASSERT_TRUE(save_batten_defaults("Generic", "SHEET", batten, valley));
  EXPECT_EQ(file_text(), "[BATTEN LIBRARY]  ; roof battens\r\nBATTEN_DEFAULT SHEET " + batten +
                             "\r\n[VALLEY LIBRARY]\r\nVALLEY_DEFAULT SHEET " + valley + "\r\n");
}

TEST_F(JobRecords, PrefixRecordsWithoutValidFlagsAreReplacedByTheDefault) {
  std::string loaded = load_prefix_labels();
  EXPECT_EQ(loaded, std::string(kDefaultPrefixes) + " Vs");
  EXPECT_EQ(get_record_field(loaded, 32), "Vs");
  EXPECT_EQ(get_record_field(loaded, 33), "");
  EXPECT_EQ(transcript().find("Defaut Prefix"), std::string::npos);
  EXPECT_EQ(stored("truss prefix", "zelttruss"), "");

  write_setting("Zelttruss", "truss prefix",
                "N GI R S G T D HD TI TS TG HN HT HA HS HG HB HC HE GF PC V J H RH LH CJ HR O Br");
  EXPECT_EQ(load_prefix_labels(), std::string(kDefaultPrefixes) + " Vs");
  EXPECT_NE(transcript().find("\nDefaut Prefix Labels Loaded...\n"), std::string::npos);
  EXPECT_EQ(stored("truss prefix", "zelttruss"), kDefaultPrefixes);

  const std::string sheet = "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z AA AB AC AD 1 0 Vs EOL";
  write_setting("zelttruss", "truss prefix", sheet);
  EXPECT_EQ(load_prefix_labels(), sheet + " Vs");
}

TEST_F(JobRecords, RestoreChoicesAreBothTickedUntilStored) {
  bool loadings = false, battens = false;
  read_restore_flags(loadings, battens);
  EXPECT_TRUE(loadings && battens);
  write_restore_flags(false, true);
  EXPECT_EQ(stored("load defaults"), "0 1");
  read_restore_flags(loadings, battens);
  EXPECT_FALSE(loadings);
  EXPECT_TRUE(battens);
}

// A line of the system file or a setting cut before what a reader takes, or holding a word where a
// number belongs, is refused naming the record and the field: never read as an empty design code,
// an unticked choice or a view kept.
TEST_F(JobRecords, CutOrDamagedLinesAndSettingsAreRefused) {
  const struct {
    const char* name;
    std::function<void()> read;
    const char* said;
  } cases[] = {
      {"cut load line",
       [this] {
         std::ofstream(library_ + "Generic.da6", std::ios::app) << "AVAILABLE_LOAD METAL\n";
         design_codes_of("Generic", "METAL");
       },
       "the system data file: the \"AVAILABLE_LOAD\" record is cut short: its field 2 (design code) is missing"},
      {"cut restore choices",
       [] {
         write_setting(kSettingsSection, "load defaults", "1");
         bool loadings = false, battens = false;
         read_restore_flags(loadings, battens);
       },
       "the truss settings: the \"load defaults\" record is cut short: its field 1 (battens) is missing"},
      {"damaged view setting",
       [] {
         write_setting(kSettingsSection, "delete last view", "1O");
         read_delete_last_view();
       },
       "the truss setting \"delete last view\": its value \"1O\" is no number"},
  };
  for (const auto& c : cases) {
    try {
      c.read();
      ADD_FAILURE() << c.name << " was read";
    } catch (const record_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << c.name << ": " << e.what();
    }
  }
}
