// The stud dialog: a new section or location for the picked studs, and the search by usage.
#include "zf_list_stud.h"
#include "object_dialog_util.h"

#include <algorithm>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/geometry/member_geometry.h"
#include "common/records/member_vocabulary.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "common/views/view_helpers.h"
#include "framing/object_dialogs/dialog_numbers.h"
#include "record_fields.h"

using gui::TControlKind;

namespace {

constexpr const char* kStudApp = "panel stud";
constexpr const char* kArrayApp = "panel array";
constexpr gui::TColor kRed = 0x0000FF;
constexpr int kStudNarrow = 380, kStudWide = 600, kDialogHeight = 420;

constexpr int kStudSearchIds[] = {zf_list_stud::kLocked, zf_list_stud::kCommon,     zf_list_stud::kJamb,
                                  zf_list_stud::kBrace,  zf_list_stud::kTruss,      zf_list_stud::kJoist,
                                  zf_list_stud::kGirder, zf_list_stud::kPlaster,    zf_list_stud::kBeamLap,
                                  zf_list_stud::kShs,    zf_list_stud::kCurrentName};
// The usage letters each search box marks, in the order above ("" for the two other tests).
constexpr const char* kSearchLetters[] = {"", "CE", "J", "B", "T", "F", "G", "P", "X", "S", ""};
constexpr const char* kSearchCaptions[] = {
    "Show All Locked Studs",   "Show All Common Studs",  "Show All Jamb Studs",   "Show All Brace Studs",
    "Show All Truss Studs",    "Show All Joist Studs",   "Show All Girder Studs", "Show All Plaster Studs",
    "Show All Beam Lap Studs", "Show All SHS/RHS Studs", "Show All Current Name"};

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

zf_list_stud::zf_list_stud() : zf_object_dialog("zf_list_stud", kStudNarrow, kDialogHeight) {
  group_ = &add_group("Stud Properties and Information", 10, 8, kStudNarrow - 20, 360);
  struct row {
    int id;
    const char* label;
  };
  const row rows[] = {{kLibrary, "Library"},     {kName, "Name"},   {kUsage, "Usage"},
                      {kHeight, "Height"},       {kWidth, "Width"}, {kLip, "Lip"},
                      {kThickness, "Thickness"}, {kYield, ""},      {kTensile, ""}};
  int y = 34;
  for (const row& r : rows) {
    if (r.id == kYield)
      add_label("Yield Strength (MPa)", 22, y + 4, 170, 20, kYieldLabel);
    else if (r.id == kTensile)
      add_label("Tensile Strength (MPa)", 22, y + 4, 170, 20, kTensileLabel);
    else
      add_label(r.label, 22, y + 4, 170);
    if (r.id == kName)
      add_field(TControlKind::ComboBox, kName, 200, y, 160);
    else
      add_state_edit(r.id, 200, y, 160, 24, true);
    y += 32;
  }
  add_field(TControlKind::CheckBox, kFixed, 22, y + 4, 300).SetCaption("Make Stud Fixed Location");
  for (int i = 0; i < 11; ++i) {
    add_control(TControlKind::CheckBox, kStudSearchIds[i], kSearchCaptions[i]).SetBounds(380, 34 + 26 * i, 200, 22);
    bind_check(kStudSearchIds[i], search[i]);
    on_user(kStudSearchIds[i], notification::clicked, [this, i] {
      colour_text(control(kStudSearchIds[i]), kBlue);
      control(kShow).SetEnabled(true);
    });
  }
  add_button(kShow, "Show", 380, 330).SetEnabled(false);
  add_button(kOk, "Change", 60, 380);
  add_button(kCancel, "Close", 220, 380);
  bind_text(kLibrary, library);
  bind_text(kName, name);
  bind_text(kUsage, usage);
  bind_text(kHeight, height);
  bind_text(kWidth, width);
  bind_text(kLip, lip);
  bind_text(kThickness, thickness);
  bind_text(kYield, yield);
  bind_text(kTensile, tensile);
  bind_check(kFixed, fixed);
  const std::pair<int, int> tips[] = {{kName, 368},  {kLibrary, 367},   {kHeight, 369}, {kWidth, 370},
                                      {kLip, 371},   {kThickness, 372}, {kYield, 373},  {kTensile, 374},
                                      {kFixed, 375}, {kUsage, 376},     {kLocked, 378}};
  for (auto [id, string] : tips) set_tool_tip(id, load_string_resource(string));
  for (int id = kCommon; id <= kShs; ++id) set_tool_tip(id, load_string_resource(377));
  on_action(kName, notification::selection_changed, [this] { choose_name(); });
  on_action(kFixed, notification::clicked, [this] { colour_text(control(kFixed), kBlue); });
  on_user(kShow, notification::clicked, [this] {
    UpdateData(true);
    show();
    EndDialog(kCancel);
  });
  expand_with_window_boxes([this](bool expand) { show_search(expand); });
}

void zf_list_stud::run(const sds_name selection) { run_on<zf_list_stud>(selection); }

bool zf_list_stud::OnInitDialog() {
  zf_object_dialog::OnInitDialog();
  SetCaption(get_dialog_title());
  read_units();
  // Registered in the spelling the records use: a reader that compares names exactly finds them.
  sds_regapp(kStudApp);
  sds_regapp(kArrayApp);
  sds_name first;
  if (entity(0, first)) {
    dialog_numbers::read_record(first, kApps, "the stud", record);
    fixed = has_xdata(first, kArrayApp);
  }
  fill_controls();
  read_library();
  load_stud_names();
  usage = member_type_description(dialog_numbers::field_text(record, 13, "the stud's record") + "STUD");
  if (lunits_ != 2) {
    control(kYieldLabel).SetCaption("Yield Strength (ksi)");
    control(kTensileLabel).SetCaption("Tensile Strength (ksi)");
  }
  show_values();
  show_search(false);
  remember_opening_texts();
  return true;
}

void zf_list_stud::fill_controls() {
  const std::string section = dialog_numbers::field_text(record, 11, "the stud's record");
  const auto value = [&section](int n) { return dialog_numbers::field_text(section, n, "the stud's record"); };
  const auto strength = [this](const std::string& mpa) {
    return dialog_numbers::shown_times(mpa, lunits_ == 2 ? 1.0 : 0.1450377, 2, 0);
  };
  name = dialog_numbers::field_text(record, 7, "the stud's record");
  height = shown_length(value(0));
  width = shown_length(value(1));
  lip = shown_length(value(2));
  thickness = shown_length(value(4));
  yield = strength(value(5));
  tensile = strength(value(6));
}

void zf_list_stud::read_library() {
  sds_name first;
  sds_point vertices[6];
  int count = 0;
  if (!entity(0, first) || get_entity_points(first, vertices, 6, count) != RTNORM || count < 1) return;
  sds_point c1, c2;
  sds_polar(vertices[0], degrees_to_radians(45), 5 * factor_, c1);
  sds_polar(vertices[0], degrees_to_radians(225), 5 * factor_, c2);
  resbuf_owner filter(sds_buildlist(RTDXF0, "trace", -3, 1001, "panel trace", 0), sds_relrb);
  sds_name panels;
  if (sds_ssget("c", c1, c2, filter.get(), panels) != RTNORM) return;
  sds_name panel;
  const bool found = sds_ssname(panels, 0, panel) == RTNORM;
  sds_ssfree(panels);
  // The panel's trace by the one rule: one given twice is refused naming the wall.
  std::string trace;
  if (found && dialog_numbers::read_record(panel, "panel trace", "the wall", trace))
    library = dialog_numbers::field_text(trace, 0, "the stud's record");
}

std::vector<std::string> zf_list_stud::stud_lines() const {
  std::vector<std::string> out;
  for (const std::string& line : wall_system_lines(library))
    if (line.compare(0, 8, "MATERIAL") == 0 && dialog_numbers::field_text(line, 2, "the stud's record") == "STUD")
      out.push_back(line);
  return out;
}

void zf_list_stud::load_stud_names() {
  std::vector<std::string> names;
  for (const std::string& line : stud_lines()) {
    const std::string n = dialog_numbers::field_text(line, 9, "the stud's record");
    if (std::none_of(names.begin(), names.end(), [&n](const std::string& k) { return lower(k) == lower(n); }))
      names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  control(kName).SetItems(names);
}

void zf_list_stud::choose_name() {
  colour_text(control(kName), kBlue);
  if (name == dialog_numbers::field_text(record, 7, "the stud's record")) return;
  for (const std::string& line : stud_lines()) {
    if (dialog_numbers::field_text(line, 9, "the stud's record") != name) continue;
    record = line.substr(line.find("STUD"));
    name_changed_ = true;
    break;
  }
  fill_controls();
  for (int id : {kHeight, kWidth, kLip, kThickness, kYield, kTensile}) edit_state(id).set_text_colour(kRed);
  colour_text(control(kFixed), kRed);
  fixed = true;
  control(kOk).SetEnabled(true);
}

std::string zf_list_stud::stud_record(const std::string& section, const std::string& own) {
  return record_with_own_tail(section, own, 12, 14);
}

void zf_list_stud::apply() {
  const long count = entity_count();
  if (count == 1) set_amend_all();
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    std::string own;
    if (!entity(i, ent) || !dialog_numbers::read_record(ent, kApps, "the stud", own)) continue;
    const std::string updated = stud_record(name_changed_ ? record : own, own);
    const bool was_fixed = has_xdata(ent, kArrayApp);
    if (updated == stud_record(own, own) && was_fixed == fixed) continue;  // nothing changes for this stud
    if (confirm_amend(ent, kAmendOpeningPrompt) != RTNORM) continue;
    if (rebuild_stud(ent, updated)) sds_prompt("\nMarked Item Amended...\n");
  }
}

bool zf_list_stud::rebuild_stud(const sds_name ent, const std::string& r) {
  const char* app = fixed ? kArrayApp : kStudApp;
  const char* layer = fixed ? "panel_array" : "panel_stud";
  sds_point v[6];
  int count = 0;
  if (get_entity_points(ent, v, 6, count) != RTNORM || count < 5) {
    sds_alert("This stud outline has fewer than five vertices.\nIt was not changed.");
    return false;
  }
  const double l = std::max(dialog_numbers::field_number(dialog_numbers::field_text(r, 11, "the stud's record"), 2,
                                                         "the stud's section"),
                            10.0) *
                   factor_;
  const double f = dialog_numbers::field_number(r, 2, "the stud record") * factor_;
  sds_point a, b, c, d;
  sds_polar(v[2], sds_angle(v[2], v[1]), f, a);
  sds_polar(a, sds_angle(v[1], v[0]), l, b);
  sds_polar(v[3], sds_angle(v[3], v[4]), f, c);
  sds_polar(c, sds_angle(v[0], v[1]), l, d);
  const int colour = colour_code_to_index(dialog_numbers::field_text(r, 6, "the stud's record"));
  resbuf_owner list(sds_buildlist(RTDXF0, "LWPOLYLINE", 8, layer, 90, 6, 10, b, 10, a, 10, v[2], 10, v[3], 10, c, 10, d,
                                  62, colour, 70, 0, 0),
                    sds_relrb);
  // The new outline is made first: a stud the host refuses to make keeps its old outline.
  if (sds_entmake(list.get()) != RTNORM) {
    sds_alert("The stud could not be re-made.\nIt was not changed.");
    return false;
  }
  set_xdata_on_last_entity(app, r);
  sds_entdel(ent);
  sds_name made;
  if (sds_entlast(made) == RTNORM) mark_entity(made, 5);
  return true;
}

void zf_list_stud::show() {
  for_each_in_drawing("lwpolyline", kApps, kApps, [&](const sds_name ent, const std::string& r) {
    const std::string letter = dialog_numbers::field_text(r, 13, "the stud's record");
    bool hit = search[0] && has_xdata(ent, kArrayApp);
    for (int k = 1; k < 10 && !hit; ++k)
      hit = search[k] && !letter.empty() && std::string(kSearchLetters[k]).find(letter) != std::string::npos &&
            letter.size() == 1;
    hit = hit || (search[10] && dialog_numbers::field_text(r, 7, "the stud's record") == name);
    sds_point v[6];
    int count = 0;
    if (!hit || get_entity_points(ent, v, 6, count) != RTNORM || count < 4) return;
    sds_point middle;
    mid_point(v[1], v[3], middle);
    mark_point(middle, 5);
  });
}

void zf_list_stud::show_search(bool shown) {
  search_shown_ = shown;
  // Hidden, the search controls stay inside the narrow window, so it does not grow round them.
  for (int id : kStudSearchIds) {
    gui::TControl& c = control(id);
    c.SetBounds(shown ? 380 : 20, c.Top(), c.Width(), c.Height());
    c.SetVisible(shown);
  }
  gui::TControl& show_button = control(kShow);
  show_button.SetBounds(shown ? 380 : 20, show_button.Top(), show_button.Width(), show_button.Height());
  show_button.SetVisible(shown);
  // A window already on the screen keeps its top-left corner and grows or shrinks to the right.
  const int width = shown ? kStudWide : kStudNarrow;
  SetClientSize(width, kDialogHeight);
  group_->SetBounds(10, 8, (shown ? kStudWide : kStudNarrow) - 20, 360);
}
