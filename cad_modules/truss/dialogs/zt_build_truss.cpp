// The Build Truss dialog and its hand-over to the host's LISP side.
#include "zt_build_truss.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "common/data_records.h"
#include "common/dialogs/list_dialog.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/records/member_vocabulary.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "truss/detailing/detailed_members.h"
#include "truss/detailing/truss_data_record.h"
#include "truss/dialogs/dialog_helpers.h"
#include "truss/dialogs/zt_truss_eave.h"
#include "truss/dialogs/zt_truss_set.h"
#include "truss/model/truss_material.h"
#include "truss/plan/zt_toe_height.h"
#include "truss/settings/truss_settings.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

using gui::TControlKind;

const char* const zt_build_truss::kDefaultRecord =
    "\"Standard Truss\" 7500 1 N1 1200 23 23 600 600 0 0 0 0 0 0 115 115 0 0 0 0 (0 7500) (0 0 0 0) (0 0 0 0) 0 0 "
    "11.397 1500";

namespace {

constexpr const char* kSpanAlert =
    "This truss span is over 25m. Whilst the Zelt Series can do\n this span the services of an engineer should be "
    "sort...";

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A flag of the build truss record (a bridged eave): a whole number by the number rule, refused
// naming the field when it is none.
bool flag_set(const std::string& text, const char* name) {
  return number_or_refuse(text, "the build truss dialog", name) != 0;
}

void strip_parentheses(std::string& text) {
  std::erase_if(text, [](char c) { return c == '(' || c == ')'; });
}

// A value as one field of a record: an empty one is "0", one with blanks is quoted, so that the
// fields after it stay where they are.
std::string field_text(const std::string& v) {
  if (v.empty()) return "0";
  std::string clean = v;
  std::replace(clean.begin(), clean.end(), '"', '\'');
  return clean.find(' ') != std::string::npos ? "\"" + clean + "\"" : clean;
}

std::vector<std::string> member_types() {
  std::vector<std::string> names;
  fill_member_type_names(names);
  return names;
}

// The index of the first entry equal to the text regardless of case, or -1.
int find_no_case(const std::vector<std::string>& items, const std::string& text) {
  const int at = find_string_in_array(items, text);
  return at == 9999 ? -1 : at;
}

bool two_values(const std::string& pair) { return later_field(pair, 1).size() >= 2; }

// A value of the dialog as a number, read whole: false for a text that is none ("25O", "1,5"),
// which nothing is worked from. An empty value is not given: 0.
bool build_number(const std::string& text, double& value) {
  const std::string t = trimmed(text);
  value = 0;
  return t.empty() || read_number_text(t, value) == number_reading::number;
}

// A value OnOK accepted.
double built_number(const std::string& text) {
  double value = 0;
  build_number(text, value);
  return value;
}

// The typed values the truss is built from, as the alert names them.
constexpr struct {
  int id;
  const char* caption;
} kBuildNumbers[] = {{zt_build_truss::kSpan, "Truss Span"},
                     {zt_build_truss::kQuantity, "Qty Required"},
                     {zt_build_truss::kSpacing, "Truss Spacing"},
                     {zt_build_truss::kPanels, "Panel Spacings"},
                     {zt_build_truss::kOncoming, "Oncoming Span"},
                     {zt_build_truss::kLeftPitch, "LH Pitch"},
                     {zt_build_truss::kRightPitch, "RH Pitch"},
                     {zt_build_truss::kLeftEave, "LH Eave"},
                     {zt_build_truss::kRightEave, "RH Eave"},
                     {zt_build_truss::kLeftCut, "LH Cut-Off"},
                     {zt_build_truss::kRightCut, "RH Cut Off"},
                     {zt_build_truss::kLeftHeight, "LH Height"},
                     {zt_build_truss::kRightHeight, "RH Height"},
                     {zt_build_truss::kLeftCeiling, "LH Ceiling Pitch"},
                     {zt_build_truss::kRightCeiling, "RH Ceiling Pitch"},
                     {zt_build_truss::kLeftToe, "LH Toe"},
                     {zt_build_truss::kRightToe, "RH Toe"},
                     {zt_build_truss::kLeftRail, "LH Rail Height"},
                     {zt_build_truss::kRightRail, "RH Rail Height"}};

// The controls the frame layout closes (the frame height and rail height stay open).
constexpr int kFrameClosed[] = {1005, 1015, 1030, 1014, 1000, 1025, 1001, 1020, 1011, 1012, 1013, 1016, 1017,
                                1021, 1002, 1018, 1026, 1008, 1009, 1006, 1007, 1019, 1003, 8,    9};

}  // namespace

namespace zelttruss {

bool is_frame_type(const std::string& type) { return contains(upper(type), "FRAME"); }
bool is_two_sided_type(const std::string& type) {
  const std::string u = upper(type);
  for (const char* t : {"STANDARD TRUSS", "DUTCH TRUSS", "GABLE TRUSS", "GIRDER TRUSS", "RADIAL TRUSS", "SADDLE TRUSS"})
    if (u == t) return true;
  return false;
}
bool is_rafter_type(const std::string& type) {
  const std::string u = upper(type);
  return contains(u, "HIP") || contains(u, "JACK") || contains(u, "VERANDAH");
}

}  // namespace zelttruss

using namespace zelttruss;

zt_build_truss::zt_build_truss() : module_dialog("zt_build_truss") {
  SetCaption("Zelt Series Software");
  SetClientSize(640, 470);
  add_control(TControlKind::GroupBox, -1, "Single Truss Builder").SetBounds(8, 6, 624, 418);
  edit(kSystem, "System", 20, 26, true);
  control(kSystem).SetBounds(20, 42, 110, 21);
  add_control(TControlKind::Button, kSystemButton, "S").SetBounds(134, 42, 24, 21);
  edit(kLoading, "", 162, 26, true);
  control(kLoading).SetBounds(162, 42, 118, 21);
  edit(kType, "Truss Type", 20, 70, true, kTypeLabel);
  add_control(TControlKind::Button, kTypeButton, "S").SetBounds(226, 86, 24, 21);
  edit(kSpan, "Truss Span", 20, 114);
  edit(kQuantity, "Qty Required", 120, 114);
  edit(kLabel, "Truss Label", 20, 158);
  edit(kSpacing, "Truss Spacing", 120, 158);
  edit(kPanels, "Panel Spacings", 20, 202);
  edit(kOncoming, "Oncoming Span", 120, 202);
  edit(kSupports, "Supports Points", 20, 246);
  control(kSupports).SetBounds(20, 264, 200, 21);
  edit(kChord, "Chord Material", 20, 290, true);
  add_control(TControlKind::Button, kChordButton, "S").SetBounds(226, 306, 24, 21);
  const struct {
    int left, right;
    const char *left_label, *right_label;
    int label_id;
  } pairs[] = {{kLeftPitch, kRightPitch, "LH Pitch", "RH Pitch", kPitchLabel},
               {kLeftEave, kRightEave, "LH Eave", "RH Eave", -1},
               {kLeftCut, kRightCut, "LH Cut-Off", "RH Cut Off", -1},
               {kLeftHeight, kRightHeight, "LH Height", "RH Height", kHeightLabel},
               {kLeftCeiling, kRightCeiling, "LH Ceiling Pitch", "RH Ceiling Pitch", -1},
               {kLeftToe, kRightToe, "LH Toe", "RH Toe", kToeLabel},
               {kLeftRail, kRightRail, "LH Rail Height", "RH Rail Height", -1}};
  int top = 26;
  for (const auto& p : pairs) {
    edit(p.left, p.left_label, 300, top, false, p.label_id);
    edit(p.right, p.right_label, 460, top);
    top += 44;
  }
  add_control(TControlKind::Button, kLeftToeButton, "D").SetBounds(396, 26 + 5 * 44 + 16, 24, 21);
  add_control(TControlKind::Button, kRightToeButton, "D").SetBounds(556, 26 + 5 * 44 + 16, 24, 21);
  for (int id : {kRightPitch, kRightHeight, kRightCeiling, kRightToe, kRightRail}) control(id).SetEnabled(false);
  add_control(TControlKind::CheckBox, kLeftBridge, "LH Bridge Bracket").SetBounds(300, 340, 150, 18);
  add_control(TControlKind::CheckBox, kRightBridge, "RH Bridge Bracket").SetBounds(460, 340, 150, 18);
  add_control(TControlKind::CheckBox, kLeftTrussedEave, "LH Trussed Eave").SetBounds(300, 366, 150, 18);
  add_control(TControlKind::CheckBox, kRightTrussedEave, "RH Trussed Eave").SetBounds(460, 366, 150, 18);
  bind_check(kLeftBridge, left_bridge);
  bind_check(kRightBridge, right_bridge);
  bind_check(kLeftTrussedEave, left_trussed);
  bind_check(kRightTrussedEave, right_trussed);
  add_control(TControlKind::Button, kOk, "Build").SetBounds(60, 434, 100, 25);
  add_control(TControlKind::Button, kInherit, "Inherit").SetBounds(270, 434, 100, 25);
  add_control(TControlKind::Button, kCancel, "Cancel").SetBounds(480, 434, 100, 25);

  handle(kSpan, notification::text_changed, [this] {
    support_points();
    oncoming_span();
    typed(kSpan);
    computed(kSupports);
    double span = 0;
    if (build_number(value(kSpan), span) && span > 25000) sds_alert(kSpanAlert);
  });
  for (int id : {kLeftCut, kRightCut})
    handle(id, notification::text_changed, [this, id] {
      support_points();
      typed(id);
      computed(kSupports);
    });
  handle(kLeftPitch, notification::text_changed, [this] {
    value(kRightPitch) = value(kLeftPitch);
    toe_heights();
    typed(kLeftPitch);
    computed_or_locked(kRightPitch);
  });
  handle(kRightPitch, notification::text_changed, [this] {
    toe_heights();
    typed(kRightPitch);
  });
  const struct {
    int left, right;
  } copied[] = {{kLeftHeight, kRightHeight}, {kLeftCeiling, kRightCeiling}, {kLeftRail, kRightRail}};
  for (const auto& c : copied)
    handle(c.left, notification::text_changed, [this, c] {
      value(c.right) = value(c.left);
      typed(c.left);
      locked(c.right);
    });
  handle(kLeftToe, notification::text_changed, [this] {
    value(kRightToe) = value(kLeftToe);
    typed(kLeftToe);
    computed_or_locked(kRightToe);
  });
  for (int id : {kLabel, kPanels, kSpacing, kOncoming, kQuantity, kSupports})
    handle(id, notification::text_changed, [this, id] { typed(id); });
  handle(kLeftEave, notification::kill_focus, [this] { eave_left(true); });
  handle(kRightEave, notification::kill_focus, [this] { eave_left(false); });
  handle(kLeftBridge, notification::clicked, [this] { bridge_clicked(true); });
  handle(kRightBridge, notification::clicked, [this] { bridge_clicked(false); });
  handle(kLeftTrussedEave, notification::clicked, [this] { trussed_eave_clicked(true); });
  handle(kRightTrussedEave, notification::clicked, [this] { trussed_eave_clicked(false); });
  handle(kLeftToeButton, notification::clicked, [this] {
    toe_heights();
    typed(kLeftToe);
  });
  handle(kRightToeButton, notification::clicked, [this] {
    toe_heights();
    typed(kRightToe);
  });
  handle(kSystemButton, notification::clicked, [this] {
    zt_truss_set::run_tset();
    settings = read_job_truss_settings();
    value(kSystem) = record_field(settings, "zt_main", "the build truss dialog", 1, "value");
    value(kLoading) = record_field(settings, "zt_main", "the build truss dialog", 6, "value");
    chosen(kSystem);
    locked(kLoading);
    toe_heights();
  });
  handle(kTypeButton, notification::clicked, [this] { choose_type(); });
  handle(kChordButton, notification::clicked, [this] { choose_chord_material(); });
  handle(kInherit, notification::clicked, [this] { inherit(); });
}

void zt_build_truss::edit(int id, const char* label, int left, int top, bool read_only, int label_id) {
  if (*label) add_control(TControlKind::Label, label_id, label).SetBounds(left, top, 130, 16);
  gui::TControl& c = add_control(TControlKind::Edit, id).SetBounds(left, top + 16, read_only ? 200 : 90, 21);
  if (read_only) c.SetReadOnly(true);
  bind_text(id, text_[id]);
  CReadOnlyEdit* paint = &looks_[id];
  bind_control(id, [paint](gui::TControl& e) { paint->attach(e); });
}

void zt_build_truss::look(int id, void (CReadOnlyEdit::*paint)()) { (looks_[id].*paint)(); }

void zt_build_truss::handle(int id, notification n, std::function<void()> step) {
  on_user(id, n, [this, step] {
    UpdateData(true);
    step();
    show_values();
  });
}

// ---- the rules

void zt_build_truss::frame_layout() {
  control(kPitchLabel).SetCaption("Frame Height");
  control(kHeightLabel).SetCaption("Rail Height");
  for (int id : kFrameClosed) control(id).SetEnabled(false);
}

void zt_build_truss::normal_layout() {
  control(kPitchLabel).SetCaption("LH Pitch");
  control(kHeightLabel).SetCaption("LH Height");
  for (int id : kFrameClosed) control(id).SetEnabled(true);
}

void zt_build_truss::right_hand_side() {
  const bool open = is_two_sided_type(value(kType));
  for (int id : std::initializer_list<int>{kRightPitch, kRightToe, kRightToeButton}) control(id).SetEnabled(open);
  for (int id : std::initializer_list<int>{kRightPitch, kRightToe}) open ? computed(id) : locked(id);
}

void zt_build_truss::chord_material() {
  const bool rafter = is_rafter_type(value(kType));
  value(kChord) = rafter ? "Auto Select" : "None Available";
  control(kChordButton).SetEnabled(rafter);
  control(kChord).SetEnabled(rafter);
}

void zt_build_truss::oncoming_span() {
  const std::string type = upper(value(kType));
  value(kOncoming) = "0";
  if (contains(type, "GIRDER")) value(kOncoming) = value(kSpan);
  double span = 0;
  if (contains(type, "RADIAL") && build_number(value(kSpan), span)) value(kOncoming) = format_real(span / 2, 2, 0);
}

void zt_build_truss::toe_heights() {
  const std::string code = later_field(read_job_layout_line(), 34);
  const std::string& type = value(kType);
  const int method = contains(type, "SADDLE") || contains(type, "Saddle") ? 2 : 1;
  // A pitch that is no number gives no toe height: the toe keeps what it shows.
  double pitch = 0;
  if (build_number(value(kLeftPitch), pitch)) value(kLeftToe) = toe_height_text(pitch, method, code);
  if (build_number(value(kRightPitch), pitch)) value(kRightToe) = toe_height_text(pitch, method, code);
  computed(kLeftToe);
  computed_or_locked(kRightToe);
}

void zt_build_truss::support_points() {
  // Typed values that are no numbers give no supports: the field keeps what it shows.
  double span = 0, left = 0, right = 0;
  if (!build_number(value(kSpan), span) || !build_number(value(kLeftCut), left) ||
      !build_number(value(kRightCut), right))
    return;
  const int length = static_cast<int>(span) - static_cast<int>(left) - static_cast<int>(right);
  value(kSupports) = "0 " + format_integer(length, 2, 0);
}

void zt_build_truss::eave_left(bool left) {
  const int id = left ? kLeftEave : kRightEave;
  typed(id);
  if (value(id) != "0") (left ? left_bridge : right_bridge) = false;
}

void zt_build_truss::bridge_clicked(bool left) {
  if (!(left ? left_bridge : right_bridge)) return;
  value(left ? kLeftEave : kRightEave) = "0";
  (left ? left_trussed : right_trussed) = false;
  (left ? left_eave_record : right_eave_record) = "0 0 0 0";
}

void zt_build_truss::trussed_eave_clicked(bool left) {
  std::string& eave = left ? left_eave_record : right_eave_record;
  zt_truss_eave().edit_truss_eave_of_line(eave);
  (left ? left_trussed : right_trussed) = record_field(eave, "eave", "the build truss dialog", 0, "value") != "0";
}

void zt_build_truss::choose_type() {
  const std::vector<std::string> names = member_types();
  std::vector<std::string> descriptions;
  for (std::size_t i = 1; i < names.size(); i += 2) descriptions.push_back(names[i]);
  std::string choice;
  if (choose_from_list(descriptions, choice, value(kType)) != 1 || choice.empty()) return;
  value(kType) = choice;
  if (is_frame_type(choice)) {
    frame_layout();
  } else {
    normal_layout();
    right_hand_side();
    chord_material();
    toe_heights();
    oncoming_span();
    value(kPanels) = "0";
  }
  chosen(kType);
}

void zt_build_truss::load_material_lists() {
  material_display.clear();
  material_records.clear();
  for (std::string line : detailing::system_lines(value(kSystem), 1509)) {
    if (!contains(line, "MATERIAL_")) continue;
    truss_material::complete_2006_material_record(line);
    material_display.push_back(record_field(line, line_keyword(line), "the build truss dialog", 5, "value") + "  " +
                               record_field(line, line_keyword(line), "the build truss dialog", 1, "value") + "h");
    material_records.push_back(line);
  }
}

void zt_build_truss::choose_chord_material() {
  load_material_lists();
  if (material_display.empty()) return;
  std::string choice;
  if (choose_from_list(material_display, choice, value(kChord)) != 1 || choice.size() <= 1) return;
  value(kChord) = choice;
  chosen(kChord);
}

bool zt_build_truss::OnInitDialog() {
  SetCaption(get_dialog_title());
  if (is_frame_type(value(kType))) {
    frame_layout();
  } else {
    oncoming_span();
    right_hand_side();
    chord_material();
  }
  show_values();
  return true;
}

// ---- the command, the stored record and the hand-over

void zt_build_truss::run_btx() {
  sds_name layer;
  if (sds_tblobjname("LAYER", "0", layer) != RTNORM) return;
  set_sysvar_integer("useri5", 0);
  std::string selection = detailing::material_selection();
  if (selection.size() > 5) {
    set_record_field(selection, "NA", 3);
    set_xdata_text(layer, "Material Selection", selection);
    sds_putsym("zt_ws", nullptr);
  }
  auto holder = gui::CreateForm<zt_build_truss>();
  holder->settings = read_job_truss_settings();
  holder->load_build_truss_setting();
  holder->show_dialog();
}

void zt_build_truss::run_clear() {
  auto holder = gui::CreateForm<zt_build_truss>();
  holder->clear_sheet();
  sds_redraw(nullptr, 1);
}

void zt_build_truss::load_build_truss_setting() {
  record.clear();
  read_setting("Zelttruss", "Build Truss", record);
  if (record.empty() || later_field(record, 26) != kVersion) {
    record = kDefaultRecord;
    write_setting("Zelttruss", "Build Truss", record);
  }
}

void zt_build_truss::show_dialog() {
  auto dialog = gui::CreateForm<zt_build_truss>();
  dialog->record = record;
  dialog->settings = settings;
  auto f = [this](int n) { return record_field(record, "truss defaults", "the build truss dialog", n, "value"); };
  dialog->left_eave_record = f(22);
  dialog->right_eave_record = f(23);
  dialog->left_trussed = record_field(f(22), "eave", "the build truss dialog", 0, "left eave") != "0";
  dialog->right_trussed = record_field(f(23), "eave", "the build truss dialog", 0, "right eave") != "0";
  dialog->value(kSystem) = record_field(settings, "zt_main", "the build truss dialog", 1, "value");
  dialog->value(kLoading) = record_field(settings, "zt_main", "the build truss dialog", 6, "value");
  const int fields[] = {kType,         kSpan,      kQuantity, kLabel,    kSpacing,    kLeftPitch,   kRightPitch,
                        kLeftEave,     kRightEave, kLeftCut,  kRightCut, kLeftHeight, kRightHeight, kLeftCeiling,
                        kRightCeiling, kLeftToe,   kRightToe, kLeftRail, kRightRail};
  for (int n = 0; n < 19; ++n) dialog->value(fields[n]) = f(n);
  dialog->left_bridge = flag_set(f(19), "left bridge");
  dialog->right_bridge = flag_set(f(20), "right bridge");
  dialog->value(kSupports) = f(21);
  dialog->value(kOncoming) = f(24);
  // The panels (field 27) came after the older records, which end before them: none.
  dialog->value(kPanels) = later_field(record, 27).size() < 2 ? "0" : f(27);
  if (dialog->DoModal() != kOk) fail_command();  // cancelled: nothing built
}

void zt_build_truss::save_build_truss_setting() {
  value(kType) = upper(value(kType));
  std::string out = "\"" + value(kType) + "\"";
  auto add = [&](const std::string& v) { out += " " + field_text(v); };
  add(value(kSpan));
  add(value(kQuantity));
  std::string label = value(kLabel);
  std::replace(label.begin(), label.end(), '"', '\'');
  out += " \"" + label + "\"";
  for (int id : {kSpacing, kLeftPitch, kRightPitch, kLeftEave, kRightEave, kLeftCut, kRightCut, kLeftHeight,
                 kRightHeight, kLeftCeiling, kRightCeiling, kLeftToe, kRightToe, kLeftRail, kRightRail})
    add(value(id));
  add(left_bridge ? "1" : "0");
  add(right_bridge ? "1" : "0");
  out += " (" + value(kSupports) + ") (" + left_eave_record + ") (" + right_eave_record + ")";
  add(value(kOncoming));
  out += " 0 " + std::string(kVersion);
  add(value(kPanels));
  record = out;
  write_setting("Zelttruss", "Build Truss", record);
}

std::string zt_build_truss::build_truss_spec() const {
  auto v = [this](int id) { return field_text(text_.count(id) ? text_.at(id) : std::string()); };
  auto milli = [this](int id) { return format_real(built_number(text_.count(id) ? text_.at(id) : "") * 1000, 2, 0); };
  auto raw = [this](int id) { return text_.count(id) ? text_.at(id) : std::string(); };
  truss_data_record r;  // the fields this dialog does not set stay "0" (24 and 25 "X")
  auto& f = r.fields;
  f[0] = v(kSystem), f[1] = v(kLoading), f[2] = v(kSpacing);
  f[3] = milli(kLeftPitch) + " " + milli(kRightPitch);
  f[4] = field_text(upper(keyword)), f[5] = v(kSpan), f[6] = v(kLeftHeight), f[7] = v(kLabel);
  f[8] = v(kLeftCut), f[9] = v(kRightCut), f[10] = v(kLeftEave), f[11] = v(kRightEave);
  f[12] = format_integer(left_bridge ? 1 : 0, 2, 0), f[13] = format_integer(right_bridge ? 1 : 0, 2, 0);
  f[15] = v(kLeftCeiling);
  f[16] = raw(kSupports), f[17] = left_eave_record, f[18] = right_eave_record;
  f[21] = v(kRightRail), f[23] = v(kOncoming);
  f[26] = raw(kLeftToe) + " " + raw(kRightToe);
  f[27] = v(kQuantity), f[28] = v(kPanels);
  return r.write();
}

void zt_build_truss::OnOK() {
  if (!UpdateData(true)) return;
  // The truss is built from whole numbers only: a value that is none is named and the dialog
  // stays open, where its leading digits (or 0) were built.
  for (const auto& n : kBuildNumbers) {
    double v = 0;
    if (!build_number(value(n.id), v)) {
      sds_alert(("Sorry..." + std::string(n.caption) + " is not a Number...").c_str());
      return;
    }
  }
  EndDialog(kOk);
  clear_sheet();
  value(kLoading) = upper(value(kLoading));
  save_build_truss_setting();
  const std::vector<std::string> names = member_types();
  const int at = find_no_case(names, value(kType));
  keyword = at > 0 ? names[static_cast<std::size_t>(at - 1)] : std::string();
  spec = build_truss_spec();
  chord_name = "X";
  const int material = find_no_case(material_display, value(kChord));
  if (material >= 0) {
    const std::string name = record_field(material_records[static_cast<std::size_t>(material)], "material records",
                                          "the build truss dialog", 0, "name");
    if (name.size() > 9) chord_name = name.substr(9);
  }
  publish();
  set_sysvar_integer("useri5", 1);
}

void zt_build_truss::publish() const {
  auto raw = [this](int id) { return text_.count(id) ? text_.at(id) : std::string(); };
  set_lisp_string("zt_sy", raw(kSystem));
  set_lisp_string("zt_p2", "(" + left_eave_record + ")");
  set_lisp_string("zt_p3", "(" + right_eave_record + ")");
  set_lisp_string("zt_wl", raw(kLoading));
  set_lisp_string("zt_data", spec);
  set_lisp_string("zt_ty", upper(keyword));
  set_lisp_string("zt_sup", raw(kSupports));
  set_lisp_string("zt_tn", raw(kLabel));
  set_lisp_string("zt_spec1", chord_name);
  const struct {
    const char* symbol;
    int id;
  } reals[] = {{"zt_sp", kSpan},     {"zt_tl", kLeftEave},  {"zt_tr", kRightEave},   {"zt_lc", kLeftCut},
               {"zt_rc", kRightCut}, {"zt_tp", kLeftPitch}, {"zt_tpr", kRightPitch}, {"zt_tt", kLeftHeight},
               {"zt_ts", kSpacing},  {"zt_qty", kQuantity}, {"zt_cp", kLeftCeiling}};
  for (const auto& r : reals) set_lisp_real(r.symbol, built_number(raw(r.id)));
  set_lisp_integer("zt_lb", left_bridge ? 1 : 0);
  set_lisp_integer("zt_rb", right_bridge ? 1 : 0);
  const struct {
    const char* symbol;
    int id;
  } more[] = {{"zt_dh1", kLeftRail}, {"zt_dh2", kRightRail}, {"zt_th", kLeftToe},
              {"zt_thr", kRightToe}, {"zt_panel", kPanels},  {"zt_ga", kOncoming}};
  for (const auto& r : more) set_lisp_real(r.symbol, built_number(raw(r.id)));
}

// Everything crossing the border's window goes but the border the sheet was found from, whatever
// its block name's case or whether it is an outline.
void zt_build_truss::clear_sheet() {
  sds_point lower_left = {0, 0, 0}, upper_right = {0, 0, 0};
  sds_name border = {0, 0};
  if (find_border_corners(lower_left, upper_right, "bor7_size,border size", border) != 1) return;
  owned_selection crossing;
  if (crossing.select_with("C", nullptr, lower_left, upper_right) == RTNORM) {
    for (long i = 0; i < crossing.count(); ++i) {
      sds_name ent;
      if (crossing.at(i, ent) && !same_entity(ent, border)) sds_entdel(ent);
    }
  }
  sds_redraw(nullptr, 1);
}

void zt_build_truss::inherit() {
  sds_point lower_left = {0, 0, 0}, upper_right = {0, 0, 0};
  if (find_border_corners(lower_left, upper_right) != 1) return;
  owned_selection labels;
  if (labels.select("W", "text", "zt_data", lower_left, upper_right) != RTNORM) return;
  sds_name label;
  if (!labels.at(0, label)) return;
  // The label's record read whole: one given twice or whose pitches are no numbers is refused
  // naming the label (said, the dialog keeps its values), never taken as its first copy or its
  // leading digits.
  std::string text;
  try {
    const kept_record data = read_kept_record(label, "zt_data", describe_entity(label, "the truss label"));
    text = data.text;
    const std::string inner = text.front() == '(' && text.size() >= 2 ? text.substr(1, text.size() - 2) : text;
    const kept_record pitches = kept_record_of(inner, "zt_data", data.entity).group(3, "pitches");
    for (int k = 0; k < std::min(2, pitches.field_count()); ++k)
      pitches.number(k, k == 0 ? "left pitch" : "right pitch");
  } catch (const record_error& e) {
    sds_printf("\n%s...\n", e.what());
    sds_alert(e.what());
    return;
  }
  load_truss_spec(text);
}

void zt_build_truss::load_truss_spec(std::string s) {
  if (!s.empty() && s.front() == '(') s = s.size() >= 2 ? s.substr(1, s.size() - 2) : std::string();
  auto f = [&s](int n) { return record_field(s, "truss spec", "the build truss dialog", n, "value"); };
  value(kSystem) = f(0);
  value(kLoading) = f(1);
  value(kSpacing) = f(2);
  const std::string pitches = f(3);
  // Pitches in thousandths of a degree; one that is no number is shown as it stands (the Build
  // refuses it), never as its leading digits.
  const auto degrees = [](const std::string& milli) {
    double v = 0;
    return build_number(milli, v) ? format_real(v / 1000, 2, 3) : milli;
  };
  value(kLeftPitch) = degrees(record_field(pitches, "pitches", "the build truss dialog", 0, "value"));
  value(kRightPitch) = two_values(pitches)
                           ? degrees(record_field(pitches, "pitches", "the build truss dialog", 1, "value"))
                           : value(kLeftPitch);
  value(kSpan) = f(5);
  value(kRightHeight) = f(6);
  value(kLeftHeight) = value(kRightHeight);
  value(kLabel) = f(7);
  value(kLeftCut) = f(8);
  value(kRightCut) = f(9);
  value(kLeftEave) = f(10);
  value(kRightEave) = f(11);
  left_bridge = flag_set(f(12), "left bridge");
  right_bridge = flag_set(f(13), "right bridge");
  value(kRightCeiling) = f(15);
  value(kLeftCeiling) = value(kRightCeiling);
  value(kSupports) = f(16);
  for (auto [eave, field, box] :
       {std::tuple{&left_eave_record, 17, &left_trussed}, std::tuple{&right_eave_record, 18, &right_trussed}}) {
    *eave = f(field);
    strip_parentheses(*eave);
    if (later_field(*eave, 3).empty()) *eave = "0 0 0 0";
    *box = record_field(*eave, "eave", "the build truss dialog", 0, "value") != "0";
  }
  value(kRightRail) = f(21);
  value(kLeftRail) = value(kRightRail);
  value(kOncoming) = f(23);
  const std::string toes = f(26);
  value(kLeftToe) = record_field(toes, "toes", "the build truss dialog", 0, "value");
  value(kRightToe) =
      two_values(toes) ? record_field(toes, "toes", "the build truss dialog", 1, "value") : value(kLeftToe);
  value(kQuantity) = f(27);
  const std::vector<std::string> names = member_types();
  const int at = find_no_case(names, f(4));
  if (at >= 0 && static_cast<std::size_t>(at + 1) < names.size())
    value(kType) = names[static_cast<std::size_t>(at + 1)];
  settings = read_job_truss_settings();
  // The panels (field 28) came after the older specs, which end before them: none.
  value(kPanels) = later_field(s, 28).size() < 3 ? "0" : f(28);
  right_hand_side();
}
