// The window head update over panels and openings of the in-process host, with a hand-written wall
// system file: which openings get a head, what is written, failure marks and colours, records
// that cannot be written, and members found by their names.
#include <gtest/gtest.h>

#include "common/record_error.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "framing/regeneration/regeneration_records.h"
#include "framing/regeneration/tests/fixture_sections.h"
#include "framing/regeneration/tests/wall_strip.h"
#include "framing/regeneration/zf_update_head.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/tests/SettingsTestSupport.h"

namespace pr = panel_records;

namespace {

// An opening record: head height, the six loads, and its end ("X EOL": 15 fields, "EOL": 14).
std::string opening_record(const std::string& head, const std::string& end = "X EOL") {
  return "0 0 " + head + " 1200 0 0 0 X \"0.5 0.25 0 0 0 0\" X X X 0 " + end;
}

class HeadUpdate : public LibrarySession {
 protected:
  void SetUp() override {
    LibrarySession::SetUp();
    std::filesystem::copy_file(MV_TEST_DATA_DIR "/Head.wal", library_ + "Head.wal");
    set_layer_zero_text("panel Status", "1 1 1 1 0 1 1 EOL");
    sds_ssadd(nullptr, nullptr, set_);
  }
  void TearDown() override {
    sds_ssfree(set_);
    LibrarySession::TearDown();
  }
  std::string add_panel(const std::string& head_type, const std::string& kind = "L", const std::string& top = "TP",
                        const std::string& system = "Head", const std::string& number = "1") {
    const std::string h = add_strip(0, 5000, 0, 90);
    sds_name ent;
    sds_handent(h.c_str(), ent);
    set_xdata_text(ent, pr::kTrace, system + " X 90 90 7500 0 1 1 1 1 1 10 None 100 100 EOL");
    set_xdata_text(ent, pr::kCode, "0 2400 2400 2400 0 L " + number + " E C X X 0 0 1 X X 20 EOL");
    set_xdata_text(ent, pr::kLoad, "SHEET " + kind + " N2 0 \"0\" X 600 1 600 NONE X 0.11 0.22 0 EOL");
    set_panel_material(ent, "\"BP\" \"" + top +
                                "\" \"HD\" \"SL\" \"NG\" \"SN\" \"ST\" \"KB\" \"SB\" \"WEB75\" \"BK\" \"BT\" \"" +
                                head_type + "\" 0 \"JN\" EOL");
    sds_ssadd(ent, set_, set_);
    return h;
  }
  std::string add_opening(double x0, double x1, const std::string& record, double y0 = 30, double y1 = 60) {
    const std::string h = add_strip(x0, x1, y0, y1);
    sds_name ent;
    sds_handent(h.c_str(), ent);
    set_xdata_text(ent, "panel opening", record);
    sds_ssadd(ent, set_, set_);
    return h;
  }
  static void entity(const std::string& h, sds_name ent) { sds_handent(h.c_str(), ent); }
  std::string opening(const std::string& h) {
    sds_name ent;
    entity(h, ent);
    return text_of(ent, "panel opening");
  }
  // Fields 9, 10, 11 and 13 of the opening, its colour (-1: by layer) and its failure mark.
  std::string head_of(const std::string& h) {
    const std::string r = opening(h);
    sds_name ent;
    entity(h, ent);
    int colour = -1;
    get_entity_integer(ent, colour, 62);
    return get_record_field(r, 9) + "|" + get_record_field(r, 10) + "|" + get_record_field(r, 11) + "|" +
           get_record_field(r, 13) + "|" + std::to_string(colour) + "|" + text_of(ent, "Panel Failed");
  }
  zf_update_head run() {
    zf_update_head update(sources());
    update.update_heads(set_);
    return update;
  }
  // The purlin's capacities, its shear 5000, and the plate lintel's as the section calculator
  // gives them: 2700000 N mm with its held top edge compressed, 858290 with its free edge
  // compressed, and 0.9 x 0.905 E kv t^3 / d = 0.9 x 966540 / 200 = 4349.43 N in shear, written 4349.
  member_capacity_sources sources() {
    return {[this](const std::string& d) { return sections_.calculate(d); },
            [](const section_text& s, const member_data&, const section_properties&, const std::string&) {
              capacity_result c{"None"};
              if (s.shape == "LP" && s.dimensions.depth == 200) {
                c.section_moment = c.member_moment = 2700000;
                c.section_moment_neg = c.member_moment_neg = 858290;
                c.shear = 4349;
              }
              if (s.shape == "LC" && s.dimensions.depth == 150) {
                c.section_moment = 5e6;
                c.member_moment = 4e6;
                c.shear = 5000;
              }
              return c;
            }};
  }
  std::string status() const { return fields_of(layer_zero_text("panel Status")); }
  fixture_sections sections_{MV_TEST_DATA_DIR "/sections.txt"};
  sds_name set_ = {0, 0};
};

}  // namespace

TEST(HeadSpace, TheLowerEndOfARakedTopGoverns) {
  // 2400 + tan(10 deg) x 1000 - 2100 = 476.3
  EXPECT_NEAR(zf_update_head::compute_head_space(2400, 10, 1000, 2000, 2100), 2400 + std::tan(M_PI / 18) * 1000 - 2100,
              1e-9);
  EXPECT_NEAR(zf_update_head::compute_head_space(2400, 10, 2000, 1000, 2100), 476.3, 0.05);
  EXPECT_EQ(zf_update_head::compute_head_space(2400, 0, 1000, 2000, 2100), 300);
}

TEST_F(HeadUpdate, OpeningsGetTheFirstHeadThatFitsOrAreMarkedFailed) {
  add_panel("Lintel Head");
  // 700 wide at stud spacing 600: 700 > 1.15 x 600 = 690 gets a head; it had failed before.
  const std::string wide = add_opening(100, 800, opening_record("2100"));
  sds_name ent;
  entity(wide, ent);
  set_xdata_text(ent, "Panel Failed", "Head Failed...");
  set_entity_colour(ent, 1);
  const std::string narrow = add_opening(1000, 1690, opening_record("2100"));
  // 100 mm above the opening: the 200 deep lintel does not fit.
  const std::string low = add_opening(2000, 2700, opening_record("2300"));
  const std::string short_record = add_opening(3000, 3800, opening_record("2100", "EOL"));
  const std::string outside = add_opening(100, 800, opening_record("2100"), 500, 600);
  zf_update_head update = run();
  // Over the span 700 + 2 (the jamb studs' width): M* 431837, V* 1.2 x 0.5 x 351 + 1.5 x 1500 / 2
  // = 1336 (the point load's) and I 23360: one plate (I 666667, 2700000 N mm, 4349 N) is enough.
  EXPECT_EQ(head_of(wide), "Plate Lintel|1|Lintel Type 1|SC12|70|");
  EXPECT_EQ(head_of(narrow), "X|X|X|X|-1|");
  EXPECT_EQ(head_of(low), "X|X|X|SC12|1|Head Failed...");
  EXPECT_EQ(head_of(short_record), "Plate Lintel|1|Lintel Type 1|SC12|70|");
  EXPECT_EQ(get_record_field(opening(short_record), 14), "EOL");
  EXPECT_EQ(head_of(outside), "X|X|X|X|-1|");
  EXPECT_TRUE(update.skipped().empty());
  // The low opening fails the step and says which panel, which opening and why.
  EXPECT_EQ(update.failed(), (std::vector<std::string>{"L1, opening 700 wide: no head of the system fits the 100 mm "
                                                       "above the opening"}));
  EXPECT_EQ(status(), "1 1 1 1 0 1 1 EOL");
  const std::string said = h().transcript.text();
  EXPECT_NE(said.find("\nUpdating Window Heads...\n"), std::string::npos);
  EXPECT_NE(said.find("\nWARNING...Head Failed... No Solution Found...\n"), std::string::npos);
  EXPECT_NE(said.find("\nHead Failed for Panel L1, opening 700 wide: no head"), std::string::npos);
}

// A job whose loading set names a code the section calculator does not hold designs no head: the
// openings keep none of an earlier design, the command fails naming the code, and the step stays
// outstanding (the heads ran as AS/NZS 4600:2005 before).
TEST_F(HeadUpdate, AJobOfACodeTheCalculatorDoesNotHoldDesignsNoHead) {
  set_layer_zero_text("zt_load_SHEET", "\"EN 1993-1-3:2006-D\" SHEET 0.5 0 0.7 0 0 2000 20 20 1 1 0 1 1 0 0 1 EOL");
  add_panel("Lintel Head");
  const std::string wide = add_opening(100, 800, opening_record("2100"));
  sds_name ent;
  entity(wide, ent);
  std::string designed = opening(wide);
  set_record_field(designed, "Plate Lintel", 9);
  set_xdata_text(ent, "panel opening", designed);
  zf_update_head update = run();
  EXPECT_EQ(head_of(wide), "X|X|X|X|-1|");
  EXPECT_NE(h().transcript.text().find("\nThe job's loading set names the design code \"EN 1993-1-3:2006-D\", which "
                                       "the section calculator does not hold: no window heads were designed...\n"),
            std::string::npos);
  EXPECT_EQ(status(), "1 1 1 1 0 1 1 EOL");
}

// A job without a set of its own has its heads designed to the code of its truss system's set, the
// one its walls' loads come from, not to the walls' default: a system whose SHEET set names a code
// the calculator does not hold designs no head, naming that code.
TEST_F(HeadUpdate, AJobWithoutASetOfItsOwnTakesTheCodeOfItsTrussSystemsSet) {
  std::ofstream(library_ + "Mine.da6", std::ios::binary)
      << "AVAILABLE_LOAD SHEET \"EN 1993-1-3:2006-D\" SHEET 0.25 0 0.12 0 0.14 600 0 0 0.9 0 0.0 0 1 0 0 1.0 1.0 "
         "0.3 1.0\r\n";
  set_layer_zero_text("zt_main", "TRUSS_SET Mine 1500 1500 1500 1500 W35N-SHEET");
  add_panel("Lintel Head");
  const std::string wide = add_opening(100, 800, opening_record("2100"));
  run();
  EXPECT_EQ(head_of(wide), "X|X|X|X|-1|");
  EXPECT_NE(h().transcript.text().find("names the design code \"EN 1993-1-3:2006-D\", which the section calculator "
                                       "does not hold: no window heads were designed...\n"),
            std::string::npos)
      << h().transcript.text();
  EXPECT_EQ(status(), "1 1 1 1 0 1 1 EOL");
}

// Uplift bends a head the other way and compresses the plate's free bottom edge: G 0.5, Q 0.25 and
// Wu 5 kN/m over 1700 + 2: 0.9 x 0.5 - 5 = -4.55 kN/m, M* up = 4.55 x 1702^2 / 8 = 1647557 N mm
// beyond one plate's 858290 that way: two plates (1716580) carry it; M* down is the point load's
// 1.2 x 0.5 x 1702^2 / 8 + 1.5 x 375 x 1702 = 1174635; V* 4.55 x 851 = 3872 (two plates: 8698); I for the wind
// 0.64 x 5 x 1702^4 / (1702 / 200) / 2e5 / 76.8 = 205432. At Wu 6, 5.55 x 1702^2 / 8 = 2009658 is
// beyond them too: the head fails, the report line says so.
TEST_F(HeadUpdate, UpliftIsCarriedByTheHeadsCapacityTheOtherWay) {
  add_panel("Lintel Head");
  const std::string lifted = add_opening(100, 1800, "0 0 2100 1200 0 0 0 X \"0.5 0.25 5 0 0 0\" X X X 0 X EOL");
  const std::string torn = add_opening(2000, 3700, "0 0 2100 1200 0 0 0 X \"0.5 0.25 6 0 0 0\" X X X 0 X EOL");
  zf_update_head update = run();
  EXPECT_EQ(head_of(lifted), "Plate Lintel|2|Lintel Type 2|SC12|70|");
  EXPECT_EQ(head_of(torn), "X|X|X|SC12|1|Head Failed...");
  ASSERT_EQ(update.report().size(), 2u);
  EXPECT_EQ(update.report()[0],
            "L1 1700 1702 1174635 1647557 3872 205432 \"Lintel Type 2 Plate Lintel\" 5400000 1716580 1333333 "
            "\"Pass\" 8698");
  EXPECT_EQ(update.failed(), (std::vector<std::string>{"L1, opening 1700 wide: the uplift bends it 2.01 kNm, the "
                                                       "strongest head carries 1.72 kNm that way"}));
  EXPECT_EQ(get_record_field(update.report()[1], 7), "X");
  EXPECT_EQ(get_record_field(update.report()[1], 11),
            "Fails the uplift bends it 2.01 kNm, the strongest head carries 1.72 kNm that way");
}

// A girder's end on the head at mid-span (850 from the opening's start, 851 along the 1702 span):
// with the 1.5 kN point load beside it, 1.2 x 0.5 x 1702^2 / 8 + (1.2 x 3000 + 2250) x 1702 / 4 =
// 2706435; the shear is 1.2G + 1.5Q's, the head's roof live load by its area (the built-in set's
// 0.5 kPa: 0.5 m of roof, A 0.851 m2, 0.12 + 1.8 / 0.851 = 2.235 kPa, Q 0.25 + 0.5 x 1.735 = 1.118
// kN/m), (0.6 + 1.5 x 1.118) x 851 + 3600 / 2 = 3737: carried. A 10 kN reaction needs (12000 +
// 2250) x 425.5 + 217260 = 6.28 kNm, beyond two plates' 5.4: the head fails, named with the girder
// and its reaction.
TEST_F(HeadUpdate, AGirderOnTheHeadIsAPointLoadWhereItLands) {
  add_panel("Lintel Head");
  const std::string light = add_opening(100, 1800, "0 0 2100 1200 0 0 0 X \"0.5 0.25 0 0 0 0\" X X X 0 X EOL");
  const std::string heavy = add_opening(2000, 3700, "0 0 2100 1200 0 0 0 X \"0.5 0.25 0 0 0 0\" X X X 0 X EOL");
  sds_name ent;
  entity(light, ent);
  set_xdata_texts(ent, pr::kOpeningPoints, {"850 3 0 0 0 0 GI1"});
  entity(heavy, ent);
  set_xdata_texts(ent, pr::kOpeningPoints, {"850 10 0 0 0 0 GI2"});
  zf_update_head update = run();
  ASSERT_EQ(update.report().size(), 2u);
  EXPECT_EQ(get_record_field(update.report()[0], 3), "2706435");
  EXPECT_EQ(get_record_field(update.report()[0], 5), "3737");
  EXPECT_EQ(head_of(heavy), "X|X|X|SC12|1|Head Failed...");
  EXPECT_EQ(update.failed(), (std::vector<std::string>{
                                 "L1, opening 1700 wide (under the girder GI2, its reaction 10.00 kN dead and 0.00 "
                                 "kN live): the bending down needs 6.28 kNm, the strongest head carries 5.40 kNm"}));
}

// What the imposed loads kept on an opening is read whole: a load or a truss on its head that is
// no number, a cut load group or a cut point fails the update naming the opening, never designs
// the head for less.
TEST_F(HeadUpdate, ADamagedLoadOfAnOpeningIsRefusedNamingIt) {
  const struct {
    const char* group;
    const char* point;
    const char* said;
  } cases[] = {
      {"0.5 0.25 0 0 0 0", "850 3 0 0 0 0 GI1", nullptr},
      {"0,5 0.25 0 0 0 0", "850 3 0 0 0 0 GI1", "record has a field 0 (G, \"0,5\") that is no number"},
      {"0.5 nan 0 0 0 0", "850 3 0 0 0 0 GI1", "record has a field 1 (Q, \"nan\") that is no number"},
      {"0.5 0.25", "850 3 0 0 0 0 GI1", "is cut short: its field 2 (Wu) is missing"},
      {"0.5 0.25 0 0 0 0", "850 3,5 0 0 0 0 GI1", "\"panel opening loads\" record has a field 1 (G, \"3,5\")"},
      {"0.5 0.25 0 0 0 0", "850 3", "\"panel opening loads\" record entry \"850 3\" holds 2 fields"},
  };
  for (const auto& c : cases) {
    sds_ssfree(set_);
    sds_ssadd(nullptr, nullptr, set_);
    add_panel("Lintel Head");
    const std::string h =
        add_opening(100, 1800, std::string("0 0 2100 1200 0 0 0 X \"") + c.group + "\" X X X 0 X EOL");
    sds_name ent;
    entity(h, ent);
    set_xdata_texts(ent, pr::kOpeningPoints, {c.point});
    std::string said;
    try {
      run();
    } catch (const record_error& e) {
      said = e.what();
    }
    if (!c.said) {
      EXPECT_EQ(said, "") << c.group;
      continue;
    }
    EXPECT_NE(said.find("the opening (handle " + h + "): "), std::string::npos) << c.group << " " << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
}

// What sets a head's room and which openings take one is read whole from the wall and the opening:
// the opening's head height, the wall's start height, rake and stud spacing. A damaged number is
// refused naming the entity, the record and the field; a record given twice is refused; the
// intact records give the head they gave before.
TEST_F(HeadUpdate, ADamagedHeightOrSpacingIsRefusedNamingItsRecordAndField) {
  const struct {
    const char* head;     // the opening's field 2
    const char* code;     // the wall's "panel code"
    const char* spacing;  // the wall's stud spacing (its load's field 6)
    bool opening_twice;
    const char* said;
  } cases[] = {
      {"2100", "0 2400 2400 2400 0 L 1", "600", false, nullptr},
      {"21OO", "0 2400 2400 2400 0 L 1", "600", false,
       "the opening (handle #): the \"panel opening\" record has a field 2 (head height, \"21OO\") that is no number"},
      {"2100", "0 24OO 2400 2400 0 L 1", "600", false,
       "the wall panel L1 (handle @): the \"panel code\" record has a field 1 (start height, \"24OO\")"},
      {"2100", "0 2400 2400 2400 nan L 1", "600", false, "field 4 (rake angle, \"nan\") that is no number"},
      {"2100", "0 2400 2400 2400 0 L 1", "6OO", false,
       "the wall panel L1 (handle @): the \"panel load\" record has a field 6 (stud spacing, \"6OO\")"},
      {"2100", "0 2400 2400 2400 0 L 1", "600", true,
       "the opening (handle #): the \"panel opening\" record is given twice"},
  };
  for (const auto& c : cases) {
    sds_ssfree(set_);
    sds_ssadd(nullptr, nullptr, set_);
    const std::string panel = add_panel("Lintel Head");
    sds_name wall;
    entity(panel, wall);
    set_xdata_text(wall, pr::kCode, std::string(c.code) + " E C X X 0 0 1 X X 20 EOL");
    set_xdata_text(wall, pr::kLoad, std::string("SHEET L N2 0 \"0\" X ") + c.spacing + " 1 600 NONE X 0.11 0.22 0 EOL");
    const std::string h = add_opening(100, 800, opening_record(c.head));
    sds_name ent;
    entity(h, ent);
    if (c.opening_twice) set_xdata_texts(ent, "panel opening", {opening(h), opening(h)});
    std::string said;
    try {
      run();
    } catch (const record_error& e) {
      said = e.what();
    }
    if (!c.said) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(head_of(h), "Plate Lintel|1|Lintel Type 1|SC12|70|");
      continue;
    }
    std::string expected = c.said;
    if (expected.find('#') != std::string::npos) expected.replace(expected.find('#'), 1, h);
    if (expected.find('@') != std::string::npos) expected.replace(expected.find('@'), 1, panel);
    EXPECT_NE(said.find(expected), std::string::npos) << said;
    // No head was given from the damage.
    EXPECT_EQ(get_record_field(text_of(ent, "panel opening"), 9), "X") << said;
  }
}

TEST_F(HeadUpdate, ARecordThatCannotBeWrittenKeepsItsColourAndMarkAndIsNamed) {
  add_panel("Lintel Head");
  const std::string record = opening_record("2300", "X Y EOL");  // 16 fields
  const std::string broken = add_opening(100, 800, record);
  const std::string good = add_opening(1000, 1800, opening_record("2300"));
  zf_update_head update = run();
  // Reset and design alike refuse it: the stored record, colour and marks stay as they were.
  EXPECT_EQ(opening(broken), record);
  EXPECT_EQ(head_of(broken), "X|X|X|X|-1|");
  EXPECT_EQ(head_of(good), "X|X|X|SC12|1|Head Failed...");
  EXPECT_EQ(update.skipped(), (std::vector<std::string>{"opening handle " + broken}));
  EXPECT_EQ(status(), "1 1 1 1 0 1 1 EOL");
  EXPECT_NE(h().transcript.text().find("Error in 'Panel Opening' Data..."), std::string::npos);
}

TEST_F(HeadUpdate, NonLoadBearingWallsKeepTheirOpeningsWithoutHeads) {
  add_panel("Lintel Head", "N");
  const std::string o = add_opening(100, 800, "0 0 2100 1200 0 0 0 X \"0.5 0.25 0 0 0 0\" H1 2 T 0 F EOL");
  zf_update_head update = run();
  EXPECT_EQ(head_of(o), "X|X|X|F|-1|");
  EXPECT_TRUE(update.skipped().empty());
  EXPECT_EQ(status(), "1 1 1 1 1 1 1 EOL");
}

// A purlin carries the shear in its own section (5000 N): G 1 over 702 needs 1.2 x 351 + 1125 =
// 1546 N; G 10, 12 x 351 + 1125 = 5337 N (the point load's, above the gravity case's 12.375 x 351),
// fails it, named with the shear, though its bending (1.13 kNm of 4) and I would pass.
TEST_F(HeadUpdate, PurlinHeadsCarryTheShearInTheirOwnSection) {
  add_panel("Beamed Head");
  const std::string light = add_opening(100, 800, "0 0 2100 1200 0 0 0 X \"1 0 0 0 0 0\" X X X 0 X EOL");
  const std::string heavy = add_opening(1000, 1700, "0 0 2100 1200 0 0 0 X \"10 0 0 0 0 0\" X X X 0 X EOL");
  zf_update_head update = run();
  EXPECT_EQ(head_of(light), "Purlin 150|1|Purlin|SC12|70|");
  EXPECT_EQ(head_of(heavy), "X|X|X|SC12|1|Head Failed...");
  EXPECT_EQ(update.failed(), (std::vector<std::string>{"L1, opening 700 wide: the shear needs 5.34 kN, the strongest "
                                                       "head carries 5.00 kN"}));
  ASSERT_EQ(update.report().size(), 2u);
  EXPECT_EQ(get_record_field(update.report()[0], 5), "1546");
  EXPECT_EQ(get_record_field(update.report()[0], 12), "5000");
  EXPECT_EQ(get_record_field(update.report()[1], 5), "5337");
}

TEST_F(HeadUpdate, PanelsWithoutAUsableWallSystemAreNamed) {
  write_file("Bare", "MATERIAL XXXX T_PLATE 1 35 3 4 5 6 TP X X XX \"75\" EOL\r\nLINTEL 1\r\nPHEAD 1\r\n");
  add_panel("Lintel Head", "L", "TP", "Nowhere", "1");
  add_panel("Lintel Head", "L", "TP", "Bare", "2");  // no HEAD_SETTINGS line
  zf_update_head update = run();
  EXPECT_EQ(update.skipped(), (std::vector<std::string>{"L1", "L2"}));
  EXPECT_EQ(status(), "1 1 1 1 0 1 1 EOL");
  EXPECT_NE(h().transcript.text().find("\nWindow Heads Not Updated for 2 Panels: "), std::string::npos);
}

// A system line the heads are built from cut before a field the update takes (the head settings'
// fastener, which every head's record keeps and its joints are rated by; a lintel's name) is
// refused naming the file's system and the record, never written with the field as empty: the
// opening keeps no head of it.
TEST_F(HeadUpdate, ASystemLineCutBeforeAFieldTheHeadTakesIsRefused) {
  const struct {
    const char* intact;
    const char* cut;
    const char* said;
  } cases[] = {
      {"HEAD_SETTINGS 20 0 0 X X X SC12 EOL", "HEAD_SETTINGS 20 0 0 X X X",
       "the \"HEAD_SETTINGS\" record is cut short: its field 7 (fastener) is missing"},
      {"LINTEL 35 200 3 0 XXX 3 \"Plate Lintel\" X 2.765 LP \"200 0 0 0 1 450 450\" Single", "LINTEL 35 200 3 0 XXX 3",
       "the load update's record \"LINTEL 35 200 3 0 XXX 3\" is cut short: its field 10 is missing"},
  };
  for (const auto& c : cases) {
    sds_ssfree(set_);
    sds_ssadd(nullptr, nullptr, set_);
    std::string wal;
    {
      std::ifstream in(MV_TEST_DATA_DIR "/Head.wal");
      wal.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_NE(wal.find(c.intact), std::string::npos);
    wal.replace(wal.find(c.intact), std::string(c.intact).size(), c.cut);
    std::ofstream(library_ + "Head.wal", std::ios::trunc) << wal;
    add_panel("Lintel Head");
    const std::string wide = add_opening(100, 800, opening_record("2100"));
    std::string said;
    try {
      run();
    } catch (const record_error& e) {
      said = e.what();
    }
    EXPECT_NE(said.find(c.said), std::string::npos) << c.cut << ": " << said;
    EXPECT_EQ(head_of(wide).substr(0, 6), "X|X|X|") << c.cut;
  }
}
