// The window, door, robe and brickwork pages: their records from the store and back, the auto
// insert offsets older records lack, the library defaults and the head calculator, the
// integrity flags, and every picture of their diagrams.
#include <gtest/gtest.h>

#include <fstream>

#include "PageLayoutCheck.h"
#include "SheetSession.h"
#include "common/registry_key.h"
#include "framing/dialogs/zf_calc_head.h"
#include "framing/dialogs/zf_view_open.h"
#include "framing/settings/opening_services.h"
#include "gui/canvas/RecordingCanvas.h"

namespace {

class OpeningPages : public SheetSession {
 protected:
  std::string registry(const std::string& name) {
    std::string text;
    read_setting("Zeltwall", name, text);
    return text;
  }
  // Opens the sheet at the page; the user acts and then saves.
  void open_and_save(int page, const std::function<void(gui::TFormDriver&, zf_qset&)>& act = {}) {
    open(page, [&](gui::TFormDriver& u, zf_qset& sheet) {
      if (act) act(u, sheet);
      u.Click(zf_qset::kSave);
    });
  }
};

}  // namespace

// An empty job: every default is on the drawing before any answer; Save stores each record in
// the drawing and the registry exactly so, and the integrity flags shrink to the ten boxes.
TEST_F(OpeningPages, AnEmptyJobSavesTheDefaultsExactly) {
  std::string before_window, before_brick, flags_before;
  bool save_enabled = false;
  open_and_save(1, [&](gui::TFormDriver&, zf_qset& sheet) {
    before_window = layer_zero_text("window settings");
    before_brick = layer_zero_text("brick settings");
    flags_before = registry("Panel Integrity");
    save_enabled = sheet.control(zf_qset::kSave).Enabled();
    EXPECT_EQ(sheet.page1.colour(1000), qset_page::kRed);
    EXPECT_EQ(sheet.page4.colour(1009), qset_page::kRed);
  });
  EXPECT_TRUE(save_enabled);
  EXPECT_EQ(before_window, "WINDOW BORAL 2160 25 25 25 25 0 25 2160 5 5 5 5 5 5 0 66");
  EXPECT_EQ(before_brick, "BRICK 230 110 76 10 40 2");
  EXPECT_EQ(flags_before, "111111111111");
  const std::pair<const char*, const char*> saved[] = {
      {"window settings", "WINDOW \"BORAL\" 2160 25 25 25 25 0 25 2160 5 5 5 5 5 5 0 66 "},
      {"padoor settings", "PADOOR 2135 70 60 435 2100 50 60 2150 10 -30 2100 2080 0 0 100 "},
      {"rbdoor settings", "RBDOOR 2100 50 60 90 2120 20 -20 -40 2100 100 100 "},
      {"brick settings", "BRICK 230 110 76 10 40 2"}};
  for (auto [name, text] : saved) {
    EXPECT_EQ(layer_zero_text(name), text) << name;
    EXPECT_EQ(registry(name), text) << name;
  }
  EXPECT_EQ(registry("Panel Integrity"), "1111111111");
  EXPECT_EQ(driver_.Report(), "");
}

// Records from before the auto insert offset (robe records the opening commands write still lack
// it): the page shows and saves the offset the opening commands use for them (66 for windows, 100
// for doors and robes). Shown as zero, a save for any other change on the page would set the
// offset the commands use from 66 or 100 to 0 without the user having touched it.
TEST_F(OpeningPages, AMissingAutoInsertOffsetIsShownAndSavedAsTheCommandsReadIt) {
  set_layer_zero_text("window settings", "WINDOW BORAL 2100 25 25 25 25 0 25 2160 5 5 5 5 5 5 0");
  set_layer_zero_text("padoor settings", "PADOOR 2135 70 60 435 2100 50 60 2150 10 -30 2100 2080 0 0");
  set_layer_zero_text("rbdoor settings", "RBDOOR 2100 50 60 90 2120 20 -20 -40 2100 100");
  set_layer_zero_text("brick settings", "BRICK 230 110 76 10 40 2");
  write_setting("Zeltwall", "Panel Integrity", "1010");
  std::string shown[3];
  std::vector<bool> ticks;
  open_and_save(1, [&](gui::TFormDriver& u, zf_qset& sheet) {
    EXPECT_FALSE(sheet.changed(1) || sheet.changed(2) || sheet.changed(3) || sheet.changed(4));  // none defaulted
    shown[0] = sheet.page1.value(1017);
    shown[1] = sheet.page2.value(1025);
    shown[2] = sheet.page3.value(1025);
    for (int id : zf_qset4::kChecks) ticks.push_back(sheet.Find(at(4, id)).Checked());
    u.Type(at(1, 1003), "30").Choose("1040", "Doors").Type(at(2, 1002), "71");
    u.Choose("1040", "Robes").Type(at(3, 1015), "-51");
  });
  EXPECT_EQ(shown[0], "66");
  EXPECT_EQ(shown[1], "100");
  EXPECT_EQ(shown[2], "100");
  EXPECT_EQ(ticks, (std::vector<bool>{true, false, true, false, false, false, false, false, false, false}));
  EXPECT_EQ(layer_zero_text("window settings"), "WINDOW \"BORAL\" 2100 25 30 25 25 0 25 2160 5 5 5 5 5 5 0 66 ");
  EXPECT_EQ(layer_zero_text("padoor settings"), "PADOOR 2135 71 60 435 2100 50 60 2150 10 -30 2100 2080 0 0 100 ");
  EXPECT_EQ(layer_zero_text("rbdoor settings"), "RBDOOR 2100 -51 60 90 2120 20 -20 -40 2100 100 100 ");
  EXPECT_EQ(registry("Panel Integrity"), "1010");  // the brickwork page was not saved
  EXPECT_EQ(driver_.Report(), "");
}

// A window record whose aluminium head is "0" counts as none; one from the registry is copied
// into the drawing unmarked; imperial drawings show inches and save millimetres.
TEST_F(OpeningPages, WindowRecordsFromTheStore) {
  set_layer_zero_text("window settings", "WINDOW X 0 25 25 25 25 0 25 2160 5 5 5 5 5 5 0 66");
  std::string head;
  open(1, [&](gui::TFormDriver& u, zf_qset& sheet) {
    head = sheet.page1.value(1000);
    EXPECT_EQ(sheet.page1.colour(1050), qset_page::kRed);
    u.Click(2);
  });
  EXPECT_EQ(head, "2160");
  EXPECT_EQ(layer_zero_text("window settings"), "WINDOW X 0 25 25 25 25 0 25 2160 5 5 5 5 5 5 0 66");  // kept
  write_setting("Zeltwall", "window settings", "WINDOW \"My Lib\" 2540 25 25 25 25 0 25 2160 5 5 5 5 5 5 0 66");
  set_layer_zero_text("window settings", "");
  set_sysvar_integer("lunits", 4);
  open(1, [&](gui::TFormDriver& u, zf_qset& sheet) {
    EXPECT_EQ(sheet.page1.library, "My Lib");
    EXPECT_EQ(sheet.page1.value(1000), "8'-4\"");
    EXPECT_NE(sheet.page1.colour(1000), qset_page::kRed);
    u.Type(at(1, 1002), "2\"").Click(zf_qset::kSave);
  });
  const std::string saved = layer_zero_text("window settings");
  EXPECT_EQ(saved.substr(0, 27), "WINDOW \"My Lib\" 2540 51 25 ") << saved;
  EXPECT_EQ(driver_.Report(), "");
}

// Choosing a library brings its DEFAULT line (the first seven characters count, letter case
// too); the head calculator's answer is taken when it is longer than three characters; the
// library label browses the chosen library's aluminium windows.
TEST_F(OpeningPages, LibraryDefaultsTheHeadCalculatorAndTheBrowser) {
  opening_dialogs::calculate_head = zf_calc_head::run_dialog;
  opening_dialogs::browse_library = zf_view_open::run_dialog;
  std::ofstream(library_ + "Alpha.da2", std::ios::binary)
      << "AW1 600 900\r\ndefault Alpha 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
         "DEFAULTS Alpha 2400 30 30 30 30 0 30 2400 6 6 6 6 6 6 10 70\r\n";
  std::ofstream(library_ + "Beta.da2", std::ios::binary) << "H_AW\r\n09 900\r\nW_AW\r\n06 600\r\n";
  std::string after_alpha, after_beta, library;
  gui::TColor library_colour = 0;
  std::string heads[3];
  driver_.OnModal("zf_qset", [&](gui::TFormDriver& u) {
    auto& sheet = static_cast<zf_qset&>(u.Form());
    u.Choose(at(1, 1050), "Alpha");
    after_alpha = sheet.page1.saved_record();
    library_colour = sheet.page1.colour(1050);
    u.Choose(at(1, 1050), "Beta");
    after_beta = sheet.page1.saved_record();
    for (std::string& h : heads) {
      u.Click(at(1, 1098));
      h = sheet.page1.value(1000);
    }
    u.Click(at(1, 1101));
    u.Click(2);
  });
  // The calculator keeps the eave's defaults: B 254, so J = A - 254.
  driver_.OnModal("zf_calc_head", [](gui::TFormDriver& u) {
    EXPECT_FALSE(u["1043"].Enabled());
    u.Type("1000", "2450").Click(1);
  });
  driver_.OnModal("zf_calc_head", [](gui::TFormDriver& u) { u.Type("1000", "950").Click(1); });
  driver_.OnModal("zf_calc_head", [](gui::TFormDriver& u) { u.Key(gui::VK_ESCAPE); });
  std::string browsed;
  driver_.OnModal("zf_view_open", [&](gui::TFormDriver& u) {
    browsed = u["1000"].Text() + " " + u["1017"].Root().Child(0).Child(0).Text;
    u.SelectNode("1017", "09    AW Series\\0906").Click(2);
  });
  zf_qset::show_page(1);
  opening_dialogs::calculate_head = nullptr;
  opening_dialogs::browse_library = nullptr;
  EXPECT_EQ(after_alpha, "WINDOW \"Alpha\" 2400 30 30 30 30 0 30 2400 6 6 6 6 6 6 10 70 ");
  EXPECT_EQ(library_colour, qset_page::kBlue);
  EXPECT_EQ(after_beta, "WINDOW \"Beta\" 2400 30 30 30 30 0 30 2400 6 6 6 6 6 6 10 70 ");  // no line: name only
  EXPECT_EQ(heads[0], "2196");
  EXPECT_EQ(heads[1], "2196");  // 696, three characters: not taken
  EXPECT_EQ(heads[2], "2196");  // cancelled
  EXPECT_EQ(browsed, "Beta 0906");
  EXPECT_EQ(driver_.Report(), "");
  // A typed library name never leaves the library folder.
  std::ofstream(library_ + "../Outside.da2", std::ios::binary) << "DEFAULT Outside 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n";
  std::string line;
  for (const char* name : {"../Outside", "..\\Outside", "c:Outside", ""})
    EXPECT_FALSE(opening_library_default(name, line)) << name;
  EXPECT_TRUE(opening_library_default("Alpha", line));
  std::remove((library_ + "../Outside.da2").c_str());
  // Two recommendations, the second with its first length doubled: neither is offered.
  std::ofstream(library_ + "Twice.da2", std::ios::binary)
      << "DEFAULT Twice 2400 30 30 30 30 0 30 2400 6 6 6 6 6 6 10 70\r\nH_AW\r\n09 900\r\n"
         "DEFAULT Twice 4800 30 30 30 30 0 30 2400 6 6 6 6 6 6 10 70\r\n";
  EXPECT_FALSE(opening_library_default("Twice", line));
  EXPECT_NE(said().find(library_ + "Twice.da2, lines 1 and 4: the DEFAULT line is given twice..."), std::string::npos)
      << said();
}

// The pictures: each mode draws in the frame's mapping, clipped to the frame, with its caption;
// the brick bond offsets its courses by a brick length over the bond type.
TEST_F(OpeningPages, DiagramsOfEveryMode) {
  zf_qset sheet(1);
  gui::TRecordingCanvas canvas({0, 0, 234, 62});
  const std::pair<opening_page*, int> pages[] = {{&sheet.page1, 2}, {&sheet.page2, 10}, {&sheet.page3, 7}};
  for (auto [page, modes] : pages)
    for (int mode = 1; mode <= modes; ++mode) {
      canvas.Clear();
      page->set_diagram_mode(mode);
      page->paint_diagram(canvas, {0, 0, 234, 62});
      const auto clips = canvas.OpsOf(gui::TCanvasOpKind::Clip);
      ASSERT_EQ(clips.size(), 1u);
      EXPECT_EQ(clips[0].Rect, (gui::TRect{0, 0, 234, 62}));
      const auto texts = canvas.OpsOf(gui::TCanvasOpKind::Text);
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].Text, "Diagramatic Only");
      EXPECT_EQ(texts[0].Points[0], (gui::TPoint{5, 1}));
      EXPECT_EQ(texts[0].Font.Name, "Arial");
      EXPECT_EQ(texts[0].Font.Height, -11);
      bool green = false, red = false;
      for (const gui::RCanvasOp& op : canvas.Ops()) {
        green = green || op.Pen.Color == diagram::kGreen;
        red = red || op.Pen.Color == diagram::kRed;
      }
      EXPECT_TRUE(green && red) << page->Name() << " mode " << mode;
    }
  gui::TRecordingCanvas bricks({0, 0, 234, 93});
  for (auto [bond, first_x] : {std::pair{"2", -23}, {"3", -13}, {"0", -51}, {"x", -51}}) {
    bricks.Clear();
    sheet.page4.bond = bond;
    sheet.page4.paint_diagram(bricks, {0, 0, 234, 93});
    const auto lines = bricks.OpsOf(gui::TCanvasOpKind::Line);
    ASSERT_EQ(lines.size(), 3u * 6u * 4u);
    EXPECT_EQ(lines[24].Points[0], (gui::TPoint{first_x, 34})) << bond;  // the second course's first brick
    EXPECT_EQ(lines[24].Pen.Width, 2);
    EXPECT_EQ(bricks.OpsOf(gui::TCanvasOpKind::Clip)[0].Rect, (gui::TRect{5, 0, 230, 93}));
  }
}

// Each page in each mode of its diagram, as a person sees it.
TEST_F(OpeningPages, EveryPageAndDiagramRendersInsideTheSheet) {
  const std::pair<int, int> pages[] = {{1, 2}, {2, 10}, {3, 7}, {4, 1}};
  for (auto [page, modes] : pages)
    for (int mode = 1; mode <= modes; ++mode)
      expect_page_layout(
          page, [page, mode](zf_qset& sheet) { static_cast<opening_page&>(sheet.page(page)).set_diagram_mode(mode); },
          "-mode" + std::to_string(mode));
}
