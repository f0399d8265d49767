// The panel filter dialog: reading, editing and saving the "panel filter" record, and the models
// of the panels it is shown over.
#include "zf_panel_filter.h"
#include "common/text/text_helpers.h"

#include <algorithm>
#include <cctype>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "framing/dialogs/dialog_units.h"

using gui::TControlKind;

namespace {

const gui::TColor kBlue = gui::RGB(0, 0, 255), kRed = gui::RGB(255, 0, 0), kWhite = gui::RGB(255, 255, 255),
                  kGrey = gui::RGB(235, 235, 235);
constexpr int kFieldIds[7] = {
    zf_panel_filter::kExcludeLoadBearing, zf_panel_filter::kExcludeStructural, zf_panel_filter::kExcludeNonLoadBearing,
    zf_panel_filter::kExcludeCeilings,    zf_panel_filter::kExcludeBeams,      zf_panel_filter::kExcludePosts,
    zf_panel_filter::kCurrentView};
const char* const kFieldCaptions[7] = {"Exclude Load Bearing Walls",     "Exclude Structural Walls",
                                       "Exclude Non Load Bearing Walls", "Exclude Ceiling Panels",
                                       "Exclude Webbed Beams",           "Exclude Support Posts",
                                       "Show Current View Only"};
const char* const kAllModels = "Show All Models";

// Valid when "EOL" stands in its place, field 11.
bool valid(const std::string& record) {
  if (trimmed(record).empty()) return false;
  const kept_record r = kept_record_of(record, "panel filter", "the panel filter");
  return r.field_count() > 11 && r.field(11, "EOL") == "EOL";
}

bool layer_zero(sds_name layer) { return sds_tblobjname("LAYER", "0", layer) == RTNORM; }

std::string flag(bool b) { return format_integer(b ? 1 : 0, 2, 0); }

}  // namespace

zf_panel_filter::zf_panel_filter() : zf_dialog("zf_panel_filter") {
  declare_controls();
  for (int i = 0; i < 7; ++i) bind_check(kFieldIds[i], exclude[i]);
  bind_check(kTruckOrder, truck_order);
  bind_check(kPaperSpace, paper_space);
  bind_text(kLayoutName, layout_name);
  bind_text(kActiveModel, active_model);
  for (int id : kFieldIds) on_user(id, notification::clicked, [this] { on_option_changed(); });
  on_user(kTruckOrder, notification::clicked, [this] { on_option_changed(); });
  on_user(kPaperSpace, notification::clicked, [this] { on_build_paper_space(); });
  on_user(kLayoutName, notification::text_changed, [this] { on_name_change(); });
}

void zf_panel_filter::declare_controls() {
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(dlu_x(220), dlu_y(186));
  place(add_control(TControlKind::GroupBox, -1, "Filter Options"), 7, 4, 206, 154);
  for (int i = 0; i < 7; ++i)
    place(add_control(TControlKind::CheckBox, kFieldIds[i], kFieldCaptions[i]), 16, 16 + 13 * i, 150, 10);
  control(kExcludePosts).SetEnabled(false);
  place(add_control(TControlKind::CheckBox, kTruckOrder, "Use Truck Stacking Order"), 16, 107, 150, 10);
  place(add_control(TControlKind::Label, -1, "Active Model"), 16, 124, 50, 10);
  place(add_control(TControlKind::ComboBox, kActiveModel), 70, 122, 134, 13).SetEnabled(false);
  place(add_control(TControlKind::CheckBox, kPaperSpace, "Build in Paper Space"), 16, 140, 90, 10);
  place(add_control(TControlKind::Edit, kLayoutName), 110, 138, 94, 13);
  place(add_control(TControlKind::Button, kSave, "Save"), 40, 166, 60, 14).SetEnabled(false);
  place(add_control(TControlKind::Button, kClose, "Close"), 120, 166, 60, 14);
  paper_space_box_->attach(control(kPaperSpace));
  name_edit_->attach(control(kLayoutName));
}

const hmx_control& zf_panel_filter::colours(int id) const {
  if (id == kPaperSpace) return *paper_space_box_;
  return *name_edit_;
}

std::string zf_panel_filter::read_filter_record() {
  sds_name layer;
  const bool have_layer = layer_zero(layer);
  std::string record;
  const kept_record kept = have_layer ? read_layer_zero_record(kApp) : kept_record{};
  if (kept.present) return valid(kept.text) ? kept.text : kDefaultRecord;
  if (read_setting(kSection, kApp, record) != 1 || !valid(record)) record = kDefaultRecord;
  if (have_layer) set_xdata_text(layer, kApp, record);
  return record;
}

int zf_panel_filter::run_filter_dialog(const sds_name selection) {
  auto dialog = gui::CreateForm<zf_panel_filter>();
  dialog->set_selection(selection);
  return dialog->DoModal();
}

void zf_panel_filter::set_selection(const sds_name selection) {
  has_selection_ = selection && (selection[0] || selection[1]);
  if (has_selection_) {
    selection_[0] = selection[0];
    selection_[1] = selection[1];
  }
}

void zf_panel_filter::parse_filter_record(const std::string& given) {
  // Each switch is a number read whole, 1 for on: a record holding a switch that is no number is
  // told and the default filter is used, never a switch read from its leading digits.
  std::string record = valid(given) ? given : kDefaultRecord;
  double value = 0;
  for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 10}) {
    const std::string text = kept_record_of(record, kApp, "the panel filter").field(i, "switch"),
                      why = number_refusal(text, value);
    if (why.empty()) continue;
    sds_printf("\nThe \"%s\" record's field %d (\"%s\")%s: the default filter is used...\n", kApp, i, text.c_str(),
               why.c_str());
    record = kDefaultRecord;
    break;
  }
  const auto on = [&](int i) {
    double v = 0;
    return number_refusal(kept_record_of(record, kApp, "the panel filter").field(i, "switch"), v).empty() &&
           static_cast<int>(v) == 1;
  };
  for (int i = 0; i < 7; ++i) exclude[i] = on(i);
  paper_space = on(8);
  layout_name = kept_record_of(record, kApp, "the panel filter").field(9, "layout name");
  truck_order = on(10);
}

std::string zf_panel_filter::compose_filter_record() const {
  std::string record;
  for (int i = 0; i < 7; ++i) record += flag(exclude[i]) + " ";
  record += "0 " + flag(paper_space) + " \"" + layout_name + "\" " + flag(truck_order) + " EOL";
  return valid(record) ? record : std::string();
}

bool zf_panel_filter::OnInitDialog() {
  parse_filter_record(read_filter_record());
  collect_models();
  sort_string_array(models_);
  active_model = kAllModels;
  control(kActiveModel).SetItems({kAllModels});
  if (!paper_space) name_edit_->set_back_colour(kGrey);
  return zf_dialog::OnInitDialog();
}

void zf_panel_filter::collect_models() {
  models_.clear();
  if (!has_selection_) return;
  long n = 0;
  sds_sslength(selection_, &n);
  for (long i = 0; i < n; ++i) {
    sds_name ent;
    if (sds_ssname(selection_, i, ent) != RTNORM) continue;
    const kept_record trace_record =
        read_kept_record(ent, "panel trace", describe_entity(ent, "the panel"), record_need::optional);
    if (!trace_record.present) continue;
    const std::string key = "\"" + trace_record.field(0, "wall system") + "\" " + trace_record.field(12, "model");
    if (std::none_of(models_.begin(), models_.end(), [&](const std::string& m) { return same_text(m, key); }))
      models_.push_back(key);
  }
}

void zf_panel_filter::on_option_changed() { control(kSave).SetEnabled(true); }

void zf_panel_filter::on_build_paper_space() {
  UpdateData(true);
  control(kLayoutName).SetEnabled(paper_space);
  name_edit_->set_back_colour(paper_space ? kWhite : kGrey);
  name_edit_->set_text_colour(kBlue);
  paper_space_box_->set_text_colour(kBlue);
  default_name();
  control(kSave).SetEnabled(true);
  show_values();
}

void zf_panel_filter::on_name_change() {
  UpdateData(true);
  name_edit_->set_text_colour(kBlue);
  control(kSave).SetEnabled(true);
  show_values();
}

void zf_panel_filter::default_name() {
  if (layout_name.size() >= 3) return;
  layout_name = "Wall";
  name_edit_->set_text_colour(kRed);
}

// A layout name that would split the record (a double quote in it) is refused with the dialog
// still open, so that nothing the user set is lost.
void zf_panel_filter::OnOK() {
  if (!UpdateData(true)) return;
  const std::string record = compose_filter_record();
  if (record.empty()) return (void)sds_alert("Error in Filter Data...");
  sds_name layer;
  if (layer_zero(layer)) set_xdata_text(layer, kApp, record);
  write_setting(kSection, kApp, record);
  sds_prompt("\nFilter Settings Saved...\n");
  EndDialog(kOk);
}
