// The dialog commands in the host: detail drawings, special noggins, layer visibility, autosave
// recovery and the update of all panels.
#include <gtest/gtest.h>

#include <map>
#include <numbers>

#include "DialogCommandSupport.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "framing/commands/zf_autosave.h"
#include "framing/commands/zf_insert.h"
#include "framing/commands/zf_layer.h"
#include "framing/commands/zf_lock_job.h"
#include "framing/commands/zf_run_update.h"
#include "framing/commands/zf_snx_noggin.h"
#include "framing/settings/string_table.h"

namespace {

using Details = DialogCommand;
using Noggins = DialogCommand;
using Visibility = DialogCommand;
using Autosave = DialogCommand;
using UpdateAll = DialogCommand;

}  // namespace

// Two lines share the description "Corner": each list item inserts its own kind's drawing.
const char* const kDetails =
    "BUILD_SETTINGS x\r\n"
    "FAB_DWG fab_corner \"Corner\"\r\n"
    "CON_DWG con_corner \"Corner\"\r\n"
    "CON_DWG con_tee Tee\r\n"
    "CON_DWG missing Missing\r\n";

TEST_F(Details, ChosenDrawingsInsertInListOrderAtThePickedPointsAndScale) {
  wall_system(kDetails);
  blocks("fab_corner con_corner con_tee");
  write_setting("Zeltwall", "Insert Settings", "1 0 2.5");
  std::vector<std::string> listed;
  driver_.OnModal("zf_insert", [&](gui::TFormDriver& u) {
    for (int i = 0; i < u.Form().Item(zf_insert::kList).ItemCount(); ++i)
      listed.push_back(u.Form().Item(zf_insert::kList).Item(i).Caption);
    u.SelectItems("1015", {0, 1, 2}).Click(1);
  });
  script("100,200\n300,400\n");
  zf_insert::run_pid();
  EXPECT_EQ(listed, (std::vector<std::string>{"Corner", "Tee", "Missing"}));
  std::vector<ent> inserts = all("INSERT");
  ASSERT_EQ(inserts.size(), 2u);  // the missing drawing is skipped
  EXPECT_EQ(block_of(inserts[0]), "con_corner");
  EXPECT_EQ(block_of(inserts[1]), "con_tee");
  sds_point at;
  get_entity_point(inserts[1].name, at, 10);
  EXPECT_EQ(at[0], 300);
  EXPECT_EQ(real_of(inserts[0], 41, 1), 2.5);
  EXPECT_EQ(real_of(inserts[0], 42, 1), 2.5);
  std::string settings;
  read_setting("Zeltwall", "Insert Settings", settings);
  EXPECT_EQ(settings, "1 0 2.5");
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(Details, FabricationKeepsTheScaleAndAnInchDrawingInsertsAtAFractionOfIt) {
  wall_system(kDetails);
  blocks("fab_corner con_corner");
  set_sysvar_integer("lunits", 4);
  std::vector<std::string> listed;
  std::string scale;
  driver_.OnModal("zf_insert", [&](gui::TFormDriver& u) {
    u.Type("1000", "2.0").Check("1004", true);
    scale = u.Form().Item(zf_insert::kScale).Text();
    listed.push_back(u.Form().Item(zf_insert::kList).Item(0).Caption);
    EXPECT_FALSE(u.Form().Item(zf_insert::kConstruction).Checked());
    u.SelectItems("1015", {0}).Click(1);
  });
  script("0,0\n");
  zf_insert::run_pid();
  EXPECT_EQ(scale, "2.0");
  std::vector<ent> inserts = all("INSERT");
  ASSERT_EQ(inserts.size(), 1u);
  EXPECT_EQ(block_of(inserts[0]), "fab_corner");
  EXPECT_DOUBLE_EQ(real_of(inserts[0], 41, 1), 2.0 / 25.4);
  std::string settings;
  read_setting("Zeltwall", "Insert Settings", settings);
  EXPECT_EQ(settings, "0 1 2.0");
}

TEST_F(Details, AddDwgRunsTheLibraryAndReopensOnTheFileAsItIsThen) {
  wall_system("CON_DWG a A\r\n");
  int shown = 0;
  std::vector<int> counts;
  driver_.OnModal("zf_insert", [&](gui::TFormDriver& u) {
    counts.push_back(u.Form().Item(zf_insert::kList).ItemCount());
    wall_system("CON_DWG a A\r\nCON_DWG b B\r\n");
    u.ClickMenu("149");
  });
  driver_.OnModal("af_add_dwg", [&](gui::TFormDriver& u) {
    ++shown;
    u.Click(2);
  });
  driver_.OnModal("zf_insert", [&](gui::TFormDriver& u) {
    counts.push_back(u.Form().Item(zf_insert::kList).ItemCount());
    ++shown;
    u.Click(2);
  });
  zf_insert::run_pid();
  EXPECT_EQ(counts, (std::vector<int>{1, 2}));
  EXPECT_EQ(shown, 2);  // the library, then the insert dialog again
  EXPECT_EQ(driver_.Report(), "");
}

// "A" either axis, "W" and "S" fixed; a second "Web" of the other orientation; lines whose
// field 6 is not "EOL" are not noggins.
const char* const kNoggins =
    "SNX Web snx_web A 1 2 EOL\r\n"
    "SNXW Weak snx_weak W 1 2 EOL\r\n"
    "SNX Strong snx_strong S 1 2 EOL\r\n"
    "SNX Web snx_web2 S 1 2 EOL\r\n"
    "SNX Short snx_a A 1 EOL\r\n"
    "SNX Long snx_a A 1 2 3 EOL\r\n";

TEST_F(Noggins, FixedOrientationsDisableTheBoxesAndEitherAxisLetsTheUserChoose) {
  wall_system(kNoggins);
  struct seen {
    bool weak, strong, enabled;
  };
  std::vector<std::string> listed;
  std::vector<seen> states;
  driver_.OnModal("zf_special_noggin", [&](gui::TFormDriver& u) {
    gui::TControl &weak = u.Form().Item(zf_special_noggin::kWeak), &strong = u.Form().Item(zf_special_noggin::kStrong);
    for (int i = 0; i < u.Form().Item(zf_special_noggin::kList).ItemCount(); ++i)
      listed.push_back(u.Form().Item(zf_special_noggin::kList).Item(i).Caption);
    auto note = [&] { states.push_back({weak.Checked(), strong.Checked(), weak.Enabled() && strong.Enabled()}); };
    note();  // the first line decides before anything is chosen
    u.Choose("1015", 1);
    note();
    u.Choose("1015", 2);
    note();
    u.Choose("1015", 0);
    u.Check("1004", true);
    note();
    u.Click(2);
  });
  zf_special_noggin::run_psn();
  EXPECT_EQ(listed, (std::vector<std::string>{"Web", "Weak", "Strong", "Web"}));
  ASSERT_EQ(states.size(), 4u);
  EXPECT_TRUE(states[0].weak && !states[0].strong && states[0].enabled);
  EXPECT_TRUE(states[1].weak && !states[1].strong && !states[1].enabled);
  EXPECT_TRUE(!states[2].weak && states[2].strong && !states[2].enabled);
  EXPECT_TRUE(!states[3].weak && states[3].strong && states[3].enabled);
  EXPECT_EQ(driver_.Report(), "");
}

// A wall along X, 90 wide: C1 (0,45) and C3 (3000,45) on the upper face, C2 (0,-45) below.
TEST_F(Noggins, APickNearFaceC1C3TurnsTheBlockAndTheTagHoldsTheOrientation) {
  wall_system(kNoggins);
  blocks("snx_web snx_web2");
  panel(0, 0, 3000, 0, 90, {{"panel trace", "S89 S89 89 89 6000 0 EOL"}});
  const struct {
    const char* point;
    int item;
    bool strong;
    const char* block;
    double rotation;
    const char* tag;
  } cases[] = {
      {"1000,-43", 0, false, "snx_web", 270, "SNX Web snx_web W 1 2 EOL"},
      {"1000,43", 0, true, "snx_web", 90, "SNX Web snx_web S 1 2 EOL"},
      {"2000,43", 3, false, "snx_web2", 90, "SNX Web snx_web2 S 1 2 EOL"},  // the second "Web"
  };
  for (const auto& c : cases) {
    driver_.OnModal("zf_special_noggin", [&](gui::TFormDriver& u) {
      u.Choose("1015", c.item);
      if (c.strong) u.Check("1004", true);
      u.Click(1);
    });
    script(std::string(c.point) + "\n");
    zf_special_noggin::run_psn();
    std::vector<ent> inserts = all("INSERT");
    ASSERT_FALSE(inserts.empty()) << c.point;
    const ent& block = inserts.back();
    EXPECT_EQ(block_of(block), c.block);
    EXPECT_NEAR(real_of(block, 50, 0), c.rotation * std::numbers::pi / 180, 1e-9) << c.point;  // radians in lists
    EXPECT_EQ(block.record("panel snx"), c.tag);
    std::string layer;
    get_entity_string(block.name, layer, 8);
    EXPECT_EQ(layer, "Insert");
  }
  EXPECT_EQ(driver_.Report(), "");
}

// "Add/Edit Data" closes the list for the noggin library, whose delete the list shows when it
// opens again.
TEST_F(Noggins, AddEditDataRunsTheLibraryAndReopensOnTheEditedFile) {
  wall_system(std::string("[SPECIAL DWG]\r\n") + kNoggins);
  std::vector<int> counts;
  driver_.OnModal("zf_special_noggin", [&](gui::TFormDriver& u) {
    counts.push_back(u.Form().Item(zf_special_noggin::kList).ItemCount());
    u.ClickMenu("156");
  });
  driver_.OnModal("zf_add_snx", [&](gui::TFormDriver& u) { u.Choose("1015", "Strong").Click(3).Click(2); });
  driver_.OnModal("zf_special_noggin", [&](gui::TFormDriver& u) {
    counts.push_back(u.Form().Item(zf_special_noggin::kList).ItemCount());
    u.Click(2);
  });
  zf_special_noggin::run_psn();
  EXPECT_EQ(counts, (std::vector<int>{4, 3}));
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(Noggins, InsertWithoutAChoiceAsksAndAMissingBlockIsNamed) {
  wall_system(kNoggins);
  panel(0, 0, 3000, 0, 90, {{"panel trace", "S89 S89 89 89 6000 0 EOL"}});
  driver_.OnModal("zf_special_noggin", [&](gui::TFormDriver& u) {
    u.Click(1);
    EXPECT_EQ(u.Form().ModalResult(), gui::mrNone);
    u.Choose("1015", 2).Click(1);
  });
  script("1000,0\n");
  zf_special_noggin::run_psn();
  EXPECT_NE(said().find("\nPlease Make A Selection First...\n"), std::string::npos);
  EXPECT_NE(said().find("\nSorry...The Block 'snx_strong' Not Found...\n"), std::string::npos);
  EXPECT_TRUE(all("INSERT").empty());
}

namespace {

// Makes the layer with the flag word.
void layer(const char* name, int flags) {
  sds_command(RTSTR, "layer", RTSTR, "n", RTSTR, name, RTSTR, "", 0);
  sds_name record;
  ASSERT_EQ(sds_tblobjname("LAYER", name, record), RTNORM);
  set_entity_integer(record, flags, 70);
}

int flags_of(const char* name) {
  sds_name record;
  int flags = -1;
  if (sds_tblobjname("LAYER", name, record) == RTNORM) get_entity_integer(record, flags, 70);
  return flags;
}

}  // namespace

TEST_F(Visibility, BoxesShowTheLayersAndFinalFreezesTheWorkingLayersThatExist) {
  layer("brace", 4);  // locked but thawed: hidden
  layer("post", 64);
  layer("beam", 1);
  layer("opening_window", 1);
  layer("opening_text", 0);  // decides the openings box
  layer("panel_array", 0);
  layer("old_wall", 0);
  std::map<int, bool> boxes;
  std::vector<int> after;
  driver_.OnModal("zf_layer", [&](gui::TFormDriver& u) {
    for (int id : {zf_layer::kBracing, zf_layer::kPosts, zf_layer::kBeams, zf_layer::kOpenings, zf_layer::kStuds})
      boxes[id] = u.Form().Item(id).Checked();
    u.Click(zf_layer::kFinal);
    for (const char* name : {"opening_window", "opening_text", "panel_array", "brace", "old_wall", "post"})
      after.push_back(flags_of(name) & 1);
    u.Key(gui::VK_RETURN);  // "Close" is the default button
  });
  zf_layer::run_pvc();
  EXPECT_EQ(boxes, (std::map<int, bool>{{zf_layer::kBracing, false},
                                        {zf_layer::kPosts, true},
                                        {zf_layer::kBeams, false},
                                        {zf_layer::kOpenings, true},
                                        {zf_layer::kStuds, true}}));
  EXPECT_EQ(after, (std::vector<int>{1, 1, 1, 1, 1, 0}));
  EXPECT_NE(log().find("command layer \"f\" \"opening_window,opening_text,panel_array,brace,old_wall\""),
            std::string::npos)
      << log();
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(Visibility, ClicksFreezeThawAndLockAndThawAllShowsEverything) {
  layer("beam", 0);
  layer("w_label", 0);
  std::vector<int> beam;
  bool locked = false, labels_after_thaw = false;
  driver_.OnModal("zf_layer", [&](gui::TFormDriver& u) {
    u.Check("1038", false);
    beam.push_back(flags_of("beam"));
    u.Check("1045", true);
    locked = zf_lock_job::is_locked();
    u.Click(1);  // "Thaw All" stays in the dialog
    beam.push_back(flags_of("beam"));
    labels_after_thaw = u.Form().Item(zf_layer::kBeams).Checked();
    u.Click(2);
  });
  zf_layer::run_pvc();
  EXPECT_EQ(beam, (std::vector<int>{1, 0}));
  EXPECT_TRUE(locked);
  EXPECT_TRUE(labels_after_thaw);
  EXPECT_EQ(driver_.Report(), "");
}

// A box whose layer is missing shows pressed with its value kept; so does the labels box while the
// job is locked. A click on a pressed box releases it and still sends the layer command.
TEST_F(Visibility, BoxesOfMissingLayersAndOfALockedJobShowPressed) {
  layer("beam", 0);
  layer("w_label", 0);
  std::map<int, bool> pressed;
  std::vector<bool> labels;
  bool post_after_click = true, post_checked = false;
  driver_.OnModal("zf_layer", [&](gui::TFormDriver& u) {
    for (int id : {zf_layer::kBeams, zf_layer::kPosts, zf_layer::kLabels, zf_layer::kJobLocked})
      pressed[id] = u.Form().Item(id).Pushed();
    for (bool lock : {true, false}) {
      u.Check("1045", lock);
      labels.push_back(u.Form().Item(zf_layer::kLabels).Pushed());
    }
    u.Click(zf_layer::kPosts);
    post_after_click = u.Form().Item(zf_layer::kPosts).Pushed();
    post_checked = u.Form().Item(zf_layer::kPosts).Checked();
    u.Click(2);
  });
  zf_layer::run_pvc();
  EXPECT_EQ(pressed, (std::map<int, bool>{{zf_layer::kBeams, false},
                                          {zf_layer::kPosts, true},
                                          {zf_layer::kLabels, false},
                                          {zf_layer::kJobLocked, false}}));
  EXPECT_EQ(labels, (std::vector<bool>{true, false}));
  EXPECT_FALSE(post_after_click);
  EXPECT_TRUE(post_checked);
  EXPECT_NE(log().find("command layer \"T\" \"post\""), std::string::npos) << log();
  EXPECT_EQ(driver_.Report(), "");
}

namespace {

void setvar_text(const char* name, const std::string& value) {
  sds_command(RTSTR, "setvar", RTSTR, name, RTSTR, value.c_str(), 0);
}

std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

TEST_F(Autosave, AnAutosaveFileIsListedByNameAndRestoredOnceAsADrawing) {
  setvar_text("savefilepath", folder_ + "autosave");
  std::ofstream(folder_ + "autosave/Plan1.sv$") << "first";
  std::ofstream(folder_ + "autosave/Plan2.sv$") << "second";
  std::ofstream(folder_ + "autosave/notes.txt") << "notes";
  std::vector<std::string> listed;
  bool restore_at_first = true;
  std::string tip_title, tip;
  install_string_table();
  driver_.OnModal("zf_autosave", [&](gui::TFormDriver& u) {
    for (int i = 0; i < u.Form().Item(zf_autosave::kFiles).ItemCount(); ++i)
      listed.push_back(u.Form().Item(zf_autosave::kFiles).Item(i).Caption);
    restore_at_first = u.Form().Item(1).Enabled();
    tip_title = u.Form().Item(zf_autosave::kTarget).HintTitle();
    tip = u.Form().Item(zf_autosave::kTarget).Hint();
    u.Click(zf_autosave::kBrowse).Choose("1033", "Plan1").Click(1);
  });
  driver_.AnswerFolder(folder_ + "target");
  zf_autosave::run_qas();
  EXPECT_EQ(listed, (std::vector<std::string>{"Plan1", "Plan2"}));
  EXPECT_FALSE(restore_at_first);
  EXPECT_EQ(bytes_of(folder_ + "target/Plan1.dwg"), "first");
  ASSERT_EQ(driver_.boxes.size(), 1u);
  EXPECT_EQ(driver_.boxes[0].Text, "The file Plan1 restored from autosave...");
  EXPECT_TRUE(driver_.boxes[0].TopMost && driver_.boxes[0].Foreground);  // stays on top, brought forward
  EXPECT_EQ(tip_title, "Explanation:");
  EXPECT_EQ(
      tip,
      "This is the folder where the file will be restored too.\nTo change the folder press the button to the right.");
  // Again into the same folder, from a newer autosave: the first copy stays and the user is told.
  std::ofstream(folder_ + "autosave/Plan1.sv$") << "newer";
  driver_.OnModal("zf_autosave", [&](gui::TFormDriver& u) { u.Choose("1033", "Plan1").Click(1); });
  zf_autosave::run_qas();
  EXPECT_EQ(bytes_of(folder_ + "target/Plan1.dwg"), "first");
  ASSERT_EQ(driver_.boxes.size(), 2u);
  EXPECT_NE(driver_.boxes[1].Text.find("was not restored"), std::string::npos);
  std::string target;
  read_setting("Zeltwall", "autosave", target);
  EXPECT_EQ(target, folder_ + "target");
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(Autosave, TheIntervalTakesEffectAtOnceAndAWordIsIgnored) {
  const struct {
    const char* typed;
    int savetime;
  } cases[] = {{"0", 0}, {"25", 25}, {"abc", 10}, {"-3", 10}};
  for (const auto& c : cases) {
    set_sysvar_integer("savetime", 10);
    driver_.OnModal("zf_autosave", [&](gui::TFormDriver& u) { u.Type("1012", c.typed).Click(2); });
    zf_autosave::run_qas();
    int savetime = -1;
    get_sysvar_integer("savetime", savetime);
    EXPECT_EQ(savetime, c.savetime) << c.typed;
  }
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(Autosave, DeleteAllAsksFirstAndTakesOnlyTheAutosaveFiles) {
  setvar_text("savefilepath", folder_ + "autosave");
  std::ofstream(folder_ + "autosave/Plan1.sv$") << "first";
  std::ofstream(folder_ + "autosave/notes.txt") << "notes";
  for (int answer : {gui::mrNo, gui::mrYes}) {
    driver_.answer = answer;
    int left = -1;
    driver_.OnModal("zf_autosave", [&](gui::TFormDriver& u) {
      u.Click(zf_autosave::kDeleteAll);
      left = u.Form().Item(zf_autosave::kFiles).ItemCount();
      u.Click(2);
    });
    zf_autosave::run_qas();
    EXPECT_EQ(left, answer == gui::mrYes ? 0 : 1);
    EXPECT_EQ(std::filesystem::exists(folder_ + "autosave/Plan1.sv$"), answer == gui::mrNo);
  }
  EXPECT_TRUE(std::filesystem::exists(folder_ + "autosave/notes.txt"));
  ASSERT_EQ(driver_.boxes.size(), 2u);
  EXPECT_EQ(driver_.boxes[0].Buttons, gui::mbYes | gui::mbNo);
  EXPECT_EQ(driver_.Report(), "");
}

namespace {

const char* const kBuildSettings = "BUILD_SETTINGS 1 2 3 4 5 6 7 8 9 10 11 12 YES 14 15 16 17 18 1010 EOL\r\n";

void detail_text(double y) {
  sds_point at = {0, y, 0};
  sds_resbuf* l = sds_buildlist(RTDXF0, "TEXT", 10, at, 40, 100.0, 1, "D1", 0);
  sds_entmake(l);
  sds_relrb(l);
  sds_name e;
  sds_entlast(e);
  set_xdata_text(e, "detail tdata", "Sys Sys 89 89 6000 0 1 0000 EOL");
  set_xdata_text(e, "detail cdata", "0 2700 2700 0 0 A 1 E 0 0 0 NO EOL");
}

}  // namespace

TEST_F(UpdateAll, PanelsAndDetailsTakeTheBuildSettingsAndEverySelectedEntityIsCounted) {
  wall_system(std::string("CON_DWG a A\r\n") + kBuildSettings);
  const records coded = {{"panel trace", "Sys Sys 89 89 6000 0 1 0000 1 1 1 10 None 100 100 EOL"},
                         {"panel code", "0 2700 2700 0 0 A 1 E 0 0 0 NO 0 0 0 0 0 EOL"}};
  for (int i = 0; i < 11; ++i) panel(0, 1000.0 * i, 3000, 1000.0 * i, 90, coded);
  ent uncoded = panel(0, 20000, 3000, 20000, 90, {coded[0]});
  for (int i = 0; i < 12; ++i) detail_text(30000 + 1000.0 * i);
  zf_run_update::run_updateall();
  EXPECT_NE(said().find("\nUpdated a Total of 24 Panels...\n"), std::string::npos) << said();
  ent first = all("TRACE").front(), detail = all("TEXT").front();
  EXPECT_EQ(first.field("panel trace", 7), "1010");
  EXPECT_EQ(first.field("panel code", 11), "YES");
  EXPECT_EQ(detail.field("detail tdata", 7), "1010");
  EXPECT_EQ(detail.field("detail cdata", 11), "YES");
  EXPECT_EQ(uncoded.field("panel trace", 7), "1010");
  EXPECT_EQ(uncoded.record("panel code"), "");
  // A second run finds every value in place and still counts every entity it went through.
  const std::size_t first_run = said().size();
  zf_run_update::run_updateall();
  EXPECT_NE(said().find("\nUpdated a Total of 24 Panels...\n", first_run), std::string::npos) << said();
  EXPECT_EQ(first.field("panel trace", 7), "1010");
}

// A system giving its build settings twice: which copy was meant is not known, so the command
// stops naming the file and both lines, and no panel changes.
TEST_F(UpdateAll, BuildSettingsGivenTwiceChangeNothing) {
  wall_system(std::string("CON_DWG a A\r\n") + kBuildSettings + "BUILD_SETTINGS later\r\n");
  ent p = panel(0, 0, 3000, 0, 90, {{"panel trace", "Sys Sys 89 89 6000 0 1 0000 EOL"}});
  std::string refusal;
  try {
    zf_run_update::run_updateall();
  } catch (const record_error& e) {
    refusal = e.what();
  }
  EXPECT_EQ(refusal, folder_ + "library/Sys.wal, lines 2 and 3: the BUILD_SETTINGS record is given twice");
  EXPECT_EQ(p.record("panel trace"), "Sys Sys 89 89 6000 0 1 0000 EOL");
  EXPECT_EQ(said().find("Updated a Total"), std::string::npos);
}

TEST_F(UpdateAll, WithoutBuildSettingsNothingChanges) {
  wall_system("CON_DWG a A\r\n");
  ent p = panel(0, 0, 3000, 0, 90, {{"panel trace", "Sys Sys 89 89 6000 0 1 0000 EOL"}});
  zf_run_update::run_updateall();
  EXPECT_EQ(p.record("panel trace"), "Sys Sys 89 89 6000 0 1 0000 EOL");
  EXPECT_NE(said().find("No BUILD_SETTINGS"), std::string::npos);
  EXPECT_EQ(said().find("Updated a Total"), std::string::npos);
}
