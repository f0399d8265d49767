// The job's truss settings records against the host in-process: the lookups (drawing, registry,
// built-in default), the layout line, the system defaults and their rewrite of the data file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "common/text/text_helpers.h"
#include "truss/settings/job_records.h"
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

namespace {

// The line of the file that begins with `start` given a second time just below it, its first
// number doubled (a line without a number twice as it stands); the two line numbers.
std::pair<std::size_t, std::size_t> give_twice(const std::string& path, const std::string& start) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  in.close();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(start, 0) != 0) continue;
    std::string copy = lines[i];
    std::istringstream words(copy);
    for (std::string word; words >> word;) {
      if (word.find_first_not_of("0123456789.") != std::string::npos || word.find_first_of("0123456789") != 0) continue;
      const std::size_t at = copy.find(" " + word + " ") != std::string::npos ? copy.find(" " + word + " ") + 1
                                                                              : copy.rfind(" " + word) + 1;
      copy.replace(at, word.size(), std::to_string(std::stoi(word) * 2));
      break;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, copy);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << "\n";
    return {i + 1, i + 2};
  }
  ADD_FAILURE() << "no line begins with " << start;
  return {};
}

}  // namespace

// Each reader of the settings refuses a system file that gives a record twice for the same thing
// (one takes the first copy, another the last), naming the file, both lines and the record.
TEST_F(TrussSettings, ARecordGivenTwiceIsRefusedByEachReaderOfTheSettings) {
  const std::string whole = file_text();
  const struct {
    const char* line;   // the record given twice
    const char* named;  // as the refusal names it
    std::function<void()> read;
  } cases[] = {
      {"SYS_LAYOUT_DEFAULT", "the SYS_LAYOUT_DEFAULT record",
       [this] {
         put_job(kTrussSetApp,
                 "TRUSS_SET Generic 900 900 900 1500 N3-SHEET 22500 000 200 3 200 1100 1 0 2440 0 0 0 EOL");
         read_job_layout_line();
       }},
      {"W35N_TRUSS", "the W35N_TRUSS record",
       [] {
         truss_settings s;
         s.system = "Generic";
         s.wind = "W35N";
         s.roof_load = "SHEET";
         s.restore_truss_default();
       }},
      {"DEFAULT_VER_TILE", "the DEFAULT_VER_TILE record",
       [] {
         truss_settings s;
         s.system = "Generic";
         s.roof_load = "TILE";
         s.restore_verandah_default();
       }},
      {"AVAILABLE_LOAD TILE", "the AVAILABLE_LOAD record \"TILE AS/NZS 4600:2005-S\"",
       [] { default_design_code("Generic", "TILE"); }},
      {"BATTEN_DEFAULT SHEETX", "the BATTEN_DEFAULT record \"SHEETX\"",
       [] { system_batten_default("Generic", "SHEETX"); }},
      {"VALLEY_DEFAULT TILE", "the VALLEY_DEFAULT record \"TILE\"",
       [] {
         std::string usage = "TILE", record;
         restore_valley_default("Generic", usage, record);
       }},
      {"VER_SYSTEM FLAT", "the VER_SYSTEM record \"FLAT\"", [] { names_of("Generic", "VER_SYSTEM"); }},
      {"AVAILABLE_VALLEY VS1", "the AVAILABLE_VALLEY record \"VS1\"", [] { names_of("Generic", "AVAILABLE_VALLEY"); }},
  };
  for (const auto& c : cases) {
    std::ofstream(library_ + "Generic.da6", std::ios::binary | std::ios::trunc) << whole;
    const auto [first, second] = give_twice(library_ + "Generic.da6", c.line);
    // The file as the reader names it (the default layouts name the system in capitals).
    const std::string said =
        ".da6, lines " + std::to_string(first) + " and " + std::to_string(second) + ": " + c.named + " is given twice";
    try {
      c.read();
      ADD_FAILURE() << c.line << ": read";
    } catch (const record_error& e) {
      const std::string what = e.what();
      EXPECT_TRUE(same_text(what.substr(0, library_.size() + 7), library_ + "Generic")) << what;
      EXPECT_EQ(what.substr(library_.size() + 7), said) << c.line;
    }
  }
}

// What names a record: its keyword, and for a list the fields that name each entry, letter case
// aside; a list of several entries (fasteners, loads under several codes, details) stays a list,
// and lines of other kinds are not judged.
TEST_F(TrussSettings, WhatNamesARecordOfTheSystemFile) {
  const struct {
    std::vector<std::string> lines;
    const char* said;  // "" for a file that gives each record once
  } cases[] = {
      {{"SCREW SC12 \"12g\" 1", "SCREW SC14 \"14g\" 1"}, ""},
      {{"SCREW SC12 \"12g\" 1", "SCREW sc12 \"14g\" 1"}, "lines 1 and 2: the SCREW record \"sc12\" is given twice"},
      {{"AVAILABLE_LOAD SHEET \"AS 1170\" SHEET 1", "AVAILABLE_LOAD SHEET \"AS/NZS 4600\" SHEET 1"}, ""},
      {{"AVAILABLE_WIND N2", "AVAILABLE_WIND W35N", "AVAILABLE_WIND n2"},
       "lines 1 and 3: the AVAILABLE_WIND record \"n2\" is given twice"},
      {{"[WIND SPEEDS] 41 1.2", "X", "[WIND SPEEDS] 50 1.0"}, "lines 1 and 3: the [WIND SPEEDS] record is given twice"},
      {{"JOINT DETAIL A a.dwg", "JOINT DETAIL B b.dwg", "DWG DETAIL A a.dwg"}, ""},
      {{"JOINT DETAIL A a.dwg", "JOINT DETAIL A c.dwg"}, "lines 1 and 2: the JOINT DETAIL record \"A\" is given twice"},
      {{"CON_DWG \"Eave\" \"E\"", "FAB_DWG \"Eave\" \"E\""}, ""},
      {{"SHEET_TRUSS G 600", "TILE_TRUSS G 900", "SHEET_TRUSS G 1200"},
       "lines 1 and 3: the SHEET_TRUSS record is given twice"},
      {{"MATERIAL_C7510 75", "MATERIAL_C75100 75", "MATERIAL_C7510 150"},
       "lines 1 and 3: the MATERIAL_C7510 record is given twice"},
      {{"CNC_OPTIONS 1 1 1 0 0", "CNC_OPTIONS 0 1 1 0 0"}, "lines 1 and 2: the CNC_OPTIONS record is given twice"},
      {{"[BATTEN LIBRARY]", "[BATTEN LIBRARY]", "REMARK 1", "REMARK 1", ""}, ""},
  };
  for (const auto& c : cases) {
    std::string error;
    const bool once = system_records_once("/lib/G.da6", c.lines, error);
    EXPECT_EQ(once, *c.said == 0) << c.lines.front();
    EXPECT_EQ(error, *c.said ? std::string("/lib/G.da6, ") + c.said : std::string()) << c.lines.front();
  }
}

// The dialogs that save defaults into the file open on a record given twice: the file's lines as
// they stand, both lines named once; saving the default replaces both copies by the one saved and
// says so. Outside them the file is refused again until it is mended.
TEST_F(TrussSettings, TheDialogsThatSaveDefaultsMendARecordGivenTwice) {
  const auto [first, second] = give_twice(library_ + "Generic.da6", "SHEET_TRUSS");
  const std::string twice =
      "lines " + std::to_string(first) + " and " + std::to_string(second) + ": the SHEET_TRUSS record is given twice";
  {
    const system_file_mending mending;
    truss_settings s;
    s.system = "Generic";
    s.wind = "N2";
    s.roof_load = "SHEET";
    s.restore_truss_default();
    s.restore_truss_default();
    EXPECT_EQ(count(transcript(), twice), 1u) << transcript();
    s.record = "TRUSS_SET Generic 750 750 750 1500 N2-SHEET 17500 000 200 3 200 950 1 0 2440 0 0 0 EOL 0 0";
    s.verandah_record = "VERANDAH_SET Generic FLAT N2-SHEET 1700 4000 1 0 2440";
    ASSERT_TRUE(s.make_system_default());
    EXPECT_NE(transcript().find("The SHEET_TRUSS record was given twice (lines " + std::to_string(first) + " and " +
                                std::to_string(second) + "); the one saved replaces both"),
              std::string::npos)
        << transcript();
  }
  EXPECT_EQ(count(file_text(), "SHEET_TRUSS"), 1u);
  EXPECT_NE(file_text().find("\nSHEET_TRUSS GENERIC 750 750 750 1500 N2-SHEET 17500 000"), std::string::npos);
  std::vector<std::string> lines;
  EXPECT_TRUE(read_system_lines("Generic", lines)) << "mended";

  give_twice(library_ + "Generic.da6", "BATTEN_DEFAULT SHEET ");
  EXPECT_THROW(read_system_lines("Generic", lines), record_error);
  ASSERT_TRUE(save_batten_defaults("Generic", "SHEET", "\"TS4\" \"TS4\" 1 2 3 4 5 6 None 7 8 EOL", "\"V\" x 1 2 3 4"));
  EXPECT_NE(transcript().find("The BATTEN_DEFAULT SHEET record was given twice"), std::string::npos) << transcript();
  EXPECT_EQ(count(file_text(), "BATTEN_DEFAULT SHEET "), 1u);
  EXPECT_TRUE(read_system_lines("Generic", lines));
}
