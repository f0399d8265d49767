// The portal-frame building in-process: the settings record's written form and limits, the plan
// grid fitted from the settings and the system's section, and the settings dialog driven headless
// on a library of the test's own (data/Generic.lch and a second system).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "gui/Headless.h"
#include "truss/dialogs/zt_lcset.h"
#include "truss/portal/lch_records.h"
#include "truss/portal/zt_lc3d.h"
#include "truss/portal/zt_lcdet.h"
#include "truss/portal/zt_lceng.h"

namespace {

constexpr gui::TColor kRed = 0x0000ff, kBlue = 0xff0000;
constexpr const char* kPortal = "LCH_PORTAL \"C7575 Portal Member\" C7575 x x 1.235 6.0 \"75 40 10 0 0.75\"";
constexpr const char* kRoof =
    "LCH_ROOF \"Corrugated Zincalume 0.32mm\" 762 50 \"TS40\" 50 100 50 900 \"Roof Screw 12x45\" 6 4 \"Ridge Capping\"";

class Portal : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    library_ = ::testing::TempDir() + "/portal-" + test->name() + "-" + std::to_string(::getpid()) + "/";
    std::filesystem::remove_all(library_);
    std::filesystem::create_directories(library_);
    std::filesystem::copy_file(MV_TEST_DATA_DIR "/Generic.lch", library_ + "Generic.lch");
    write_setting("Zeltseries", "library path", library_);
    write_setting("Zeltseries", "data path", library_);
  }
  void TearDown() override {
    std::filesystem::remove_all(library_);
    HostSession::TearDown();
  }
  void file(const std::string& name, const std::string& text) { std::ofstream(library_ + name) << text; }
  std::string registry_record() {
    std::string text;
    read_setting("Zelttruss", "lch_set", text);
    return text;
  }
  std::string library_;
  gui::THeadlessDriver driver_;
};

std::string record_with(std::initializer_list<std::pair<int, const char*>> changes) {
  std::vector<std::string> f = lch::record_fields(lch::kDefaultRecord);
  for (const auto& [k, v] : changes) f[static_cast<std::size_t>(k)] = v;
  return lch::written_record(f);
}

}  // namespace

// The built-in record keeps its missing blank (field 3 still reads "35"); the written form quotes
// the names, rounds the numbers (the slope to 3 places) and ends each field with a blank.
TEST_F(Portal, TheRecordsWrittenFormAndLimits) {
  EXPECT_EQ(std::string(lch::kDefaultRecord).size(), 89u);
  EXPECT_EQ(get_record_field(lch::kDefaultRecord, 3), "35");
  EXPECT_EQ(get_record_field(lch::kDefaultRecord, 12), "3000");
  EXPECT_EQ(record_with({{4, "12000"}}),
            "LCH_SET \"Generic\" \"Corrugated Zincalume 0.32mm\" 35 12000 7500 900 2700 600 25.000 2000 600 3000 ");
  EXPECT_EQ(get_record_field(record_with({{4, "1234.6"}, {9, "12.7"}, {6, "abc"}}), 4), "1235");
  EXPECT_EQ(get_record_field(record_with({{9, "12.7"}}), 9), "12.700");
  // A value that is no number is written as it stands, for its reader to refuse, never as 0.
  EXPECT_EQ(get_record_field(record_with({{6, "abc"}}), 6), "abc");
  EXPECT_EQ(get_record_field(record_with({{6, "9OO"}}), 6), "9OO");
  // A loaded record is brought inside the limits: no zero spacing reaches the build.
  std::string loaded = record_with({{4, "25000"}, {10, "0"}, {11, "600"}, {6, "0"}});
  EXPECT_TRUE(lch::clamp_record(loaded, lch::kDefaultLimits));
  EXPECT_EQ(get_record_field(loaded, 4), "20000");
  EXPECT_EQ(get_record_field(loaded, 10), "1000");
  EXPECT_EQ(get_record_field(loaded, 6), "0");
  std::string inside = lch::kDefaultRecord;
  EXPECT_FALSE(lch::clamp_record(inside, lch::kDefaultLimits));
  EXPECT_EQ(inside, lch::kDefaultRecord);
}

// The grid: 4B off the length shared into whole bays, bearers likewise across 2D less the width;
// the long members cut at the last portal within one member length of the previous cut.
TEST_F(Portal, TheGridIsFittedToTheBuilding) {
  struct {
    const char *length, *spacing, *member_metres;
    std::vector<double> portals, splices;
  } cases[] = {
      {"15000",
       "2000",
       "6.0",
       {0, 80, 1935, 3790, 5645, 7500, 9355, 11210, 13065, 14920, 15000},
       {0, 5645, 11210, 15000}},
      // 16160 less 4B is 8 bays of 2000 exactly: the spacing stays.
      {"16160", "2000", "20", {0, 80, 2080, 4080, 6080, 8080, 10080, 12080, 14080, 16080, 16160}, {0, 16160}},
      // No longer than the longest member: the long members are single pieces.
      {"6000", "2000", "6", {0, 80, 80 + 5840.0 / 3, 80 + 2 * 5840.0 / 3, 5920, 6000}, {0, 6000}},
  };
  for (const auto& c : cases) {
    zt_lc3d d;
    d.settings = record_with({{4, c.length}, {10, c.spacing}, {12, "2000"}});
    d.portal_record = std::string("LCH_PORTAL x x x x 1 ") + c.member_metres + " \"75 40 10 0 0.75\"";
    d.roof_record = kRoof;
    d.ridge_record = "LCH_RIDGE \"Ridge Capping\" 2400";
    ASSERT_EQ(d.fit_grid(), "") << c.length;
    ASSERT_EQ(d.portals.size(), c.portals.size()) << c.length;
    for (std::size_t i = 0; i < c.portals.size(); ++i) EXPECT_NEAR(d.portals[i], c.portals[i], 1e-6) << c.length;
    EXPECT_EQ(d.splices, c.splices) << c.length;
    if (std::string(c.length) == "15000") {
      EXPECT_DOUBLE_EQ(d.portal_spacing, 1855);
      EXPECT_EQ(d.portal_count, 9);
      EXPECT_EQ(d.joists_per_bay, 4);
      // 7500 less 2D in four bays of 1837.5: seven bearer positions.
      EXPECT_EQ(d.bearers, (std::vector<double>{0, 77.5, 1915, 3752.5, 5590, 7427.5, 7500}));
    }
  }
}

// Settings the build could not finish are refused with the reason, and the drawing is left as it
// was: a bay longer than the longest member (the cut search would never end), no member length,
// more portals than the 52 gridline labels, a section of no size, and a system without records.
TEST_F(Portal, UnbuildableSettingsAreRefusedBeforeTheDrawingIsErased) {
  struct {
    const char *length, *spacing, *portal, *why;
  } cases[] = {
      {"15000", "2000", "LCH_PORTAL x x x x 1 1.5 \"75 40 10 0 0.75\"", "longest member"},
      {"15000", "2000", "LCH_PORTAL x x x x 1 0 \"75 40 10 0 0.75\"", "longest member"},
      {"60000", "1000", "LCH_PORTAL x x x x 1 6 \"75 40 10 0 0.75\"", "more than 52 portal frames"},
      {"15000", "2000", "LCH_PORTAL x x x x 1 6 \"0 0 0 0 0\"", "no size"},
  };
  for (const auto& c : cases) {
    zt_lc3d d;
    d.settings = record_with({{4, c.length}, {10, c.spacing}});
    d.portal_record = c.portal;
    d.roof_record = kRoof;
    d.ridge_record = "LCH_RIDGE \"Ridge Capping\" 2400";
    EXPECT_NE(d.fit_grid().find(c.why), std::string::npos) << c.portal;
  }
  sds_name line;
  add_line(0, 0, 10, 10, line);
  file("Generic.lch", std::string(kPortal) + "\r\n" + kRoof + "\r\nLCH_RIDGE \"Ridge Capping\" 0\r\n");
  zt_lc3d d;
  EXPECT_FALSE(d.draw_building(lch::kDefaultRecord));
  // A ridge line before its roof line does not count.
  file("Generic.lch", std::string("LCH_RIDGE \"Ridge Capping\" 2400\r\n") + kPortal + "\r\n" + kRoof + "\r\n");
  EXPECT_FALSE(d.draw_building(lch::kDefaultRecord));
  EXPECT_FALSE(d.draw_building(record_with({{1, "Missing"}})));
  EXPECT_FALSE(d.draw_building(record_with({{1, "../Generic"}})));
  sds_resbuf* still = sds_entget(line);
  ASSERT_NE(still, nullptr);
  sds_relrb(still);
}

// The building's settings are read whole: a portal spacing "2OOO" (once 2 mm, thousands of
// portals) or a slope "1O" is refused naming the settings record and the field; the same settings
// intact fit their grid.
TEST_F(Portal, ADamagedSettingIsRefusedNamingItsField) {
  const struct {
    int field;
    const char *text, *refused;
  } cases[] = {{10, "2000", ""},
               {10, "2OOO", "field 10 (portal spacing, \"2OOO\") that is no number"},
               {9, "1O", "field 9 (roof slope, \"1O\") that is no number"}};
  for (const auto& c : cases) {
    zt_lc3d d;
    d.settings = record_with({{4, "15000"}});
    set_record_field(d.settings, c.text, c.field);
    d.portal_record = "LCH_PORTAL x x x x 1 6 \"75 40 10 0 0.75\"";
    d.roof_record = kRoof;
    d.ridge_record = "LCH_RIDGE \"Ridge Capping\" 2400";
    std::string said, why;
    try {
      why = d.fit_grid();
    } catch (const record_error& e) {
      said = e.what();
    }
    if (!*c.refused) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(why, "");
    } else {
      EXPECT_EQ(said.rfind("the portal settings: the \"lch_set\" record has a ", 0), 0u) << said;
      EXPECT_NE(said.find(c.refused), std::string::npos) << said;
    }
  }
}

// The system file is read under the library files' rule: a copy cut 3 bytes short (the ridge
// capping "240" long for 2400, which would order ten times the pieces) is refused naming the file,
// and so are a record short of a field the build reads, a field that is no number and a length
// under 1 mm; the file as shipped is taken.
TEST_F(Portal, ADamagedSystemFileIsRefusedNamingFileAndLine) {
  std::ifstream in(library_ + "Generic.lch", std::ios::binary);
  const std::string intact{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_EQ(intact.substr(intact.size() - 6), "2400\r\n");
  zt_lc3d d;
  d.settings = lch::kDefaultRecord;
  EXPECT_EQ(d.read_system_file(lch::system_file("Generic")), "");
  EXPECT_EQ(get_record_field(d.ridge_record, 2), "2400");
  const std::string path = library_ + "Generic.lch";
  const std::size_t ridge_line = std::size_t(std::count(intact.begin(), intact.end(), '\n'));
  const std::string at = path + ", line ";
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = intact;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const struct {
    std::string text, why;
  } cases[] = {
      {intact.substr(0, intact.size() - 3),
       path + ": the last line (line " + std::to_string(ridge_line) + ") has no line end: the file was cut short"},
      {replaced("\"Ridge Capping\" 2400", "\"Ridge Capping\""),
       at + std::to_string(ridge_line) + ": the LCH_RIDGE record has 2 fields; it needs 3"},
      {replaced("\"Ridge Capping\" 2400", "\"Ridge Capping\" 0.001"),
       at + std::to_string(ridge_line) + ": field 2 of the LCH_RIDGE record (\"0.001\") is less than 1"},
      {replaced("0.32mm\" 762", "0.32mm\" 7x2"), "field 2 of the LCH_ROOF record (\"7x2\") is no number"},
      // Values beyond any building.
      {replaced("\"Ridge Capping\" 2400", "\"Ridge Capping\" 1e308"),
       at + std::to_string(ridge_line) + ": field 2 of the LCH_RIDGE record (\"1e308\") is more than 100000"},
      {replaced("0.32mm\" 762 50 \"TS40\" 50 100 50 900", "0.32mm\" 762 50 \"TS40\" 50 100 50 9e9"),
       "field 8 of the LCH_ROOF record (\"9e9\") is more than 100000"},
      {replaced("\"Roof Screw 12x45\" 6 4 \"Ridge Capping\"\r\nLCH_ROOF \"Trimdek",
                "\"Roof Screw 12x45\" 6 -4 \"Ridge Capping\"\r\nLCH_ROOF \"Trimdek"),
       "field 11 of the LCH_ROOF record (\"-4\") is less than 0"},
      {replaced("x x 1.235 6.0", "x x 0 6.0"), "field 5 of the LCH_PORTAL record (\"0\") is less than 0.01"},
      {replaced("x x 1.235 6.0", "x x -2.63 6.0"), "field 5 of the LCH_PORTAL record (\"-2.63\") is less than 0.01"},
      {replaced("x x 1.235 6.0", "x x 1e308 6.0"), "field 5 of the LCH_PORTAL record (\"1e308\") is more than 500"},
      {replaced("x x 1.235 6.0", "x x 1.235 6e6"), "field 6 of the LCH_PORTAL record (\"6e6\") is more than 100"},
      {replaced("\"75 40 10 0 0.75\"", "\"75 40 10 0 75\""),
       "the thickness of the LCH_PORTAL record (field 7, \"75 40 10 0 75\") is \"75\", not a number from 0.1 to 50"},
      {replaced("\"75 40 10 0 0.75\"", "\"75e9 40 10 0 0.75\""), "the depth of the LCH_PORTAL record"},
      {replaced("x x x x x \"0 40\"", "x x x x x \"0 forty\""), "the batten depth of the LCH_BATTEN record"},
      // The settings, their limits and the wind speeds a system brings are numbers as a whole.
      {replaced(" 35 15000 7500", " 35 15000 75OO"), at + "1: field 5 of the LCH_SET record (\"75OO\") is no number"},
      {replaced("LCH_MIN_MAX 1000 20000", "LCH_MIN_MAX 1000 20k"),
       at + "2: field 2 of the LCH_MIN_MAX record (\"20k\") is no number"},
      {replaced("AVAILABLE_WIND 35", "AVAILABLE_WIND 35m"),
       at + "3: field 1 of the AVAILABLE_WIND record (\"35m\") is no number"},
      // A record given twice for the same thing, the second with its number doubled.
      {intact + "LCH_RIDGE \"Ridge Capping\" 4800\r\n", path + ", lines " + std::to_string(ridge_line) + " and " +
                                                            std::to_string(ridge_line + 1) +
                                                            ": the LCH_RIDGE record \"Ridge Capping\" is given twice"},
      {replaced("AVAILABLE_WIND 35\r\n", "AVAILABLE_WIND 35\r\nAVAILABLE_WIND 35\r\n"),
       path + ", lines 3 and 4: the AVAILABLE_WIND record \"35\" is given twice"},
  };
  for (const auto& c : cases) {
    std::ofstream(path, std::ios::binary) << c.text;
    h().transcript.clear();
    EXPECT_FALSE(d.draw_building(lch::kDefaultRecord)) << c.why;
    EXPECT_NE(h().transcript.text().find(c.why), std::string::npos) << c.why << "\n" << h().transcript.text();
    EXPECT_TRUE(lch::system_file_lines("Generic").empty() == (c.text.back() != '\n')) << c.why;
  }
}

// A new drawing shows the built-in record and stores it in the drawing and the registry; a value
// beyond its limit is brought to it in red when its box loses the focus, one at a limit stays; the
// box that still has the focus when Build is pressed is checked too; an empty box reads 0 and
// takes its minimum when that is above 0; the record stores the number rounded, and empty client
// and job boxes are stored as "Not Given".
TEST_F(Portal, TheDialogLoadsClampsAndStores) {
  std::vector<std::string> shown;
  driver_.OnModal("zt_lcset", [&](gui::TFormDriver& u) {
    for (const char* id : {"1109", "1111", "1110", "1000", "1001", "1002", "1003", "1004", "1005", "1006", "1007",
                           "1009", "1112", "1113"})
      shown.push_back(u[id].Text());
    EXPECT_FALSE(u["1034"].Enabled());
    EXPECT_EQ(u["1"].Caption(), "Build");
    const auto& d = static_cast<const zt_lcset&>(u.Form());
    EXPECT_FALSE(d.look(1000).brush().has_value());
    EXPECT_EQ(layer_zero_text("lch_set"), lch::kDefaultRecord);
    EXPECT_EQ(registry_record(), lch::kDefaultRecord);
    const struct {
      int id;
      const char *typed, *kept;
      bool red;
    } cases[] = {{1000, "25000", "20000", true}, {1000, "1000", "1000", false}, {1005, "5", "10", true},
                 {1005, "12.7", "12.7", false},  {1002, "", "", false},         {1004, "", "", false},
                 {1006, "", "1000", true}};
    for (const auto& c : cases) {
      u.Type(std::to_string(c.id), c.typed);
      EXPECT_EQ(d.look(c.id).text_colour(), kBlue) << c.id;
      u.Type("1012", "");  // the focus moves on
      EXPECT_EQ(u[std::to_string(c.id)].Text(), c.kept) << c.id << " " << c.typed;
      EXPECT_EQ(d.look(c.id).text_colour(), c.red ? kRed : kBlue) << c.id << " " << c.typed;
    }
    u.Type("1006", "2000");
    u.Type("1001", "99999");
    u.Type("1000", "1234.6");
    u.Type("1110", "41 m/s");  // a blank would shift every later field
    u.Type("1000", "1234.6");
    u.Click(1);
  });
  zt_lcset::run();
  EXPECT_EQ((std::vector<std::string>{"Generic", "Corrugated Zincalume 0.32mm", "35", "15000", "7500", "900", "2700",
                                      "600", "25", "2000", "600", "3000", "Please Select", "Please Select"}),
            shown);
  const std::string stored = layer_zero_text("lch_set");
  EXPECT_EQ(stored, "LCH_SET \"Generic\" \"Corrugated Zincalume 0.32mm\" 41 1235 8000 0 2700 0 12.700 2000 600 3000 ");
  EXPECT_EQ(registry_record(), stored);
  EXPECT_EQ(layer_zero_text("vd_client"), "Not Given");
  EXPECT_EQ(layer_zero_text("vd_job"), "Not Given");
  EXPECT_EQ(layer_zero_text("vd_company"), "Please Select");
  // The next opening finds the job record: the actions are offered and Build reads "Re-Build".
  driver_.OnModal("zt_lcset", [&](gui::TFormDriver& u) {
    EXPECT_TRUE(u["1034"].Enabled());
    EXPECT_EQ(u["1"].Caption(), "Re-Build");
    EXPECT_EQ(u["1000"].Text(), "1235");
    u.Click(2);
  });
  zt_lcset::run();
}

// A design wind speed the system does not offer is brought up to the next one it does, with a
// message, never down (36 would be designed as 35); one it offers is stored silently; one above
// every speed offered is kept, and the user told.
TEST_F(Portal, AWindSpeedTheSystemDoesNotOfferIsBroughtToOneItDoes) {
  const struct {
    const char *typed, *stored;
    bool said;
  } cases[] = {{"20", "35", true}, {"36", "41", true}, {"37", "41", true}, {"35", "35", false}, {"41", "41", false}};
  for (const auto& c : cases) {
    h().transcript.clear();
    driver_.OnModal("zt_lcset", [&](gui::TFormDriver& u) {
      u.Type("1110", c.typed);
      u.Click(1);
    });
    zt_lcset::run();
    EXPECT_EQ(get_record_field(layer_zero_text("lch_set"), 3), c.stored) << c.typed;
    EXPECT_EQ(get_record_field(registry_record(), 3), c.stored) << c.typed;
    const std::string said = std::string(c.typed) +
                             " m/s is no wind speed the system Generic offers (35, 41): " + c.stored +
                             " m/s is taken...";
    EXPECT_EQ(h().transcript.text().find(said) != std::string::npos, c.said) << h().transcript.text();
  }
  h().transcript.clear();
  driver_.OnModal("zt_lcset", [&](gui::TFormDriver& u) {
    u.Type("1110", "99");
    u.Click(1);
  });
  zt_lcset::run();
  EXPECT_EQ(get_record_field(layer_zero_text("lch_set"), 3), "99");
  EXPECT_NE(h().transcript.text().find("99 m/s is above every wind speed the system Generic offers (35, 41): it is "
                                       "kept, and the system does not cover it"),
            std::string::npos)
      << h().transcript.text();
}

// Build and Save take only numbers as a whole: a size or wind speed typed as "9OO", "1,5" or
// "nan" is left as typed (red), named by the alert, and the dialog stays open, storing nothing,
// where its leading digits (or 0) were clamped and stored.
TEST_F(Portal, ASizeOrWindSpeedTypedAsNoNumberIsRefusedByName) {
  const struct {
    const char *id, *typed, *alert;
    int button;
  } cases[] = {{"1000", "9OO", "Building Length (mm)", 1},
               {"1009", "1,5", "Bearer Spacing (mm)", 3},
               {"1005", "nan", "Roof Slope (degrees)", 1},
               {"1110", "3S", "Wind Speed (m/s)", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    h().command_log.clear();
    driver_.OnModal("zt_lcset", [&](gui::TFormDriver& u) {
      u.Type(c.id, c.typed);
      u.Type("1012", "");  // the focus moves on: nothing is clamped from the leading digits
      EXPECT_EQ(u[c.id].Text(), c.typed);
      u.Click(c.button);
      EXPECT_EQ(u.Form().ModalResult(), gui::mrNone) << "the dialog stays open";
      u.Click(2);
    });
    zt_lcset::run();
    EXPECT_NE(log().find(std::string("alert Sorry...") + c.alert + " is not a Number..."), std::string::npos) << log();
    EXPECT_EQ(layer_zero_text("lch_set"), lch::kDefaultRecord);
    EXPECT_EQ(registry_record(), lch::kDefaultRecord);
  }
}

// A stored record (the registry's, for a drawing without one, or the drawing's) holding a size or wind speed that is no
// number is told and shown as it stands, never clamped or stored as its leading digits, and Build refuses it by name; a
// record cut short is told too.
TEST_F(Portal, AStoredSizeThatIsNoNumberIsToldAndNotUsed) {
  auto replaced = [](const std::string& from, const std::string& to) {
    std::string r = lch::kDefaultRecord;
    r.replace(r.find(from), from.size(), to);
    return r;
  };
  const struct {
    std::string record;
    bool in_drawing;
    const char *told, *box, *shown, *alert;
  } cases[] = {
      {replaced(" 3000", " 1,5"), false, "bearer spacing \"1,5\"", "1009", "1,5", "Bearer Spacing (mm)"},
      {replaced(" 15000 ", " 9OO "), true, "length \"9OO\"", "1000", "9OO", "Building Length (mm)"},
      {replaced("W35", "W3S"), true, "wind speed \"3S\"", "1110", "3S", "Wind Speed (m/s)"},
      {replaced(" 600 3000", ""), true, "the record is cut short", "1009", "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    h().transcript.clear();
    h().command_log.clear();
    if (c.in_drawing)
      set_layer_zero_text("lch_set", c.record);
    else
      write_setting("Zelttruss", "lch_set", c.record);
    driver_.OnModal("zt_lcset", [&](gui::TFormDriver& u) {
      EXPECT_EQ(u[c.box].Text(), c.shown);
      if (c.alert) u.Click(1);
      u.Click(2);
    });
    zt_lcset::run();
    EXPECT_NE(h().transcript.text().find(std::string("The portal settings of the system Generic hold no number for: ") +
                                         c.told),
              std::string::npos)
        << h().transcript.text();
    if (c.alert) {
      EXPECT_NE(log().find(std::string("alert Sorry...") + c.alert + " is not a Number..."), std::string::npos)
          << log();
    }
    EXPECT_EQ(layer_zero_text("lch_set"), c.record) << "nothing clamped or stored";
    set_layer_zero_text("lch_set", lch::kDefaultRecord);
  }
}

// The lists: the systems of the library folder, the chosen system's claddings and wind speeds, the
// names file's companies and drafters (the text from the 14th character on). Choosing a system
// loads its own record (named as its line names it) and limits, every number box in red; a record
// in the registry and a system record beyond the limits are brought inside them.
TEST_F(Portal, TheListsAndAChosenSystem) {
  file("Other.lch",
       "LCH_SET \"Named\" \"Trimdek\" 41 9000 6000 0 2400 300 5 1500 450 0\r\n"
       "LCH_MIN_MAX 1000 12000 1000 6000 0 600 1800 2400 0 900 15 30 1000 1800 200 450 1200 2400\r\n"
       "LCH_ROOF \"Trimdek\" 760\r\nLCH_ROOF \"Klip\" 700\r\nAVAILABLE_WIND 50\r\nAVAILABLE_WIND 41\r\n");
  file("vd_0002.da1", "COMPANY_NAME Zed Frames\r\nCOMPANY_NAMEXAcme\r\nDRAFTER_NAME Jo Smith\r\nDRAFTER Bad\r\n");
  write_setting("Zelttruss", "lch_set", record_with({{10, "0"}}));
  write_setting("Zeltroof", "company", "Roof Co");
  driver_.OnModal("zt_lcset", [&](gui::TFormDriver& u) {
    EXPECT_EQ(u["1006"].Text(), "1000");
    auto items = [&](const char* id) {
      u.DropDown(id);
      std::string s;
      for (int i = 0; i < u[id].ItemCount(); ++i) s += u[id].Item(i).Caption + ";";
      return s;
    };
    EXPECT_EQ(items("1109"), "Generic;Other;");
    EXPECT_EQ(items("1111"), "Corrugated Zincalume 0.32mm;Trimdek 0.42mm;");
    EXPECT_EQ(items("1110"), "35;41;");
    EXPECT_EQ(items("1112"), "Acme;Zed Frames;");
    EXPECT_EQ(items("1113"), "Jo Smith;");
    EXPECT_EQ(u["1112"].Text(), "Roof Co");
    u.DropDown("1109");
    u.Choose("1109", "Other");
    EXPECT_EQ(u["1109"].Text(), "Named");
    EXPECT_EQ(u["1111"].Text(), "Trimdek");
    const char* const expected[] = {"9000", "6000", "0", "2400", "300", "15.000", "1500", "450", "1200"};
    const auto& d = static_cast<const zt_lcset&>(u.Form());
    for (int k = 0; k < 9; ++k) {
      const int id = zt_lcset::kNumberBoxes[k];
      EXPECT_EQ(u[std::to_string(id)].Text(), expected[k]) << id;
      EXPECT_EQ(d.look(id).text_colour(), kRed) << id;
    }
    u.Type("1000", "15000");
    u.Type("1001", "");
    EXPECT_EQ(u["1000"].Text(), "12000");  // the chosen system's limit
    u.Click(2);
  });
  zt_lcset::run();
  // Close stores nothing.
  EXPECT_EQ(get_record_field(layer_zero_text("lch_set"), 10), "1000");
  EXPECT_EQ(layer_zero_text("vd_client"), "");
}

// Only a floor height of exactly "0" leaves out the bearer and joist sheets; the engineering step
// says that it engineers nothing.
TEST_F(Portal, FloorSheetsAndTheEngineeringStep) {
  const struct {
    const char* floor;
    int sheets;
  } cases[] = {{"0", 7}, {"0.0", 9}, {"00", 9}, {"900", 9}};
  for (const auto& c : cases) {
    zt_lcdet d;
    d.build("LCH_SET G C 35 1 1 " + std::string(c.floor));
    EXPECT_EQ(d.sheet_count, c.sheets) << c.floor;
    EXPECT_EQ(static_cast<int>(d.titles.size()), c.sheets) << c.floor;
    EXPECT_EQ(d.titles[1], c.sheets == 7 ? "%%UPortal Frame Layout" : "%%UBearer Layout") << c.floor;
  }
  // The engineering step engineers nothing and says so, with a building drawn or without.
  zt_lceng e;
  EXPECT_FALSE(e.run());
  set_layer_zero_text("lch_set", lch::kDefaultRecord);
  EXPECT_FALSE(e.run());
  const std::string said = "Portal frames are not engineered here";
  const std::string text = h().transcript.text();
  const std::size_t first = text.find(said);
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_NE(text.find(said, first + 1), std::string::npos) << text;
  EXPECT_NE(text.find("must be designed and checked elsewhere"), std::string::npos) << text;
  EXPECT_EQ(text.find("Processing ...Please Wait..."), std::string::npos) << text;
}
