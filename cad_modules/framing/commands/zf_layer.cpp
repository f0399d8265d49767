#include "zf_layer.h"

#include <utility>
#include <vector>

#include "common/drawing/entity_helpers.h"
#include "framing/dialogs/dialog_units.h"
#include "host/sds.h"
#include "zf_lock_job.h"

using gui::TControlKind;

namespace {

// The working layers that a finished drawing no longer shows, in the order they are frozen.
const char* const kFinalLayers[] = {"opening_window", "opening_text", "panel_stud", "panel_array", "brace", "old_wall"};

bool layer_exists(const char* name) {
  sds_name layer;
  return sds_tblobjname("LAYER", name, layer) == RTNORM;
}

void layer_command(const char* option, const std::string& names) {
  sds_command(RTSTR, "layer", RTSTR, option, RTSTR, names.c_str(), RTSTR, "", 0);
}

}  // namespace

zf_layer::zf_layer()
    : zf_dialog("zf_layer"),
      boxes_{{kLabels, "Show/Hide Labels", {"w_label", nullptr}, "w_label"},
             {kOpenings, "Show/Hide Openings", {"opening_window", "opening_text"}, "opening*"},
             {kBracing, "Show/Hide Bracing", {"brace", nullptr}, "brace"},
             {kPosts, "Show/Hide Posts", {"post", nullptr}, "post"},
             {kBeams, "Show/Hide Beams", {"beam", nullptr}, "beam"},
             {kBaths, "Show/Hide Baths", {"insert", nullptr}, "insert"},
             {kStuds, "Show/Hide Studs", {"panel_stud", "panel_array"}, "*stud*"},
             {kDimensions, "Show/Hide Dimensions", {"dim", nullptr}, "dim"},
             {kTemp, "Show/HideTemp Layer", {"old_wall", nullptr}, "old_wall"},
             {kScale, "Show/Hide Do Not Scale Notice", {"scale", nullptr}, "scale"},
             {kJobLocked, "Job Status Locked", {"w_label", nullptr}, nullptr}} {
  SetCaption("Zelt Series Software");
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(dlu_x(172), dlu_y(212));
  gui::TControl& group = add_control(TControlKind::GroupBox, -1, "Panel Visual Management");
  group.SetLayout(gui::TLayoutStyle::lsAbsolute);
  place(group, 7, 7, 158, 198);
  int y = 14;
  for (box& b : boxes_) {
    place(add_control(TControlKind::CheckBox, b.id, b.caption, &group), 10, y, 138, 10);
    bind_check(b.id, b.value);
    if (b.id == kJobLocked)
      on_user(b.id, notification::clicked, [this] { on_job_locked(); });
    else
      on_user(b.id, notification::clicked, [this, id = b.id] { on_show_hide(id); });
    y += 13;
  }
  // Two rows of buttons below the boxes: "Purge" and "Final", then "Thaw All" and "Close".
  place(add_control(TControlKind::Button, kPurge, "Purge", &group), 10, y + 6, 64, 14);
  place(add_control(TControlKind::Button, kFinal, "Final", &group), 84, y + 6, 64, 14);
  place(add_control(TControlKind::Button, kOk, "Thaw All", &group), 10, y + 25, 64, 14);
  place(add_control(TControlKind::Button, kCancel, "Close", &group), 84, y + 25, 64, 14);
  on_user(kPurge, notification::clicked, [this] { on_purge(); });
  on_user(kFinal, notification::clicked, [this] { on_final(); });
  // Enter closes the dialog: "Close" is the default button, though "Thaw All" carries the OK command.
  control(kOk).SetDefault(false);
  control(kCancel).SetDefault();
}

void zf_layer::run_pvc() {
  auto dialog = gui::CreateForm<zf_layer>();
  dialog->DoModal();
}

bool zf_layer::OnInitDialog() {
  zf_dialog::OnInitDialog();
  refresh_boxes();
  return true;
}

bool zf_layer::layer_shown(const std::string& layer, bool& shown) {
  sds_name record;
  int flags = 0;
  if (sds_tblobjname("LAYER", layer.c_str(), record) != RTNORM) return false;
  get_entity_integer(record, flags, 70);
  shown = flags == 0 || flags == 64;
  return true;
}

zf_layer::box* zf_layer::find_box(int id) {
  for (box& b : boxes_)
    if (b.id == id) return &b;
  return nullptr;
}

// A box whose layers do not exist keeps its value (the labels and lock boxes start at 0) and is
// shown pressed; while the job is locked the labels box is shown pressed too.
void zf_layer::refresh_boxes() {
  UpdateData(true);
  find_box(kLabels)->value = find_box(kJobLocked)->value = false;
  std::vector<std::pair<int, bool>> pressed;
  for (box& b : boxes_) {
    bool found = false;
    if (b.id == kJobLocked) {
      b.value = zf_lock_job::is_locked();
      found = layer_exists("w_label");
    } else {
      for (const char* layer : b.layers)
        if (layer && layer_shown(layer, b.value)) found = true;
    }
    pressed.emplace_back(b.id, !found);
  }
  show_values();
  for (const auto& [id, down] : pressed) control(id).SetPushed(down);
  if (find_box(kJobLocked)->value) control(kLabels).SetPushed(true);
}

void zf_layer::on_show_hide(int id) {
  UpdateData(true);
  box* b = find_box(id);
  layer_command(b->value ? "T" : "F", b->pattern);
}

void zf_layer::on_job_locked() {
  UpdateData(true);
  if (!layer_exists("w_label")) return;
  zf_lock_job job;
  job.toggle_lock();
  find_box(kJobLocked)->value = zf_lock_job::is_locked();
  show_values();
  control(kLabels).SetPushed(find_box(kJobLocked)->value);
}

// Only the layers that exist are named; with none of them nothing is sent.
void zf_layer::on_final() {
  std::string names;
  for (const char* layer : kFinalLayers)
    if (layer_exists(layer)) names += std::string(names.empty() ? "" : ",") + layer;
  if (!names.empty()) layer_command("f", names);
  refresh_boxes();
}

void zf_layer::on_purge() { sds_command(RTSTR, "purge", RTSTR, "a", 0); }

void zf_layer::on_thaw_all() {
  layer_command("T", "*");
  refresh_boxes();
}
