// The settings sheet: its tabs, the page area, the page-changed message and Save.
#include "zf_qset.h"

#include "host/sds.h"
#include "wall_system_file.h"

using gui::TControl;
using gui::TControlKind;

namespace {

struct tab {
  const char* caption;
  const char* changed;
};
constexpr tab kTabs[zf_qset::kPages] = {{"Panels", "Panels *"},     {"Windows", "Windows *"},     {"Doors", "Doors *"},
                                        {"Robes", "Robes *"},       {"Brickwork", "Brickwork *"}, {"Misc", "Misc *"},
                                        {"Ceilings", "Ceilings *"}, {"System", "System *"}};
constexpr const char* kCeilingPanelsChanged = "Ceiling Panels *";

// The sheet's layout in pixels: the tab control and, inside it, the page area.
constexpr gui::TRect kTabBounds{8, 8, 8 + 624, 8 + 508};
constexpr int kButtonTop = 524, kButtonWidth = 88, kButtonHeight = 26;

}  // namespace

zf_qset::zf_qset(int initial_page)
    : module_dialog("zf_qset"),
      pages_{&page0, &page1, &page2, &page3, &page4, &page5, &page6, &page7},
      initial_page_(initial_page) {
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(kTabBounds.Right + 8, kButtonTop + kButtonHeight + 8);
  TControl& tabs = add_control(TControlKind::TabControl, kTabs);
  tabs.SetBounds(kTabBounds.Left, kTabBounds.Top, kTabBounds.Width(), kTabBounds.Height());
  for (const tab& t : ::kTabs) tabs.AddItem(t.caption);
  tabs.OnChange = [this](TControl& c) { show(c.ActivePageIndex()); };
  add_control(TControlKind::Button, kSave, "Save")
      .SetBounds(kTabBounds.Right - 2 * kButtonWidth - 8, kButtonTop, kButtonWidth, kButtonHeight)
      .SetEnabled(false);
  add_control(TControlKind::Button, kCancel, "Cancel")
      .SetBounds(kTabBounds.Right - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight);
  // The page area: 15 and 35 pixels from the origin, 8 narrower and 30 lower than the tabs.
  for (qset_page* p : pages_) {
    TControl& area = Add(TControlKind::Panel, "page" + std::to_string(p->index()));
    area.SetLayout(gui::TLayoutStyle::lsAbsolute);
    area.SetBounds(15, 35, kTabBounds.Width() - 8, kTabBounds.Height() - 30);
    area.SetVisible(false);
    p->create(area, [this](int what) { on_page_changed(what); });
  }
}

void zf_qset::run_qset() { show_page(0); }

void zf_qset::show_page(int index) {
  // Each page reads the system's file: a record given twice is told once, not once a page.
  const wall_refusals_told_once told_once;
  auto sheet = gui::CreateForm<zf_qset>(index);
  sheet->DoModal();
}

bool zf_qset::OnInitDialog() {
  module_dialog::OnInitDialog();
  show(initial_page_);
  if (loaded_) return true;
  loaded_ = true;
  page0.load_page();
  copy_system_name();
  for (int i = 1; i < kPages; ++i) page(i).load_page();
  return true;
}

void zf_qset::copy_system_name() {
  page5.system_name = page0.system_name;
  page6.read_values();
  page6.system_name = page5.system_name;
  page6.show_values();
}

void zf_qset::show(int index) {
  for (qset_page* p : pages_) p->container()->SetVisible(p->index() == index);
  control(kTabs).SetActivePageIndex(index >= 0 && index < kPages ? index : -1);
}

bool zf_qset::changed(int index) const {
  const std::string& caption = control(kTabs).Item(index).Caption;
  return !caption.empty() && caption.back() == '*';
}

int zf_qset::on_page_changed(int what) {
  TControl& tabs = control(kTabs);
  if (what >= 0 && what < kPages) {
    tabs.Item(what).Caption = ::kTabs[what].changed;
    tabs.ItemChanged(what);
  } else if (what == qset_page::kSystemChanged) {
    copy_system_name();
    page6.choose_auto_material();
    tabs.Item(6).Caption = kCeilingPanelsChanged;
    tabs.ItemChanged(6);
  }
  control(kSave).SetEnabled(true);
  return 1;
}

void zf_qset::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(kOk);
  bool all_stored = true;
  for (qset_page* p : pages_)
    if (changed(p->index()) && !p->save_page()) all_stored = false;
  sds_prompt(all_stored ? "\nSettings Saved as Required...\n" : "\nSome Settings Were Not Saved...\n");
}
