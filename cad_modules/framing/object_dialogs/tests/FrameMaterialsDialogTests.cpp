// The frame materials dialog: what it shows of the first panel and its system file, and the values
// the designer changed written into each confirmed panel, each keeping its own other values.
#include <gtest/gtest.h>

#include <fstream>

#include "ObjectDialogTestSupport.h"
#include "common/host_sysvars.h"
#include "common/tests/output_records.h"
#include "framing/object_dialogs/zf_list_frame.h"
#include "framing/object_dialogs/zf_list_frame1.h"
#include "gui/Dialogs.h"

using gui::TFormDriver;

namespace {

constexpr const char* kFrameTraceRecord = "STD90 STD90 90 90 6000 0 X 0000 0 1 0 10 Default 150 200 EOL";
constexpr const char* kFrameCodeRecord = "0 2400 2400 0 0 W 1 E C X X \"600 1200\" 1200 X X X 256 EOL";
constexpr const char* kFrameLoadRecord = "Sheet S N2 0 \"0 0 0 1 2 3 4 5 6 0 7 8\" 0 600 0 900 Auto 0 0.3 0.4 0 EOL";
constexpr const char* kFrameMaterials = "C75 C75 Auto Auto C75 Auto C7510 Auto Auto Auto Auto Auto Auto 0 EOL";

class FrameMaterialsDialog : public ObjectDialogSession {
 protected:
  void SetUp() override {
    ObjectDialogSession::SetUp();
    std::ofstream(library_ + "STD90.wal") << "MATERIAL 0 T_PLATE 0 0 0 0 0 0 C7510\n"
                                             "MATERIAL 0 T_PLATE 0 0 0 0 0 0 C75\n"
                                             "MATERIAL 0 S_NOGGIN 0 0 0 0 0 0 C75\n"
                                             "HEAD_SETTINGS 20,22\n";
  }
  object panel(double y, const std::string& trace_rec = kFrameTraceRecord,
               const std::string& code_rec = kFrameCodeRecord, const std::string& load_rec = kFrameLoadRecord,
               const std::string& materials = kFrameMaterials) {
    return trace(0, y, 3000, y, 90,
                 {{"panel trace", trace_rec},
                  {"panel code", code_rec},
                  {"panel load", load_rec},
                  {"panel material", materials}});
  }
  void run(const std::vector<object>& panels, std::function<void(TFormDriver&)> act,
           const std::function<void()>& queue_next = {}) {
    driver_.OnModal("zf_list_frame1", std::move(act));
    if (queue_next) queue_next();
    zf_list_frame1::run(pick(panels));
    EXPECT_EQ(driver_.Report(), "");
  }
  static std::vector<std::string> list(TFormDriver& u, int id) {
    u.DropDown(std::to_string(id));
    std::vector<std::string> items;
    for (const auto& item : u[std::to_string(id)].Items()) items.push_back(item.Caption);
    return items;
  }
};

TEST_F(FrameMaterialsDialog, ShowsThePanelAndItsSystemChoices) {
  run({panel(0)}, [](TFormDriver& u) {
    EXPECT_EQ(u["1031"].Text(), "600 1200");
    EXPECT_EQ(u["1000"].Text(), "10");
    EXPECT_EQ(u["1051"].Text(), "C75");
    EXPECT_EQ(u["1057"].Text(), "C7510");
    EXPECT_EQ(u["1044"].Caption(), "Frame Materials Have Not Been Amended");
    EXPECT_EQ(u["1033"].ItemCount(), 3);
    EXPECT_FALSE(u["1033"].ItemChecked(0));
    EXPECT_TRUE(u["1033"].ItemChecked(1));
    EXPECT_EQ(list(u, 1051), (std::vector<std::string>{"Auto", "C75", "C7510"}));
    EXPECT_EQ(list(u, 1056), (std::vector<std::string>{"Auto", "C75"}));
    EXPECT_EQ(list(u, 1067), (std::vector<std::string>{"Auto", "Beamed Head", "Lintel Head"}));
    EXPECT_TRUE(u["1"].Enabled());
    u.Click("2");
  });
}

// A system file cut inside its last line, or one that is garbled, offers none of its materials
// (the cut record would be offered as whole); the user is told the file and the line.
TEST_F(FrameMaterialsDialog, ADamagedSystemFileOffersNoneOfItsMaterials) {
  const struct {
    std::string bytes;
    const char* said;
  } cases[] = {
      {"MATERIAL 0 T_PLATE 0 0 0 0 0 0 C7510\nMATERIAL 0 T_PLATE 0 0 0 0 0 0 C7",
       "STD90.wal: the last line (line 2) has no line end: the file was cut short"},
      {std::string("MATERIAL 0 T_PLATE 0 0 0 0 0 0 C7510\nMATERIAL 0 T_PLATE 0 0 0 0 0\0 0 0 C75\n", 75),
       "STD90.wal: line 2 holds the control character 0x00"},
  };
  for (const auto& c : cases) {
    std::ofstream(library_ + "STD90.wal", std::ios::binary | std::ios::trunc) << c.bytes;
    run({panel(0)}, [](TFormDriver& u) {
      EXPECT_EQ(list(u, 1051), (std::vector<std::string>{"Auto"}));
      u.Click("2");
    });
    EXPECT_NE(said().find(c.said), std::string::npos) << said();
  }
}

// Service holes "0" are none; top ribbon flags "0101" on a structural wall offer the ribbon plate ticked.
TEST_F(FrameMaterialsDialog, ServiceHolesAndTopRibbonPlate) {
  run({panel(0, with(kFrameTraceRecord, {{7, "0101"}}), with(kFrameCodeRecord, {{11, "0"}}))}, [](TFormDriver& u) {
    EXPECT_EQ(u["1031"].Text(), "None");
    ASSERT_EQ(u["1033"].ItemCount(), 4);
    EXPECT_EQ(u["1033"].Items()[3].Caption, "Use Top Ribbon Plate");
    EXPECT_TRUE(u["1033"].ItemChecked(3));
    u.Click("2");
  });
}

// Only "Top Plate" changed, "A": each panel gets the new top plate and the amended flag, and keeps
// its own other fields; the job status flags 0, 2, 3, 4 are cleared.
TEST_F(FrameMaterialsDialog, ChangedMaterialGoesToEveryPanel) {
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
  set_xdata_text(layer, "panel Status", "1 1 1 1 1 1 1 EOL");
  const std::string other = "C90 C90 H1 S1 C90 Auto C150 Auto Auto Auto Auto Auto Auto 0 EOL";
  std::vector<object> panels = {panel(0), panel(200, kFrameTraceRecord, kFrameCodeRecord, kFrameLoadRecord, other),
                                panel(400, with(kFrameTraceRecord, {{11, "25"}}))};
  script("A\n");
  run(panels, [](TFormDriver& u) {
    u.Type("1051", "C7510");
    u.Click("1");
  });
  EXPECT_EQ(field(panels[0].record("panel material"), 1), "C7510");
  EXPECT_EQ(panels[1].record("panel material"), with(other, {{1, "C7510"}, {13, "1"}}));
  EXPECT_EQ(field(panels[2].record("panel material"), 13), "1");
  EXPECT_EQ(field(panels[2].record("panel trace"), 11), "25");
  EXPECT_EQ(questions(), 1);
  EXPECT_NE(said().find("\nRequired Amendments Made...\n"), std::string::npos);
  std::string status;
  get_xdata_text(layer, status, 1000, "panel Status");
  for (int n = 0; n < 7; ++n) EXPECT_EQ(field(status, n), n == 1 || n > 4 ? "1" : "0") << n;
}

// Every panel declined: nothing written, no flags cleared, no report.
TEST_F(FrameMaterialsDialog, DeclinedPanelsLeaveEverything) {
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
  set_xdata_text(layer, "panel Status", "1 1 1 1 1 1 1 EOL");
  std::vector<object> panels = {panel(0), panel(200)};
  script("N\n\n");
  run(panels, [](TFormDriver& u) { u.Type("1051", "C7510").Click("1"); });
  EXPECT_EQ(panels[0].record("panel material"), kFrameMaterials);
  EXPECT_EQ(said().find("Required Amendments Made"), std::string::npos);
  std::string status;
  get_xdata_text(layer, status, 1000, "panel Status");
  EXPECT_EQ(field(status, 0), "1");
}

// An emptied service-hole list is stored "0"; typed heights go back without a trailing blank; the
// ribbon tick goes into each panel's own usage character.
TEST_F(FrameMaterialsDialog, ServiceHolesAndOptionsWritten) {
  object p = panel(0);
  run({p}, [](TFormDriver& u) { u.Type("1031", "").Click("1"); });
  EXPECT_EQ(field(p.record("panel code"), 11), "0");
  run({p}, [](TFormDriver& u) { u.Type("1031", "300 900").Click("1"); });
  EXPECT_EQ(field(p.record("panel code"), 11), "300 900");

  std::vector<object> panels = {
      panel(200, with(kFrameTraceRecord, {{7, "0001"}})),
      panel(400, with(kFrameTraceRecord, {{7, "0001"}}), kFrameCodeRecord, with(kFrameLoadRecord, {{1, "N"}}))};
  script("A\n");
  run(panels, [](TFormDriver& u) { u.CheckItem("1033", 3, true).CheckItem("1033", 0, true).Click("1"); });
  EXPECT_EQ(field(panels[0].record("panel trace"), 7), "0101");
  EXPECT_EQ(field(panels[1].record("panel trace"), 7), "0011");
  EXPECT_EQ(field(panels[0].record("panel trace"), 8), "1");
  EXPECT_EQ(field(panels[0].record("panel trace"), 9), "1");
}

// A top plate chosen and copied down also changes the bottom plate; "No" changes only the top plate.
TEST_F(FrameMaterialsDialog, CopyDown) {
  const std::pair<int, const char*> rows[] = {{gui::IDYES, "C7510"}, {gui::IDNO, "C75"}};
  for (const auto& [answer, bottom] : rows) {
    run({panel(0)}, [&, answer = answer, bottom = bottom](TFormDriver& u) {
      u.DropDown("1051");
      driver_.AnswerMessage("Do You Wish To Copy Down", answer);
      u.Choose("1051", "C7510");
      EXPECT_EQ(u["1052"].Text(), bottom);
      u.Click("2");
    });
  }
}

// Its menu: the stud lock toggles and is stored at once (a drawing without the record locks
// first); Show Redline in a drawing without red lines counts 0 and ends no line.
TEST_F(FrameMaterialsDialog, Menu) {
  run({panel(0)}, [](TFormDriver& u) {
    u.ClickMenu("32813");
    EXPECT_TRUE(u["32813"].Checked());
    u.ClickMenu("32813");
    EXPECT_FALSE(u["32813"].Checked());
    u.ClickMenu("32813");
    u.ClickMenu("32782");
  });
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
  std::string lock;
  get_xdata_text(layer, lock, 1000, "stud lock");
  EXPECT_EQ(field(lock, 0), "1");
  const std::string text = said();
  EXPECT_EQ(text.substr(text.size() - std::string("\nFound Total of 0 Items Redlined...").size()),
            "\nFound Total of 0 Items Redlined...");
}

// The tabs switch between the two dialogs on the same panels.
TEST_F(FrameMaterialsDialog, TabsSwitchDialogs) {
  object p = panel(0);
  driver_.OnModal("zf_list_frame", [](TFormDriver& u) {
    u.Type("1004", "89");
    u.Choose("1040", 1);
  });
  driver_.OnModal("zf_list_frame1", [](TFormDriver& u) {
    EXPECT_EQ(static_cast<zf_list_frame1&>(u.Form()).entity_count(), 1);
    u.Choose("1040", 0);
  });
  driver_.OnModal("zf_list_frame", [](TFormDriver& u) { u.Click("2"); });
  zf_list_frame::run(pick({p}));
  EXPECT_EQ(driver_.Report(), "");
  EXPECT_EQ(field(p.record("panel trace"), 3), "90");
}

}  // namespace
