#include <gtest/gtest.h>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"
#include "common/tests/CommonTestSupport.h"
#include "gui/Headless.h"

using gui::TControlKind;

namespace {

// A small settings dialog: a text, a check box, a list choice and a read-only result.
class settings_dialog : public module_dialog {
 public:
  std::string width = "90", log;
  bool braced = true;
  int system = 1;
  CReadOnlyEdit result;

  settings_dialog() : module_dialog("settings_dialog") {
    add_control(TControlKind::Edit, 1001);
    add_control(TControlKind::CheckBox, 1002, "Braced");
    add_control(TControlKind::ListBox, 1003).SetItems({"Wall", "Floor", "Truss"});
    add_control(TControlKind::Edit, 1004).SetReadOnly(true);
    add_control(TControlKind::Button, kOk, "OK");
    add_control(TControlKind::Button, kCancel, "Cancel");
    bind_text(1001, width);
    bind_check(1002, braced);
    bind_selection(1003, system);
    bind_control(1004, [this](gui::TControl& c) { result.attach(c); });
    on(1001, notification::text_changed, [this] { log += "text " + control(1001).Text() + ";"; });
    on(1002, notification::clicked,
       [this] { log += std::string("check ") + (control(1002).Checked() ? "1" : "0") + ";"; });
    on(1003, notification::selection_changed,
       [this] { log += "list " + std::to_string(control(1003).ItemIndex()) + ";"; });
    on(1003, notification::double_clicked, [this] { log += "double;"; });
    set_tool_tip(1001, "Member width");
  }
};

}  // namespace

using ModuleDialog = HostSession;

TEST_F(ModuleDialog, WritingValuesFiresTheirNotificationsInControlOrder) {
  settings_dialog d;  // never shown: a holder of settings
  d.UpdateData(false);
  EXPECT_EQ(d.log, "text 90;check 1;list 1;");
  EXPECT_EQ(d.control(1003).ItemIndex(), 1);
  d.control(1001).SetText("150");  // the user's change notifies once
  EXPECT_EQ(d.log, "text 90;check 1;list 1;text 150;");
  d.UpdateData(true);
  EXPECT_EQ(d.width, "150");
  EXPECT_EQ(d.control(1001).Hint(), "Member width");
}

TEST_F(ModuleDialog, OkSavesCancelDoesNot) {
  gui::THeadlessDriver driver;
  settings_dialog d;
  driver.OnModal("settings_dialog", [](gui::TFormDriver& u) {
    u.Type("1001", "120").Check("1002", false).Choose("1003", 2).DblClick("1003");
    u.Key(gui::VK_RETURN);
  });
  EXPECT_EQ(d.DoModal(), module_dialog::kOk);
  EXPECT_EQ(d.width, "120");
  EXPECT_FALSE(d.braced);
  EXPECT_EQ(d.system, 2);
  EXPECT_NE(d.log.find("list 2;double;"), std::string::npos) << d.log;

  driver.OnModal("settings_dialog", [](gui::TFormDriver& u) { u.Type("1001", "999").Key(gui::VK_ESCAPE); });
  EXPECT_EQ(d.DoModal(), module_dialog::kCancel);
  EXPECT_EQ(d.width, "120");
  EXPECT_EQ(driver.Report(), "");
}

// A combo box's list dropping down and the user's choice of a tab reach the dialog's handlers; a
// tab chosen by code sends nothing.
TEST_F(ModuleDialog, DropDownAndTabChoiceNotify) {
  gui::THeadlessDriver driver;
  module_dialog d("lists_dialog");
  d.add_control(TControlKind::ComboBox, 1050).SetComboStyle(gui::TComboStyle::csDropDownList);
  d.add_control(TControlKind::TabControl, 1124).SetItems({"Frame", "Beam"});
  d.add_control(TControlKind::Button, module_dialog::kOk, "OK");
  std::string log;
  d.on(1050, notification::drop_down, [&] {
    log += "drop;";
    d.control(1050).SetItems({"C75", "C90"});
  });
  d.on(1050, notification::selection_changed, [&] { log += "list " + d.control(1050).Text() + ";"; });
  d.on(1124, notification::selection_changed,
       [&] { log += "tab " + std::to_string(d.control(1124).ActivePageIndex()) + ";"; });
  d.control(1124).SetActivePageIndex(0);
  driver.OnModal("lists_dialog",
                 [](gui::TFormDriver& u) { u.DropDown("1050").Choose("1050", "C90").Choose("1124", 1).Click("1"); });
  d.DoModal();
  EXPECT_EQ(log, "drop;list C90;tab 1;");
  EXPECT_EQ(driver.Report(), "");
}

TEST_F(ModuleDialog, ReadOnlyEditColours) {
  settings_dialog d;
  d.UpdateData(false);
  EXPECT_FALSE(d.result.brush().has_value());
  EXPECT_EQ(d.control(1004).Font().Color, 0);  // black text before any colour is set
  d.result.show_grey_red();
  EXPECT_EQ(d.control(1004).Color(), 0xC8D0D4);
  EXPECT_EQ(d.control(1004).Font().Color, 0x0000FF);
  d.result.show_white_blue();
  EXPECT_EQ(*d.result.brush(), 0xFFFFFF);
  EXPECT_EQ(d.control(1004).Color(), 0xFFFFFF);
  EXPECT_EQ(d.control(1004).Font().Color, 0xFF0000);
}

// Two dialogs placed in panels of one form (the pages of a sheet) keep their equal ids apart:
// each finds, binds and hears its own control, which the form names "<panel>.<id>".
TEST_F(ModuleDialog, DialogsPlacedInOneFormKeepTheirControlsApart) {
  struct page : module_dialog {
    std::string value, heard;
    page(gui::TControl& area) : module_dialog("page") {
      place_in(area);
      add_control(TControlKind::Edit, 1001);
      bind_text(1001, value);
      on(1001, notification::text_changed, [this] { heard += control(1001).Text() + ";"; });
    }
  };
  gui::THeadlessDriver driver;
  module_dialog sheet("sheet");
  page first(sheet.Add(TControlKind::Panel, "first")), second(sheet.Add(TControlKind::Panel, "second"));
  first.value = "A";
  second.value = "B";
  first.UpdateData(false);
  second.UpdateData(false);
  EXPECT_EQ(sheet.Find("first.1001").Text(), "A");
  EXPECT_EQ(&second.control(1001), &sheet.Find("second.1001"));
  driver.Drive(sheet).Type("second.1001", "C");
  second.UpdateData(true);
  EXPECT_EQ(second.value, "C");
  EXPECT_EQ(first.heard, "A;");
  EXPECT_EQ(second.heard, "B;C;");
}

// What a handler writes to another control is the dialog's own write: it does not run that
// control's handlers again. Handlers for the designer's actions only run on the designer's own.
TEST_F(ModuleDialog, HandlersDoNotRunAgainOnTheDialogsOwnWrites) {
  settings_dialog d;
  int width_changes = 0, user_checks = 0;
  d.on(1001, notification::text_changed, [&] {
    ++width_changes;
    d.control(1002).SetChecked(d.control(1001).Text() != "0");  // a dependent control follows
  });
  d.on_user(1002, notification::clicked, [&] { ++user_checks; });
  d.UpdateData(false);
  d.show_values();
  EXPECT_EQ(user_checks, 0);
  d.log.clear();
  d.control(1001).SetText("0");  // the user's change: its handler once, the check box's not
  EXPECT_EQ(width_changes, 3);
  EXPECT_EQ(d.log, "text 0;");
  EXPECT_FALSE(d.control(1002).Checked());
  EXPECT_EQ(user_checks, 0);
  d.control(1002).SetChecked(true);  // the user's own click
  EXPECT_EQ(d.log, "text 0;check 1;");
  EXPECT_EQ(user_checks, 1);
}
