// The ceiling panel dialog: what it shows from the record and the system file, and the values the
// designer changed written into each confirmed panel, the rest kept as each panel has it.
#include <gtest/gtest.h>

#include <fstream>

#include "ObjectDialogTestSupport.h"
#include "common/host_sysvars.h"
#include "common/tests/output_records.h"
#include "framing/object_dialogs/zf_list_ceiling.h"

using gui::TFormDriver;

namespace {

// Fields 0 to 24 and "EOL" at 25.
constexpr const char* kRecord = "CEIL X 0 0 \"600 1200\" 2700 5 C 450 1 0 0 X A X 0 0 0 X 0 WELD-4 0 0 0 0 EOL";
constexpr const char* kCeilingMaterials = "C75 C75 Auto Auto C75 Auto C75 Auto Auto Auto Auto Auto Auto 0 EOL";
constexpr const char* kSystemFile =
    "MODEL-M1 Heavy\n"
    "NOGGIN_SETTING 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1\n"
    "MATERIAL 0 T_PLATE 0 0 0 0 0 0 C75\n"
    "MATERIAL 0 T_PLATE 0 0 0 0 0 0 C7510\n"
    "STUD_DATA 0 0 0 0 0 0 0 SCRW-6\n";

class CeilingDialog : public ObjectDialogSession {
 protected:
  void SetUp() override {
    ObjectDialogSession::SetUp();
    std::ofstream(library_ + "CEIL.wal") << "MODEL-M1 Heavy\nMATERIAL 0 T_PLATE 0 0 0 0 0 0 C7510\n"
                                            "MATERIAL 0 T_PLATE 0 0 0 0 0 0 C75\n";
    std::ofstream(library_ + "CEIL2.wal") << kSystemFile;
  }
  object ceiling(double y, const std::string& record = kRecord) {
    object o = trace(0, y, 3000, y, 1200, {{"panel ceiling", record}, {"panel material", kCeilingMaterials}});
    return o;
  }
  void run(const std::vector<object>& panels, std::function<void(TFormDriver&)> act) {
    driver_.OnModal("zf_list_ceiling", std::move(act));
    zf_list_ceiling::run(pick(panels));
    EXPECT_EQ(driver_.Report(), "");
  }
  static void choose(TFormDriver& u, int id, const char* entry) {
    u.DropDown(std::to_string(id));
    u.Choose(std::to_string(id), entry);
  }
};

TEST_F(CeilingDialog, ShowsTheRecordAndTheSystemChoices) {
  run({ceiling(0)}, [](TFormDriver& u) {
    EXPECT_EQ(u["1050"].Text(), "CEIL");
    EXPECT_EQ(u["1051"].Text(), "Default");
    EXPECT_EQ(u["1012"].Text(), "3000");
    EXPECT_EQ(u["1013"].Text(), "1200");
    EXPECT_EQ(u["1024"].Text(), "None");
    EXPECT_EQ(u["1025"].Text(), "Welded");
    EXPECT_EQ(u["1023"].Text(), "4");
    EXPECT_EQ(u["1053"].Text(), "None");
    EXPECT_FALSE(u["1022"].Enabled());
    // C75 is offered beside C7510 whatever their order in the file.
    std::vector<std::string> names;
    for (const auto& item : u["1054"].Items()) names.push_back(item.Caption);
    EXPECT_EQ(names, (std::vector<std::string>{"Auto", "C75", "C7510"}));
    choose(u, zf_list_ceiling::kNogginType, "Staggered");
    EXPECT_TRUE(u["1022"].Enabled());
    u.Click("2");
  });
}

// Values are written where they differ from the record as read: the changed level, and the
// stored forms of what the record's "X" shows, the noggin type "None" as "0" and the red line
// "None" as "None"; the model and fastener "X" go back as they were.
TEST_F(CeilingDialog, TheChangedLevelAndTheStoredFormsOfWhatTheDialogShowedAreWritten) {
  std::string stored = kRecord;
  set_record_field(stored, "X", 18);
  set_record_field(stored, "X", 20);
  object p = ceiling(0, stored);
  run({p}, [](TFormDriver& u) { u.Type("1014", "2850").Click("1"); });
  std::string expected = stored;
  set_record_field(expected, "2850", 5);
  set_record_field(expected, "None", 12);
  set_record_field(expected, "0", 18);
  EXPECT_EQ(p.record("panel ceiling"), expected);
  EXPECT_EQ(p.colour(), 256);
  int amended_marks = 0;
  for (const auto& m : h().markers) amended_marks += m.colour == 5;
  EXPECT_GT(amended_marks, 0);
  EXPECT_EQ(questions(), 0);
  EXPECT_NE(said().find("\nMarked Item Amended...\n"), std::string::npos);
}

// A panel whose record has no "EOL" at field 25 is named and left unwritten; the others are
// amended.
TEST_F(CeilingDialog, ARecordWithoutItsEndIsNotWritten) {
  const std::string cut = std::string(kRecord).substr(0, std::string(kRecord).rfind(" 0 EOL")) + " EOL";
  std::vector<object> panels = {ceiling(0), ceiling(2000, cut)};
  script("A\n");
  run(panels, [](TFormDriver& u) { u.Type("1014", "2850").Click("1"); });
  EXPECT_EQ(field(panels[0].record("panel ceiling"), 5), "2850");
  EXPECT_EQ(panels[1].record("panel ceiling"), cut);
  EXPECT_NE(log().find("alert Error With Ceiling Data..."), std::string::npos) << log();
}

// Panels keep their own levels when only the stud spacing changes; "N" then "Y" writes the second only.
TEST_F(CeilingDialog, OwnValuesAndAnswers) {
  std::string second = kRecord;
  set_record_field(second, "3000", 5);
  std::vector<object> panels = {ceiling(0), ceiling(2000, second)};
  script("N\nY\n");
  run(panels, [](TFormDriver& u) { u.Type("1019", "400").Click("1"); });
  EXPECT_EQ(panels[0].record("panel ceiling"), kRecord);
  EXPECT_EQ(field(panels[1].record("panel ceiling"), 8), "400");
  EXPECT_EQ(field(panels[1].record("panel ceiling"), 5), "3000");
  EXPECT_EQ(questions(), 2);
}

// A new system sets the materials to "Auto", the model to "Default" and takes the system's
// fastener with the dialog's quantity; its noggin setting refuses continuous noggins.
TEST_F(CeilingDialog, NewSystem) {
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
  set_xdata_text(layer, "panel Status", "1 1 1 1 1 1 1 EOL");
  std::string continuous = kRecord;
  set_record_field(continuous, "1", 18);
  object p = ceiling(0, continuous);
  run({p}, [](TFormDriver& u) {
    choose(u, zf_list_ceiling::kSystem, "CEIL2");
    EXPECT_EQ(u["1054"].Text(), "Auto");
    EXPECT_EQ(u["1053"].Text(), "Staggered");
    EXPECT_EQ(u["1023"].Text(), "6");
    u.Type("1023", "8").Click("1");
  });
  const std::string record = p.record("panel ceiling");
  EXPECT_EQ(field(record, 0), "CEIL2");
  EXPECT_EQ(field(record, 1), "X");
  EXPECT_EQ(field(record, 18), "2");
  EXPECT_EQ(field(record, 20), "SCRW-8");
  const std::string materials = p.record("panel material");
  for (int n : {0, 1, 4, 6}) EXPECT_EQ(field(materials, n), "Auto") << n;
  std::string status;
  get_xdata_text(layer, status, 1000, "panel Status");
  EXPECT_EQ(field(status, 0), "0");
  EXPECT_EQ(field(status, 1), "1");
}

// A chosen model is stored by its code and puts the four materials back to "Auto".
TEST_F(CeilingDialog, ModelChoice) {
  object p = ceiling(0);
  run({p}, [](TFormDriver& u) {
    choose(u, zf_list_ceiling::kModel, "Heavy");
    for (const char* id : {"1054", "1055", "1056", "1057"}) EXPECT_EQ(u[id].Text(), "Auto") << id;
    u.Click("1");
  });
  EXPECT_EQ(field(p.record("panel ceiling"), 1), "M1");
  const std::string materials = p.record("panel material");
  for (int n : {0, 1, 4, 6}) EXPECT_EQ(field(materials, n), "Auto") << n;
  EXPECT_EQ(field(materials, 14), "EOL");
}

// A colour chosen through the "Colour #" label goes into field 6 only; the entity keeps its colour.
TEST_F(CeilingDialog, ColourFromTheColourDialog) {
  object p = ceiling(0);
  script("3\n");
  run({p}, [](TFormDriver& u) {
    u.Click("1044");
    EXPECT_EQ(u["1016"].Text(), "3");
    EXPECT_TRUE(u["1"].Enabled());
    u.Click("1");
  });
  EXPECT_EQ(field(p.record("panel ceiling"), 6), "3");
  EXPECT_EQ(p.colour(), 256);
}

// In a decimal drawing a typed noggin location that is no number ("9OO", "1,2") is told and
// nothing is written, never stored for the build to read.
TEST_F(CeilingDialog, ANogginLocationThatIsNoNumberIsNotWritten) {
  for (const char* typed : {"9OO 1200", "600 1,2"}) {
    SCOPED_TRACE(typed);
    object p = ceiling(0);
    const std::string before = p.record("panel ceiling");
    run({p}, [typed](TFormDriver& u) { u.Type("1015", typed).Click("1"); });
    EXPECT_EQ(p.record("panel ceiling"), before);
    EXPECT_NE(log().find("is no length for the noggin locations"), std::string::npos) << log();
  }
}

// In an inch drawing noggin locations show as lengths and go back as whole millimetres, without a
// leading blank; untouched, they stay as stored.
TEST_F(CeilingDialog, InchNogginLocations) {
  set_sysvar_integer("lunits", 4);
  object p = ceiling(0);
  object small = trace(0, 3000, 120, 3000, 48, {{"panel ceiling", kRecord}, {"panel material", kCeilingMaterials}});
  run({small}, [](TFormDriver& u) {
    EXPECT_EQ(u["1012"].Text(), "10'");  // the drawing's own inches
    EXPECT_EQ(u["1013"].Text(), "4'");
    u.Click("2");
  });
  run({p}, [](TFormDriver& u) {
    EXPECT_EQ(u["1015"].Text(), "1'-11 5/8\" 3'-11 1/4\"");
    u.Type("1014", "2800").Click("1");
  });
  EXPECT_EQ(field(p.record("panel ceiling"), 4), "600 1200");
  run({p}, [](TFormDriver& u) { u.Type("1015", "2'-0\" 4'-0\"").Click("1"); });
  EXPECT_EQ(field(p.record("panel ceiling"), 4), "610 1219");  // 24" and 48" in whole millimetres
}

}  // namespace
