// The member library's form: dialog 260.
#include "zj_member.h"

#include "common/dialogs/list_dialog.h"
#include "common/drawing/entity_helpers.h"
#include "dialog_layout.h"
#include "floor/library/floor_settings.h"
#include "floor/members/floor_member.h"

using gui::TControlKind;

const library_form::form_kind zj_member::kKind{"zj_member", &kMemberRecords, "last member", kDefaultMember,
                                               "\nFloor System"};
const char* const zj_member::kTypes[8] = {"Lipped Cee", "Open Cee", "RHS",     "Boxspan",
                                          "Ubeam",      "Zed",      "Channel", "Webbed Joist"};

zj_member::zj_member(std::string settings, const std::string& record) : library_form(kKind, std::move(settings)) {
  form = member_form_of(record);
  const gui::TDialogUnits& du = floor_dialog_units();
  du.Apply(*this, 358, 236);
  du.Place(add_control(TControlKind::GroupBox, -1, "Add Member Details"), 7, 4, 344, 204);
  const struct {
    int id;
    const char* label;
    std::string* text;
  } rows[] = {{kName, "Member Name", &form.name},
              {kType, "Member Type", &form.type},
              {kPartNumber, "Part No. or CNC Code", &form.part_number},
              {kHeight, "Material Height", &form.height},
              {kActualWidth, "Material Actual Width", &form.actual_width},
              {kDraftingWidth, "Material Drafting Width", &form.drafting_width},
              {kWeight, "Member Weight", &form.weight},
              {kMaxLength, "Maximum Length", &form.max_length},
              {kColour, "Drafting Colour", &form.colour},
              {kOrientations, "Orientations", &form.orientations}};
  int y = 18;
  for (const auto& row : rows) {
    du.Place(add_control(TControlKind::Label, -1, row.label), 14, y + 2, 78, 8);
    du.Place(add_control(TControlKind::Edit, row.id), 94, y, 50, 12).SetReadOnly(row.id == kType);
    bind_text(row.id, *row.text);
    y += 18;
  }
  du.Place(add_control(TControlKind::Button, kTypeButton, "S"), 147, 18 + 18, 12, 12);
  du.Place(add_control(TControlKind::Button, kColourButton, "S"), 147, 18 + 8 * 18, 12, 12);
  du.Place(add_control(TControlKind::Label, kSystemLabel), 166, 16, 64, 18);
  du.Place(add_control(TControlKind::Label, -1, "Clearance as Bearer"), 166, 40, 80, 8);
  du.Place(add_control(TControlKind::Edit, kBearerClearance), 166, 50, 50, 12);
  du.Place(add_control(TControlKind::Label, -1, "Clearance as Joist"), 166, 66, 80, 8);
  du.Place(add_control(TControlKind::Edit, kJoistClearance), 166, 76, 50, 12);
  bind_text(kBearerClearance, form.bearer_clearance);
  bind_text(kJoistClearance, form.joist_clearance);
  du.Place(add_control(TControlKind::GroupBox, -1, "Allowed Usage"), 163, 96, 98, 66);
  const struct {
    int id;
    const char* caption;
    bool* ticked;
  } usages[] = {{kEndBearer, "Allow as End Bearer", &form.end_bearer},
                {kSideBearer, "Allow as Side Bearer", &form.side_bearer},
                {kInternalBearer, "Allow as Int Bearer", &form.internal_bearer},
                {kJoist, "Allow as Joist", &form.joist}};
  y = 108;
  for (const auto& u : usages) {
    du.Place(add_control(TControlKind::CheckBox, u.id, u.caption), 168, y, 90, 10);
    bind_check(u.id, *u.ticked);
    y += 13;
  }
  du.Place(add_control(TControlKind::Label, -1, "Existing Members"), 268, 16, 76, 8);
  du.Place(add_control(TControlKind::ListBox, kList), 268, 26, 76, 100);
  add_picture(268, 130, 76, 74);
  du.Place(add_control(TControlKind::Button, kAdd, "Add/Update"), 7, 214, 60, 15).SetDefault();
  du.Place(add_control(TControlKind::Button, kDelete, "Delete"), 149, 214, 60, 15);
  du.Place(add_control(TControlKind::Button, kClose, "Close"), 291, 214, 60, 15);
  declare(kAdd, kDelete);
  on_user(kTypeButton, notification::clicked, [this] {
    UpdateData(true);
    choose_type();
    show_values();
  });
  on_user(kColourButton, notification::clicked, [this] {
    UpdateData(true);
    choose_colour();
    show_values();
  });
}

void zj_member::run_jam() {
  const std::string settings = get_floor_settings();
  const std::string record = remembered_record(kKind);
  auto dialog = gui::CreateForm<zj_member>(settings, record);
  dialog->DoModal();
}

std::string zj_member::form_record(entry_refusal& refusal) const { return member_record_text(form, refusal); }

// The entries typed so far are taken in first, so choosing a type keeps them.
void zj_member::choose_type() {
  std::string chosen;
  if (choose_from_list({std::begin(kTypes), std::end(kTypes)}, chosen, form.type) != 1 || chosen.size() <= 1) return;
  form.type = chosen;
  show_section_picture(form.type, true);
}

void zj_member::choose_colour() { choose_colour_text(form.colour); }
