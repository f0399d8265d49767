// The layout edits' forms under the headless driver against an in-process host: the detail
// drawing insertion (224) on a library of its own with its drawings in the block folder, the find
// truss tree (328) on labelled lines drawn here, and each form of the layout edits rendered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TrussLibrarySession.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/record_error.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "truss/dialogs/zt_find_truss.h"
#include "truss/dialogs/zt_insert.h"
#include "truss/dialogs/zt_joint_detail.h"
#include "truss/dialogs/zt_packer.h"
#include "truss/dialogs/zt_split.h"
#include "truss/dialogs/zt_split_truss.h"
#include "truss/dialogs/zt_truss_rl.h"

namespace {

const char* const kDetails =
    "[DETAIL DWG]\r\nCON_DWG \"heel\" \"Heel Detail\"\r\nCON_DWG \"apex\" \"Apex Detail\"\r\n"
    "FAB_DWG \"cutting\" \"Cutting Detail\"\r\nCON_DWG \"web\" \"Web Detail\"\r\nCON_DWG \"gone\" \"Missing "
    "Detail\"\r\n";

class LayoutForms : public TrussLibrarySession {
 protected:
  LayoutForms() : TrussLibrarySession("zelttruss-layout-forms-") {}
  void SetUp() override {
    TrussLibrarySession::SetUp();
    std::ofstream(library_ + "Generic.da6", std::ios::binary) << kDetails;
    blocks_ = library_ + "blocks/";
    std::filesystem::create_directories(blocks_ + "zelttruss");
    write_setting("Zeltseries", "block path", blocks_);
    for (const char* name : {"heel", "apex", "cutting", "web"})
      std::ofstream(blocks_ + "zelttruss/" + name + ".dxf") << "0\nEOF\n";
  }
  std::string stored(const std::string& name) {
    std::string text;
    read_setting("Zelttruss", name, text);
    return text;
  }
  std::string transcript() { return h().transcript.text(); }
  // The lines of the command log that insert a drawing.
  std::vector<std::string> inserts() {
    std::vector<std::string> out;
    std::istringstream in(log());
    for (std::string line; std::getline(in, line);)
      if (line.compare(0, 15, "command insert ") == 0) out.push_back(line.substr(15));
    return out;
  }
  std::string blocks_;
  gui::THeadlessDriver driver_;
};

void clear_drawing_entities() {
  sds_name all, e;
  if (sds_ssget("X", nullptr, nullptr, nullptr, all) != RTNORM) return;
  for (long i = 0; sds_ssname(all, i, e) == RTNORM; ++i) sds_entdel(e);
  sds_ssfree(all);
}

void labelled(double y, const std::string& type, const std::string& label) {
  sds_name e;
  add_line(0, y, 6000, y, e);
  set_xdata_text(e, "zt_truss", "1");
  set_xdata_text(e, "zt_ty", type);
  set_xdata_text(e, "zt_labeled", label);
}

}  // namespace

// Nothing stored: Construction ticked, scale 1.0 and the construction details in file order.
// Fabrication lists only the fabrication details and, inserted, keeps "0 1" and the scale.
TEST_F(LayoutForms, InsertionListsTheChosenKind) {
  std::vector<std::string> shown;
  bool construction = false, fabrication = true;
  std::string scale;
  driver_.OnModal("zt_insert", [&](gui::TFormDriver& u) {
    for (const gui::TItem& item : u["1015"].Items()) shown.push_back(item.Caption);
    construction = u["1003"].Checked(), fabrication = u["1004"].Checked(), scale = u["1000"].Text();
    u.Click(1004).Type("1000", "2.5").SelectItems("1015", {0}).Click(1);
  });
  script("50,60\n");
  zt_insert::run();
  EXPECT_EQ(shown, (std::vector<std::string>{"Heel Detail", "Apex Detail", "Web Detail", "Missing Detail"}));
  EXPECT_TRUE(construction);
  EXPECT_FALSE(fabrication);
  EXPECT_EQ(scale, "1.0");
  EXPECT_EQ(stored("Insert Settings"), "0 1 2.5");
  const std::vector<std::string> made = inserts();
  ASSERT_EQ(made.size(), 1u) << log();
  EXPECT_NE(made[0].find("zelttruss/cutting.dxf\" \\ 2.5 2.5 \"0\""), std::string::npos) << made[0];
  EXPECT_NE(transcript().find("Select Insert Point for Detail"), std::string::npos);
  EXPECT_EQ(driver_.Report(), "");
}

// Three details chosen are inserted in list order, each at its own point; a detail whose drawing
// is missing is skipped. In a drawing in inches a scale of 1.0 inserts at 1 / 25.4.
TEST_F(LayoutForms, EachChosenDetailIsInsertedAtItsPoint) {
  set_sysvar_integer("lunits", 4);
  driver_.OnModal("zt_insert", [](gui::TFormDriver& u) { u.SelectItems("1015", {0, 1, 2, 3}).Click(1); });
  script("100,100\n200,200\n300,300\n");
  zt_insert::run();
  const std::vector<std::string> made = inserts();
  ASSERT_EQ(made.size(), 3u) << log();
  const char* const names[] = {"heel", "apex", "web"};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_NE(made[k].find(std::string("zelttruss/") + names[k] + ".dxf\" \\ 0.03937"), std::string::npos) << made[k];
  }
  EXPECT_EQ(stored("Insert Settings"), "1 0 1.0");
  EXPECT_EQ(driver_.Report(), "");
}

// Close stores nothing and inserts nothing; a missing system file lists nothing.
TEST_F(LayoutForms, InsertionClosedOrWithoutASystem) {
  std::filesystem::remove(library_ + "Generic.da6");
  int listed = -1;
  driver_.OnModal("zt_insert", [&](gui::TFormDriver& u) {
    listed = static_cast<int>(u["1015"].Items().size());
    u.Click(2);
  });
  zt_insert::run();
  EXPECT_EQ(listed, 0);
  EXPECT_EQ(stored("Insert Settings"), "");
  EXPECT_TRUE(inserts().empty());
}

// "Add Dwg" keeps the settings, opens the library of c:tad and then this dialog again, which
// lists the file as the library left it.
TEST_F(LayoutForms, AddDwgOpensTheLibraryAndComesBack) {
  int opened = 0;
  std::vector<std::string> second;
  driver_.OnModal("zt_insert", [&](gui::TFormDriver& u) {
    ++opened;
    u.Type("1000", "3").ClickMenu("149");
  });
  bool library = false;
  driver_.OnModal("zt_add_dwg", [&](gui::TFormDriver& u) {
    library = true;
    std::ofstream(library_ + "Generic.da6", std::ios::binary) << "[DETAIL DWG]\r\nCON_DWG \"eave\" \"Eave Detail\"\r\n";
    u.Click(2);
  });
  driver_.OnModal("zt_insert", [&](gui::TFormDriver& u) {
    ++opened;
    for (const gui::TItem& item : u["1015"].Items()) second.push_back(item.Caption);
    u.Click(2);
  });
  zt_insert::run();
  EXPECT_TRUE(library);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(second, (std::vector<std::string>{"Eave Detail"}));
  EXPECT_EQ(stored("Insert Settings"), "1 0 3");
  EXPECT_TRUE(inserts().empty());
  EXPECT_EQ(driver_.Report(), "");
}

// Two GABLE lines labelled T1 and one t1 make one entry under the gable description; a double
// click marks only the exact T1 lines. A bracketed record of a sheet's truss text is listed and
// stored without its brackets.
TEST_F(LayoutForms, FindTrussListsByDescriptionAndMarksTheExactLabel) {
  labelled(0, "GABLE", "T1");
  labelled(1200, "GABLE", "T1");
  labelled(2400, "GABLE", "t1");
  labelled(3600, "STD", "N1");
  sds_point at = {20000, 0, 0};
  sds_resbuf* text = sds_buildlist(RTDXF0, "TEXT", 10, at, 40, 250.0, 1, "T2", 0);
  ASSERT_EQ(sds_entmake(text), RTNORM);
  sds_relrb(text);
  sds_name sheet_text;
  sds_entlast(sheet_text);
  set_xdata_text(sheet_text, "zt_data", "(1 \"Generic\" 0 0 GABLE 6000 0 T2 0)");
  std::vector<std::string> gables, tops;
  driver_.OnModal("zt_find_truss", [&](gui::TFormDriver& u) {
    const gui::TTreeNode& root = u["1118"].Root();
    for (std::size_t i = 0; i < root.Count(); ++i) tops.push_back(root.Child(i).Text);
    const gui::TTreeNode& gable = root.Child(0);
    for (std::size_t i = 0; i < gable.Count(); ++i) gables.push_back(gable.Child(i).Text);
    u.SelectNode("1118", "Gable Truss\\T1").DblClick("1118");
  });
  zt_find_truss::run();
  EXPECT_EQ(tops, (std::vector<std::string>{"Gable Truss", "Standard Truss"}));
  EXPECT_EQ(gables, (std::vector<std::string>{"T1", "T2"}));
  EXPECT_NE(transcript().find("Found Total of 2 Trusses..."), std::string::npos) << transcript();
  std::string data;
  get_xdata_text(sheet_text, data, 1000, "zt_data");
  EXPECT_EQ(data, "1 \"Generic\" 0 0 GABLE 6000 0 T2 0");
  EXPECT_EQ(driver_.Report(), "");
}

// Raising 2440 to 2540 at pitch 22.5 shortens the proposed span by 200 / tan 22.5 = 482.84 for a
// full span, half that for a half truss; without compensation the span stays. Close changes nothing.
TEST_F(LayoutForms, DatumLevelPreviewsTheProposedSpan) {
  for (const auto& [type, proposed] : {std::pair{"STD", "9517"}, std::pair{"HALF", "9759"}}) {
    clear_drawing_entities();
    sds_name e;
    add_line(0, 0, 10000, 0, e);
    for (const auto& [app, text] : {std::pair{"zt_ty", type}, std::pair{"zt_pi", "22.5"}, std::pair{"zt_rl", "2440"}})
      set_xdata_text(e, app, text);
    sds_point a = {0, 0, 0}, b = {10000, 0, 0};
    set_xdata_point(e, "tstart", a);
    set_xdata_point(e, "tend", b);
    std::string current, span, uncompensated;
    driver_.OnModal("zt_truss_rl", [&](gui::TFormDriver& u) {
      current = u["1000"].Text() + " " + u["1002"].Text();
      u.Type("1001", "2540");
      span = u["1003"].Text();
      u.Check("1034", false);
      uncompensated = u["1003"].Text();
      u.Click(2);
    });
    script("all\n\n");
    zt_truss_rl::run_trl();
    EXPECT_EQ(current, "2440 10000") << type;
    EXPECT_EQ(span, proposed) << type;
    EXPECT_EQ(uncompensated, "10000") << type;
    std::string level;
    get_xdata_text(e, level, 1000, "zt_rl");
    EXPECT_EQ(level, "2440") << type;
  }
  EXPECT_EQ(driver_.Report(), "");
}

// A level or pitch that is no number ("244O", "22,5") is refused naming the truss line before the
// dialog opens, where its leading digits were raised; the line keeps its records.
TEST_F(LayoutForms, DatumLevelRefusesALevelThatIsNoNumber) {
  for (const auto& [app, text] : {std::pair{"zt_rl", "244O"}, std::pair{"zt_pi", "22,5"}}) {
    SCOPED_TRACE(text);
    clear_drawing_entities();
    sds_name e;
    add_line(0, 0, 10000, 0, e);
    set_xdata_text(e, "zt_ty", "STD");
    set_xdata_text(e, "zt_pi", "22.5");
    set_xdata_text(e, "zt_rl", "2440");
    set_xdata_text(e, app, text);
    sds_point a = {0, 0, 0}, b = {10000, 0, 0};
    set_xdata_point(e, "tstart", a);
    set_xdata_point(e, "tend", b);
    bool shown = false;
    driver_.OnModal("zt_truss_rl", [&](gui::TFormDriver& u) {
      shown = true;
      u.Type("1001", "2540").Click(1);
    });
    script("all\n\n");
    std::string refused;
    try {
      zt_truss_rl::run_trl();
    } catch (const record_error& error) {
      refused = error.what();
    }
    EXPECT_NE(refused.find(std::string("the \"") + app + "\" record has a field 0"), std::string::npos) << refused;
    EXPECT_NE(refused.find("the truss line (handle "), std::string::npos) << refused;
    EXPECT_FALSE(shown) << "the dialog opens only on lines that read";
    std::string kept;
    get_xdata_text(e, kept, 1000, app);
    EXPECT_EQ(kept, text);
  }
}

// A label, type or sheet record given twice is refused naming the entity before the finder lists
// or marks anything (which copy it took would be chance); so is the system of the joint details'
// first truss.
TEST_F(LayoutForms, FindTrussAndJointDetailsRefuseARecordGivenTwice) {
  const struct {
    const char *app, *entity;
    bool sheet;
  } cases[] = {{"zt_labeled", "the labelled truss (handle ", false},
               {"zt_ty", "the labelled truss (handle ", false},
               {"zt_data", "the truss sheet text (handle ", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.app);
    clear_drawing_entities();
    labelled(0, "STD", "N1");
    sds_name e;
    sds_entlast(e);
    if (c.sheet) {
      sds_point at = {20000, 0, 0};
      sds_resbuf* text = sds_buildlist(RTDXF0, "TEXT", 10, at, 40, 250.0, 1, "T2", 0);
      ASSERT_EQ(sds_entmake(text), RTNORM);
      sds_relrb(text);
      sds_entlast(e);
    }
    const std::string kept = c.sheet                         ? "1 \"Generic\" 0 0 GABLE 6000 0 T2 0"
                             : std::string(c.app) == "zt_ty" ? "STD"
                                                             : "N1";
    set_xdata_texts(e, c.app, {kept, kept});
    bool shown = false;
    driver_.OnModal("zt_find_truss", [&](gui::TFormDriver&) { shown = true; });
    std::string refused;
    try {
      zt_find_truss::run();
    } catch (const record_error& error) {
      refused = error.what();
    }
    EXPECT_NE(refused.find(c.entity), std::string::npos) << refused;
    EXPECT_NE(refused.find(std::string("the \"") + c.app + "\" record is given twice"), std::string::npos) << refused;
    EXPECT_FALSE(shown);
  }
  clear_drawing_entities();
  sds_name e;
  add_line(0, 0, 6000, 0, e);
  set_xdata_texts(e, "zt_sy", {"Generic", "Other"});
  std::string refused;
  try {
    zt_joint_detail::run_tjd();
  } catch (const record_error& error) {
    refused = error.what();
  }
  EXPECT_NE(refused.find("the truss (handle "), std::string::npos) << refused;
  EXPECT_NE(refused.find("the \"zt_sy\" record is given twice"), std::string::npos) << refused;
}

TEST_F(LayoutForms, RenderEachForm) {
  gui::qt::Initialise();
  const std::string out = std::string(MV_BINARY_DIR) + "/zelttruss_";
  auto insert = gui::CreateForm<zt_insert>();
  insert->load_detail_records("Generic");
  insert->read_insert_settings();
  insert->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*insert, out + "insert.png"));
  labelled(0, "GABLE", "T1");
  auto find = gui::CreateForm<zt_find_truss>();
  find->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*find, out + "find_truss.png"));
  auto split = gui::CreateForm<zt_split>();
  split->height_text = "1000", split->gap_text = "40";
  split->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*split, out + "split.png"));
  auto layout = gui::CreateForm<zt_split_truss>();
  layout->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*layout, out + "split_truss.png"));
  auto packer = gui::CreateForm<zt_packer>();
  packer->chosen = zt_packer::kDefaultRecord;
  packer->names = {"Splayed Packer 50mm"};
  packer->records = {zt_packer::kDefaultRecord};
  packer->length = "200", packer->width = "50";
  packer->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*packer, out + "packer.png"));
  owned_selection one;
  one.select("X", "LINE", "zt_truss");
  auto levels = gui::CreateForm<zt_truss_rl>();
  levels->trusses = &one;
  levels->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*levels, out + "truss_rl.png"));
}
