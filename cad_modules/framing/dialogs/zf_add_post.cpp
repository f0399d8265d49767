// The post library's dialog: loading (and seeding) the posts, showing one, storing and deleting.
#include "zf_add_post.h"

#include "common/data_records.h"
#include "common/dialogs/list_dialog.h"
#include "common/module_frame.h"
#include "common/text/text_functions.h"
#include "dialog_units.h"
#include "framing/dialogs/dialog_fields.h"
#include "framing/settings/wall_system_file.h"
#include "framing/settings/zf_qset0.h"

using gui::TControlKind;

namespace {

const record_editor kPosts{"POST", 5, {"[POST DATA]"}, false, false};

// A size or weight of a POST line, a number by the one rule: one that is none is refused naming the
// line and the field, never shown as 0.
double field_number(const std::string& record, int field, const char* name) {
  return kept_record_of(record, "POST", "the post library").number(field, name);
}

std::string shape_text(const std::string& code) {
  if (code == "R") return "Round";
  if (code == "S") return "Square";
  if (code == "RE") return "Rectangular";
  return code;
}

std::string shape_code(const std::string& text) {
  if (text == "Rectangular") return "RE";
  if (text == "Round") return "R";
  return "S";
}

}  // namespace

zf_add_post::zf_add_post() : library_editor("zf_add_post") {
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(dlu_x(290), dlu_y(176));
  place(add_control(TControlKind::GroupBox, -1, "Available Posts"), 7, 4, 276, 164);
  add_field_rows({{kSystem, "System Type", true},
                  {kName, "Post  Name", false},
                  {kPartNumber, "Part Number", false},
                  {kShape, "Profile or Shape", true},
                  {kWidth, "Post Width", false},
                  {kDepth, "Post Depth", false},
                  {kWeight, "Weight or Mass", false}});
  place(add_control(TControlKind::Button, kSystemButton, "S"), 161, 16, 14, 13);
  place(add_control(TControlKind::Button, kShapeButton, "S"), 161, 16 + 3 * 18, 14, 13);
  place(add_control(TControlKind::Label, -1, "Existing Posts"), 184, 16, 90, 10);
  place(add_control(TControlKind::ListBox, kList), 184, 28, 92, 112);
  place(add_control(TControlKind::Button, kAdd, "Add/Update"), 14, 148, 60, 14);
  place(add_control(TControlKind::Button, kDelete, "Delete"), 114, 148, 60, 14);
  place(add_control(TControlKind::Button, kClose, "Close"), 216, 148, 60, 14);
  control(kAdd).SetDefault();  // Enter stores the post

  bind_text(kSystem, system_);
  for (auto [id, member] : {std::pair{kName, &name},
                            {kPartNumber, &part_number},
                            {kShape, &shape},
                            {kWidth, &width},
                            {kDepth, &depth},
                            {kWeight, &weight}})
    bind_text(id, *member);
  bind_selected_string(kList, selected_);

  on_user(kList, notification::selection_changed, [this] {
    UpdateData(true);
    on_list_select();
    show_values();
  });
  on_user(kSystemButton, notification::clicked, [this] {
    UpdateData(true);
    if (choose_system()) {
      load_posts();
      fill_list();
    }
    show_values();
  });
  on_user(kShapeButton, notification::clicked, [this] {
    UpdateData(true);
    std::string chosen;
    if (choose_from_list({"Square", "Round", "Rectangular"}, chosen, shape) == kOk && chosen.size() >= 2)
      shape = chosen;
    show_values();
  });
  on_user(kAdd, notification::clicked, [this] { on_add(); });
  on_user(kDelete, notification::clicked, [this] { on_delete(); });
}

bool zf_add_post::OnInitDialog() {
  read_units();
  system_ = dialog_fields::field_text(zf_qset0::read_panel_drawing_options(), 0, "the panel drawing options");
  load_posts();
  library_editor::OnInitDialog();
  fill_list();
  return true;
}

void zf_add_post::run_paneladdpost() { show_editor(); }

int zf_add_post::show_editor() {
  auto dialog = gui::CreateForm<zf_add_post>();
  return dialog->DoModal();
}

void zf_add_post::load_posts() {
  names_.clear();
  records_.clear();
  if (!ensure("[POST DATA]", kDefaultPostRecords)) return;
  for (const std::string& line : wall_system_editor_lines(system_)) {
    if (!starts_with(line, "POST")) continue;
    names_.push_back(dialog_fields::field_text(line, 5, "the post library line"));
    records_.push_back(line);
  }
}

void zf_add_post::fill_list() { fill_sorted(kList, names_); }

void zf_add_post::on_list_select() {
  name = selected_;
  std::string record;
  for (const std::string& r : records_)
    if (dialog_fields::field_text(r, 5, "the post library line") == name) record = r;
  width = format_real(field_number(record, 1, "width") * factor_, lunits_, luprec_);
  depth = format_real(field_number(record, 3, "depth") * factor_, lunits_, luprec_);
  shape = shape_text(dialog_fields::field_text(record, 4, "the post library line"));
  part_number = dialog_fields::field_text(record, 6, "the post library line");
  weight = format_real(field_number(record, 7, "weight") * weight_factor(), 2, 3);
}

bool zf_add_post::check_entries() const {
  return name.size() >= 3 && !part_number.empty() && !width.empty() && !depth.empty() && !weight.empty() &&
         !shape.empty();
}

std::string zf_add_post::insert_record() const {
  sds_real w = 0, d = 0, kg = 0;
  if (sds_distof(width.c_str(), lunits_, &w) != RTNORM || sds_distof(depth.c_str(), lunits_, &d) != RTNORM ||
      sds_distof(weight.c_str(), 2, &kg) != RTNORM)
    return {};
  return "POST " + format_real(w / factor_, 2, 0) + " 3000 " + format_real(d / factor_, 2, 0) + " " +
         shape_code(shape) + " " + quoted(record_text(name)) + " " + quoted(record_text(part_number)) + " " +
         format_real(kg / weight_factor(), 2, 3) + " 0 3000 LABEL BB TB ENDP";
}

void zf_add_post::clear_fields() { name = part_number = shape = width = depth = weight = {}; }

void zf_add_post::on_add() {
  UpdateData(true);
  if (!check_entries()) return (void)sds_alert("\nSorry...Data Incomplete...\n");
  const std::string record = insert_record();
  if (record.empty()) return (void)sds_alert("\nSorry...Width, depth and weight must be numbers...\n");
  // The settings page and every reader refuse a file giving a record twice: a post stored into it
  // would be offered by none of them, and the command would fail after the file had changed.
  // (Delete still takes a copy out, which is how the user mends it.)
  if (const std::string refusal = wall_system_twice_refusal(system_); !refusal.empty()) {
    sds_printf("\nSorry...\"%s\" was not stored: %s...\n", record_text(name).c_str(), refusal.c_str());
    fail_command();
    return;
  }
  if (!store(kPosts, record_text(name), record)) return;
  clear_fields();
  load_posts();
  fill_list();
  show_values();
  sds_prompt("\nItem added To Data File...\n");
}

void zf_add_post::on_delete() {
  UpdateData(true);
  if (name.size() < 3 || !remove(kPosts, name)) return;
  clear_fields();
  load_posts();
  fill_list();
  show_values();
  sds_prompt("\nItem Deleted From Data File...\n");
}
