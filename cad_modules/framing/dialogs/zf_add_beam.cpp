// The beam library's dialog: its coloured controls, loading the beams, showing one, storing and
// deleting.
#include "zf_add_beam.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/text/unit_texts.h"
#include "common/views/view_helpers.h"
#include "dialog_units.h"
#include "framing/dialogs/dialog_fields.h"
#include "framing/settings/zf_qset0.h"

using gui::TControlKind;

namespace {

const record_editor kBeams{"BEAM ", 1, {"[BEAM LIST]", "[BEAM DATA]"}, false, false};
const std::vector<std::string> kTypes = {"Lipped Cee",     "Open Cee", "RHS",     "Boxspan",
                                         "Universal Beam", "Zed",      "Channel", "Webbed"};

// The text colour of a box the designer changed.
const gui::TColor kChangedText = gui::RGB(0, 0, 255);

}  // namespace

zf_add_beam::zf_add_beam() : library_editor("zf_add_beam") {
  declare_controls();
  declare_handlers();
}

void zf_add_beam::declare_controls() {
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(dlu_x(290), dlu_y(222));
  place(add_control(TControlKind::GroupBox, -1, "Beam Editor"), 7, 4, 276, 212);
  const struct {
    int id;
    const char* label;
    TControlKind kind;
  } rows[] = {{kSystem, "System", TControlKind::ComboBox},   {kName, "Name", TControlKind::Edit},
              {kPartNumber, "Part No.", TControlKind::Edit}, {kHeight, "Height", TControlKind::Edit},
              {kWidth, "Width", TControlKind::Edit},         {kClearance, "Clearance", TControlKind::Edit},
              {kType, "Type", TControlKind::ComboBox}};
  int y = 16;
  for (const auto& row : rows) {
    place(add_control(TControlKind::Label, -1, row.label), 14, y + 2, 62, 10);
    place(add_control(row.kind, row.id), 78, y, 96, 13);
    y += 18;
  }
  place(add_control(TControlKind::Label, kColourLabel, "Drafting Colour #"), 14, y + 2, 62, 10);
  place(add_control(TControlKind::Edit, kColour), 78, y, 30, 13).SetReadOnly(true);
  place(add_control(TControlKind::Label, -1, "Note"), 14, y + 20, 62, 10);
  place(add_control(TControlKind::Memo, kNote), 78, y + 18, 96, 36);
  control(kSystem).SetComboStyle(gui::TComboStyle::csDropDownList);
  control(kType).SetComboStyle(gui::TComboStyle::csDropDownList);
  for (int id : {kSystem, kName, kPartNumber, kHeight, kWidth, kClearance, kType, kColour, kNote}) {
    const bool combo = id == kSystem || id == kType;
    coloured_[id] =
        combo ? std::unique_ptr<hmx_control>(std::make_unique<CHMXComboBox>()) : std::make_unique<CHMXEdit>();
    coloured_[id]->attach(control(id));
  }
  place(add_control(TControlKind::Label, -1, "Existing Beams"), 184, 16, 90, 10);
  place(add_control(TControlKind::ListBox, kList), 184, 28, 92, 166);
  place(add_control(TControlKind::Button, kAdd, "Add/Update"), 14, 200, 60, 14).SetEnabled(false);
  place(add_control(TControlKind::Button, kDelete, "Delete"), 114, 200, 60, 14).SetEnabled(false);
  place(add_control(TControlKind::Button, kClose, "Close"), 216, 200, 60, 14);
}

void zf_add_beam::declare_handlers() {
  bind_selected_string(kSystem, system_);
  for (auto [id, member] : {std::pair{kName, &name},
                            {kPartNumber, &part_number},
                            {kHeight, &height},
                            {kWidth, &width},
                            {kClearance, &clearance},
                            {kColour, &colour},
                            {kNote, &note}})
    bind_text(id, *member);
  bind_selected_string(kType, type);
  bind_selected_string(kList, selected_);

  for (int id : {kName, kPartNumber, kHeight, kWidth, kClearance, kNote})
    on_user(id, notification::text_changed, [this, id] { changed(id); });
  on_user(kType, notification::selection_changed, [this] { changed(kType); });
  on_user(kSystem, notification::selection_changed, [this] { on_choose_system(); });
  // The lists are made again as they open; opening the types also counts as a change of type.
  on_user(kSystem, notification::drop_down, [this] {
    UpdateData(true);
    fill_lists();
    show_values();
  });
  on_user(kType, notification::drop_down, [this] {
    UpdateData(true);
    fill_choices(kType, kTypes, type);
    changed(kType);
    show_values();
  });
  on_user(kColourLabel, notification::clicked, [this] { on_colour(); });
  on_user(kList, notification::double_clicked, [this] { on_list_double_click(); });
  on_user(kDelete, notification::clicked, [this] { on_delete(); });
}

bool zf_add_beam::OnInitDialog() {
  read_units();
  // The second copy of the system name in the panel drawing options.
  system_ = dialog_fields::field_text(zf_qset0::read_panel_drawing_options(), 1, "the panel drawing options");
  load_beams();
  fill_lists();
  return library_editor::OnInitDialog();
}

void zf_add_beam::OnOK() { on_add(); }

void zf_add_beam::run_editor() { show_editor(); }

int zf_add_beam::show_editor() {
  auto dialog = gui::CreateForm<zf_add_beam>();
  return dialog->DoModal();
}

// No header is looked for: the beam library only ever stores below an existing one.
void zf_add_beam::load_beams() {
  names_.clear();
  records_.clear();
  for (const std::string& line : wall_system_editor_lines(system_)) {
    if (!starts_with(line, "BEAM ")) continue;
    names_.push_back(dialog_fields::field_text(line, 1, "the beam library line"));
    records_.push_back(line);
  }
}

void zf_add_beam::fill_lists() {
  std::vector<std::string> systems = list_systems();
  std::sort(systems.begin(), systems.end());
  fill_choices(kSystem, systems, system_);
  fill_choices(kType, kTypes, type);
  fill_sorted(kList, names_);
}

std::string zf_add_beam::length(const std::string& millimetres) const {
  return format_length_text(millimetres, lunits_, luprec_);
}

void zf_add_beam::changed(int id) {
  coloured_.at(id)->set_text_colour(kChangedText);
  control(kAdd).SetEnabled(true);
}

void zf_add_beam::show_colour() {
  static_cast<CHMXEdit&>(*coloured_.at(kColour)).set_back_colour(colour_index_to_rgb(colour));
}

void zf_add_beam::on_choose_system() {
  UpdateData(true);
  changed(kSystem);
  clear_fields();
  load_beams();
  fill_lists();
  show_values();
}

void zf_add_beam::on_colour() {
  UpdateData(true);
  if (choose_colour_text(colour) != RTNORM) return;
  show_colour();
  control(kAdd).SetEnabled(true);
  show_values();
}

// A beam shows its first record of the name.
void zf_add_beam::on_list_double_click() {
  UpdateData(true);
  name = selected_;
  control(kDelete).SetEnabled(true);
  const auto record = std::find_if(records_.begin(), records_.end(), [&](const std::string& r) {
    return dialog_fields::field_text(r, 1, "the beam library line") == name;
  });
  if (record != records_.end()) {
    part_number = dialog_fields::field_text(*record, 2, "the beam library line");
    height = length(dialog_fields::field_text(*record, 3, "the beam library line"));
    width = length(dialog_fields::field_text(*record, 4, "the beam library line"));
    clearance = length(dialog_fields::field_text(*record, 5, "the beam library line"));
    type = dialog_fields::field_text(*record, 6, "the beam library line");
    note = dialog_fields::field_text(*record, 7, "the beam library line");
    colour = dialog_fields::field_text(*record, 12, "the beam library line");
    show_colour();
    fill_choices(kType, kTypes, type);
  }
  show_values();
}

// The defaults fill their gaps whether or not the entries are complete. Only a missing colour
// takes the default: the colours 1 to 9 are one digit long.
bool zf_add_beam::check_entries() {
  if (clearance.empty()) clearance = "0";
  if (part_number.size() < 3) part_number = "None";
  if (note.size() < 3) note = "None";
  if (colour.empty()) colour = "122";
  return name.size() >= 3 && height.size() >= 2 && width.size() >= 2 && type.size() >= 3;
}

std::string zf_add_beam::insert_record() const {
  for (const std::string* text : {&height, &width, &clearance})
    if (!is_length(*text) || has_blank_inside(*text)) return {};
  auto metric = [this](const std::string& text) { return imperial_text_to_metric(lunits_, text, luprec_); };
  return "BEAM " + quoted(record_text(name)) + " " + quoted(record_text(part_number)) + " " + metric(height) + " " +
         metric(width) + " " + metric(clearance) + " " + quoted(record_text(type)) + " " + quoted(record_text(note)) +
         " \"None\" 0 " + quoted(system_) + " 2440 " + colour;
}

void zf_add_beam::clear_fields() { name = part_number = height = width = clearance = type = colour = note = {}; }

void zf_add_beam::on_add() {
  UpdateData(true);
  const bool complete = check_entries();
  show_values();
  if (!complete) return (void)sds_alert("\nSorry...Data Incomplete...");
  const std::string record = insert_record();
  if (record.empty()) return (void)sds_alert("\nSorry...Height, width and clearance must be lengths...\n");
  if (!store(kBeams, record_text(name), record)) return;
  clear_fields();
  load_beams();
  fill_lists();
  show_values();
  sds_prompt("\nItem Added to Data File...\n");
}

void zf_add_beam::on_delete() {
  UpdateData(true);
  if (name.size() < 3 || !remove(kBeams, name)) return;
  clear_fields();
  load_beams();
  fill_lists();
  show_values();
  sds_prompt("\nItem Deleted From Data File...\n");
}
