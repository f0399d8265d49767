// The stud spacing update over wall panels of the in-process host, with a hand-written wall system
// file, the fixture sections and a capacity double that answers by section.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/tests/HelperTestSupport.h"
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

capacity_result capacities(double section_compression, double member_compression, double moment) {
  capacity_result c{"None"};
  c.section_compression = section_compression;
  c.member_compression = member_compression;
  c.section_moment = moment;
  return c;
}

struct wall {
  std::string set = "SHEET", kind = "L", wind = "N2", stud = "C15", number = "3", lock = "0";
  std::string noggins = "NONE", height = "2400", cap = "0", system = "Stud", eol = "EOL";
};

class StudUpdate : public LibrarySession {
 protected:
  void SetUp() override {
    LibrarySession::SetUp();
    std::filesystem::copy_file(MV_TEST_DATA_DIR "/Stud.wal", library_ + "Stud.wal");
    set_layer_zero_text("panel Status", "1 1 0 1 1 1 1 EOL");
    set_layer_zero_text("zt_load_SHEET", "\"AS/NZS 4600:2005-S\" SHEET 0.5 0 0.7 0 0 2000 20 20 1 1 0 1 1 0 0 1 EOL");
    doubles_.by_section[kStud75] = capacities(20000, 25000, 1e6);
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
                   w.set + " " + w.kind + " " + w.wind + " 0 \"0 0 0 2 1 0 0 0 0 0 0 0 0 0 0 0\" X 450 X 450 \"" +
                       w.noggins + "\" X 0.11 0.22 " + w.lock + " " + w.eol);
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

// G 2, Q2 1, N2 (q = p = 0.96 kPa), H 2400, Cmin 20000, Cmax 25000, M 1e6, I 140759.39 (fixture):
// 20000/3.9 = 5128, 20000/2.8 = 7143, 20000/2.4 = 8333, 18350/2.4 = 7646; the downward wind
// search from the bending spacing 8e9 / (1920^2 x 0.96) = 2260.56 meets
// s (2.4/20000 + 0.96 x 1920^2 / 8e9) <= 1 at 1760.56; the uplift search (0.9 G = 1.8, N/Cmax <= 0.15
// below 2083) at 1935.56; 0.6Wh: 14.4 x 76800 x 2e5 x I / (0.96 x 0.6 x 2160^4) = 2483.1; P2:
// 12 x I x 2e5 / (0.7 x 0.02083 x 2400^3) = 1676.0, which governs as 1700.
const char* const kSpacingList = "1700 5128 7143 8333 7646 1761 1936 2483 1676 ";

}  // namespace

TEST_F(StudUpdate, WritesStudDataSpacingTypeAndGoverningSpacingAndTheReport) {
  const std::string panel = add_wall({});
  zf_update_stud update = run(1);
  // The stud "C15" is found by its name field although "C15010" comes first in the file.
  EXPECT_EQ(stud_fields(panel), "1 2 3 4 5 6 7 8 A B|600|1|1700");
  ASSERT_EQ(doubles_.calls.size(), 1u);
  EXPECT_EQ(doubles_.calls[0], std::string(kStud75) + "|2400 2400 1.32 1|AS/NZS 4600:2005-S");
  EXPECT_EQ(status(), "1 1 1 1 1 1 1 EOL");
  const zf_update_stud::report_lists& r = update.report();
  EXPECT_EQ(r.results,
            (std::vector<std::string>{std::string("L3 \"C15\" Single 2400 2400 1700 600 2 No ") + kSpacingList}));
  EXPECT_EQ(r.loads, (std::vector<std::string>{"2.000 1.000 0.000 0.000 0.000 0.960 0.576 40.0 "}));
  EXPECT_EQ(r.sections, (std::vector<std::string>{kStud75}));
  EXPECT_EQ(r.properties[0], sections_.text(kStud75));
  EXPECT_EQ(get_record_field(r.capacities[0], 3), "20000");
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
      {"ABC", "N2", "L", "9 9 9 9 9 9 9 LC MS|400|2|1700"},    // the file's "abc" upper-cased; 400 < 1700
      {"abc", "N2", "L", ""},                                  // the panel's set is not upper-cased
      {"SHEET", "N1", "L", ""},                                // the SHEET line is for N2 only
      {"TILE", "N2", "L", "1 0 0 0 1 0 75 C D|600|5|1700"},    // short group: default; 1700 < 2000: type 5
      {"SHEET", "N2", "N", "1 2 3 4 5 6 7 8 A B|600|1|1700"},  // a set match before the NLB line wins
      {"OTHER", "N2", "N", "4 4 4 4 4 4 4 E F|900|1|1700"},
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
  const Case cases[] = {{"2700", "2400", "NONE", "2400 2400"},
                        {"2700", "100", "NONE", "2700 2700"},
                        {"2700", "0", "1200", "2700 1500"},
                        {"2700", "0", "800 1900", "2700 1100"},
                        {"2700", "3000", "NONE", "2700 2700"}};
  for (const Case& c : cases) {
    doubles_.calls.clear();
    wall w;
    w.height = c.height;
    w.cap = c.cap;
    w.noggins = c.noggins;
    const std::string h = add_wall(w);
    run();
    ASSERT_EQ(doubles_.calls.size(), 1u);
    EXPECT_EQ(doubles_.calls[0], std::string(kStud75) + "|" + c.lengths + " 1.32 1|AS/NZS 4600:2005-S")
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
  EXPECT_EQ(stud_fields(good), "1 2 3 4 5 6 7 8 A B|600|1|1700");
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
