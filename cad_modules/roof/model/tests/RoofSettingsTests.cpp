// The roof settings and tolerances: the system file's lines and lookups, the records from the
// drawing, the registry and the file's default lines, and the two dialogs driven headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "gui/Headless.h"
#include "roof/model/component_colours.h"
#include "roof/model/roof_model.h"
#include "roof/model/roof_settings.h"
#include "roof/model/tolerances.h"

namespace fs = std::filesystem;
using gui::TFormDriver;
using zeltroof::roof_settings_lines;
using zeltroof::roof_settings_refusal;
using zeltroof::zr_roof_settings;
using zeltroof::zr_tolerance;

namespace {

const char* const kGeneric =
    "SDA \"Corro 0.42\" \"Curve 0.42\" \"Bull 0.42\" \"Sisalation\" \"Quad 115\" \"Pine Fascia\"\r\n"
    "SDB \"Valley 450\" \"Barge Std\" \"Roll Top\" \"Ridge Std\" \"DP 90\" \"Apron Std\"\r\n"
    "SDC \"Soaker Std\" \"Batten 40\" \"CB 28\" \"BN Hip\" \"BN Valley\" \"BN Barge\" \"BN Soaker\"\r\n"
    "SDD \"22.5\" \"15\" \"6000\" \"400\" \"900\" \"1200\" \"Timber\" \"0\" \"Soffit 4.5\" \"Steel\" \"Steel\"\r\n"
    "TOA 8000 8000 8000 8000 8000 8000 8000 8000 6000 6000 50 50 50 50 50 50 50 50 0 0\r\n"
    "TOB 150 150 150 150 50 50 150 150 100 100 50 50 50 50 100 100 100 100 100 100 100 100 100 100\r\n"
    "RS \"Corro 0.42\" 762 RS01\r\n"
    "RS \"Trimdek\" 760 RS02\r\n"
    "RSX \"Klip Lok\" 700 RS03\r\n"
    "rs \"lower\" 1 x\r\n"
    "RD \"Trimdek\" \"Barge TD\" \"Hip TD\" \"Ridge TD\" \"Apron TD\" \"Soaker TD\"\r\n"
    "CR \"Curve 0.42\" 762\r\n"
    "CR \"Curve Lite\" 762\r\n"
    "FC \"Pine Fascia\" 1\r\n"
    "Colours \"Surfmist\" 1\r\n"
    "Colours \"Monument\" 2\r\n";

class RoofSettings : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    library_ = ::testing::TempDir() + "roof-library-" + std::to_string(::getpid()) + "/";
    fs::remove_all(library_);
    fs::create_directories(library_);
    write_setting("Zeltseries", "library path", library_);
    write_file("Generic.da10", kGeneric);
    roof_settings_lines().clear();
  }
  void TearDown() override {
    fs::remove_all(library_);
    HostSession::TearDown();
  }
  void write_file(const std::string& name, const std::string& text) {
    std::ofstream(library_ + name, std::ios::binary) << text;
  }
  std::vector<std::string> load(const std::string& system) {
    zr_roof_settings s;
    s.system = system;
    s.load_settings_file();
    return roof_settings_lines();
  }
  std::string library_;
  gui::THeadlessDriver driver;
};

}  // namespace

// No system on the drawing nor in the registry: "Generic", and the name lands on LAYER "0".
TEST_F(RoofSettings, TheSystemFallsBackToGenericAndIsWrittenToTheDrawing) {
  zr_roof_settings s;
  s.load_settings();
  EXPECT_EQ(s.system, "Generic");
  EXPECT_EQ(layer_zero_text("zr_system"), "Generic");
  EXPECT_EQ(get_record_field(s.record[0], 0), "Corro 0.42");
  EXPECT_EQ(get_record_field(s.record[3], 8), "Soffit 4.5");
  // The registry's system is taken when the drawing has none; the drawing's wins over it.
  write_setting("Zeltroof", "zr_system", "Other");
  set_layer_zero_text("zr_system", "");
  zr_roof_settings r;
  r.read_roof_system();
  EXPECT_EQ(r.system, "Other");
  set_layer_zero_text("zr_system", "Third");
  r.read_roof_system();
  EXPECT_EQ(r.system, "Third");
}

// The main record's pitches, radii and spacings on the drawing or in the registry are read whole,
// as the file's SDD record is: "22,5" was a pitch of 22 degrees, "9OO" a truss spacing of 9 mm.
// The value given twice on the drawing is refused too.
TEST_F(RoofSettings, ADamagedMainRecordIsRefusedNamingWhereItWas) {
  const std::string good = "\"22.5\" \"15\" \"6000\" \"400\" \"900\" \"1200\" \"Steel\" \"0\" \"Soffit 4.5\"";
  auto damaged = [&](int n, const std::string& value) {
    std::string r = good;
    set_record_field(r, value, n);
    return r;
  };
  const struct {
    std::string on_drawing, in_registry;
    const char* refusal;
  } cases[] = {
      {damaged(0, "22,5"), "",
       "the drawing's layer \"0\": the \"zr_main_d\" record has a field 0 (main pitch, \"22,5\") that is no number"},
      {damaged(4, "9OO"), "", "the \"zr_main_d\" record has a field 4 (truss spacing, \"9OO\") that is no number"},
      {damaged(1, "90"), "", "has a field 1 (verandah pitch, \"90\") that is more than 89.99"},
      {"", damaged(5, "nan"),
       "the registry's roof settings (\"zr_main_d\" of \"Zeltroof\") has a field 5 (rafter spacing, \"nan\") that is "
       "no number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    host::Host::instance().new_drawing();
    write_setting("Zeltroof", "zr_main_d", c.in_registry);
    if (!c.on_drawing.empty()) set_layer_zero_text("zr_main_d", c.on_drawing);
    zr_roof_settings s;
    std::string refusal;
    try {
      s.load_settings();
    } catch (const record_error& e) {
      refusal = e.what();
    }
    EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
  }
}

TEST_F(RoofSettings, FileLinesKeepTheirEmptyEntriesAndADamagedFileIsRefusedByName) {
  // Every line end, and a byte order mark, read as the same lines; a file cut short, empty,
  // binary or with a line too long gives no lines and says what is wrong with it, as does an SDD
  // record whose pitch or spacing is no number or out of range.
  const std::string sdd = "SDD \"22.5\" \"15\" \"6000\" \"400\" \"900\" \"1200\" \"Steel\"";
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
    const char* refusal;
  };
  const Case cases[] = {
      {"A\r\nB\r\n", {"A", "B", ""}, ""},
      {"A\nB\n", {"A", "B", ""}, ""},
      {"A\rB\r", {"A", "B", ""}, ""},
      {"\xEF\xBB\xBF"
       "A\r\n" +
           sdd + "\r\n",
       {"A", sdd, ""},
       ""},
      {"A\r\nB", {}, "Sys.da10: the last line (line 2) has no line end: the file was cut short"},
      {"", {}, "Sys.da10: the file is empty"},
      {"A\n" + std::string(1600, 'x') + "\nC\n", {}, "Sys.da10: line 2 is longer than 1509 characters"},
      {"A\r\n\x01\x02\r\n", {}, "Sys.da10: line 2 holds the control character 0x01"},
      {"SDD \"abc\" \"15\" \"6000\" \"400\" \"900\" \"1200\" \"Steel\"\r\n",
       {},
       "Sys.da10, line 1: field 1 of the SDD record (\"abc\") is no number"},
      {"SDD \"90\" \"15\" \"6000\" \"400\" \"900\" \"1200\" \"Steel\"\r\n",
       {},
       "Sys.da10, line 1: field 1 of the SDD record (\"90\") is more than 89.99"},
      {"SDD \"22.5\" \"15\" \"6000\" \"400\" \"0\" \"1200\" \"Steel\"\r\n",
       {},
       "Sys.da10, line 1: field 5 of the SDD record (\"0\") is less than 1"},
      {"SDD \"22.5\" \"15\"\r\n", {}, "Sys.da10, line 1: the SDD record has 3 fields; it needs 7"},
      // A record given twice (the take-off would count its screws twice); the colours are a list.
      {"SFS \"Roofing Screw\" RSC35 1 ea\r\nA\r\nSFS \"Roofing Screw\" RSC35 1 ea\r\n",
       {},
       "Sys.da10, lines 1 and 3: the SFS record \"Roofing Screw\" is given twice"},
      {"Colours \"Zinc\" ZN\r\nColours \"Off White\" OW\r\n",
       {"Colours \"Zinc\" ZN", "Colours \"Off White\" OW", ""},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 40));
    write_file("Sys.da10", c.bytes);
    EXPECT_EQ(load("Sys"), c.lines);
    if (*c.refusal)
      EXPECT_NE(roof_settings_refusal().find(c.refusal), std::string::npos) << roof_settings_refusal();
    else
      EXPECT_EQ(roof_settings_refusal(), "");
  }
  EXPECT_EQ(load("Missing"), (std::vector<std::string>{}));
  EXPECT_NE(roof_settings_refusal().find("Missing.da10 cannot be read"), std::string::npos) << roof_settings_refusal();
  // A system name that would leave the library folder reads nothing.
  write_file("../Escape.da10", "SDA x\n");
  EXPECT_TRUE(load("../Escape").empty());
  EXPECT_NE(roof_settings_refusal().find("cannot name a file"), std::string::npos) << roof_settings_refusal();
  fs::remove(library_ + "../Escape.da10");
}

TEST_F(RoofSettings, LookupsCompareTheKeyOverItsOwnLength) {
  write_file("Keys.da10", "SDA\nSDA \nRS \"One\" 1\nRSX \"Two\" 2\nrs \"three\" 3\nSDB \"b\"\n");
  zr_roof_settings s;
  s.system = "Keys";
  s.load_settings_file();
  std::string out = "before";
  s.find_line("SDA", out);  // "SDA" alone is no longer than the key; "SDA " gives an empty rest
  EXPECT_EQ(out, "");
  out = "kept";
  s.find_line("SDX", out);
  EXPECT_EQ(out, "kept");
  s.find_line_from("RS \"One\"", out, 2);
  EXPECT_EQ(out, "\"One\" 1");
  s.collect_names("RS");
  EXPECT_EQ(s.options, (std::vector<std::string>{"One", "Two"}));
  s.collect_names("rs");
  EXPECT_EQ(s.options, (std::vector<std::string>{"three"}));
  s.collect_names("Rs");
  EXPECT_TRUE(s.options.empty());
  s.collect_lines("RSX");
  EXPECT_EQ(s.options, (std::vector<std::string>{"RSX \"Two\" 2"}));
  s.system = "Generic";
  s.load_settings_file();
  s.collect_colours();
  EXPECT_EQ(s.options, (std::vector<std::string>{"Surfmist", "Monument"}));
}

TEST_F(RoofSettings, RecordsComeFromTheDrawingThenTheRegistryThenTheFile) {
  write_setting("Zeltroof", "zr_main_b", "Two words");
  set_layer_zero_text("zr_main_c", "\"Drawing C\"");
  zr_roof_settings s;
  s.load_settings();
  EXPECT_EQ(s.record[1], "\"Two words\"");  // one quoted field holding both words
  EXPECT_EQ(get_record_field(s.record[1], 0), "Two words");
  EXPECT_EQ(s.record[2], "\"Drawing C\"");
  EXPECT_EQ(get_record_field(s.record[0], 5), "Pine Fascia");
  // Without a default line the record is one quote and every field is empty.
  write_file("Bare.da10", "RS \"x\"\n");
  set_layer_zero_text("zr_system", "Bare");
  zr_roof_settings b;
  b.load_settings();
  EXPECT_EQ(b.record[0], "\"");
  EXPECT_EQ(get_record_field(b.record[0], 0), "");
}

TEST_F(RoofSettings, MaterialWordsTestTheFasciaAfterItsFirstCharacter) {
  EXPECT_EQ(zeltroof::material_word("Pine"), "Steel");
  EXPECT_EQ(zeltroof::material_word("Timber Fascia"), "Steel");
  EXPECT_EQ(zeltroof::material_word("Pine Pinus"), "Timber");
  EXPECT_EQ(zeltroof::material_word("Hardwood Ti"), "Timber");
  EXPECT_EQ(zeltroof::material_word("Steel Fascia"), "Steel");
}

// The dialog: typed numbers survive every chooser, Update checks and stores them.
TEST_F(RoofSettings, TypedValuesSurviveTheChoosersAndUpdateStoresThem) {
  driver.OnModal("zr_roof_settings", [](TFormDriver& d) {
    EXPECT_EQ(d.Form().Item(zr_roof_settings::kSystem).Text(), "Generic");
    EXPECT_EQ(d.Form().Item(1000).Text(), "Corro 0.42");
    EXPECT_TRUE(d.Form().Item(1000).ReadOnly());
    d.Type("1025", "30").Check("1072", true);
    d.Click(1003);
    EXPECT_EQ(d.Form().Item(1025).Text(), "30");
    EXPECT_EQ(d.Form().Item(1002).Text(), "Curve Lite");
    EXPECT_TRUE(d.Form().Item(1072).Checked());
    d.Click(1001);  // roof sheeting: its "RD" line sets the cappings and flashings
    EXPECT_EQ(d.Form().Item(1032).Text(), "Barge TD");
    EXPECT_EQ(d.Form().Item(1026).Text(), "Soaker TD");
    EXPECT_EQ(d.Form().Item(1025).Text(), "30");
    d.Click(1049);
    EXPECT_EQ(d.Form().Item(1048).Text(), "Steel");
    d.Type("1046", "0.5").Click(1);  // refused: the dialog stays open
    d.Type("1046", "600").Click(1);
  });
  // The choosers answer in the order they open: curved sheeting, roof sheeting, roof construction.
  driver.OnModal("zr_options", [](TFormDriver& d) { d.Choose("1033", "Curve Lite").Click(1); });
  driver.OnModal("zr_options", [](TFormDriver& d) { d.Choose("1033", "Trimdek").Click(1); });
  driver.OnModal("zr_options", [](TFormDriver& d) { d.Choose("1033", "Steel").Click(1); });
  zr_roof_settings::run_rset();
  EXPECT_EQ(driver.Report(), "");
  const std::string transcript = h().transcript.text();
  EXPECT_NE(transcript.find("Sorry...Truss Spacing is Incorrect..."), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("Zelt Roof Settings Updated..."), std::string::npos);
  EXPECT_EQ(layer_zero_text("zr_main_a"),
            "\"Trimdek\" \"Curve Lite\" \"Bull 0.42\" \"Sisalation\" \"Quad 115\" \"Pine Fascia\"");
  EXPECT_EQ(
      layer_zero_text("zr_main_d"),
      "\"30\" \"15\" \"6000\" \"400\" \"600\" \"1200\" \"Steel\" \"1\" \"Soffit 4.5\" \"Steel\" \"Steel\"");  // "Pine"
                                                                                                              // only
                                                                                                              // begins
                                                                                                              // with
                                                                                                              // "Pi"
  std::string stored;
  read_setting("Zeltroof", "zr_main_b", stored);
  EXPECT_EQ(stored, "\"Valley 450\" \"Barge TD\" \"Hip TD\" \"Ridge TD\" \"DP 90\" \"Apron TD\"");
  // A second save replaces record A whatever case its application was written in.
  zr_roof_settings again;
  again.load_settings();
  EXPECT_EQ(get_record_field(again.record[0], 0), "Trimdek");
}

TEST_F(RoofSettings, EveryNumberBelowOneAndAPitchOfNinetyAreReported) {
  zr_roof_settings s;
  const std::string numbers[6] = {"90", "x", "1", "0.99", "", "5"};
  for (int i = 0; i < 6; ++i) s.numbers[i] = numbers[i];
  EXPECT_FALSE(s.validate_numbers());
  const std::string t = h().transcript.text();
  EXPECT_NE(t.find("Main Roof Pitch"), std::string::npos);
  EXPECT_NE(t.find("Verandah Roof Pitch"), std::string::npos);
  EXPECT_EQ(t.find("Sorry...Curving Radius"), std::string::npos);
  EXPECT_NE(t.find("Bullnose Curving Radius"), std::string::npos);
  EXPECT_NE(t.find("Truss Spacing"), std::string::npos);
  EXPECT_EQ(t.find("Rafter Spacing"), std::string::npos);
}

// "System" loads the other file; "Tolerences" then "Defaults" takes that system's lines.
TEST_F(RoofSettings, AChosenSystemGivesItsDefaultsAndTolerances) {
  write_file("Second.da10",
             "SDB \"V2\" \"B2\" \"H2\" \"R2\" \"D2\" \"A2\"\nTOA 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\n"
             "TOB 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44\n");
  driver.OnModal("zr_roof_settings", [](TFormDriver& d) {
    d.Click(zr_roof_settings::kChooseSystem);
    EXPECT_EQ(d.Form().Item(zr_roof_settings::kSystem).Text(), "Second");
    EXPECT_EQ(d.Form().Item(1012).Text(), "V2");
    EXPECT_EQ(d.Form().Item(1000).Text(), "");  // no "SDA" line: record A empties
    d.Click(zr_roof_settings::kTolerances);
    d.Click(2);
  });
  driver.OnModal("zr_options", [](TFormDriver& d) { d.Choose("1033", "Second").Click(1); });
  driver.OnModal("zr_tolerance", [](TFormDriver& d) {
    EXPECT_EQ(d.Form().Item(1004).Text(), "8000");  // the drawing's values
    d.Click(zr_tolerance::kDefaults);               // the lines of the system just chosen
    EXPECT_EQ(d.Form().Item(1004).Text(), "1");
    EXPECT_EQ(d.Form().Item(1000).Text(), "31");
    EXPECT_EQ(d.Form().Item(1022).Text(), "35");
    EXPECT_TRUE(d.Form().Item(1022).ReadOnly());
    d.Click(1);
  });
  // The first load of the records reads the Generic file; the drawing then holds its tolerances.
  set_layer_zero_text("zr_tol_a", "8000 8000 8000 8000 8000 8000 8000 8000 6000 6000 50 50 50 50 50 50 50 50 0 0");
  zr_roof_settings::run_rset();
  EXPECT_EQ(driver.Report(), "");
  zr_tolerance t;
  t.load_tolerances();
  EXPECT_EQ(t.record[0], "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20");
  EXPECT_EQ(get_record_field(t.joined(), 43), "44");
  EXPECT_EQ(get_record_field(t.joined(), 30), "31");
  EXPECT_EQ(layer_zero_text("zr_system"), "Generic");  // the system was chosen, then cancelled: not saved
}

// A box left empty or holding a blank is refused by name, so no later value moves; so is one that
// is no decimal number ("nan", hexadecimal), which the readers of the record would refuse.
TEST_F(RoofSettings, ToleranceBoxesTakeNumbersOnly) {
  zr_roof_settings s;
  s.load_settings();
  driver.OnModal("zr_tolerance", [](TFormDriver& d) {
    d.Type("1005", "").Click(1);
    d.Type("1005", "12 5").Click(1);
    d.Type("1005", "nan").Click(1);
    d.Type("1005", "0x1D4C").Click(1);  // hexadecimal, which strtod reads as 7500
    d.Type("1005", " 7500 ").Type("1001", "x").Click(1);
    d.Type("1001", "60").Click(1);
  });
  zr_tolerance::run_rtol();
  EXPECT_EQ(driver.Report(), "");
  const std::string t = h().transcript.text();
  EXPECT_NE(t.find("Sorry...Hip Capping, column 1 is not a number..."), std::string::npos) << t;
  EXPECT_NE(t.find("Sorry...Roofing 'B' is not a number..."), std::string::npos) << t;
  EXPECT_NE(t.find("Zelt Roof Lengths and Tolerances Updated..."), std::string::npos);
  EXPECT_EQ(layer_zero_text("zr_tol_a"),
            "8000 7500 8000 8000 8000 8000 8000 8000 6000 6000 50 50 50 50 50 50 50 50 0 0");
  EXPECT_EQ(get_record_field(layer_zero_text("zr_tol_b"), 11), "60");
}

TEST(ComponentRecord, BothFormsReadBackTheSameEightFields) {
  zeltroof::component_record r{"zr_downpipe", "DP 90", "Not Assigned", " ", "lm", "2", "2700", "DP"};
  EXPECT_EQ(zeltroof::bar_record(r), "|zr_downpipe|DP 90|Not Assigned| |lm|2|2700|DP|");
  for (const std::string& text : {zeltroof::bar_record(r), zeltroof::blank_record(r)}) {
    zeltroof::component_record back = zeltroof::read_component_record(text);
    EXPECT_EQ(back.item, "DP 90") << text;
    EXPECT_EQ(back.part, "Not Assigned") << text;
    EXPECT_EQ(back.unit, "lm") << text;
    EXPECT_EQ(back.length, "2700") << text;
    EXPECT_EQ(back.tag, "DP") << text;
  }
}

// One roof sheet selected: rows 1 to 8 are read-only, row 0's colour fills rows 3 to 7, and
// "Assign" colours only the sheet while the current colours record keeps all nine rows.
TEST_F(RoofSettings, ColoursOfOneSheetFillTheCappingRows) {
  sds_name sheet, line;
  add_line(0, 0, 1000, 0, sheet);
  set_xdata_text(sheet, "zr_roof_sheet", "|zr_roof_sheet|Corro|RS01| |lm|14|5470|RS|");
  add_line(0, 100, 1000, 100, line);
  set_xdata_text(line, "zr_ent", "2A");  // a component's mark, but no row's record
  const std::vector<std::vector<long>> picked = {{sheet[0], sheet[1]}, {line[0], line[1]}};
  EXPECT_EQ(zeltroof::colour_presence_mask(picked), "011111111");
  zeltroof::zr_colours dialog;
  dialog.entities = picked;
  dialog.mask = zeltroof::colour_presence_mask(picked);
  dialog.names = {"Surfmist", "Monument"};
  for (std::string& row : dialog.rows) row = "Not Assigned";
  driver.OnModal("zr_colours", [](TFormDriver& d) {
    EXPECT_FALSE(d.Form().Item(1000).ReadOnly());
    for (int id = 1002; id <= 1016; id += 2) EXPECT_TRUE(d.Form().Item(id).ReadOnly()) << id;
    d.Click(1001);
    for (int id : {1006, 1008, 1010, 1012, 1014}) EXPECT_EQ(d.Form().Item(id).Text(), "Monument") << id;
    EXPECT_EQ(d.Form().Item(1002).Text(), "Not Assigned");
    d.Click(1);
  });
  driver.OnModal("zr_options", [](TFormDriver& d) { d.Choose("1033", "Monument").Click(1); });
  dialog.DoModal();
  EXPECT_EQ(driver.Report(), "");
  EXPECT_EQ(layer_zero_text("zr_current_colours"),
            "|Monument|Not Assigned|Not Assigned|Monument|Monument|Monument|Monument|Monument|Not Assigned|");
  std::string colour;
  EXPECT_TRUE(get_xdata_text(sheet, colour, 1000, "zr_colour"));
  EXPECT_EQ(colour, "Monument");
  EXPECT_FALSE(has_xdata(line, "zr_colour"));
}

// The truss module's sheet options give the roof lines their colour and line type: an older or
// cleared setting takes the defaults, and a colour that is no number is refused naming the setting
// and the field, never drawn in colour 0 or its leading digits.
TEST_F(RoofSettings, TheSheetOptionsColoursAreReadWhole) {
  const char* const kDefaults = "90 75 125 100 90 75 75 75 4 Dot 30 8 8";
  write_setting("Zelttruss", "sheet options", "90 75 125");  // an older setting: the defaults
  EXPECT_EQ(zeltroof::sheet_options_setting(12, kDefaults), kDefaults);
  write_setting("Zelttruss", "sheet options", "90 75 125 100 90 75 75 75 3 Dashed 30 8 8");
  const std::string intact = zeltroof::sheet_options_setting(12, kDefaults);
  EXPECT_EQ(zeltroof::sheet_option_colour(intact, 8), 3);
  EXPECT_EQ(zeltroof::sheet_option(intact, 9, "line type"), "Dashed");
  const struct {
    const char* colour;
    const char* refusal;
  } cases[] = {{"3O", "has a field 8 (colour, \"3O\") that is no number"},
               {"1,5", "has a field 8 (colour, \"1,5\") that is no number"},
               {"nan", "has a field 8 (colour, \"nan\") that is no number"},
               {"300", "has a field 8 (colour, \"300\") that is more than 256"}};
  for (const auto& c : cases) {
    const std::string options = std::string("90 75 125 100 90 75 75 75 ") + c.colour + " Dot 30 8 8";
    try {
      zeltroof::sheet_option_colour(options, 8);
      ADD_FAILURE() << c.colour;
    } catch (const record_error& e) {
      EXPECT_EQ(
          std::string(e.what()),
          std::string("the registry's sheet options of \"Zelttruss\": the \"sheet options\" record ") + c.refusal);
    }
  }
  EXPECT_THROW(zeltroof::sheet_option("90 75 125", 9, "line type"), record_error);
}

// The form opens with the by-entity tick the drawing's record D keeps, where it always opened
// clear (the record's field was looked up by the check box's number) and Update cleared it.
TEST_F(RoofSettings, TheFormOpensOnTheKeptByEntityTick) {
  for (const char* tick : {"1", "0"}) {
    set_layer_zero_text("zr_main_d", std::string("\"22.5\" \"15\" \"6000\" \"400\" \"900\" \"1200\" \"Timber\" \"") +
                                         tick + "\" \"Soffit 4.5\" \"Steel\" \"Steel\"");
    const bool ticked = std::string(tick) == "1";
    driver.OnModal("zr_roof_settings", [ticked](TFormDriver& d) {
      EXPECT_EQ(d.Form().Item(1072).Checked(), ticked);
      d.Click(2);
    });
    zr_roof_settings::run_rset();
    EXPECT_EQ(driver.Report(), "");
  }
}
