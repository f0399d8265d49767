// The material update of wall panels and webbed beams from a hand-written wall system file: kept
// choices, materials by panel class and width, head types, junctions, skipped panels and the
// split of a long record into its two applications.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/record_error.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "framing/regeneration/zf_update_mat.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/tests/SettingsTestSupport.h"

namespace pr = panel_records;

namespace {

class Materials : public LibrarySession {
 protected:
  void SetUp() override {
    LibrarySession::SetUp();
    std::filesystem::copy_file(MV_TEST_DATA_DIR "/Mat.wal", library_ + "Mat.wal");
    set_layer_zero_text("panel Status", "0 1 1 1 1 1 1 EOL");
    sds_ssadd(nullptr, nullptr, set_);
  }
  void TearDown() override {
    sds_ssfree(set_);
    LibrarySession::TearDown();
  }
  // A wall of the system and support type whose material record is `material`.
  std::string add_wall(const std::string& system, const std::string& support, const std::string& material,
                       const std::string& label = "1") {
    sds_name ent;
    add_line(0, 0, 1000, 0, ent);
    set_xdata_text(ent, pr::kTrace, system + " X 75 75 7500 0 1 1 1 1 1 10 None 100 100 EOL");
    set_xdata_text(ent, pr::kCode, "0 2400 2400 2400 0 " + support + " " + label + " E C X X 0 0 1 X X 20 EOL");
    set_xdata_text(ent, pr::kLoad, "Sheet " + support + " W33 0 0 0 600 1 900 1200 X 0.090 0.180 0 EOL");
    set_panel_material(ent, material);
    sds_ssadd(ent, set_, set_);
    return handle(ent);
  }
  std::string add_beam(const std::string& material) {
    sds_name ent;
    add_line(0, 0, 1000, 0, ent);
    set_xdata_text(ent, pr::kBeam, "B1 1 300 75 0 Webbed X X Mat X 0 0 X X X X X X EOL");
    set_panel_material(ent, material);
    sds_ssadd(ent, set_, set_);
    return handle(ent);
  }
  static std::string handle(const sds_name ent) {
    std::string h;
    get_entity_string(ent, h, 5);
    return h;
  }
  std::string material_of(const std::string& h) {
    sds_name ent;
    sds_handent(h.c_str(), ent);
    return get_panel_material(ent);
  }
  std::string status() const { return fields_of(layer_zero_text("panel Status")); }
  sds_name set_ = {0, 0};
};

std::string record(const std::vector<std::string>& fields) {
  std::string r;
  for (const std::string& f : fields) r += (f.find(' ') == std::string::npos ? f : "\"" + f + "\"") + " ";
  return r;
}

const std::string kAuto = record(
    {"Auto", "Auto", "Auto", "Auto", "Auto", "Auto", "Auto", "Auto", "Auto", "Auto", "Auto", "Auto", "X", "0", "EOL"});

}  // namespace

TEST_F(Materials, EachWallKeepsItsOwnChoicesAndTakesTheFilesMaterialsForTheRest) {
  const std::string named = record({"Auto", "Auto", "Auto", "Auto", "Auto", "Auto", "MyStud", "Auto", "Auto", "Auto",
                                    "Auto", "XX", "X", "0", "EOL"});
  const std::string first = add_wall("Mat", "L", named);
  // Same system, width, head type and kind as the first: it must not receive the first's stud.
  const std::string second = add_wall("Mat", "L", kAuto);
  const std::string long_form = add_wall("Mat", "L",
                                         record({"Auto", "Auto", "Auto", "Auto", "Auto", "Auto", "Auto", "Auto", "Auto",
                                                 "Auto", "Auto", "Auto", "Beamed Head", "0", "Auto", "EOL"}));
  const std::string other = add_wall("Mat", "N", kAuto);
  zf_update_mat().update_materials(set_);
  // A record without the junction field gets the stud as its junction; a two-character value is
  // a placeholder; the HEAD_SETTINGS line (21) makes "X" a webbed head.
  EXPECT_EQ(material_of(first),
            "\"BP75\" \"TP75\" \"HD90\" \"SL75\" \"NG75\" \"SN75\" \"MyStud\" \"KB\" \"SB\" \"WB\" \"BK\" \"BT\" "
            "\"Webbed Head\" 0 \"MyStud\" EOL     X");
  EXPECT_EQ(material_of(second),
            "\"BP75\" \"TP75\" \"HD90\" \"SL75\" \"NG75\" \"SN75\" \"ST75L\" \"KB\" \"SB\" \"WB\" \"BK\" \"BT\" "
            "\"Webbed Head\" 0 \"ST75L\" EOL     X");
  EXPECT_EQ(material_of(long_form),
            "\"BP75\" \"TP75\" \"HD90\" \"SL75\" \"NG75\" \"SN75\" \"ST75L\" \"KB\" \"SB\" \"WB\" \"BK\" \"BT\" "
            "\"Beamed Head\" 0 \"JN\" EOL     X");
  // A non-load-bearing wall 75 wide would take the "75-N" stud, but no line gives it plates: its
  // materials are not updated (never stored as names of nothing), and the step stays outstanding.
  EXPECT_EQ(material_of(other), kAuto + "     X");
  EXPECT_NE(h().transcript.text().find("Panel N1: " + library_ +
                                       "Mat.wal holds no MATERIAL record of the B_PLATE, "
                                       "T_PLATE kinds for it: its materials are not updated...\n"),
            std::string::npos)
      << h().transcript.text();
  EXPECT_EQ(status(), "0 1 1 1 1 1 1 EOL");
  EXPECT_NE(h().transcript.text().find("\nUpdating Panel Materials...\n"), std::string::npos);
}

TEST_F(Materials, BeamsTakeTheLastWallsWidthAsTheirClass) {
  const std::string alone = add_beam(kAuto);
  zf_update_mat().update_materials(set_);
  EXPECT_EQ(get_record_field(material_of(alone), 6), "ST75B");  // no wall: only "N" and "XXXX" lines
  add_wall("Mat", "L", kAuto);
  sds_name ent;
  sds_handent(alone.c_str(), ent);
  set_panel_material(ent, kAuto);
  zf_update_mat().update_materials(set_);
  EXPECT_EQ(get_record_field(material_of(alone), 6), "ST75N");  // after a 75 wide wall: "75-N"
}

TEST_F(Materials, SkippedPanelsAreNamedAndLeaveTheStepOutstanding) {
  write_file("Bad", "MATERIAL L STUD 1 2 3 4 5 6 Auto X\r\n");
  const std::string good = add_wall("Mat", "L", kAuto, "1");
  const std::string missing = add_wall("Nowhere", "L", kAuto, "2");
  const std::string bad = add_wall("Bad", "L", kAuto, "3");
  zf_update_mat update;
  update.update_materials(set_);
  EXPECT_EQ(get_record_field(material_of(good), 6), "ST75L");
  EXPECT_EQ(material_of(missing), kAuto + "     X");
  EXPECT_EQ(material_of(bad), kAuto + "     X");
  EXPECT_EQ(update.skipped(), (std::vector<std::string>{"L2", "L3"}));
  EXPECT_EQ(status(), "0 1 1 1 1 1 1 EOL");
  EXPECT_NE(h().transcript.text().find("\nMaterials Not Updated for 2 Panels: L2, L3...\n"), std::string::npos);
}

TEST_F(Materials, ALongRecordIsSplitAfter200CharactersAndJoinsBack) {
  std::vector<std::string> fields;
  for (int k = 0; k < 12; ++k) fields.push_back("LongMaterialName-" + std::to_string(k));
  fields.insert(fields.end(), {"Lintel Head", "0", "JunctionMaterial", "EOL"});
  const std::string wall = add_wall("Mat", "L", record(fields));
  zf_update_mat().update_materials(set_);
  sds_name ent;
  sds_handent(wall.c_str(), ent);
  const std::string first = text_of(ent, pr::kMaterial), rest = text_of(ent, pr::kMaterialB);
  std::string expected;
  for (int k = 0; k < 12; ++k) expected += "\"" + fields[static_cast<std::size_t>(k)] + "\" ";
  expected += "\"Lintel Head\" 0 \"JunctionMaterial\" EOL";
  ASSERT_GT(expected.size(), 200u);
  EXPECT_EQ(first, expected.substr(0, 200));
  EXPECT_EQ(rest, expected.substr(200) + "     X");
  for (int k = 0; k < 16; ++k) EXPECT_EQ(get_record_field(first + rest, k), get_record_field(expected, k)) << k;
}

// A wall's record given twice would choose its members from whichever copy the reader took: the
// material update refuses it naming the wall and the record, and changes neither copy.
TEST_F(Materials, ARecordGivenTwiceIsRefusedNamingTheWall) {
  for (const char* app : {pr::kTrace, pr::kLoad, pr::kMaterial}) {
    sds_ssfree(set_);
    sds_ssadd(nullptr, nullptr, set_);
    const std::string h = add_wall("Mat", "L", kAuto);
    sds_name ent;
    sds_handent(h.c_str(), ent);
    const std::string text = text_of(ent, app);
    set_xdata_texts(ent, app, {text, text});
    std::string said;
    try {
      zf_update_mat().update_materials(set_);
    } catch (const record_error& e) {
      said = e.what();
    }
    EXPECT_NE(said.find("the wall panel L1 (handle " + h + "): the \"" + app + "\" record is given twice"),
              std::string::npos)
        << said;
    EXPECT_EQ(get_xdata_texts(ent, app), (std::vector<std::string>{text, text})) << app;
  }
}
