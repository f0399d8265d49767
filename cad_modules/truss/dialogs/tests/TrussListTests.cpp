// The truss list of plan trusses, the truss edit dialog of a truss sheet and the joint capacities,
// against the host in-process, driven by the headless driver; the system is the settings tests'
// fixture "Generic".
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "TrussLibrarySession.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "truss/analysis/joint_listing.h"
#include "truss/dialogs/zt_tet.h"
#include "truss/dialogs/zt_truss_list.h"

namespace {

const char* const kApps[] = {"zt_sy",      "zt_ty", "zt_wl",  "zt_pi",    "zt_hi", "zt_sp",
                             "zt_ceiling", "zt_rl", "zt_toe", "zt_spec1", "zt_p1", "zt_p2"};

std::string xdata(const sds_name e, const char* app) {
  std::string text;
  get_xdata_text(e, text, 1000, app);
  return text;
}

std::string handle_of(const sds_name e) {
  std::string h;
  get_entity_string(e, h, 5);
  return h;
}

struct line_entity {
  sds_name name;
};

class TrussList : public TrussLibrarySession {
 protected:
  TrussList() : TrussLibrarySession("truss-list-") {}
  void SetUp() override {
    TrussLibrarySession::SetUp();
    set_layer_zero_text("zt_main",
                        "TRUSS_SET Generic 900 900 900 1500 N2-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  }
  // A plan truss from (x, 0) to (x, 6000).
  void add_truss(double x, const std::map<std::string, std::string>& data, sds_name out) {
    add_line(x, 0, x, 6000, out);
    for (const auto& [app, text] : data) set_xdata_text(out, app, text);
  }
  // Every truss application of each line, as one text.
  std::string drawing_data() {
    std::string all;
    for (line_entity& l : entities_of_type<line_entity>("LINE")) {
      for (const char* app : kApps) all += std::string(app) + "=" + xdata(l.name, app) + " ";
      all += "\n";
    }
    return all;
  }
  gui::THeadlessDriver driver_;
};

}  // namespace

// Four trusses: the shown one is refused (N), the second answer A takes it and all later ones.
// Each changed text goes to every taken truss: a retyped pitch, the level (a saddle shifted by
// the difference), the height only on a truncated truss, the loads without "@" for snow 0.
TEST_F(TrussList, AmendsTheTakenTrussesWithTheChangedTexts) {
  sds_name t[4];
  const std::map<std::string, std::string> common = {{"zt_sy", "Generic"}, {"zt_wl", "N2-SHEET@0.5"},
                                                     {"zt_pi", "30"},      {"zt_sp", "900"},
                                                     {"zt_rl", "2400"},    {"zt_hi", "1500"}};
  const char* types[] = {"STD", "STD", "SADDLE", "TRUNC"};
  for (int i = 0; i < 4; ++i) {
    auto data = common;
    data["zt_ty"] = types[i];
    if (i == 2) data["zt_rl"] = "3000";
    add_truss(1000.0 * i, data, t[i]);
  }
  std::vector<std::string> shown;
  bool change_enabled = true;
  driver_.OnModal("zt_truss_list", [&](gui::TFormDriver& u) {
    for (const char* id : {"1109", "1125", "1019", "1127", "1110", "1027", "1030", "1029", "1024", "1111"})
      shown.push_back(u[id].Text());
    change_enabled = u["1"].Enabled();
    u.Type("1019", "30.0").Type("1029", "2500").Type("1024", "1800").Type("1027", "0");
    EXPECT_TRUE(u["1"].Enabled());
    u.Click(1);
  });
  std::string picks;
  for (const sds_name& e : t) picks += "<handle " + handle_of(e) + ">\n";
  script(picks + "\nN\nA\n");
  zt_truss_list::run_tli();
  EXPECT_EQ(shown, (std::vector<std::string>{"Generic", "Standard Truss", "30", "N2", "SHEET", "0.5", "900", "2400",
                                             "1500", "Auto Selected"}));
  EXPECT_FALSE(change_enabled);
  EXPECT_EQ(xdata(t[0], "zt_pi"), "30");
  EXPECT_EQ(xdata(t[0], "zt_wl"), "N2-SHEET@0.5");
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(xdata(t[i], "zt_pi"), "30.000") << i;
    EXPECT_EQ(xdata(t[i], "zt_wl"), "N2-SHEET") << i;
  }
  EXPECT_EQ(xdata(t[1], "zt_rl"), "2500");
  EXPECT_EQ(xdata(t[2], "zt_rl"), "3100");
  EXPECT_EQ(xdata(t[3], "zt_rl"), "2500");
  EXPECT_EQ(xdata(t[1], "zt_hi"), "1500");
  EXPECT_EQ(xdata(t[2], "zt_hi"), "1500");
  EXPECT_EQ(xdata(t[3], "zt_hi"), "1800");
  EXPECT_EQ(driver_.Report(), "");
}

// Change takes only values that read: a spacing "9OO" (written onto every truss as 0) or a pitch
// "3O" is named and the dialog stays open; a truss whose level is "24OO" stops the change naming
// it before any truss is changed.
TEST_F(TrussList, AValueThatIsNoNumberChangesNoTruss) {
  const struct {
    const char *id, *typed, *alert, *damaged_level;
  } cases[] = {{"1030", "9OO", "alert Sorry...Truss Spacing is not a Number...", "2400"},
               {"1019", "3O", "alert Sorry...Roof Pitch is not a Number...", "2400"},
               {"1029", "2500", "", "24OO"}};
  double x = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    h().command_log.clear();
    sds_name a, b;
    const std::map<std::string, std::string> data = {{"zt_sy", "Generic"}, {"zt_ty", "STD"}, {"zt_wl", "N2-SHEET"},
                                                     {"zt_pi", "30"},      {"zt_sp", "900"}, {"zt_rl", "2400"}};
    add_truss(x, data, a);
    auto second = data;
    second["zt_rl"] = c.damaged_level;
    add_truss(x + 1000, second, b);
    x += 3000;
    const std::string before = drawing_data();
    driver_.OnModal("zt_truss_list", [&](gui::TFormDriver& u) {
      u.Type(c.id, c.typed).Click(1);
      if (*c.alert) u.Click(2);
    });
    script("<handle " + handle_of(a) + ">\n<handle " + handle_of(b) + ">\n\nA\n");
    std::string refused;
    try {
      zt_truss_list::run_tli();
    } catch (const record_error& e) {
      refused = e.what();
    }
    if (*c.alert) {
      EXPECT_NE(log().find(c.alert), std::string::npos) << log();
    } else {
      EXPECT_NE(refused.find("the \"zt_rl\" record has a field 0 (its value, \"24OO\") that is no number"),
                std::string::npos)
          << refused;
    }
    EXPECT_EQ(drawing_data(), before);
  }
}

// Change without an edit writes nothing; opening and cancelling on a half truss writes nothing
// either (its uncut end is shown as its end: no right cut-off).
TEST_F(TrussList, NothingIsWrittenWithoutAnEdit) {
  sds_name a, b;
  add_truss(0, {{"zt_sy", "Generic"}, {"zt_ty", "HALF"}, {"zt_wl", "N2-SHEET"}, {"zt_pi", "22.5"}, {"zt_sp", "900"}},
            a);
  sds_point p2 = {0, 6500, 0};
  set_xdata_point(a, "zt_p2", p2);
  add_truss(1000, {{"zt_ty", "JACK-LH"}, {"zt_pi", "22.5"}}, b);
  const std::string before = drawing_data();
  std::string cut;
  driver_.OnModal("zt_truss_list", [&](gui::TFormDriver& u) {
    cut = u["1028"].Text();
    u.Click(2);
  });
  script("<handle " + handle_of(a) + ">\n\n");
  zt_truss_list::run_tli();
  EXPECT_EQ(cut, "0");
  EXPECT_EQ(drawing_data(), before);

  // The Type box left alone keeps a code whose description other codes share (opening a list
  // enables Change).
  driver_.OnModal("zt_truss_list", [&](gui::TFormDriver& u) {
    EXPECT_EQ(u["1125"].Text(), "LH Jack Rafter");
    u.DropDown("1125").Click(1);
  });
  script("<handle " + handle_of(b) + ">\n\n");
  zt_truss_list::run_tli();
  EXPECT_EQ(xdata(b, "zt_ty"), "JACK-LH");
  EXPECT_EQ(driver_.Report(), "");
}

// A typed type is found among the descriptions only: "Outrigger" is coded OUTRIGGER.
TEST_F(TrussList, ATypedTypeIsCodedByItsDescription) {
  sds_name a;
  add_truss(0, {{"zt_ty", "STD"}, {"zt_pi", "20"}}, a);
  driver_.OnModal("zt_truss_list", [&](gui::TFormDriver& u) { u.DropDown("1125").Type("1125", "Outrigger").Click(1); });
  script("<handle " + handle_of(a) + ">\n\n");
  zt_truss_list::run_tli();
  EXPECT_EQ(xdata(a, "zt_ty"), "OUTRIGGER");
}

// The pitch of each other truss keeps the ratio of its tangent to the shown truss's; one that has
// no such angle (a flat shown truss, or a steeper truss) keeps its pitch and is named.
TEST_F(TrussList, PitchesAreScaledToTheShownTruss) {
  const struct {
    const char* shown_pitch;
    const char* other_pitch;
    const char* typed;
    const char* written;
  } cases[] = {
      {"30", "20", "40", "27.878"},  // atan(tan 20 / tan 30 * tan 40)
      {"0", "20", "10", "20"},
      {"20", "30", "25", "30"},
  };
  for (const auto& c : cases) {
    sds_name shown, other;
    add_truss(0, {{"zt_ty", "STD"}, {"zt_pi", c.shown_pitch}}, shown);
    add_truss(1000, {{"zt_ty", "STD"}, {"zt_pi", c.other_pitch}}, other);
    driver_.OnModal("zt_truss_list", [&](gui::TFormDriver& u) { u.Type("1019", c.typed).Click(1); });
    script("<handle " + handle_of(shown) + ">\n<handle " + handle_of(other) + ">\n\nA\n");
    zt_truss_list::run_tli();
    EXPECT_EQ(xdata(shown, "zt_pi"), std::string(c.typed) + ".000") << c.shown_pitch;
    EXPECT_EQ(xdata(other, "zt_pi"), c.written) << c.shown_pitch;
    sds_entdel(shown);
    sds_entdel(other);
  }
  EXPECT_EQ(driver_.Report(), "");
}

// In inches the wind is shown in mph and the snow in psf, and both go back in m/s and kPa; a 3D
// face picked lists its plan line.
TEST_F(TrussList, ImperialLoadsAndAPickedFace) {
  set_sysvar_integer("lunits", 4);
  set_sysvar_integer("luprec", 4);
  sds_name line;
  add_truss(0, {{"zt_ty", "STD"}, {"zt_pi", "20"}, {"zt_wl", "W41N-SHEET@0.5"}, {"zt_labeled", "T7"}}, line);
  sds_point p[4] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 100}, {0, 0, 100}};
  sds_resbuf* face = sds_buildlist(RTDXF0, "3DFACE", 10, p[0], 11, p[1], 12, p[2], 13, p[3], 0);
  ASSERT_EQ(sds_entmake(face), RTNORM);
  sds_relrb(face);
  sds_name face_entity;
  sds_entlast(face_entity);
  set_xdata_text(face_entity, "zt_3d", handle_of(line));
  std::vector<std::string> shown;
  driver_.OnModal("zt_truss_list", [&](gui::TFormDriver& u) {
    for (const char* id : {"1005", "1127", "1027"}) shown.push_back(u[id].Text());
    for (const char* id : {"1116", "1117"}) shown.push_back(u[id].Caption());
    u.Type("1027", "20.885").Click(1);
  });
  script("<handle " + handle_of(face_entity) + ">\n\n");
  zt_truss_list::run_tli();
  EXPECT_EQ(shown, (std::vector<std::string>{"T7", "W92N", "10.443", "Wind Load (mph)", "Snow Load (psf)"}));
  EXPECT_EQ(xdata(line, "zt_wl"), "W41N-SHEET@1.000");
}

// Two points 1000 apart on a roof of 20 degrees with a toe of 100 and a chord allowance of 75:
// 100 - 75 / cos 20 + 1000 tan 20 = 384.16; the dialog comes back with it and Change enabled. Esc
// at the first point brings it back unchanged.
TEST_F(TrussList, HeightFromTwoPickedPoints) {
  // The job's layout line with the chord allowance of 75, in place of the fixture's own.
  std::ifstream in(library_ + "Generic.da6", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  std::string file = text.str();
  const std::string own = "SYS_LAYOUT_N2-SHEET 600 450 1 N2SHEET";
  ASSERT_NE(file.find(own), std::string::npos);
  file.replace(file.find(own), own.size(), "SYS_LAYOUT_N2-SHEET (75 90) 450 1 N2SHEET");
  std::ofstream(library_ + "Generic.da6", std::ios::binary) << file;
  set_sysvar_integer("luprec", 2);
  sds_name a;
  add_truss(0, {{"zt_ty", "STD"}, {"zt_pi", "20"}, {"zt_toe", "100"}, {"zt_hi", "900"}}, a);
  std::vector<std::string> heights;
  std::vector<bool> enabled;
  driver_.OnModal("zt_truss_list", [&](gui::TFormDriver& u) {
    script("0,0\n1000,0\n");
    u.Click(zt_truss_list::kHeightCalc);
  });
  driver_.OnModal("zt_truss_list", [&](gui::TFormDriver& u) {
    heights.push_back(u["1024"].Text());
    enabled.push_back(u["1"].Enabled());
    script("<esc>\n");
    u.Click(zt_truss_list::kHeightCalc);
  });
  driver_.OnModal("zt_truss_list", [&](gui::TFormDriver& u) {
    heights.push_back(u["1024"].Text());
    enabled.push_back(u["1"].Enabled());
    u.Click(2);
  });
  script("<handle " + handle_of(a) + ">\n\n");
  zt_truss_list::run_tli();
  EXPECT_EQ(heights, (std::vector<std::string>{"384.16", "384.16"}));
  EXPECT_EQ(enabled, (std::vector<bool>{true, true}));
  EXPECT_EQ(xdata(a, "zt_hi"), "900");
  EXPECT_EQ(driver_.Report(), "");
}

// The lists open from the system file: wind classes once each (letter case ignored), materials
// without spares, and the chosen entry stored as its material name.
TEST_F(TrussList, ListsComeFromTheSystemFile) {
  {
    std::ofstream out(library_ + "Generic.da6", std::ios::binary | std::ios::app);
    out << "MATERIAL_C7510 75 C7510 X\nMATERIAL_SP1 75 SPARE X\nMATERIAL_SP2 90 spare X\n";
  }
  sds_name a;
  add_truss(0, {{"zt_sy", "Generic"}, {"zt_ty", "JACK"}, {"zt_pi", "20"}}, a);
  std::vector<std::string> winds, materials;
  driver_.OnModal("zt_truss_list", [&](gui::TFormDriver& u) {
    u.DropDown("1127");
    for (const auto& item : u["1127"].Items()) winds.push_back(item.Caption);
    u.DropDown("1111");
    for (const auto& item : u["1111"].Items()) materials.push_back(item.Caption);
    u.Choose("1111", "C7510   75h").Click(1);
  });
  script("<handle " + handle_of(a) + ">\n\n");
  zt_truss_list::run_tli();
  EXPECT_EQ(winds, (std::vector<std::string>{"N2", "W35N"}));
  EXPECT_EQ(materials, (std::vector<std::string>{"Auto Selected", "C7510   75h", "spare   90h"}));
  EXPECT_EQ(xdata(a, "zt_spec1"), "C7510");
}

namespace {

// A truss sheet in view: a border, the label with the truss record, the status and mark texts.
class TrussSheet : public TrussList {
 protected:
  void SetUp() override {
    TrussList::SetUp();
    double x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(draw_sheet_border(x, y));
    std::string record = "Generic N2-SHEET 600";
    for (int f = 3; f < 28; ++f) record += f == 7 ? " T1" : f == 27 ? " 2" : " 0";
    label_ = add_text(x, y + 3000, "T1-600-22.5", "zt_data", "(" + record + ")");
    status_ = add_text(x, y + 2500, "Analysis Status = Passed", "zt_status", "a b c Passed");
    mark_ = add_text(x, y + 2000, "Mark As T1 Qty = 2", "", "");
  }
  std::vector<long> add_text(double x, double y, const char* text, const char* app, const std::string& data) {
    sds_point at = {x, y, 0};
    sds_resbuf* t = sds_buildlist(RTDXF0, "TEXT", 10, at, 40, 100.0, 1, text, 0);
    EXPECT_EQ(sds_entmake(t), RTNORM);
    sds_relrb(t);
    sds_name e;
    sds_entlast(e);
    if (*app) set_xdata_text(e, app, data);
    return {e[0], e[1]};
  }
  static std::string entity_text(const std::vector<long>& e) {
    sds_name n = {e[0], e[1]};
    std::string s;
    get_entity_string(n, s, 1);
    return s;
  }
  static std::string data_of(const std::vector<long>& e, const char* app) {
    sds_name n = {e[0], e[1]};
    return xdata(n, app);
  }
  void set_status(const std::string& data) {
    sds_name n = {status_[0], status_[1]};
    set_xdata_text(n, "zt_status", data);
  }
  std::vector<long> label_, status_, mark_;
};

}  // namespace

// A new spacing rewrites field 2 and the spacing of the label's text, and marks the truss failed;
// with "Re Engineer on Completion" the truss is analysed again instead; a non-structural truss is
// never marked.
TEST_F(TrussSheet, ANewSpacingMarksTheTrussOrHasItAnalysed) {
  std::vector<std::string> shown;
  driver_.OnModal("zt_tet", [&](gui::TFormDriver& u) {
    for (const char* id : {"1003", "1004", "1005", "1002", "1000", "1001", "1006", "1008"})
      shown.push_back(u[id].Text());
    EXPECT_FALSE(u["1118"].Enabled());
    u.Type("1002", "900").Type("1000", "T2").Click(1);
  });
  script("\n");
  EXPECT_EQ(zt_tet::run(), zt_tet::follow_up::none);
  EXPECT_EQ(shown, (std::vector<std::string>{"Generic", "N2", "SHEET", "600", "T1", "2", "Passed", "None"}));
  const std::string record = data_of(label_, "zt_data");
  EXPECT_EQ(get_record_field(record.substr(1, record.size() - 2), 2), "900");
  EXPECT_EQ(get_record_field(record.substr(1, record.size() - 2), 7), "T2");
  EXPECT_EQ(entity_text(label_), "T1-900-22.5");
  EXPECT_EQ(entity_text(mark_), "Mark As T2 Qty = 2");
  EXPECT_EQ(data_of(status_, "zt_status"), "F");

  write_setting("Zelttruss", "RAV Engineer", "1");
  set_status("a b c Passed");
  driver_.OnModal("zt_tet", [&](gui::TFormDriver& u) { u.Type("1002", "600").Click(1); });
  script("\n");
  EXPECT_EQ(zt_tet::run(), zt_tet::follow_up::analyse_after_change);
  EXPECT_EQ(data_of(status_, "zt_status"), "a b c Passed");

  write_setting("Zelttruss", "RAV Engineer", "0");
  set_status("a b c Non");
  driver_.OnModal("zt_tet", [&](gui::TFormDriver& u) { u.Type("1002", "900").Click(1); });
  script("\n");
  EXPECT_EQ(zt_tet::run(), zt_tet::follow_up::none);
  EXPECT_EQ(data_of(status_, "zt_status"), "a b c Non");
  EXPECT_EQ(driver_.Report(), "");
}

namespace {

// A detailed member: a TRACE of corners 10 to 13 carrying its material record.
void add_member(const sds_point c10, const sds_point c11, const sds_point c12, const sds_point c13,
                const std::string& material, sds_name out) {
  sds_resbuf* t = sds_buildlist(RTDXF0, "TRACE", 10, c10, 11, c11, 12, c12, 13, c13, 0);
  ASSERT_EQ(sds_entmake(t), RTNORM);
  sds_relrb(t);
  sds_entlast(out);
  set_xdata_text(out, "zt_mt", material);
}

std::string corners(const sds_name e) {
  std::string s;
  for (int code = 10; code <= 13; ++code) {
    sds_point p;
    get_entity_point(e, p, code);
    char text[64];
    std::snprintf(text, sizeof text, "%s%g,%g", code == 10 ? "" : " ", p[0], p[1]);
    s += text;
  }
  return s;
}

constexpr const char* kMaterial2007 = "MATERIAL_C8910 89 C89A MC1 SEC1 3 1.20 x C89B MC2 SEC2 2.40 x S13 x x 2007";
constexpr const char* kMaterial2006 =
    "MATERIAL_C7575 75 C75A MC3 LC x 0.95 x C75B MC4 LC 1.90 x \"75 38 9 1 0.75 550 550\" x x 2006";
constexpr const char* kOldMaterial = "MATERIAL_OLD 50 x MC0 2 OLD50 x x x x x x x x x x 1999";

}  // namespace

// A spacing "9OO" or a quantity "2x" typed is named and nothing changes, where "9OO" re-spaced the
// truss at 9; a label whose quantity is "2x" is refused naming it before the dialog opens.
TEST_F(TrussSheet, AValueThatIsNoNumberChangesNothing) {
  const std::string record = data_of(label_, "zt_data");
  for (const auto& [id, typed, alert] : {std::tuple{"1002", "9OO", "alert Sorry...Truss Spacing is not a Number..."},
                                         std::tuple{"1001", "2x", "alert Sorry...Quantity is not a Number..."}}) {
    SCOPED_TRACE(typed);
    h().command_log.clear();
    driver_.OnModal("zt_tet", [&, id = id, typed = typed](gui::TFormDriver& u) {
      u.Type(id, typed).Click(1);
      u.Click(2);
    });
    script("\n");
    zt_tet::run();
    EXPECT_NE(log().find(alert), std::string::npos) << log();
    EXPECT_EQ(data_of(label_, "zt_data"), record);
    EXPECT_EQ(entity_text(label_), "T1-600-22.5");
  }
  std::string damaged = record;
  damaged.replace(damaged.rfind(" 2)"), 3, " 2x)");
  sds_name n = {label_[0], label_[1]};
  set_xdata_text(n, "zt_data", damaged);
  bool shown = false;
  driver_.OnModal("zt_tet", [&](gui::TFormDriver& u) {
    shown = true;
    u.Click(2);
  });
  script("\n");
  std::string refused;
  try {
    zt_tet::run();
  } catch (const record_error& e) {
    refused = e.what();
  }
  EXPECT_FALSE(shown);
  EXPECT_EQ(refused, "the truss label: the \"zt_data\" record has a field 27 (quantity, \"2x\") that is no number");
}

// A material chosen in the tree: each picked member redrawn to its depth (a chord from its edge
// 10-12, a web about its centre line) and given the material, a boxed member its second name; the
// truss marked failed. A "2006" record is rebuilt before it is applied; the root applies nothing.
TEST_F(TrussSheet, AMaterialFromTheTreeRedrawsThePickedMembers) {
  {
    std::ofstream out(library_ + "Generic.da6", std::ios::binary | std::ios::app);
    out << kMaterial2007 << "\n" << kMaterial2006 << "\n" << kOldMaterial << "\n";
  }
  sds_name chord, web;
  const sds_point a = {0, 0, 0}, b = {0, 50, 0}, c = {1000, 0, 0}, d = {1000, 50, 0};
  add_member(a, b, c, d, kOldMaterial, chord);
  const sds_point e = {0, 0, 0}, f = {40, 0, 0}, g = {0, 1000, 0}, h = {40, 1000, 0};
  add_member(e, f, g, h, kOldMaterial, web);
  set_xdata_text(web, "web", "1");
  set_xdata_text(web, "zt_boxed", "1");
  set_xdata_text(chord, "zt_fail", "Bending 1.20");
  std::vector<std::string> tree;
  std::string selected, failure;
  driver_.OnModal("zt_tet", [&](gui::TFormDriver& u) {
    const gui::TTreeNode& root = u["1118"].Root().Child(0);
    for (std::size_t i = 0; i < root.Count(); ++i) tree.push_back(root.Child(i).Text);
    selected = u["1118"].Selected() ? u["1118"].Selected()->Text : "";
    failure = u["1008"].Text();
    u.SelectNode("1118", "Available Materials\\C89A (89h)").Click(1);
  });
  script("<handle " + handle_of(chord) + ">\n<handle " + handle_of(web) + ">\n\n");
  EXPECT_EQ(zt_tet::run(), zt_tet::follow_up::none);
  EXPECT_EQ(tree, (std::vector<std::string>{"C89A (89h)", "C75A (75h)", "OLD50 (50h)"}));
  EXPECT_EQ(selected, "OLD50 (50h)");
  EXPECT_EQ(failure, "Bending 1.20");
  EXPECT_EQ(corners(chord), "0,0 0,89 1000,0 1000,89");
  EXPECT_EQ(corners(web), "-24.5,0 64.5,0 -24.5,1000 64.5,1000");
  EXPECT_EQ(xdata(chord, "zt_mt"), kMaterial2007);
  EXPECT_EQ(xdata(chord, "zt_ma"), "C89A");
  EXPECT_EQ(xdata(chord, "zt_mc"), "MC1");
  EXPECT_EQ(xdata(web, "zt_ma"), "C89B");
  EXPECT_EQ(xdata(web, "zt_mc"), "MC2");
  int colour = 0;
  get_entity_integer(chord, colour, 62);
  EXPECT_EQ(colour, 3);
  EXPECT_EQ(data_of(status_, "zt_status"), "F");

  set_status("a b c Passed");
  driver_.OnModal("zt_tet",
                  [&](gui::TFormDriver& u) { u.SelectNode("1118", "Available Materials\\C75A (75h)").Click(1); });
  script("<handle " + handle_of(chord) + ">\n\n");
  zt_tet::run();
  const std::string rebuilt = xdata(chord, "zt_mt");
  EXPECT_NE(rebuilt, kMaterial2006);
  EXPECT_EQ(get_record_field(rebuilt, 0), "MATERIAL_C7575");
  EXPECT_EQ(corners(chord), "0,0 0,75 1000,0 1000,75");

  // The member's material is preselected: the rebuilt record, and a 2006 record as the truss was
  // drawn with it.
  for (const char* record : {"", kMaterial2006}) {
    if (*record) set_xdata_text(chord, "zt_mt", record);
    driver_.OnModal("zt_tet", [&](gui::TFormDriver& u) {
      selected = u["1118"].Selected() ? u["1118"].Selected()->Text : "";
      u.Click(2);
    });
    script("<handle " + handle_of(chord) + ">\n\n");
    zt_tet::run();
    EXPECT_EQ(selected, "C75A (75h)") << record;
  }
  set_xdata_text(chord, "zt_mt", rebuilt);

  const std::string before = corners(chord) + xdata(chord, "zt_mt");
  driver_.OnModal("zt_tet", [&](gui::TFormDriver& u) { u.SelectNode("1118", "Available Materials").Click(1); });
  script("<handle " + handle_of(chord) + ">\n\n");
  zt_tet::run();
  EXPECT_EQ(corners(chord) + xdata(chord, "zt_mt"), before);
  EXPECT_EQ(driver_.Report(), "");
}

// Two joints listed: the first one's capacities, in the colours of a multiple selection.
TEST_F(TrussSheet, JointCapacitiesOfTheFirstOfTwoJoints) {
  sds_name joints[2];
  for (int i = 0; i < 2; ++i) {
    sds_point at = {100.0 * i, 0, 0};
    sds_resbuf* circle = sds_buildlist(RTDXF0, "CIRCLE", 10, at, 40, 10.0, 0);
    ASSERT_EQ(sds_entmake(circle), RTNORM);
    sds_relrb(circle);
    sds_entlast(joints[i]);
    set_xdata_text(joints[i], "zt_capacity", i == 0 ? "50 5 5" : "9 9 9");
    set_xdata_text(joints[i], "zt_jload", "70000");
  }
  set_xdata_text(joints[0], "zt_min", "2");
  std::vector<std::string> values;
  std::vector<gui::TColor> colours;
  driver_.OnModal("zt_list_joint", [&](gui::TFormDriver& u) {
    const auto& form = static_cast<const zt_joint_capacities&>(u.Form());
    for (int id = 1000; id <= 1006; ++id) {
      values.push_back(u[std::to_string(id)].Text());
      colours.push_back(form.state(id).text_colour());
    }
    EXPECT_EQ(*form.state(1004).brush(), gui::RGB(255, 255, 255));
    EXPECT_EQ(*form.state(1000).brush(), gui::RGB(212, 208, 200));
    u.Click(1);
  });
  script("<handle " + handle_of(joints[0]) + ">\n<handle " + handle_of(joints[1]) + ">\n\n");
  zt_list_joint().list_joint();
  EXPECT_EQ(values, (std::vector<std::string>{"50000", "5000", "70000", "70000", "5", "2", "1"}));
  EXPECT_EQ(colours, std::vector<gui::TColor>(7, gui::RGB(255, 0, 128)));
  EXPECT_EQ(xdata(joints[0], "zt_capacity"), "50 5 5");
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(TrussSheet, RenderEachForm) {
  gui::qt::Initialise();
  sds_name t;
  add_truss(0, {{"zt_sy", "Generic"}, {"zt_ty", "STD"}, {"zt_pi", "22.5"}, {"zt_wl", "N2-SHEET"}, {"zt_sp", "900"}}, t);
  auto list = gui::CreateForm<zt_truss_list>();
  list->trusses.push_back({{t[0], t[1]}});
  list->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*list, std::string(MV_BINARY_DIR) + "/zelttruss_truss_list.png"));
  auto edit = gui::CreateForm<zt_tet>();
  edit->system = "Generic";
  edit->name = "T1";
  edit->spacing = "600";
  edit->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*edit, std::string(MV_BINARY_DIR) + "/zelttruss_truss_edit.png"));
  auto joint = gui::CreateForm<zt_joint_capacities>();
  joint->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*joint, std::string(MV_BINARY_DIR) + "/zelttruss_joint_capacities.png"));
}
