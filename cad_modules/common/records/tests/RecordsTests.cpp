// The job status record, the drawing-held settings records, module folders, numeric registry
// settings and LISP integer symbols.
#include <gtest/gtest.h>

#include "common/record_error.h"

#include <filesystem>
#include <fstream>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/records/job_status.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "host/Lisp.h"

using JobRecords = HostSession;
using ModuleSettings = HostSession;

TEST_F(JobRecords, StatusFlagsChangeOnlyTheListedFields) {
  struct Case {
    const char* stored;  // nullptr: no record on the drawing
    bool set;
    const char* flags;
    const char* result;
  };
  const Case cases[] = {
      {nullptr, false, "3 4", "0 0 0 0 0 0 0 EOL"},
      {"1 1 1 1 1 1 1 EOL", false, "3 4", "1 1 1 0 0 1 1 EOL"},
      {"1 1 1", true, "5 6", "0 0 0 0 0 1 1 EOL"},         // no end marker: discarded
      {"1 1 1 1 1 1 1", false, "3", "1 1 1 0 1 1 1 EOL"},  // seven flags without the marker: kept
      {"1 1 1 1 1 x 1", false, "3", "0 0 0 0 0 0 0 EOL"},
      {"1 0 1 0 1 0 1 EOL", true, "", "1 0 1 0 1 0 1 EOL"},
      {nullptr, true, "", "0 0 0 0 0 0 0 EOL"},
      {"0 0 0 0 0 0 0 EOL", true, "x 2", "1 0 1 0 0 0 0 EOL"},  // a non-number is flag 0
  };
  for (const Case& c : cases) {
    host::Host::reset();
    if (c.stored) set_layer_zero_text("panel Status", c.stored);
    c.set ? set_job_status_flags(c.flags) : clear_job_status_flags(c.flags);
    EXPECT_EQ(fields_of(layer_zero_text("panel Status")), c.result)
        << (c.stored ? c.stored : "none") << " / " << c.flags;
  }
}

// The steps' record given twice on the drawing is refused naming it, where the first copy was
// changed and the second left to whichever reader took it.
TEST_F(JobRecords, AStatusRecordGivenTwiceIsRefused) {
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
  sds_regapp("panel Status");
  sds_resbuf* list = sds_entget(layer);
  sds_resbuf* end = list;
  while (end->rbnext) end = end->rbnext;
  end->rbnext = sds_buildlist(-3, 1001, "panel Status", 1000, "1 1 1 1 1 1 1 EOL", 1000, "0 0 0 0 0 0 0 EOL", 0);
  sds_entmod(list);
  sds_relrb(list);
  std::string said;
  try {
    set_job_status_flags("2");
  } catch (const record_error& e) {
    said = e.what();
  }
  EXPECT_EQ(said, "the drawing's layer \"0\": the \"panel Status\" record is given twice");
}

TEST_F(JobRecords, LoadingSetsComeFromTheDrawingThenTheRegistryThenBuiltIn) {
  std::string set = "roof1";
  EXPECT_EQ(read_load_settings_field(set), "AS/NZS 4600:2005-S");
  EXPECT_EQ(set, kBuiltInLoadingSet);
  EXPECT_EQ(read_design_code(), "AS/NZS 4600:2005-S");

  write_setting("Zelttruss", "zt_load_roof1", "\"BS 5950\" SHEET 0.3 0 0.1 0 0 2000 20 20 1 EOL");
  set = "roof1";
  EXPECT_EQ(read_load_settings_field(set), "BS 5950");
  EXPECT_EQ(set, "\"BS 5950\" SHEET 0.3 0 0.1 0 0 2000 20 20 1 EOL");

  // The job's current set stands in for a set the job does not hold.
  write_setting("Zelttruss", "zt_load_*", "\"ENV 1993-1-3\" TILE 0.5 0 0.7 0 0 2000 20 20 1 EOL");
  set = "other";
  EXPECT_EQ(read_load_settings_field(set), "ENV 1993-1-3");
  EXPECT_EQ(read_design_code(), "ENV 1993-1-3");
  set = "roof1";
  EXPECT_EQ(read_load_settings_field(set), "BS 5950");  // the named set wins
  set_layer_zero_text("zt_load_roof1", "\"AS 4100\" SHEET 0.3 0 0.1 0 0 2000 20 20 1 EOL");
  set = "roof1";
  EXPECT_EQ(read_load_settings_field(set), "AS 4100");  // the drawing wins over the registry
}

TEST_F(JobRecords, FloorSettingsAreStampedOnTheDrawingOnce) {
  // The built-in record the wall and floor modules share: 24 fields, the point load "0".
  EXPECT_EQ(get_record_field(kBuiltInFloorSettings, 1), "Generic");
  EXPECT_EQ(get_record_field(kBuiltInFloorSettings, 5), "C20015");
  EXPECT_EQ(get_record_field(kBuiltInFloorSettings, 20), "0");
  EXPECT_EQ(get_record_field(kBuiltInFloorSettings, 23), "ENDDV");
  EXPECT_EQ(read_floor_settings(), kBuiltInFloorSettings);
  EXPECT_EQ(layer_zero_text("zf_main"), kBuiltInFloorSettings);
  write_setting("Zeltfloor", "Zf_main", "FLOOR_DEFAULT from the registry ENDDV");
  EXPECT_EQ(read_floor_settings(), kBuiltInFloorSettings);  // the drawing's record is found first

  host::Host::reset();
  std::string registry = "FLOOR_DEFAULT \"Acme\" A B C D 450 3300 1 1 1 1 0 2450 1 0.2 1.5 0.11 0 1.5 0.0 x x ENDDV";
  write_setting("Zeltfloor", "Zf_main", registry);
  EXPECT_EQ(read_floor_settings(), registry);
  EXPECT_EQ(layer_zero_text("zf_main"), registry);

  // A damaged record of the drawing or the registry is refused naming it and its field, and the
  // drawing's is left as it is: the walls never carry the built-in floor in place of the job's.
  const struct {
    const char* drawing;
    const char* registry;
    const char* refused;
  } damaged[] = {
      {"FLOOR_DEFAULT short", nullptr,
       "the drawing's layer \"0\": the \"zf_main\" record is cut short: it has 2 fields"},
      {"FLOOR_DEFAULT \"Acme\" A B C D 450 3300 1 1 1 1 0 2450 1 0,2 1.5 0.11 0 1.5 0.0 x x ENDDV", nullptr,
       "record has a field 15 (dead load, \"0,2\") that is no number"},
      {"FLOOR_DEFAULT \"Acme\" A B C D 45O 3300 1 1 1 1 0 2450 1 0.2 1.5 0.11 0 1.5 0.0 x x ENDDV", nullptr,
       "(joist spacing, \"45O\")"},
      {"FLOOR_DEFAULT \"Acme\" A B C D 450 3300 1 1 1 1 0 2450 1 0.2 1.5 0.11 0 1.5 0.0 x x x", nullptr,
       "has a field 23 (end marker, \"x\") that is not \"ENDDV\""},
      {nullptr, "FLOOR_DEFAULT from the registry ENDDV",
       "the floor settings (registry value \"Zf_main\"): the \"Zf_main\" record is cut short"},
  };
  for (const auto& c : damaged) {
    host::Host::reset();
    write_setting("Zeltfloor", "Zf_main", c.registry ? c.registry : "");
    if (c.drawing) set_layer_zero_text("zf_main", c.drawing);
    std::string said;
    try {
      read_floor_settings();
    } catch (const record_error& e) {
      said = e.what();
    }
    EXPECT_NE(said.find(c.refused), std::string::npos) << said;
    if (c.drawing) {
      EXPECT_EQ(layer_zero_text("zf_main"), c.drawing);
    }
  }
}

TEST_F(ModuleSettings, FoldersEndInOneSeparator) {
  EXPECT_EQ(get_main_path(), "c:\\zeltwall\\");
  EXPECT_EQ(get_print_path(), "c:\\zeltwall\\menu\\");
  write_setting("Zeltseries", "main path", "d:\\jobs");
  write_setting("Zeltseries", "menu path", "/srv/menu/");
  write_setting("Zeltseries", "print path", "");
  EXPECT_EQ(get_main_path(), "d:\\jobs\\");
  EXPECT_EQ(get_menu_path(), "/srv/menu/");
  EXPECT_EQ(get_print_path(), "c:\\zeltwall\\menu\\");
}

TEST_F(ModuleSettings, RealsAreStoredWithTwelveDecimals) {
  set_sysvar_integer("dimzin", 8);  // a drawing that drops trailing zeros from its numbers
  EXPECT_EQ(write_setting_real("Zeltwall", "lap", 0.1), 1);
  std::string text;
  read_setting("Zeltwall", "lap", text);
  EXPECT_EQ(text, "0.100000000000");
  write_setting_real("Zeltwall", "size", 910);
  read_setting("Zeltwall", "size", text);
  EXPECT_EQ(text, "910.000000000000");
  double value = 7;
  EXPECT_EQ(read_setting_real("Zeltwall", "lap", value), 1);
  EXPECT_EQ(value, 0.1);
  EXPECT_EQ(read_setting_real("Zeltwall", "missing", value), 0);
  EXPECT_EQ(value, 0.1);
  write_setting("Zeltwall", "word", "9OO");  // no number: not used, never read as 9
  EXPECT_EQ(read_setting_real("Zeltwall", "word", value), 0);
  EXPECT_EQ(value, 0.1);
}

// The whole-number reading of a kept real: what write_setting_real stores reads back; a text that
// is no number is told and not used, where the leading-number reading takes "9OO" as 9 and "abc"
// as 0.
TEST_F(ModuleSettings, AKeptRealReadWholeTellsOneThatIsNoNumber) {
  write_setting_real("Zeltwall", "size", 910);
  double value = 7;
  EXPECT_EQ(read_setting_number("Zeltwall", "size", value), 1);
  EXPECT_EQ(value, 910);
  EXPECT_EQ(read_setting_number("Zeltwall", "missing", value), 0);
  EXPECT_EQ(value, 910);
  for (const char* damaged : {"9OO", "abc", "1,5", "nan"}) {
    h().transcript.clear();
    write_setting("Zeltwall", "word", damaged);
    EXPECT_EQ(read_setting_number("Zeltwall", "word", value), 0) << damaged;
    EXPECT_EQ(value, 910) << damaged;
    EXPECT_NE(h().transcript.text().find("The registry's setting \"word\" of \"Zeltwall\" (\"" + std::string(damaged) +
                                         "\") is no number: it is not used"),
              std::string::npos)
        << h().transcript.text();
  }
}

TEST_F(ModuleSettings, LispSymbolsReadAsIntegers) {
  struct Case {
    const char* value;  // as LISP writes it
    int expected;
  };
  // A text that is no number is rejected and leaves the integer as it was (-7).
  const Case cases[] = {{"4.9999999", 5}, {"2.9999999", 3},   {"2.7", 2},          {"-1.5", -1},
                        {"\"12\"", 12},   {"\"12abc\"", -7},  {"\"x\"", -7},       {"\"1,5\"", -7},
                        {"42", 42},       {"100000", 100000}, {"1e30", 2147483647}};
  for (const Case& c : cases) {
    ASSERT_EQ(host::eval_lisp(h(), std::string("(setq zsym ") + c.value + ")"), RTNORM) << c.value;
    int value = -7;
    EXPECT_EQ(read_lisp_symbol_int("zsym", value), c.expected == -7 ? RTREJ : RTNORM) << c.value;
    EXPECT_EQ(value, c.expected) << c.value;
  }
  set_lisp_integer("zlong", 70000);
  int value = 0;
  EXPECT_EQ(read_lisp_symbol_int("zlong", value), RTNORM);
  EXPECT_EQ(value, 70000);
  value = -7;
  read_lisp_symbol_int("never_set", value);
  EXPECT_EQ(value, -7);
}

TEST_F(ModuleSettings, FilesOfAnExtensionLoseFourCharacters) {
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "zf-list-files";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (const char* name : {"steel.wal", "timber.wal", "notes.txt", "frame.walx"}) std::ofstream(dir / name) << "x";
  std::string folder = dir.string() + "/";
  std::vector<std::string> names{"stale"};
  list_files_with_extension(folder, "wal", names);
  EXPECT_EQ(names, (std::vector<std::string>{"steel", "timber"}));
  list_files_with_extension(folder, "walx", names);
  EXPECT_EQ(names, (std::vector<std::string>{"frame."}));
  list_files_with_extension(folder + "missing/", "wal", names);
  EXPECT_TRUE(names.empty());
}
