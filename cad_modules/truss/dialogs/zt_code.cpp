#include "zt_code.h"

#include <cmath>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/geometry/vd_section.h"
#include "common/host_sysvars.h"
#include "common/records/job_data.h"
#include "common/registry_key.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "dialog_helpers.h"
#include "host/sds.h"
#include "truss/detailing/detailed_members.h"
#include "truss/detailing/truss_analysis_run.h"
#include "truss/detailing/truss_data_record.h"
#include "truss/detailing/zt_holes.h"
#include "truss/dialogs/zt_truss_set.h"
#include "truss/editing/zt_onpage_list.h"
#include "truss/library/zt_show_properties.h"
#include "truss/model/truss_material.h"
#include "truss/plan/plan_helpers.h"
#include "truss/settings/truss_settings.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

using gui::TControlKind;
using truss_dialogs::kPi;
using truss_dialogs::whole;
using truss_material::name_rule;

namespace {

constexpr const char* kRecordName = "line-to-truss";
void set_tree_colour(gui::TControl& tree, gui::TColor colour) {
  gui::TFont font = tree.Font();
  font.Color = colour;
  tree.SetFont(font);
}

}  // namespace

zt_code::zt_code(void*) : module_dialog("zt_code") {
  SetCaption("Zelt Series Software");
  SetClientSize(520, 372);
  add_control(TControlKind::GroupBox, -1, "Code Line as a Truss Member").SetBounds(10, 8, 500, 316);
  add_control(TControlKind::TreeView, kMaterials).SetBounds(22, 28, 230, 180);
  add_control(TControlKind::TreeView, kLocations).SetBounds(268, 28, 230, 110);
  const struct {
    int id;
    const char* label;
    std::string* text;
    CReadOnlyEdit* edit;
    bool read_only;
  } edits[] = {{kSystem, "System", &system, &system_edit_, true},
               {kWindLoad, "Wind Load", &wind_load, &wind_edit_, true},
               {kRoofLoad, "Roof Load", &roof_load, &roof_edit_, true},
               {kSpacing, "Truss Spacing", &spacing_text, &spacing_edit_, false},
               {kName, "Truss Name", &truss_name, &name_edit_, false},
               {kQuantity, "Truss Qty", &quantity_text, &quantity_edit_, false}};
  // The system and loads under the materials, the truss's own values under the locations.
  int k = 0;
  for (const auto& e : edits) {
    const int x = k < 3 ? 22 : 268, y = k < 3 ? 216 + 26 * k : 146 + 26 * (k - 3);
    add_control(TControlKind::Label, -1, e.label).SetBounds(x, y + 3, 90, 16);
    gui::TControl& c = add_control(TControlKind::Edit, e.id).SetBounds(x + 92, y, 136, 21);
    if (e.read_only) c.SetReadOnly(true);
    bind_text(e.id, *e.text);
    CReadOnlyEdit* edit = e.edit;
    bind_control(e.id, [edit](gui::TControl& control) { edit->attach(control); });
    ++k;
  }
  add_control(TControlKind::CheckBox, kSupports, "Add Support Points").SetBounds(268, 228, 220, 18);
  add_control(TControlKind::CheckBox, kAutoCorrect, "Use Auto Correct").SetBounds(268, 252, 220, 18);
  add_control(TControlKind::CheckBox, kAnalysis, "Use Analysis").SetBounds(268, 276, 220, 18);
  bind_check(kSupports, add_support_points);
  bind_check(kAutoCorrect, use_auto_correct);
  bind_check(kAnalysis, use_analysis);
  add_control(TControlKind::Button, kOk, "Code").SetBounds(40, 336, 90, 25);
  add_control(TControlKind::Button, kSettings, "Settings").SetBounds(215, 336, 90, 25);
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(390, 336, 90, 25);

  for (auto [id, edit] : {std::pair{kSpacing, &spacing_edit_}, {kName, &name_edit_}, {kQuantity, &quantity_edit_}})
    on_user(id, notification::text_changed, [edit] { edit->show_white_blue(); });
  for (int id : {kMaterials, kLocations})
    on_user(id, notification::selection_changed, [this, id] { set_tree_colour(control(id), gui::clBlack); });
  on_user(kSettings, notification::clicked, [this] {
    read_values();
    zt_truss_set::run_tset();
    load_settings();
    fill_fields();
    fill_material_lists();
    fill_trees();
    for (CReadOnlyEdit* e : {&system_edit_, &wind_edit_, &roof_edit_}) e->show_grey_red();
    set_tree_colour(control(kMaterials), gui::RGB(255, 0, 0));
    show_values();
  });
  on_user(kMaterials, notification::double_clicked, [this] {
    read_values();
    if (choose_material()) show_properties();
  });
}

void zt_code::run() {
  auto dialog = gui::CreateForm<zt_code>();
  if (dialog->DoModal() == kOk) dialog->code_lines();
}

bool zt_code::OnInitDialog() {
  get_sysvar_real("dimtxt", text_height);
  SetCaption(get_dialog_title());
  load_settings();
  fill_fields();
  fill_material_lists();
  fill_trees();
  show_values();
  return true;
}

// The typed spacing and quantity, each taken only when it is a number as a whole; false (told by
// the alert naming it) for the first that is none.
bool zt_code::read_values() {
  UpdateData(true);
  double spacing = 0, quantity = 0;
  if (!truss_dialogs::whole_number(trimmed(spacing_text), spacing)) {
    sds_alert("Sorry...Truss Spacing is not a Number...");
    return false;
  }
  if (!truss_dialogs::whole_number(trimmed(quantity_text), quantity)) {
    sds_alert("Sorry...Quantity is not a Number...");
    return false;
  }
  truss_spacing = spacing;
  truss_quantity = static_cast<int>(quantity);
  return true;
}

void zt_code::load_settings() {
  settings = zelttruss::read_job_truss_settings();
  coding_record = detailing::job_record_text(kRecordName);
  if (coding_record.empty()) read_setting("Zelttruss", kRecordName, coding_record);
  if (coding_record.empty()) coding_record = kBuiltInRecord;
}

void zt_code::fill_fields() {
  system = record_field(settings, "zt_main", "the truss coding dialog", 1, "system");
  wind_load = text_before_dash(record_field(settings, "zt_main", "the truss coding dialog", 6, "wind load"));
  roof_load = text_after_dash(record_field(settings, "zt_main", "the truss coding dialog", 6, "roof load"));
  // The kept coding settings read whole: a record whose numbers are not all numbers is told and
  // the built-in settings are shown (coding saves them back, which mends it).
  for (int f : {3, 5, 6, 7, 8, 9, 10}) {
    double value = 0;
    const std::string text = record_field(coding_record, "coding record", "the truss coding dialog", f, "text");
    if (!text.empty() && !truss_dialogs::whole_number(text, value)) {
      sds_printf("\nThe truss coding settings (\"%s\") are damaged at field %d: the built-in settings are used...\n",
                 coding_record.c_str(), f);
      coding_record = kBuiltInRecord;
      break;
    }
  }
  auto number = [this](int f) {
    double value = 0;
    truss_dialogs::whole_number(record_field(coding_record, "coding record", "the truss coding dialog", f, "value"),
                                value);
    return value;
  };
  truss_spacing = number(3);
  spacing_text = format_real(truss_spacing, 2, 3);
  truss_name = record_field(coding_record, "coding record", "the truss coding dialog", 4, "truss name");
  auto integer = [&number](int f) { return static_cast<int>(number(f)); };
  truss_quantity = integer(5);
  quantity_text = format_integer(truss_quantity, 2, 0);
  material_index = integer(6);
  location = integer(7);
  add_support_points = integer(8) != 0;
  use_auto_correct = integer(9) != 0;
  use_analysis = integer(10) != 0;
}

std::string zt_code::material_label(const std::string& line) {
  return truss_material::display_name(line, name_rule::layouts_2006_2007) + " (" + truss_material::depth_text(line) +
         "h)";
}

void zt_code::fill_material_lists() {
  material_lines.clear();
  material_labels.clear();
  for (const std::string& line : detailing::system_lines(system))
    if (line.compare(0, 9, "MATERIAL_") == 0) {
      material_lines.push_back(line);
      material_labels.push_back(material_label(line));
    }
}

void zt_code::fill_trees() {
  gui::TControl& materials = control(kMaterials);
  materials.Root().Clear();
  gui::TTreeNode& root = materials.Root().Add("Available Materials");
  const bool same_system =
      record_field(coding_record, "coding record", "the truss coding dialog", 0, "same system") == system;
  gui::TTreeNode* chosen = nullptr;
  for (std::size_t i = 0; i < material_labels.size(); ++i) {
    gui::TTreeNode& child = root.Add(material_labels[i]);
    if (same_system && static_cast<int>(i) == material_index) chosen = &child;
  }
  root.Expanded = true;
  materials.SetSelected(chosen);
  gui::TControl& locations = control(kLocations);
  locations.Root().Clear();
  gui::TTreeNode& places = locations.Root().Add("Member Location");
  gui::TTreeNode* place = nullptr;
  for (int i = 0; i < 5; ++i) {
    gui::TTreeNode& child = places.Add(kLocationNames[i]);
    if (i == location) place = &child;
  }
  places.Expanded = true;
  locations.SetSelected(place);
}

std::string zt_code::coding_record_text() const {
  const std::string fields[] = {"\"" + system + "\"",
                                "\"" + wind_load + "\"",
                                "\"" + roof_load + "\"",
                                format_real(truss_spacing, 2, 3),
                                truss_name,
                                format_integer(truss_quantity, 2, 0),
                                format_integer(material_index, 2, 0),
                                format_integer(location, 2, 0),
                                add_support_points ? "1" : "0",
                                use_auto_correct ? "1" : "0",
                                use_analysis ? "1" : "0"};
  std::string record;
  for (const std::string& f : fields) record += f + " ";
  return record;
}

bool zt_code::choose_material() {
  material_index = -1;
  if (const gui::TTreeNode* node = control(kMaterials).Selected())
    for (std::size_t i = 0; i < material_labels.size(); ++i)
      if (material_labels[i] == node->Text) {
        material_index = static_cast<int>(i);
        break;
      }
  coding_record = coding_record_text();
  sds_name layer;
  if (detailing::job_record(layer)) set_xdata_text(layer, kRecordName, coding_record);
  write_setting("Zelttruss", kRecordName, coding_record);
  if (material_index < 0) return false;
  material_record = material_lines[static_cast<std::size_t>(material_index)];
  return true;
}

void zt_code::show_properties() {
  const std::string& m = material_record;
  if (!truss_material::is_2006(m) && !truss_material::is_2007(m)) return;
  vd_section section;
  const std::string first =
      section.calculate(record_field(m, "material", "the truss coding dialog", 13, "value") + " " +
                            record_field(m, "material", "the truss coding dialog", 4, "value"),
                        "", "", "");
  const std::string second =
      section.calculate(record_field(m, "material", "the truss coding dialog", 13, "value") + " " +
                            record_field(m, "material", "the truss coding dialog", 10, "value"),
                        "", "", "");
  show_section_properties(record_field(m, "material", "the truss coding dialog", 2, "value") + " " +
                              record_field(m, "material", "the truss coding dialog", 4, "value") + " " + first,
                          record_field(m, "material", "the truss coding dialog", 2, "value") + " " +
                              record_field(m, "material", "the truss coding dialog", 10, "value") + " " + second);
}

void zt_code::OnOK() {
  if (!read_values()) return;
  location = -1;
  if (const gui::TTreeNode* node = control(kLocations).Selected())
    for (int i = 0; i < 5; ++i)
      if (node->Text == kLocationNames[i]) location = i;
  // Without a location nothing is coded and nothing saved; the lines are asked for once the
  // dialog is closed.
  const bool chosen = location >= 0 && choose_material();
  EndDialog(chosen ? kOk : kCancel);
}

std::string zt_code::engineering_record_text() const {
  truss_data_record spec;
  auto& f = spec.fields;
  f[0] = system;
  f[1] = record_field(settings, "zt_main", "the truss coding dialog", 6, "f");
  f[2] = whole(truss_spacing);
  f[3] = "23000 23000";
  f[4] = "USER";
  f[5] = "7000";
  f[7] = truss_name;
  f[16] = "0 7000";
  f[26] = "99 99";
  f[27] = whole(truss_quantity);
  return spec.write();
}

void zt_code::code_lines() {
  sds_prompt("\nSelect Line to Code as Truss Part...\n");
  owned_selection lines;
  if (lines.select(nullptr, "LINE", "") != RTNORM || lines.empty()) return;
  sds_point a, b;
  if (find_border_corners(a, b) == 1) {
    owned_selection labels;
    if (labels.select("C", "TEXT", "zt_status", a, b) != RTNORM || labels.empty()) {
      const sds_point at = {(a[0] + b[0]) / 2, a[1] + sds_distance(a, b) / 16315 * 360 + 11 * text_height, a[2]};
      engineering_record = engineering_record_text();
      write_label_block(at);
    }
  }
  if (truss_material::is_2006(material_record)) truss_material::complete_2006_material_record(material_record);
  owned_selection webs;
  for (long i = 0; i < lines.count(); ++i) {
    sds_name line;
    sds_point start, end;
    if (!lines.at(i, line) || get_member_end_points(line, start, end) != RTNORM) continue;
    make_member(start, end, webs);
    sds_entdel(line);
  }
  sds_redraw(nullptr, 1);
  if (use_auto_correct && location == 3) zt_web_hole().reset_web_holes(webs.name(), system, "STD");
  lines.release();
  webs.release();
  if (use_analysis && (location == 3 || location == 4)) {
    zt_onpage_list::run_tus();
    detailing::run_truss_analysis();
  }
}

void zt_code::write_label_block(const double* at) {
  const double h = text_height * 1.666;
  const std::string load = record_field(settings, "zt_main", "the truss coding dialog", 6, "load");
  auto text = [](int colour) { set_last_entity_properties("Truss_Label", "continuous", colour); };
  const std::string first = "Mark As " + truss_name + " Qty = " + whole(truss_quantity);
  if (sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, at, RTREAL, h, RTSTR, "0", RTSTR, first.c_str(), 0) != RTNORM)
    return;
  text(3);
  const std::string second = load + "-" + whole(truss_spacing) + "-??.??%%D";
  if (sds_command(RTSTR, "text", RTSTR, "", RTSTR, second.c_str(), 0) != RTNORM) return;
  text(3);
  set_xdata_on_last_entity("zt_wl", load);
  set_xdata_on_last_entity("zt_data", engineering_record);
  const std::string third = "Analysis Status = Failed";
  if (sds_command(RTSTR, "text", RTSTR, "", RTSTR, third.c_str(), 0) != RTNORM) return;
  text(1);
  set_xdata_on_last_entity("zt_status", third);
}

void zt_code::member_corners(const double* start, const double* end, double (&c)[4][3]) const {
  const double width = number_or_refuse(truss_material::depth_text(material_record), "the coding material", "depth");
  const double side = location == 0 || location == 3 ? kPi / 2 : 3 * kPi / 2;
  sds_point middle, d, foot;
  mid_point(start, end, middle);
  sds_polar(middle, side, 200, d);
  sds_point s = {start[0], start[1], 0}, e = {end[0], end[1], 0};
  perpendicular_foot(d, s, e, foot);
  const double across = sds_angle(foot, d);
  for (int k = 0; k < 3; ++k) {
    c[0][k] = start[k];
    c[2][k] = end[k];
  }
  sds_polar(c[0], across, width, c[1]);
  sds_polar(c[2], across, width, c[3]);
  if (location == 3) {
    const double back = sds_angle(c[1], c[0]);
    for (auto& p : c) sds_polar(p, back, width / 2, p);
  }
}

void zt_code::make_member(const double* start, const double* end, owned_selection& webs) {
  double c[4][3];
  member_corners(start, end, c);
  // The drafting colour stands in field 5 of a "2007" record and in field 4 of the others.
  const int colour = colour_index_of_code(truss_material::colour_code(material_record));
  resbuf_owner list(sds_buildlist(RTDXF0, "TRACE", 8, "Chord", 10, c[0], 12, c[2], 11, c[1], 13, c[3], 62, colour, 0),
                    sds_relrb);
  sds_name before = {0, 0}, member;
  last_entity(before);
  if (sds_entmake(list.get()) != RTNORM || !detailing::made_after(before, member)) return;
  if (truss_material::is_2007(material_record)) {
    set_xdata_text(member, "zt_mt", material_record);
    set_xdata_text(member, "zt_mc", truss_material::code(material_record));
    set_xdata_text(member, "zt_ma", record_field(material_record, "material", "the truss coding dialog", 2, "value"));
  } else {
    set_xdata_text(member, "zt_mc", truss_material::code(material_record));
    set_xdata_text(member, "zt_ma", record_field(material_record, "material", "the truss coding dialog", 5, "value"));
  }
  set_xdata_text(member, "zt_load", "STD");
  set_xdata_text(member, "zt_toe", "90");
  set_xdata_text(member, "zt_sy", system);
  set_xdata_text(member, "zt_tl", truss_name);
  set_xdata_text(member, "zt_tn", truss_name);
  const char* kinds[] = {"BOTTOM_CHORD", "TOP_CHORD", "HOR_CHORD", "Web", "RAIL"};
  set_xdata_text(member, kinds[location], "1");
  if (location == 3) webs.add(member);
}

namespace zelttruss {

void show_code_dialog() {
  auto entry = gui::CreateForm<zt_code>();
  entry->run();
}

}  // namespace zelttruss
