// The special noggin library's dialog, its record and its Add at the command line.
#include "zf_add_snx.h"
#include "common/text/text_helpers.h"
#include "framing/dialogs/dialog_fields.h"

#include <algorithm>
#include <sstream>

#include "common/data_records.h"
#include "common/text/unit_texts.h"
#include "dialog_units.h"
#include "framing/settings/zf_qset0.h"

using gui::TControlKind;

namespace {

const record_editor kNoggins{"SNX", 1, {"[SPECIAL DWG]"}, true, false};

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

}  // namespace

zf_add_snx::zf_add_snx() : library_editor("zf_add_snx") {
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(dlu_x(290), dlu_y(206));
  place(add_control(TControlKind::GroupBox, -1, "Add Special Noggin to Library"), 7, 4, 276, 194);
  const struct {
    int id;
    const char* label;
    TControlKind kind;
    int y, height;
  } rows[] = {{kSystem, "System", TControlKind::ComboBox, 16, 13},
              {kName, "Drawing Name", TControlKind::Edit, 34, 13},
              {kDescription, "Description", TControlKind::Memo, 52, 30},
              {kMinimumLength, "Minumum Length", TControlKind::Edit, 88, 13},
              {kHeights, "Required Heights", TControlKind::Memo, 106, 30}};
  for (const auto& row : rows) {
    place(add_control(TControlKind::Label, -1, row.label), 14, row.y + 2, 62, 10);
    place(add_control(row.kind, row.id), 78, row.y, 96, row.height);
  }
  control(kSystem).SetComboStyle(gui::TComboStyle::csDropDownList);
  place(add_control(TControlKind::CheckBox, kStrong, "Allow Strong Orientation"), 78, 142, 100, 12);
  place(add_control(TControlKind::CheckBox, kWeak, "Allow Weak Orientation"), 78, 158, 100, 12);
  place(add_control(TControlKind::Label, -1, "Existing Noggins"), 184, 16, 90, 10);
  place(add_control(TControlKind::ListBox, kList), 184, 28, 92, 144);
  // Enter closes: Add leaves the dialog for the picks, and Delete cannot be undone.
  place(add_control(TControlKind::Button, kAdd, "Add"), 14, 178, 60, 14).SetDefault(false);
  place(add_control(TControlKind::Button, kDelete, "Delete"), 114, 178, 60, 14);
  place(add_control(TControlKind::Button, kClose, "Close"), 216, 178, 60, 14).SetDefault();
  declare_handlers();
}

void zf_add_snx::declare_handlers() {
  bind_selected_string(kSystem, system_);
  for (auto [id, member] :
       {std::pair{kName, &name}, {kDescription, &description}, {kMinimumLength, &minimum_length}, {kHeights, &heights}})
    bind_text(id, *member);
  bind_check(kStrong, strong);
  bind_check(kWeak, weak);
  bind_selected_string(kList, selected_);

  on_user(kSystem, notification::selection_changed, [this] {
    UpdateData(true);
    load_library();
    fill_lists();
    show_values();
  });
  on_user(kSystem, notification::drop_down, [this] {  // the systems are listed again as the list opens
    UpdateData(true);
    fill_lists();
    show_values();
  });
  on_user(kList, notification::selection_changed, [this] {
    UpdateData(true);
    on_list_select();
    show_values();
  });
  on_user(kDelete, notification::clicked, [this] { on_delete(); });
}

bool zf_add_snx::OnInitDialog() {
  read_units();
  system_ = dialog_fields::field_text(zf_qset0::read_panel_drawing_options(), 0, "the panel drawing options");
  load_library();
  fill_lists();
  return library_editor::OnInitDialog();
}

void zf_add_snx::run_paneladdsnx() { show_editor(); }

int zf_add_snx::show_editor() {
  auto dialog = gui::CreateForm<zf_add_snx>();
  const int result = dialog->DoModal();
  if (result == kOk) dialog->add_at_command_line();
  return result;
}

void zf_add_snx::load_library() {
  make_detail_folder(kDetailFolder);
  ensure(kNoggins.headers.front());
  lines_ = wall_system_editor_lines(system_);
}

void zf_add_snx::fill_lists() {
  std::vector<std::string> names;
  for (const std::string& line : lines_)
    if (starts_with(line, kNoggins.keyword))
      names.push_back(dialog_fields::field_text(line, 1, "the special noggin library line"));
  fill_sorted(kList, names);
  std::vector<std::string> systems = list_systems();
  std::sort(systems.begin(), systems.end());
  fill_choices(kSystem, systems, system_);
}

// A noggin shows its last record of the description.
void zf_add_snx::on_list_select() {
  heights = {};
  description = selected_;
  for (const std::string& line : lines_) {
    if (!starts_with(line, kNoggins.keyword) ||
        dialog_fields::field_text(line, 1, "the special noggin library line") != description)
      continue;
    name = dialog_fields::field_text(line, 2, "the special noggin library line");
    minimum_length =
        format_length_text(dialog_fields::field_text(line, 4, "the special noggin library line"), lunits_, luprec_);
    show_heights(dialog_fields::field_text(line, 5, "the special noggin library line"));
    const std::string code = dialog_fields::field_text(line, 3, "the special noggin library line");
    strong = code == "S" || code == "A";
    weak = code == "W" || code == "A";
  }
}

// The list of heights ends at the first value shorter than three characters.
void zf_add_snx::show_heights(const std::string& millimetres) {
  std::string shown;
  for (const std::string& item : words(millimetres)) {
    if (item.size() < 3) break;
    shown += "   " + format_length_text(item, lunits_, luprec_);
  }
  heights = trimmed(shown);
}

bool zf_add_snx::check_entries() const {
  return name.size() >= 2 && description.size() >= 2 && !minimum_length.empty() && !heights.empty();
}

// In imperial drawings each height ends with its inch mark; text after the last one is dropped.
std::vector<std::string> zf_add_snx::height_texts() const {
  if (lunits_ == 2) return words(heights);
  std::vector<std::string> texts;
  for (std::size_t from = 0, mark; (mark = heights.find('"', from)) != std::string::npos; from = mark + 1)
    texts.push_back(trimmed(heights.substr(from, mark - from)));
  return texts;
}

std::string zf_add_snx::heights_to_metric() const {
  if (lunits_ == 2) return record_text(heights);
  std::string metric;
  for (const std::string& text : height_texts()) metric += " " + imperial_text_to_metric(lunits_, text, 0);
  return metric;
}

std::string zf_add_snx::insert_record() const {
  const std::vector<std::string> texts = height_texts();
  if (!is_length(minimum_length) || has_blank_inside(minimum_length) ||
      !std::all_of(texts.begin(), texts.end(), [this](const std::string& t) { return is_length(t); }))
    return {};
  const char* orientation = strong && weak ? "A" : strong ? "S" : "W";
  const std::string minimum = lunits_ == 2 ? minimum_length : imperial_text_to_metric(lunits_, minimum_length, 0);
  return "SNX " + quoted(record_text(description)) + " " + quoted(name) + " " + orientation + " " + trimmed(minimum) +
         " \" " + heights_to_metric() + "\" EOL";
}

void zf_add_snx::on_delete() {
  UpdateData(true);
  if (selected_.empty()) return;
  // The drawings deleted are those the removed records name, whatever the Drawing Name box shows.
  std::vector<std::string> drawings;
  for (const std::string& line : wall_system_editor_lines(system_))
    if (starts_with(line, kNoggins.keyword) &&
        dialog_fields::field_text(line, 1, "the special noggin library line") == description)
      drawings.push_back(dialog_fields::field_text(line, 2, "the special noggin library line"));
  if (!remove(kNoggins, description)) return;
  sds_prompt("\nSelected Detail Drawing Deleted...");
  for (const std::string& drawing : drawings) delete_detail_drawing(kDetailFolder, drawing);
  name = description = minimum_length = heights = selected_ = {};
  strong = weak = false;
  load_library();
  fill_lists();
  show_values();
}

void zf_add_snx::add_at_command_line() {
  sds_name selection = {0, 0};
  sds_point base = {0, 0, 0};
  if (!pick_detail(selection, base)) return;
  const std::string record = insert_record();
  if (!check_entries()) {
    sds_alert("\nSorry Data Incomplete...");
  } else if (record.empty()) {
    sds_alert("\nSorry...Minimum length and heights must be lengths...\n");
  } else if (write_detail_drawing(kDetailFolder, name, selection, base, factor_)) {
    load_library();
    if (store(kNoggins, record_text(description), record)) sds_prompt("\nDetail Added to Library...\n");
  }
  sds_ssfree(selection);
}
