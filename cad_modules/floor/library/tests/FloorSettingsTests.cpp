// The floor settings record: where it is looked up, what is saved, the system defaults and the
// shown units.
#include <gtest/gtest.h>

#include "FloorLibrarySession.h"
#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/records/job_status.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "floor/library/floor_settings.h"
#include "floor/library/floor_system_file.h"
#include "host/DrawingIo.h"
#include "testing/RunCommand.h"

namespace {

const char* const kValid =
    "Set \"Steel\" \"C25019\" \"C25019\" \"C25015\" \"NONE\" 600 3000 0 1 0 0 0 1800 X 0.300 2.000 0.150 0.500 "
    "2.500  x x x ENDDV";

std::string ezdxf_layer_zero(const std::string& dxf, const std::string& app) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/layer_zero_app.py '" + dxf + "' " + app +
                                        " 2>&1");
}

}  // namespace

TEST_F(FloorLibrary, ANewDrawingTakesTheBuiltInRecordAndKeepsIt) {
  const std::string record = get_floor_settings();
  EXPECT_EQ(record, kBuiltInFloorSettings);
  EXPECT_EQ(get_record_field(record, 4), "C20015");
  EXPECT_EQ(get_record_field(record, 5), "C20015");  // the double blank is one separator
  EXPECT_EQ(get_record_field(record, 20), "0");      // reserved; one record with the wall module
  const std::string dxf = library_ + "new.dxf";
  host::save_drawing(h().drawing(), dxf);
  EXPECT_EQ(ezdxf_layer_zero(dxf, "zf_main"), std::string(kBuiltInFloorSettings) + "\n");
}

TEST_F(FloorLibrary, TheDrawingRecordComesFirstAndAnInvalidOneIsReplaced) {
  struct Case {
    const char* registry;    // nullptr: none
    const char* on_drawing;  // nullptr: none
    std::string expected;
    settings_source source;
  };
  const Case cases[] = {
      {kValid, nullptr, kValid, settings_source::registry},
      {kValid, kValid, kValid, settings_source::drawing},
      // Not valid: built in, not the registry's.
      {kValid, "Set \"Steel\" C25019 x x ENDDV", kBuiltInFloorSettings, settings_source::built_in},
      {"Set x ENDDV", nullptr, kBuiltInFloorSettings, settings_source::built_in},
      {nullptr, nullptr, kBuiltInFloorSettings, settings_source::built_in},
  };
  for (const Case& c : cases) {
    host::Host::instance().new_drawing();
    write_setting("Zeltfloor", "Zf_main", c.registry ? c.registry : "");
    if (c.on_drawing) set_layer_zero_text("zf_main", c.on_drawing);
    const floor_settings_lookup found = load_floor_settings();
    EXPECT_EQ(found.record, c.expected);
    EXPECT_EQ(found.source, c.source) << c.expected;
    EXPECT_EQ(layer_zero_text("zf_main"), c.expected);
    EXPECT_EQ(load_floor_settings().source, settings_source::drawing);  // left on the drawing
  }
}

TEST_F(FloorLibrary, SavedSettingsBeginWithSetAndReadBack) {
  floor_settings_values v;
  EXPECT_EQ(floor_settings_text(v),
            "Set \"Generic\" \"C20019\" \"C20019\" \"C20015\" \"C20015\" 450 3300 1 1 1 1 0 2450 X 0.200 1.500 "
            "0.110 0.000 1.500  x x x ENDDV");
  v.system = "Steel Deck";
  v.joist_spacing = 300.4;
  v.end_bearers = 7;  // anything but 1 is written 0
  const std::string saved = save_floor_settings(v);
  EXPECT_EQ(layer_zero_text("zf_main"), saved);
  std::string registry;
  ASSERT_TRUE(read_setting("Zeltfloor", "Zf_main", registry));
  EXPECT_EQ(registry, saved);
  EXPECT_EQ(get_floor_settings(), saved);
  const floor_settings_values back = settings_values(saved);
  EXPECT_EQ(back.system, "Steel Deck");
  EXPECT_EQ(back.joist_spacing, 300);
  EXPECT_EQ(back.end_bearers, 0);
  EXPECT_EQ(get_record_field(saved, 23), "ENDDV");
}

TEST_F(FloorLibrary, LoadsShowInTheDrawingsUnits) {
  EXPECT_EQ(load_to_display(0.2), "0.200");
  EXPECT_EQ(point_load_to_display(1.5), "1.500");
  EXPECT_EQ(length_to_display(450), "450.0000");  // LUPREC decimals
  ASSERT_EQ(set_sysvar_integer("LUNITS", 4), RTNORM);
  EXPECT_EQ(load_to_display(0.2), "4.177");
  EXPECT_EQ(load_from_display("4.177"), "0.200");
  EXPECT_EQ(point_load_to_display(1.5), "0.337");
  EXPECT_EQ(point_load_from_display("0.337"), "1.499");
  EXPECT_EQ(load_from_display(" 4.177 "), "0.200");  // as the forms take it, blanks aside
  EXPECT_EQ(length_from_display("1'6\""), "457");    // 18 inches
  // A text that is no load or length is refused, never kept as 0 or its leading digits.
  EXPECT_THROW(load_from_display("abc"), record_error);
  EXPECT_THROW(load_from_display("4,177"), record_error);
  EXPECT_THROW(point_load_from_display("1.5kN"), record_error);
  EXPECT_THROW(length_from_display("nonsense"), record_error);
}

TEST_F(FloorLibrary, TheSystemDefaultsAreReadAndWrittenInItsFile) {
  const std::string defaults_line =
      "FLOOR_DEFAULT \"Generic\" C20019 C20019 C20015 C20015 600 3000 1 0 1 0 1 1800 1 0.300 2.000 0.150 0.500 2.500 0 "
      "x x ENDDV\r\n";
  write_file("Generic", "[MEMBER]\r\n" + defaults_line);
  floor_settings_values v;
  v.point_load = 9;
  ASSERT_TRUE(load_system_defaults("Generic", v));
  EXPECT_EQ(v.joist_spacing, 600);
  EXPECT_EQ(v.inline_end_bearers, 0);
  EXPECT_EQ(v.datum, 1800);
  EXPECT_DOUBLE_EQ(v.snow_load, 0.5);
  EXPECT_EQ(v.point_load, 9);  // not taken from the file
  floor_settings_values none;
  EXPECT_FALSE(load_system_defaults("Nowhere", none));
  EXPECT_EQ(none.joist_spacing, 450);

  v.joist_spacing = 400;
  ASSERT_TRUE(save_as_system_default(v));
  EXPECT_NE(transcript().find("\nDefaults Restored...\n"), std::string::npos);
  const floor_file_lines file = read_floor_system_file(settings_of("Generic"));
  const std::string defaults = "FLOOR_DEFAULT" + floor_settings_text(v).substr(3);
  EXPECT_EQ(std::count(file.lines.begin(), file.lines.end(), defaults), 1);
  EXPECT_EQ(file.lines.size(), read_floor_system_file(settings_of("Generic")).lines.size());
}

// The defaults are numbers of the floor (spacings, datum, loads): one that is no number, or a file
// that is damaged or gives a record twice, is refused naming the file and the line, where the
// leading digits were taken ("6OO" as 6 mm).
TEST_F(FloorLibrary, DamagedSystemDefaultsAreRefusedNamingTheFileAndLine) {
  const std::string good =
      "FLOOR_DEFAULT \"Generic\" C20019 C20019 C20015 C20015 600 3000 1 0 1 0 1 1800 1 0.300 2.000 0.150 0.500 2.500 0 "
      "x x ENDDV\r\n";
  struct row {
    std::string bytes;
    const char* refusal;
  };
  const row rows[] = {
      {"[MEMBER]\r\n" + std::string(good).replace(good.find(" 600 "), 5, " 6OO "),
       ".da7, line 2: the FLOOR_DEFAULT record has a field 6 (joist spacing, \"6OO\") that is no number"},
      {"[MEMBER]\r\n" + std::string(good).replace(good.find(" 2.000 "), 7, " 2,000 "),
       ".da7, line 2: the FLOOR_DEFAULT record has a field 16 (live load, \"2,000\") that is no number"},
      {"[MEMBER]\r\n" + std::string(good).replace(good.find(" 0.300 "), 7, " -0.3 "),
       ".da7, line 2: the FLOOR_DEFAULT record has a field 15 (dead load, \"-0.3\") that is less than 0"},
      {good + good, ".da7, lines 1 and 2: the FLOOR_DEFAULT record is given twice"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.refusal);
    write_file("Generic", r.bytes);
    floor_settings_values v;
    std::string refusal;
    try {
      load_system_defaults("Generic", v);
    } catch (const record_error& e) {
      refusal = e.what();
    }
    EXPECT_NE(refusal.find(r.refusal), std::string::npos) << refusal;
    EXPECT_EQ(v.joist_spacing, 450);  // nothing taken
  }
}

// A drawing or registry settings record that is valid by its end word but holds a spacing, datum
// or load that is no number is refused naming the record and the field, never read as its leading
// digits nor replaced without a word; given twice on the drawing it is refused too. Nothing is
// written over it.
TEST_F(FloorLibrary, ADamagedSettingsRecordIsRefusedNamingIt) {
  std::string damaged = kValid;
  damaged.replace(damaged.find(" 600 "), 5, " 6OO ");
  struct row {
    const char* registry;
    std::vector<std::string> on_drawing;
    const char* refusal;
  };
  const row rows[] = {
      {"",
       {damaged},
       "the drawing's layer \"0\": the \"zf_main\" record has a field 6 (joist spacing, \"6OO\") that is no number"},
      {"", {kValid, kValid}, "the drawing's layer \"0\": the \"zf_main\" record is given twice"},
      {damaged.c_str(),
       {},
       "the registry's floor settings (\"Zf_main\" of \"Zeltfloor\") has a field 6 (joist spacing"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.refusal);
    host::Host::instance().new_drawing();
    write_setting("Zeltfloor", "Zf_main", r.registry);
    sds_name layer;
    ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
    if (!r.on_drawing.empty()) {
      sds_regapp("zf_main");
      sds_resbuf* xdata = sds_buildlist(-3, 1001, "zf_main", 0);
      sds_resbuf* tail = xdata;
      while (tail->rbnext) tail = tail->rbnext;
      for (const std::string& t : r.on_drawing) tail = tail->rbnext = sds_buildlist(1000, t.c_str(), 0);
      sds_resbuf* list = sds_entget(layer);
      sds_resbuf* end = list;
      while (end->rbnext) end = end->rbnext;
      end->rbnext = xdata;
      sds_entmod(list);
      sds_relrb(list);
    }
    std::string refusal;
    try {
      get_floor_settings();
    } catch (const record_error& e) {
      refusal = e.what();
    }
    EXPECT_NE(refusal.find(r.refusal), std::string::npos) << refusal;
    if (r.on_drawing.empty()) {
      EXPECT_TRUE(layer_zero_text("zf_main").empty());  // the built-in not written over
    }
  }
}

TEST_F(FloorLibrary, NoDefaultsRestoredWhenNothingWasWritten) {
  install("Headers.da7", "SetFloor");
  const std::string before = file_bytes("SetFloor");
  floor_settings_values v;
  v.system = "SetFloor";
  EXPECT_FALSE(save_as_system_default(v));  // no FLOOR_DEFAULT line
  EXPECT_EQ(file_bytes("SetFloor"), before);
  v.system = "Nowhere";
  EXPECT_FALSE(save_as_system_default(v));
  EXPECT_EQ(transcript().find("Defaults Restored"), std::string::npos);
  // The settings themselves were saved all the same.
  EXPECT_EQ(get_record_field(layer_zero_text("zf_main"), 1), "Nowhere");

  // A name holding "Set" keeps it in the default line.
  write_file("SetFloor", "FLOOR_DEFAULT \"Generic\" x ENDDV\r\n");
  v.system = "SetFloor";
  ASSERT_TRUE(save_as_system_default(v));
  EXPECT_EQ(file_bytes("SetFloor"), "FLOOR_DEFAULT" + floor_settings_text(v).substr(3) + "\r\n");
  EXPECT_EQ(get_record_field(file_bytes("SetFloor"), 1), "SetFloor");
}
