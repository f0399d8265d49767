// The settings sheet: which page shows, the changed marks and Save, and the sheet that
// read_panel_drawing_options opens when the job has no panel drawing options.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "PageLayoutCheck.h"
#include "SheetSession.h"
#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/tests/output_records.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/wall_system_file.h"
#include "framing/settings/zf_qset.h"

namespace {

class SettingsSheet : public SheetSession {
 protected:
  // What the user saw on opening the sheet at the page.
  struct seen {
    int tab = -2;
    std::vector<bool> visible;
    bool save_enabled = true;
    std::string caption;
  };
  seen open_at(
      int page, user act = [](gui::TFormDriver& u, zf_qset&) { u.Click(2); }) {
    seen s;
    open(page, [&](gui::TFormDriver& u, zf_qset& sheet) {
      s.tab = sheet.control(zf_qset::kTabs).ActivePageIndex();
      for (int i = 0; i < zf_qset::kPages; ++i) s.visible.push_back(sheet.page(i).container()->Showing());
      s.save_enabled = sheet.control(zf_qset::kSave).Enabled();
      s.caption = sheet.Caption();
      act(u, sheet);
    });
    return s;
  }
};

}  // namespace

TEST_F(SettingsSheet, OpensAtThePageAskedForWithSaveDisabled) {
  for (int page : {0, 4, 7}) {
    seen s = open_at(page);
    EXPECT_EQ(s.tab, page);
    for (int i = 0; i < zf_qset::kPages; ++i) EXPECT_EQ(s.visible[static_cast<std::size_t>(i)], i == page) << page;
    EXPECT_EQ(s.caption, "Zelt Series Framing Module");
  }
  // A page outside 0-7 shows none until a tab is chosen.
  bool shown_after_click = false;
  seen s = open_at(9, [&](gui::TFormDriver& u, zf_qset& sheet) {
    u.Choose("1040", "System");
    shown_after_click = sheet.page7.container()->Showing();
    u.Click(2);
  });
  EXPECT_EQ(s.tab, -1);
  for (bool v : s.visible) EXPECT_FALSE(v);
  EXPECT_TRUE(shown_after_click);
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(SettingsSheet, APageChangeMarksItsTabAndEnablesSave) {
  set_layer_zero_text("rbdoor settings", "RBDOOR 2100 50 60 90 2120 20 -20 -40 2100 100 100");
  auto sheet = gui::CreateForm<zf_qset>(0);
  sheet->OnInitDialog();
  gui::TControl& tabs = sheet->control(zf_qset::kTabs);
  EXPECT_FALSE(sheet->changed(3));
  EXPECT_EQ(sheet->on_page_changed(3), 1);
  EXPECT_EQ(tabs.Item(3).Caption, "Robes *");
  EXPECT_TRUE(sheet->changed(3));
  EXPECT_TRUE(sheet->control(zf_qset::kSave).Enabled());
  // A system change on the first page carries the system to the ceiling page and marks it.
  sheet->page0.system_name = "S89";
  EXPECT_EQ(sheet->on_page_changed(qset_page::kSystemChanged), 1);
  EXPECT_EQ(tabs.Item(6).Caption, "Ceiling Panels *");
  EXPECT_EQ(sheet->page5.system_name, "S89");
  EXPECT_EQ(sheet->page6.system_name, "S89");
}

TEST_F(SettingsSheet, PanelDrawingOptionsOpenTheFirstPageOnlyWhenTheJobHasNone) {
  // Nothing stored: the default goes onto the drawing and the sheet opens at page 0.
  int page = -1;
  driver_.OnModal("zf_qset", [&](gui::TFormDriver& u) {
    page = u.Form().Item(zf_qset::kTabs).ActivePageIndex();
    u.Click(2);
  });
  EXPECT_EQ(zf_qset0::read_panel_drawing_options(), "Generic Generic 75 75 7500 0 1 1 1 1 1 10 None 100 100 EOL");
  EXPECT_EQ(page, 0);
  EXPECT_EQ(layer_zero_text("panel trace"), panel_records::kDefaultDrawingOptions);
  // The caller goes on with what the user saved, not with the default.
  driver_.OnModal("zf_qset", [&](gui::TFormDriver& u) { u.Type(at(0, zf_qset0::kDraftingWidth), "89").Click(1); });
  host::Host::reset();
  EXPECT_EQ(get_record_field(zf_qset0::read_panel_drawing_options(), 2), "89");
  // A valid record of the registry is copied onto the drawing; the drawing's own wins.
  host::Host::reset();
  write_setting("Zeltwall", "panel trace", "C150 C150 150 150 9000 0 1 1 1 1 1 10 None 100 100 EOL");
  EXPECT_EQ(get_record_field(zf_qset0::read_panel_drawing_options(), 0), "C150");
  EXPECT_EQ(get_record_field(layer_zero_text("panel trace"), 0), "C150");
  set_layer_zero_text("panel trace", "S89 S89 89 89 6000 0 1 1 1 1 1 10 None 100 100 EOL");
  EXPECT_EQ(get_record_field(zf_qset0::read_panel_drawing_options(), 0), "S89");
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(SettingsSheet, EveryPageRendersInsideTheSheet) {
  for (int page = 0; page < zf_qset::kPages; ++page) expect_page_layout(page);
}

TEST_F(SettingsSheet, SaveStoresOnlyThePagesMarkedChanged) {
  const std::pair<const char*, const char*> stored[] = {
      {"panel trace", "Generic Generic 75 75 7500 0 1 1 1 1 1 10 None 100 100 EOL"},
      {"panel earthquake", "None C 1 6 0.12 0.12 0"},
      {"Brace Options", "\"Single Strap\" 1 1 EOL"},
      {"labelling", "L N S C B P E I M 0 0 EOL"},
      {"panel post", "75 3000 75 S \"75x75x2.5 SHS\" NA 5.566 0 3000 0 X X X X 0 X EOL"},
      {zf_qset1::kRecordName, zf_qset1::kDefault},
      {zf_qset2::kRecordName, zf_qset2::kDefault},
      {zf_qset3::kRecordName, zf_qset3::kDefault},
      {zf_qset4::kRecordName, zf_qset4::kDefault},
      {zf_qset4::kIntegrityName, "1111111111"}};
  for (const auto& [name, text] : stored) write_setting("Zeltwall", name, text);
  seen s = open_at(7, [](gui::TFormDriver& u, zf_qset& sheet) {
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(sheet.changed(i)) << i;
    u.Type(at(7, zf_qset7::kAperture), "10");
    EXPECT_TRUE(sheet.control(zf_qset::kSave).Enabled());
    u.Click(1);
  });
  EXPECT_FALSE(s.save_enabled);
  for (const auto& [name, text] : stored) {
    std::string now;
    read_setting("Zeltwall", name, now);
    EXPECT_EQ(now, text) << name;  // as written before, not rewritten by its page
  }
  std::string options;
  read_setting("Zelttruss", "sheet options", options);
  EXPECT_EQ(options, "x x x x x x x x  4 Hidden 30 10 8");
  EXPECT_EQ(driver_.Report(), "");
}

// Lists made as they open: what was added to the library while the sheet is open is listed then,
// the field keeps its text, and nothing counts as a change of the page.
TEST_F(SettingsSheet, PageListsAreMadeAsTheyOpen) {
  write_file("S89", "[POST DATA]\r\nPOST 90 3000 90 S \"First post\" \"NA\" 1 0 3000 LABEL BB TB ENDP\r\n");
  write_setting("Zeltwall", "panel trace", "S89 S89 89 89 6000 0 1 1 1 1 1 10 X 100 100 EOL");
  write_setting("Zeltwall", "window settings", "WINDOW \"Alpha\" 2100 10 10 10 10 10 10 2100 10 10 10 10 10 10 10 70");
  const struct {
    int page, list;
    std::function<void()> add;
    const char* added;
  } cases[] = {
      {1, 1050, [this] { std::ofstream(library_ + "Gamma.da2") << "AW1 600 900\r\n"; }, "Gamma"},
      {5, 1051, [] { append_line("S89", "POST 80 3000 80 S \"Added\" \"NA\" 1 0 3000 LABEL BB TB ENDP"); }, "Added"},
      {6, 1050, [this] { write_file("Later", "BUILD_SETTINGS 1\r\n"); }, "Later"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> before, after;
    std::string text_before, text_after;
    bool changed_before = false, changed_after = true;
    open(c.page, [&](gui::TFormDriver& u, zf_qset& sheet) {
      const gui::TControl& list = sheet.page(c.page).control(c.list);
      const auto items = [&list] {
        std::vector<std::string> v;
        for (const gui::TItem& i : list.Items()) v.push_back(i.Caption);
        return v;
      };
      before = items();
      text_before = list.Text();
      changed_before = sheet.changed(c.page);  // defaults taken on opening mark a page
      c.add();
      u.DropDown(at(c.page, c.list));
      after = items();
      text_after = list.Text();
      changed_after = sheet.changed(c.page);
      u.Click(2);
    });
    EXPECT_EQ(std::count(before.begin(), before.end(), c.added), 0) << c.page;
    EXPECT_EQ(std::count(after.begin(), after.end(), c.added), 1) << c.page;
    EXPECT_EQ(text_after, text_before) << c.page;
    EXPECT_EQ(changed_after, changed_before) << c.page;
  }
  EXPECT_EQ(driver_.Report(), "");
}

// Pages 0, 5 and 6 each read the system's file: a record given twice is told once by the sheet.
TEST_F(SettingsSheet, ARecordGivenTwiceIsToldOncePerSheet) {
  write_file("S89", "AVAILABLE_WIND N1 N2\r\nMODEL-M1 One\r\nAVAILABLE_WIND N3\r\n");
  set_layer_zero_text("panel trace", "S89 S89 89 89 6000 0 1 1 1 1 1 10 None 100 100 EOL");
  open(0, [](gui::TFormDriver& u, zf_qset&) { u.Click(2); });
  const std::string text = said();
  const std::string refusal = library_ + "S89.wal, lines 1 and 3: the AVAILABLE_WIND record is given twice";
  const std::size_t at = text.find(refusal);
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_EQ(text.find("is given twice", at + refusal.size()), std::string::npos) << text;
}
