// The find truss dialog.
#include "zt_find_truss.h"

#include <algorithm>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/member_vocabulary.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "host/sds.h"
#include "truss/dialogs/dialog_helpers.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

using gui::TControlKind;

namespace {

bool holds_text(const std::vector<std::string>& list, const std::string& text) {
  return std::any_of(list.begin(), list.end(), [&](const std::string& s) { return same_text(s, text); });
}

}  // namespace

zt_find_truss::zt_find_truss() : module_dialog("zt_find_truss") {
  SetCaption("Zelt Series Software");
  SetClientSize(300, 420);
  add_control(TControlKind::GroupBox, -1, "Search for Truss").SetBounds(10, 8, 280, 402);
  add_control(TControlKind::TreeView, kTree).SetBounds(22, 30, 256, 366);
  on_user(kTree, notification::double_clicked, [this] { on_tree_double_click(); });
}

void zt_find_truss::run() {
  sds_redraw(nullptr, 1);
  auto dialog = gui::CreateForm<zt_find_truss>();
  if (dialog->DoModal() != kOk) fail_command();  // closed without a truss to find
}

bool zt_find_truss::OnInitDialog() {
  SetCaption(get_dialog_title());
  int lunits = 2, luprec = 0;
  get_drawing_units(f_, lunits, luprec);
  collect_labels();
  build_lists();
  fill_tree();
  return true;
}

void zt_find_truss::collect_labels() { labelled_.select("X", "line,text", "zt_labeled,zt_data"); }

void zt_find_truss::build_lists() {
  types.clear(), pairs.clear();
  sds_name e;
  for (long i = 0; labelled_.at(i, e); ++i) {
    // Each record read by the kept records' rule: one given twice is refused naming the entity.
    const std::string label = truss_dialogs::kept_text(e, "zt_labeled", "the labelled truss");
    const std::string type = label.empty() ? std::string() : truss_dialogs::kept_text(e, "zt_ty", "the labelled truss");
    if (!type.empty()) add_entry(type, label);
    std::string data = truss_dialogs::kept_text(e, "zt_data", "the truss sheet text");
    if (!data.empty()) {
      // Older records are stored in brackets: stored without them from now on.
      if (data.front() == '(') {
        data = data.size() >= 2 ? data.substr(1, data.size() - 2) : std::string();
        set_xdata_text(e, "zt_data", data);
      }
      add_entry(record_field(data, "zt_data", "the find truss dialog", 4, "value"),
                record_field(data, "zt_data", "the find truss dialog", 7, "value"));
    }
  }
}

void zt_find_truss::add_entry(const std::string& type, const std::string& label) {
  if (!holds_text(types, type)) types.push_back(type);
  const std::string pair = type + " " + label;
  if (!holds_text(pairs, pair)) pairs.push_back(pair);
}

// A type without a description is left out.
void zt_find_truss::fill_tree() {
  gui::TControl& tree = control(kTree);
  tree.Root().Clear();
  std::vector<std::string> names;
  fill_member_type_names(names);
  for (const std::string& type : types) {
    std::size_t k = 0;
    while (k + 1 < names.size() && !same_text(names[k], type)) k += 2;
    if (k + 1 >= names.size()) continue;
    gui::TTreeNode& top = tree.Root().Add(names[k + 1]);
    for (const std::string& pair : pairs)
      if (record_field(pair, "pair", "the find truss dialog", 0, "value") == type)
        top.Add(record_field(pair, "pair", "the find truss dialog", 1, "value"));
  }
  tree.TreeChanged();
}

void zt_find_truss::on_tree_double_click() {
  const gui::TTreeNode* node = control(kTree).Selected();
  const std::string text = node ? node->Text : std::string();
  EndDialog(kOk);
  if (!text.empty()) search(text);
}

int zt_find_truss::search(const std::string& text) {
  int count = 0;
  sds_name e;
  for (long i = 0; labelled_.at(i, e); ++i) {
    if (truss_dialogs::kept_text(e, "zt_labeled", "the labelled truss") == text) {
      mark_entity(e, 2);
      ++count;
    }
    const std::string data = truss_dialogs::kept_text(e, "zt_data", "the truss sheet text");
    if (!data.empty() && record_field(data, "zt_data", "the find truss dialog", 7, "value") == text) zoom_to_sheet(e);
  }
  if (count > 0) sds_prompt(("\nFound Total of " + format_integer(count, 2, 0) + " Trusses...\n").c_str());
  labelled_.release();
  return count;
}

void zt_find_truss::zoom_to_sheet(const sds_name text) {
  sds_point at, below;
  if (get_entity_point(text, at, 10) != RTNORM) return;
  sds_polar(at, 1.5 * std::numbers::pi, 24000 * f_, below);
  sds_resbuf* filter = sds_buildlist(RTDXF0, "INSERT", 2, "bor7", 0);
  owned_selection borders;
  const int found = borders.select_with("C", filter, at, below);
  sds_relrb(filter);
  if (found != RTNORM) return;
  double nearest = 1e8;
  sds_point corner = {0, 0, 0}, far = {0, 0, 0};
  bool any = false;
  sds_name b;
  for (long i = 0; borders.at(i, b); ++i) {
    sds_point p;
    double scale = 1;
    if (get_entity_point(b, p, 10) != RTNORM) continue;
    if (sds_distance(p, at) >= nearest) continue;
    nearest = sds_distance(p, at);
    get_entity_real(b, scale, 42);
    std::copy(p, p + 3, corner);
    sds_polar(corner, 35.39 * std::numbers::pi / 180, scale * 16315 * f_, far);
    any = true;
  }
  if (any) sds_command(RTSTR, "zoom", RTSTR, "w", RTPOINT, corner, RTPOINT, far, 0);
}
