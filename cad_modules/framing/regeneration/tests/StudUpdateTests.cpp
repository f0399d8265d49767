// The stud spacing update over wall panels of the in-process host, with a hand-written wall system
// file, the fixture sections and a capacity double that answers by section.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/record_error.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "common/views/view_helpers.h"
#include "framing/regeneration/tests/fixture_sections.h"
#include "framing/regeneration/zf_update_stud.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/tests/SettingsTestSupport.h"

namespace pr = panel_records;

namespace {

const char* const kStud75 = "LC 75 35 10 2 1.0 550 550";  // the stud "C15"

// Capacities by section; every call is kept so the tests see the lengths and the code.
struct capacity_double {
  std::map<std::string, capacity_result> by_section;
  std::vector<std::string> calls;  // "<section>|<lex> <ley> <cb> <ctf>|<code>"
  capacity_result operator()(const section_text& s, const member_data& m, const section_properties&,
                             const std::string& code) {
    char lengths[96];
    std::snprintf(lengths, sizeof lengths, "%g %g %g %g", m.lex, m.ley, m.cb, m.ctf);
    const std::string key = s.shape + " " + section_key(s.dimensions);
    calls.push_back(key + "|" + lengths + "|" + code);
    auto it = by_section.find(key);
    return it == by_section.end() ? capacity_result{"None"} : it->second;
  }
  static std::string section_key(const section_dimensions& d) {
    char t[160];
    std::snprintf(t, sizeof t, "%g %g %g %g %.1f %g %g", d.depth, d.width, d.lip, d.inside_radius, d.thickness,
                  d.steel.fy, d.steel.fu);
    return t;
  }
};

struct wall {
  std::string set = "SHEET", kind = "L", wind = "N2", stud = "C15", number = "3", lock = "0";
  std::string noggins = "NONE", height = "2400", cap = "0", system = "Stud", eol = "EOL";
  std::string group = "0 0 0 2 1 0 0 0 0 0 0 0 0 0 0 0";  // G 2, Q2 1 kN/m
};

class StudUpdate : public LibrarySession {
 protected:
  void SetUp() override {
    LibrarySession::SetUp();
    std::filesystem::copy_file(MV_TEST_DATA_DIR "/Stud.wal", library_ + "Stud.wal");
    set_layer_zero_text("panel Status", "1 1 0 1 1 1 1 EOL");
    set_layer_zero_text("zt_load_SHEET", "\"AS/NZS 4600:2005-S\" SHEET 0.5 0 0.7 0 0 2000 20 20 1 1 0 1 1 0 0 1 EOL");
    // What the section calculator gives ST75 at 2400 / 1200.
    doubles_.by_section[kStud75] = stud_capacities(29843, 11411, 1193304, 635589);
    sds_ssadd(nullptr, nullptr, set_);
  }
  void TearDown() override {
    sds_ssfree(set_);
    LibrarySession::TearDown();
  }
  // A 1000 long wall whose load group holds G 2 and Q2 1 kN/m.
  std::string add_wall(const wall& w) {
    sds_name ent;
    add_trace(90, ent);
    set_xdata_text(ent, pr::kTrace, w.system + " X 75 75 7500 0 1 1 1 1 1 10 None 100 100 EOL");
    set_xdata_text(
        ent, pr::kCode,
        "0 " + w.height + " " + w.height + " 2400 0 L " + w.number + " E C X X 0 " + w.cap + " 1 X X 20 EOL");
    set_xdata_text(ent, pr::kLoad,
                   w.set + " " + w.kind + " " + w.wind + " 0 \"" + w.group + "\" X 450 X 450 \"" + w.noggins +
                       "\" X 0.11 0.22 " + w.lock + " " + w.eol);
    set_panel_material(ent, "\"BP\" \"TP\" \"HD\" \"SL\" \"NG\" \"SN\" \"" + w.stud +
                                "\" \"KB\" \"SB\" \"WB\" \"BK\" \"BT\" \"Lintel Head\" 0 \"JN\" EOL");
    sds_ssadd(ent, set_, set_);
    std::string h;
    get_entity_string(ent, h, 5);
    return h;
  }
  std::string load_of(const std::string& handle) {
    sds_name ent;
    sds_handent(handle.c_str(), ent);
    return text_of(ent, pr::kLoad);
  }
  // "panel load" fields 5 to 8 joined by "|".
  std::string stud_fields(const std::string& handle) {
    const std::string load = load_of(handle);
    return get_record_field(load, 5) + "|" + get_record_field(load, 6) + "|" + get_record_field(load, 7) + "|" +
           get_record_field(load, 8);
  }
  zf_update_stud run(int report_mode = 0) {
    zf_update_stud update(sources());
    update.update_stud_spacings(set_, report_mode);
    return update;
  }
  member_capacity_sources sources() {
    return {[this](const std::string& d) { return sections_.calculate(d); },
            [this](const section_text& s, const member_data& m, const section_properties& p, const std::string& c) {
              return doubles_(s, m, p, c);
            }};
  }
  std::string status() const { return fields_of(layer_zero_text("panel Status")); }

  fixture_sections sections_{MV_TEST_DATA_DIR "/sections.txt"};
  capacity_double doubles_;
  sds_name set_ = {0, 0};
};

// G 2, Q2 1, N2 (q = p = 0.96 kPa), H 2400, phi Nc 11411, I 140759.39 (fixture), Ne = pi^2 x 2e5 x
// I / 2400^2 = 48237: 11411 / 3.9 = 2925.9, / 2.8 = 4075.4, / 2.4 = 4754.6, (11411 - 1650) / 2.4 =
// 4067.1; the wind moment over the full height, w s 2400^2 / 8: downward (1.2 G = 2.4 kN/m) the
// amplified member check 2.4 s / 11411 + 0.96e-3 s 2400^2 / 8 / (635589 (1 - 2.4 s / 48237)) = 1 at
// 746.4, uplift (0.9 G = 1.8, N*/Nc <= 0.15) 1.8 s / 11411 + 0.96e-3 s 2400^2 / 8 / 635589 = 1 at
// 803.1; 0.6Wh over the full height: 16 / (5 x 0.576e-3 x 2400^4 / (384 x 2e5 x I)) = 1810.2; P2:
// 700 x 2400^3 / (48 x 2e5 x I) = 7.16 mm within 12, no limit. 746 governs as 725.
const char* const kSpacingList = "725 2925 4075 4754 4067 746 803 1810 9000 ";

}  // namespace

TEST_F(StudUpdate, WritesStudDataSpacingTypeAndGoverningSpacingAndTheReport) {
  const std::string panel = add_wall({});
  zf_update_stud update = run(1);
  // The stud "C15" is found by its name field although "C15010" comes first in the file.
  EXPECT_EQ(stud_fields(panel), "1 2 3 4 5 6 7 8 A B|600|1|725");
  ASSERT_EQ(doubles_.calls.size(), 1u);
  // Lex the height, Ley the noggin spacing (none: the height), Cb 12.5 / 11 of the wind's parabola.
  EXPECT_EQ(doubles_.calls[0], std::string(kStud75) + "|2400 2400 1.136 1|AS/NZS 4600:2005-S");
  EXPECT_EQ(status(), "1 1 1 1 1 1 1 EOL");
  const zf_update_stud::report_lists& r = update.report();
  EXPECT_EQ(r.results,
            (std::vector<std::string>{std::string("L3 \"C15\" Single 2400 2400 725 600 3 No ") + kSpacingList}));
  EXPECT_EQ(r.loads, (std::vector<std::string>{"2.000 1.000 0.000 0.000 0.000 0.960 0.576 40.0 "}));
  // At 600: N* = 1440, N*/Nc = 0.126 <= 0.15, M* = 0.96e-3 x 600 x 2400^2 / 8 = 414720: 0.126 +
  // 414720 / 635589 = 0.779 (alpha_n 1 - 1440 / 48237 = 0.970, not applied); the uplift 1080:
  // 0.0946 + 0.6525 = 0.747; deflection 600 / 1810.18 x 16 = 5.30 mm.
  ASSERT_EQ(r.checks.size(), 1u);
  EXPECT_EQ(r.checks[0],
            "L3 2400 2400 1.136 48237 29843 11411 1193304 635589 600 1440 414720 0.970 77.9 \"Bending and "
            "Compression\" 1080 414720 0.978 74.7 \"Bending and Compression\" 5.3 16.0 7.2 12.0 \"Pass\"");
  EXPECT_EQ(r.sections, (std::vector<std::string>{kStud75}));
  EXPECT_EQ(r.properties[0], sections_.text(kStud75));
  EXPECT_EQ(get_record_field(r.capacities[0], 3), "29843");
  EXPECT_EQ(r.labels.size(), 9u);
  EXPECT_NE(h().transcript.text().find("\nUpdating Stud Spacings...\n"), std::string::npos);
}

TEST_F(StudUpdate, PanelsRunInNumberOrderAndALockedWallKeepsItsSpacings) {
  wall twelve, three, none, locked;
  twelve.number = "12";
  none.number = "X";
  locked.number = "7";
  locked.lock = "1";
  add_wall(twelve);
  add_wall(none);
  add_wall(three);
  const std::string l = add_wall(locked);
  zf_update_stud update = run(1);
  std::vector<std::string> keys;
  for (const std::string& line : update.report().results) keys.push_back(get_record_field(line, 0));
  EXPECT_EQ(keys, (std::vector<std::string>{"L3", "L7", "L12", "LX"}));
  EXPECT_EQ(get_record_field(update.report().results[1], 8), "Yes");
  EXPECT_EQ(stud_fields(l), "1 2 3 4 5 6 7 8 A B|450|X|450");
  EXPECT_EQ(update.report().labels.size(), 9u);
}

TEST_F(StudUpdate, TheStudDataLineIsChosenByLoadingSetWindAndWallKind) {
  struct Case {
    const char* set;
    const char* wind;
    const char* kind;
    const char* fields;  // "panel load" 5 to 8; empty: no line matches, nothing written
  };
  // File order: "abc" (any wind), SHEET with N2, TILE (any wind, short data group), NLB.
  const Case cases[] = {
      {"ABC", "N2", "L", "9 9 9 9 9 9 9 LC MS|400|2|725"},    // the file's "abc" upper-cased; 400 < 725
      {"abc", "N2", "L", ""},                                 // the panel's set is not upper-cased
      {"SHEET", "N1", "L", ""},                               // the SHEET line is for N2 only
      {"TILE", "N2", "L", "1 0 0 0 1 0 75 C D|600|5|725"},    // short group: default; 725 < 2000: type 5
      {"SHEET", "N2", "N", "1 2 3 4 5 6 7 8 A B|600|1|725"},  // a set match before the NLB line wins
      {"OTHER", "N2", "N", "4 4 4 4 4 4 4 E F|725|1|725"},
  };
  for (const Case& c : cases) {
    wall w;
    w.set = c.set;
    w.wind = c.wind;
    w.kind = c.kind;
    const std::string h = add_wall(w);
    zf_update_stud update = run();
    EXPECT_EQ(stud_fields(h), *c.fields ? c.fields : "X|450|X|450") << c.set << " " << c.wind << " " << c.kind;
    EXPECT_EQ(update.skipped().size(), *c.fields ? 0u : 1u) << c.set;
    sds_name ent;
    sds_handent(h.c_str(), ent);
    sds_ssdel(ent, set_);
  }
}

TEST_F(StudUpdate, StudHeightCapAndNogginRowsGiveTheMemberLengths) {
  struct Case {
    const char* height;
    const char* cap;
    const char* noggins;
    const char* lengths;
  };
  // Cb: 12.5 / 11 without noggins; with rows the least of the segments' (worked in StudDesign).
  const Case cases[] = {{"2700", "2400", "NONE", "2400 2400 1.136"},
                        {"2700", "100", "NONE", "2700 2700 1.136"},
                        {"2700", "0", "1200", "2700 1500 1.242"},
                        {"2700", "0", "800 1900", "2700 1100 1.02"},
                        {"2700", "3000", "NONE", "2700 2700 1.136"}};
  for (const Case& c : cases) {
    doubles_.calls.clear();
    wall w;
    w.height = c.height;
    w.cap = c.cap;
    w.noggins = c.noggins;
    const std::string h = add_wall(w);
    run();
    ASSERT_EQ(doubles_.calls.size(), 1u);
    EXPECT_EQ(doubles_.calls[0], std::string(kStud75) + "|" + c.lengths + " 1|AS/NZS 4600:2005-S")
        << c.height << " " << c.cap << " " << c.noggins;
    sds_name ent;
    sds_handent(h.c_str(), ent);
    sds_ssdel(ent, set_);
  }
}

TEST_F(StudUpdate, EachPanelIsDesignedUnderItsOwnLoadingSet) {
  set_layer_zero_text("zt_load_TILE", "BS5950 TILE 0.5 0 0.7 0 0 2000 20 20 1 1 0 1 1 0 0 1 EOL");
  wall as, bs;
  bs.set = "TILE";
  bs.number = "4";
  add_wall(as);
  add_wall(bs);
  run();
  ASSERT_EQ(doubles_.calls.size(), 2u);
  EXPECT_EQ(doubles_.calls[0].substr(doubles_.calls[0].rfind('|') + 1), "AS/NZS 4600:2005-S");
  EXPECT_EQ(doubles_.calls[1].substr(doubles_.calls[1].rfind('|') + 1), "BS5950");
}

// A job with no loading set of its own takes its walls' loads from its truss system's set, and its
// studs are designed to that set's code: under the shipped system's "AS/NZS 4600:2005-N" SHEET set
// LC5 carries the downward wind, 1.2 x 2 + 0.5 = 2.9 kN/m: at 600, N* = 1740, N*/Nc = 0.152 above
// 0.15 so the moment is amplified, alpha_n = 1 - 1740 / 48237 = 0.964, and 0.152 + 414720 /
// (635589 x 0.964) = 0.829; 2.9 s / 11411 + 691.2 s / (635589 (1 - 2.9 s / 48237)) = 1 at 719.0,
// below the 746 the "-S" combination without Wd gives. A system whose set names the trusses'
// "ANSI S100-07 LSD" has its studs designed by that method: LC1 11411 / (2.4 + 1.6) = 2852, LC2 /
// (2.4 + 0.5) = 3934, LC4 (11411 - 1760) / 2.4 = 4021.
TEST_F(StudUpdate, AJobWithoutASetOfItsOwnIsDesignedToTheCodeOfTheSetItsLoadsCameFrom) {
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
  clear_xdata(layer, "zt_load_SHEET");
  std::string shipped;
  {
    std::ifstream in(MV_SOURCE_DIR "/cad_modules/truss/shipped/library/Generic.da6", std::ios::binary);
    shipped.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string line = "AVAILABLE_LOAD SHEET \"AS/NZS 4600:2005-N\" SHEET";
  ASSERT_NE(shipped.find(line), std::string::npos);
  std::ofstream(library_ + "Generic.da6", std::ios::binary) << shipped;
  wall w;
  w.group = "0 0 0 2 1 0 0.5 0 0 0 0 0 0 0 0 0";  // Wd 0.5 kN/m
  add_wall(w);
  zf_update_stud update = run(1);
  ASSERT_EQ(doubles_.calls.size(), 1u);
  EXPECT_EQ(doubles_.calls[0].substr(doubles_.calls[0].rfind('|') + 1), "AS/NZS 4600:2005-N");
  const zf_update_stud::report_lists& r = update.report();
  ASSERT_EQ(r.labels.size(), 9u);
  EXPECT_EQ(r.labels[0], "AS/NZS 4600:2005-N");
  EXPECT_EQ(r.labels[5], "1.2G + 0.4Q3 + Wd + Wh");
  ASSERT_EQ(r.results.size(), 1u);
  const std::vector<std::string> result = record_fields(r.results[0]);
  ASSERT_EQ(result.size(), 18u);
  EXPECT_EQ(result[14], "719") << r.results[0];  // LC5
  EXPECT_EQ(result[5], "700") << r.results[0];   // governing, down to 25
  ASSERT_EQ(r.checks.size(), 1u);
  const std::vector<std::string> check = record_fields(r.checks[0]);
  EXPECT_EQ(check[9] + " " + check[10] + " " + check[11] + " " + check[12] + " " + check[13],
            "600 1740 414720 0.964 82.9");

  // The same job under a system whose SHEET set names the trusses' LSD.
  std::string lsd = shipped;
  lsd.replace(lsd.find(line), line.size(), "AVAILABLE_LOAD SHEET \"ANSI S100-07 LSD\" SHEET");
  std::ofstream(library_ + "Mine.da6", std::ios::binary) << lsd;
  set_layer_zero_text("zt_main", "TRUSS_SET Mine 1500 1500 1500 1500 W35N-SHEET");
  doubles_.calls.clear();
  zf_update_stud north_american = run(1);
  ASSERT_EQ(doubles_.calls.size(), 1u);
  EXPECT_EQ(doubles_.calls[0].substr(doubles_.calls[0].rfind('|') + 1), "ANSI S100-07 LSD");
  const zf_update_stud::report_lists& n = north_american.report();
  ASSERT_EQ(n.labels.size(), 9u);
  EXPECT_EQ(n.labels[1], "1.2G + 1.6Q1");
  EXPECT_EQ(n.labels[5], "1.2G + 1.6Q3 + 1.6Wh");
  ASSERT_EQ(n.results.size(), 1u);
  const std::vector<std::string> spacings = record_fields(n.results[0]);
  ASSERT_EQ(spacings.size(), 18u);
  EXPECT_EQ(spacings[10] + " " + spacings[11] + " " + spacings[13], "2852 3934 4021") << n.results[0];

  // A roof type no set is found for carries the built-in loads, designed to the walls' default
  // code, and the update says so.
  wall slate;
  slate.set = "ABC";
  slate.number = "4";
  add_wall(slate);
  doubles_.calls.clear();
  h().transcript.clear();
  run();
  ASSERT_EQ(doubles_.calls.size(), 2u);
  EXPECT_EQ(doubles_.calls[1].substr(doubles_.calls[1].rfind('|') + 1), "AS/NZS 4600:2005-S");
  EXPECT_NE(h().transcript.text().find("\nNo loading set ABC of the job's own nor of a truss system: its walls carry "
                                       "the built-in default loads and their studs are designed to AS/NZS "
                                       "4600:2005-S...\n"),
            std::string::npos)
      << h().transcript.text();
}

TEST_F(StudUpdate, PanelsThatCannotBeWrittenAreNamedAndTheStepStaysOutstanding) {
  const std::string good = add_wall({});
  wall weak, nowhere, broken, no_stud;
  weak.stud = "C09";  // the capacity double has no capacity for it: the design fails
  weak.number = "4";
  nowhere.system = "Nowhere";
  nowhere.number = "5";
  broken.eol = "X EOL";  // "EOL" is not field 14
  broken.number = "6";
  const std::string w = add_wall(weak);
  add_wall(nowhere);
  const std::string b = add_wall(broken);
  zf_update_stud update = run();
  EXPECT_EQ(stud_fields(good), "1 2 3 4 5 6 7 8 A B|600|1|725");
  EXPECT_EQ(stud_fields(w), "X|450|X|450");
  EXPECT_EQ(load_of(b), "SHEET L N2 0 \"0 0 0 2 1 0 0 0 0 0 0 0 0 0 0 0\" X 450 X 450 \"NONE\" X 0.11 0.22 0 X EOL");
  EXPECT_EQ(update.skipped(), (std::vector<std::string>{"L4", "L5", "L6"}));
  EXPECT_EQ(status(), "1 1 0 1 1 1 1 EOL");
  EXPECT_NE(h().transcript.text().find("\nStud Spacings Not Updated for 3 Panels: L4, L5, L6...\n"), std::string::npos);
  EXPECT_NE(h().transcript.text().find("Error in Panel Loading Data..."), std::string::npos);
}

TEST_F(StudUpdate, AnEmptySelectionStillMarksTheStepDone) {
  run();
  EXPECT_EQ(status(), "1 1 1 1 1 1 1 EOL");
}

// A 3000 stud of C15 deflects 700 x 3000^3 / (48 x 2e5 x 140759) = 14.0 mm under the impact load,
// beyond min(3000 / 200, 12): no spacing helps. The panel is named with the combination, its
// record keeps no earlier design's 450 but what the report says, "Not Designed" at the one spacing
// its checks are worked at (the smallest the system builds, 300), the report lists it (marked
// "Failed") and the step stays outstanding.
TEST_F(StudUpdate, AWallWhoseStudsCannotCarryItsLoadsIsNamedAndNotDesigned) {
  wall tall;
  tall.height = "3000";
  const std::string panel = add_wall(tall);
  zf_update_stud update = run(1);
  EXPECT_EQ(update.skipped().size(), 0u);
  ASSERT_EQ(update.failed().size(), 1u);
  EXPECT_EQ(update.failed()[0], "L3: LC8 P2: the impact load deflects the stud 14.0 mm, beyond its limit of 12.0 mm");
  EXPECT_EQ(stud_fields(panel), "X|300|X|300");
  EXPECT_NE(h().transcript.text().find("\nStud Design Failed for Panel L3: LC8 P2: the impact load deflects"),
            std::string::npos);
  EXPECT_EQ(status(), "1 1 0 1 1 1 1 EOL");
  ASSERT_EQ(update.report().results.size(), 1u);
  EXPECT_EQ(get_record_field(update.report().results[0], 8), "Failed");
  EXPECT_EQ(get_record_field(update.report().results[0], 2), "Not Designed");
  EXPECT_EQ(get_record_field(update.report().results[0], 5) + "|" + get_record_field(update.report().results[0], 6),
            "300|300");
  EXPECT_EQ(get_record_field(update.report().checks[0], 24),
            "Fails LC8 P2: the impact load deflects the stud 14.0 mm, beyond its limit of 12.0 mm");
}

// A loading set whose code the section calculator does not hold designs no stud: the wall fails
// naming the set and its code, nothing is checked under another code, and the step stays
// outstanding. The walls' own AISI set is designed under its name (the sources pass it to the
// calculator as its "AISI S100-07 LRFD").
TEST_F(StudUpdate, ALoadingSetOfACodeTheCalculatorDoesNotHoldFailsTheWallByName) {
  set_layer_zero_text("zt_load_SHEET", "\"AS/NZS 4600:2018-N\" SHEET 0.5 0 0.7 0 0 2000 20 20 1 1 0 1 1 0 0 1 EOL");
  set_layer_zero_text("zt_load_TILE", "\"AISI S100-2007 LRFD\" TILE 0.5 0 0.7 0 0 2000 20 20 1 1 0 1 1 0 0 1 EOL");
  wall unknown, aisi;
  aisi.set = "TILE";
  aisi.number = "4";
  const std::string panel = add_wall(unknown);
  add_wall(aisi);
  zf_update_stud update = run();
  ASSERT_EQ(update.failed().size(), 1u);
  EXPECT_EQ(update.failed()[0],
            "L3: the loading set SHEET names the design code \"AS/NZS 4600:2018-N\", which the section calculator "
            "does not hold");
  sds_name ent;
  sds_handent(panel.c_str(), ent);
  EXPECT_EQ(text_of(ent, pr::kStudFailed), "Stud Design Failed for Panel " + update.failed()[0]);
  ASSERT_EQ(doubles_.calls.size(), 1u);
  EXPECT_EQ(doubles_.calls[0].substr(doubles_.calls[0].rfind('|') + 1), "AISI S100-2007 LRFD");
  EXPECT_NE(h().transcript.text().find("\nStud Design Failed for Panel L3: the loading set SHEET names"),
            std::string::npos);
  EXPECT_EQ(status(), "1 1 0 1 1 1 1 EOL");
}

// Every number the stud design takes from a wall's records and its system's STUD_DATA line is read
// whole: a damaged one fails the run naming the wall (or the file and line), the record and the
// field, never designs the studs for its leading digits or for none; a record given twice is
// refused. Each damaged wall alone beside an intact one: the intact wall's design is as before.
TEST_F(StudUpdate, ADamagedNumberOfTheWallOrItsSystemIsRefusedNamingWhereItIs) {
  const struct {
    const char* height;
    const char* cap;
    const char* noggins;
    const char* min_spacing;  // field 10 of the SHEET N2 line
    bool code_twice;
    const char* said;
    const char* wind = "N2";
  } cases[] = {
      {"2400", "0", "NONE", "0", false, nullptr},
      {"2400", "X", "NONE", "0", false, nullptr},  // no restraint below the top
      {"24OO", "0", "NONE", "0", false,
       "\"panel code\" record has a field 1 (start height, \"24OO\") that is no number"},
      {"2400", "1,2", "NONE", "0", false,
       "\"panel code\" record has a field 12 (stud restraint height, \"1,2\") that is no number"},
      {"2400", "0", "12OO", "0", false,
       "the noggin rows (field 9) of the \"panel load\" record has a field 0 (row 1 height, \"12OO\") that is no "
       "number"},
      {"2400", "0", "800 nan", "0", false, "field 1 (row 2 height, \"nan\") that is no number"},
      {"2400", "0", "NONE", "3OO", false, "Stud.wal, line 6: field 10 of the STUD_DATA record (\"3OO\") is no number"},
      {"2400", "0", "NONE", "0", true, "\"panel code\" record is given twice"},
      {"2400", "0", "NONE", "0", false,
       "\"panel load\" record's field 2 (wind class): the wind class \"W5O\" has a speed that is no number", "W5O"},
  };
  for (const auto& c : cases) {
    sds_ssfree(set_);
    sds_ssadd(nullptr, nullptr, set_);
    std::string wal;
    {
      std::ifstream in(MV_TEST_DATA_DIR "/Stud.wal");
      wal.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string intact = "STUD_DATA SHEET N2 X 600 1 450 3 A B 0 ";
    wal.replace(wal.find(intact), intact.size(),
                "STUD_DATA SHEET N2 X 600 1 450 3 A B " + std::string(c.min_spacing) + " ");
    std::ofstream(library_ + "Stud.wal", std::ios::trunc) << wal;
    wall good, damaged;
    good.number = "1";
    damaged.height = c.height;
    damaged.cap = c.cap;
    damaged.noggins = c.noggins;
    damaged.wind = c.wind;
    const std::string g = add_wall(good), d = add_wall(damaged);
    sds_name ent;
    sds_handent(d.c_str(), ent);
    if (c.code_twice) set_xdata_texts(ent, pr::kCode, {text_of(ent, pr::kCode), text_of(ent, pr::kCode)});
    std::string said;
    try {
      run();
    } catch (const record_error& e) {
      said = e.what();
    }
    const bool in_file = c.said && std::string(c.said).find("Stud.wal") != std::string::npos;
    // (The system's line is both walls': a damage there designs neither; nor does a record given
    // twice, refused as the walls are put in order.)
    EXPECT_EQ(stud_fields(g), in_file || c.code_twice ? "X|450|X|450" : "1 2 3 4 5 6 7 8 A B|600|1|725")
        << c.height << c.cap << c.noggins;
    if (!c.said) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(stud_fields(d), "1 2 3 4 5 6 7 8 A B|600|1|725");
      continue;
    }
    EXPECT_NE(said.find(in_file ? library_ : "the wall panel L3 (handle " + d + "): "), std::string::npos) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    // Nothing of the damaged wall was designed from it.
    EXPECT_EQ(stud_fields(d), "X|450|X|450");
  }
}

// A line of the wall system cut before a field the design takes (the STUD_DATA line's stud data,
// the stud's section) is refused naming the file or system and the field, never designed with
// the field read as empty; no wall is designed from it.
TEST_F(StudUpdate, ASystemLineCutBeforeAFieldTheDesignTakesIsRefused) {
  const struct {
    const char* intact;
    const char* cut;
    const char* said;
  } cases[] = {
      {"STUD_DATA SHEET N2 X 600 1 450 3 A B 0 0 0 0 0 0 0 \"1 2 3 4 5 6 7 8\" EOL", "STUD_DATA SHEET N2 X 600 1 450 3",
       "Stud.wal, line 6: the \"STUD_DATA\" record is cut short: its field"},
      {"MATERIAL XXXX STUD 1 2 3 4 5 6 C15 X X LC \"75 35 10 2 1.0 550 550\" EOL",
       "MATERIAL XXXX STUD 1 2 3 4 5 6 C15 X X",
       "the wall system Stud: the \"MATERIAL\" record is cut short: its field"},
  };
  for (const auto& c : cases) {
    sds_ssfree(set_);
    sds_ssadd(nullptr, nullptr, set_);
    std::string wal;
    {
      std::ifstream in(MV_TEST_DATA_DIR "/Stud.wal");
      wal.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_NE(wal.find(c.intact), std::string::npos);
    wal.replace(wal.find(c.intact), std::string(c.intact).size(), c.cut);
    std::ofstream(library_ + "Stud.wal", std::ios::trunc) << wal;
    const std::string h = add_wall(wall{});
    std::string said;
    try {
      run();
    } catch (const record_error& e) {
      said = e.what();
    }
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(stud_fields(h), "X|450|X|450") << c.cut;
  }
}
