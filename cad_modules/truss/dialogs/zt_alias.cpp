#include "zt_alias.h"

#include <algorithm>
#include <cctype>

#include "common/data_records.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "host/sds.h"
#include "truss/detailing/detailed_members.h"
#include "truss/dialogs/dialog_helpers.h"
#include "truss/model/truss_material.h"
#include "truss/settings/truss_settings.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

using gui::TControlKind;

namespace {

// The web spacing of the material selection, read whole; one that is no number is refused naming
// the selection.
double web_spacing_of(const std::string& field) {
  return field.empty() ? 0 : number_or_refuse(field, "the material selection", "web spacing", kNotNegative);
}

}  // namespace

namespace {

constexpr const char* kRecord = "Material Selection";

bool no_choice(const std::string& field) { return field == "NA" || field == "Auto"; }

std::string without_outer_spaces(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool before_ignoring_case(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) < std::tolower(y);
  });
}

}  // namespace

zt_alias::zt_alias() : module_dialog("zt_alias") {
  SetCaption("Zelt Series Software");
  SetClientSize(330, 196);
  add_control(TControlKind::GroupBox, -1, "Truss Detailing Options").SetBounds(10, 8, 310, 140);
  const struct {
    int id;
    const char* label;
    std::string* text;
  } rows[] = {
      {kBottom, "Bottom Chord", &bottom_label}, {kTop, "Top Chord", &top_label}, {kWeb, "Web Material", &web_label}};
  int top = 30;
  for (const auto& row : rows) {
    add_control(TControlKind::Label, -1, row.label).SetBounds(22, top + 3, 100, 16);
    add_control(TControlKind::ComboBox, row.id)
        .SetBounds(124, top, 184, 21)
        .SetComboStyle(gui::TComboStyle::csDropDown);
    bind_text(row.id, *row.text);
    top += 28;
  }
  add_control(TControlKind::Label, -1, "Panel Spacing").SetBounds(22, top + 3, 100, 16);
  add_control(TControlKind::Edit, kSpacing).SetBounds(124, top, 184, 21);
  bind_text(kSpacing, panel_spacing);
  add_control(TControlKind::Button, kOk, "Set").SetBounds(50, 158, 90, 25);
  add_control(TControlKind::Button, kCancel, "Cancel").SetBounds(190, 158, 90, 25);
  // A bottom chord chosen is proposed for the top chords too.
  on_user(kBottom, notification::selection_changed, [this] {
    bottom_label = control(kBottom).Text();
    top_label = bottom_label;
    control(kTop).SetText(top_label);
    changed();
  });
  on_user(kTop, notification::selection_changed, [this] {
    top_label = control(kTop).Text();
    changed();
  });
  on_user(kWeb, notification::selection_changed, [this] {
    web_label = control(kWeb).Text();
    changed();
  });
  on_user(kSpacing, notification::text_changed, [this] { changed(); });
}

void zt_alias::run_tsa() {
  auto form = gui::CreateForm<zt_alias>();
  if (form->DoModal() != kOk) fail_command();  // cancelled: the job's materials unchanged
}

std::string zt_alias::label_of(const std::string& line) {
  return truss_material::display_name(line, truss_material::name_rule::tag_20) + "   (" +
         truss_material::depth_text(line) + ")";
}

std::string zt_alias::name_of(const std::string& label) const {
  const auto open = label.find('(');
  if (open == std::string::npos || label.size() < open + 2) return "NA";
  const std::string depth = label.substr(open + 1, label.size() - open - 2);
  const std::string before = label.substr(0, open);
  const std::string name =
      without_outer_spaces(before.size() >= 2 ? before.substr(0, before.size() - 2) : std::string());
  for (const std::string& line : material_lines)
    if (record_field(line, line_keyword(line), "the alias dialog", 1, "value") == depth &&
        (record_field(line, line_keyword(line), "the alias dialog", 2, "value") == name ||
         record_field(line, line_keyword(line), "the alias dialog", 5, "value") == name))
      return line_keyword(line).substr(9);
  return "NA";
}

bool zt_alias::OnInitDialog() {
  SetCaption(get_dialog_title());
  control(kOk).SetEnabled(false);
  material_lines.clear();
  std::vector<std::string> labels = {"Auto"};
  for (const std::string& line : detailing::system_lines(
           record_field(zelttruss::read_job_truss_settings(), "zt_main", "the alias dialog", 1, "value"))) {
    if (!detailing::begins(line, "MATERIAL_")) continue;
    if (record_field(line, line_keyword(line), "the alias dialog", 2, "value") == "SPARE" ||
        record_field(line, line_keyword(line), "the alias dialog", 5, "value") == "SPARE")
      continue;
    material_lines.push_back(line);
    labels.push_back(label_of(line));
  }
  // The boxes list their entries sorted.
  std::stable_sort(labels.begin(), labels.end(), before_ignoring_case);
  for (int id : {kBottom, kTop, kWeb}) control(id).SetItems(labels);
  const std::string record = detailing::material_selection();
  if (!record.empty()) {
    std::string* texts[] = {&bottom_label, &top_label, &web_label};
    for (int f = 0; f < 3; ++f)
      for (const std::string& line : material_lines)
        if (line_keyword(line) ==
            "MATERIAL_" + record_field(record, "Material Selection", "the alias dialog", f, "value")) {
          *texts[f] = label_of(line);
          break;
        }
    if (record_field(record, "Material Selection", "the alias dialog", 3, "value") != "Auto")
      panel_spacing = record_field(record, "Material Selection", "the alias dialog", 3, "value");
  }
  show_values();
  return true;
}

void zt_alias::OnOK() {
  if (!UpdateData(true)) return;
  // The panel spacing is published as a number: one that is none is named and the dialog stays.
  const std::string spacing = record_field(panel_spacing, "panel spacing", "the alias dialog", 0, "spacing");
  double value = 0;
  if (!spacing.empty() && !no_choice(spacing) && !truss_dialogs::whole_number(spacing, value)) {
    sds_alert("Sorry...The Panel Spacing is not a Number...");
    return;
  }
  EndDialog(kOk);
  const std::string record = name_of(bottom_label) + " " + name_of(top_label) + " " + name_of(web_label) + " " +
                             record_field(panel_spacing, "panel spacing", "the alias dialog", 0, "value");
  sds_name layer;
  if (detailing::job_record(layer)) set_xdata_text(layer, kRecord, record);
  publish_selection();
}

void zt_alias::publish_selection() {
  const std::string record = detailing::material_selection();
  if (record.empty()) return;
  const char* symbols[] = {"zt_bm", "zt_tm", "zt_wm", "zt_ws"};
  for (int f = 0; f < 4; ++f) {
    const std::string field = record_field(record, "Material Selection", "the alias dialog", f, "field");
    // A location back on "Auto" must not leave the material published before it for later builds.
    if (no_choice(field))
      clear_lisp_symbol(symbols[f]);
    else if (f < 3)
      set_lisp_string(symbols[f], field);
    else
      set_lisp_real(symbols[f], web_spacing_of(field));
  }
}
