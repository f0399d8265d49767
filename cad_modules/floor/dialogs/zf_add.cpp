// The add member form and c:jim.
#include "zf_add.h"

#include "common/data_records.h"
#include "common/dialogs/list_dialog.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "dialog_layout.h"
#include "floor/dialogs/floor_pictures.h"
#include "floor/library/floor_settings.h"
#include "floor/library/floor_system_file.h"
#include "floor/library/option_records.h"
#include "floor/members/floor_member.h"

using gui::TControlKind;

zf_add::zf_add(std::string settings, add_choices values, std::string rl)
    : module_dialog("zf_add"), choices(std::move(values)), settings_(std::move(settings)) {
  choices.rl = std::move(rl);
  system = floor_setting(settings_, floor_field::system, "floor system");
  const gui::TDialogUnits& du = floor_dialog_units();
  du.Apply(*this, 246, 190);
  du.Place(add_control(TControlKind::GroupBox, -1, "Add a Floor Member"), 7, 4, 232, 158);
  struct row {
    int id;
    const char* label;
    std::string* value;
    int button;
  } rows[] = {{kSystem, "System", &system, 0},
              {kType, "Member Type", &choices.type, kChooseType},
              {kCategory, "Member Catagory", &choices.category, 0},
              {kUsage, "Member Usage", &choices.usage, kChooseUsage},
              {kSize, "Member Size", &choices.size, 0},
              {kRl, "Member RL", &choices.rl, kPickRl}};
  int y = 16;
  for (const row& r : rows) {
    du.Place(add_control(TControlKind::Label, -1, r.label), 14, y + 2, 60, 8);
    gui::TControl& edit = add_control(TControlKind::Edit, r.id);
    du.Place(edit, 76, y, 90, 12);
    if (r.id != kRl) edit.SetReadOnly(true);
    bind_text(r.id, *r.value);
    if (r.button) du.Place(add_control(TControlKind::Button, r.button, r.id == kRl ? "G" : "S"), 170, y, 14, 12);
    y += 16;
  }
  const struct {
    int id;
    const char* label;
    bool* value;
  } checks[] = {{kDouble, "Double Member", &choices.double_member},
                {kCutIn, "Cut In Member", &choices.cut_in},
                {kShowAsLine, "Show as Line", &choices.show_as_line},
                {kSpare, "Spare", &spare}};
  int x = 14;
  for (const auto& c : checks) {
    du.Place(add_control(TControlKind::CheckBox, c.id, c.label), x,
             120 + (c.id == kSpare || c.id == kShowAsLine ? 14 : 0), 70, 10);
    bind_check(c.id, *c.value);
    x = x == 14 ? 90 : 14;
  }
  control(kSpare).SetEnabled(false);
  gui::TControl& frame = du.Place(add_control(TControlKind::PaintBox, kPicture), 190, 16, 42, 90);
  frame.OnPaint = [](gui::TControl& c, gui::TCanvas& canvas) { paint_picture(canvas, c.ClientRect(), kPictureArt); };
  du.Place(add_control(TControlKind::Button, kOk, "Add"), 7, 168, 50, 15);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 189, 168, 50, 15);
  on_user(kChooseType, notification::clicked, [this] { choose_type(); });
  on_user(kChooseUsage, notification::clicked, [this] { choose_usage(); });
  // A member cut into the others is drawn whole, and a line is cut into nothing.
  on_user(kCutIn, notification::clicked, [this] {
    UpdateData(true);
    if (choices.cut_in) choices.show_as_line = false;
    show_values();
  });
  on_user(kShowAsLine, notification::clicked, [this] {
    UpdateData(true);
    if (choices.show_as_line) choices.cut_in = false;
    show_values();
  });
  on_user(kPickRl, notification::clicked, [this] {
    if (!UpdateData(true)) return;
    pick_rl = true;
    EndDialog(kOk);
  });
}

void zf_add::choose_type() {
  if (!UpdateData(true)) return;
  letter = usage_letter(choices.usage, letter);
  const std::vector<std::string> lines = usable_members(settings_, letter);
  std::vector<std::string> names;
  for (const std::string& l : lines)
    names.push_back(floor_record(l, "the floor system file").field(member_field::name, "name"));
  std::string chosen;
  if (choose_from_list(names, chosen, choices.type) == kOk && chosen.size() > 1) {
    choices.type = chosen;
    record = find_member(lines, chosen, record);
    choices.category = floor_record(record, "the floor system file").field(member_field::kind, "kind");
    choices.size = member_size(record);
  }
  show_values();
}

void zf_add::choose_usage() {
  if (!UpdateData(true)) return;
  std::string chosen;
  if (choose_from_list({"Joist", "End Bearer", "Side Bearer", "Internal Bearer"}, chosen, choices.usage) == kOk &&
      chosen.size() > 1)
    choices.usage = chosen;
  show_values();
}

void zf_add::OnOK() {
  if (!UpdateData(true)) return;
  // The level is written on the member as typed: one that is no number is refused with the form
  // left open.
  if (const std::string why = number_entry_refusal(choices.rl); !why.empty()) {
    sds_alert(("\nSorry...The \"Member RL\" " + why + " to amend...").c_str());
    return;
  }
  EndDialog(kOk);
}

void zf_add::run_jim() {
  const std::string settings = get_floor_settings();
  add_choices choices = load_add_choices();
  std::string add_in;
  if (read_setting("Zeltfloor", "Zf_add_in", add_in) != 1) add_in = add_in_record(choices);
  std::string rl = shown_rl(add_in, settings);
  for (;;) {
    auto dialog = gui::CreateForm<zf_add>(settings, choices, rl);
    if (dialog->DoModal() != kOk) return;
    choices = dialog->choices;
    std::string record = dialog->record;
    if (!dialog->pick_rl) {
      if (record.size() < 2) {
        const std::string letter = usage_letter(choices.usage, dialog->letter);
        record = find_member(usable_members(settings, letter), choices.type, record);
      }
      const std::string saved = save_add_choices(choices);
      place_added_member(choices, record, settings, saved);
      sds_redraw(nullptr, 0);
      return;
    }
    // "G": the level of a picked member, else the floor's.
    save_add_choices(choices);
    sds_prompt("\nSelect Member to Aquire Rl...\n");
    sds_resbuf* filter = member_filter();
    sds_name picked, first;
    rl = floor_setting(settings, 13, "RL");
    bool found = false;
    if (sds_ssget(nullptr, nullptr, nullptr, filter, picked) == RTNORM) {
      found = sds_ssname(picked, 0, first) == RTNORM;
      sds_ssfree(picked);
    }
    sds_relrb(filter);
    // The picked member's level, read whole: a damaged or doubled one is refused naming it.
    if (found) {
      const kept_record level =
          read_kept_record(first, "zf_rl", describe_entity(first, "the floor member"), record_need::optional);
      if (level.present) {
        level.number(0, "level");
        rl = level.text;
      }
    }
  }
}
