// The truss property window and its Properties, Materials and Loadings pages.
#include "truss_props.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/module_frame.h"
#include "common/record_error.h"
#include "common/records/member_vocabulary.h"
#include "common/registry_key.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "dialog_helpers.h"
#include "gui/canvas/DeviceContext.h"
#include "truss/dialogs/zt_truss_eave.h"
#include "truss/drawing/web_diagram.h"
#include "truss/model/truss_file.h"
#include "truss/settings/truss_settings.h"
#include "truss/support/support_routines.h"

using gui::TControl;
using gui::TControlKind;
using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;
using truss_dialogs::whole;

namespace {

constexpr const char* kPropertiesTabCaptions[] = {"Properties", "Materials", "Loadings"};

// By value: std::quoted would be the better match for a text that is not const.
std::string quoted(std::string text) { return "\"" + text + "\""; }
// Entry `index` of one of the record's per-truss lists, to be replaced.
std::string& list_entry(std::vector<std::string>& list, int index, const char* what) {
  if (index < 0 || index >= static_cast<int>(list.size()))
    throw record_error(std::string("truss properties: no ") + what + " record " + std::to_string(index));
  return list[static_cast<std::size_t>(index)];
}

// The type list's pairs: code, name.
const std::vector<std::string>& type_pairs() {
  static const std::vector<std::string> pairs = [] {
    std::vector<std::string> p;
    fill_member_type_names(p);
    return p;
  }();
  return pairs;
}

std::string name_of_code(const std::string& code) {
  const std::vector<std::string>& p = type_pairs();
  for (std::size_t i = 0; i + 1 < p.size(); i += 2)
    if (upper(p[i]) == upper(code)) return p[i + 1];
  return code;
}

std::string code_of_name(const std::string& name) {
  const std::vector<std::string>& p = type_pairs();
  for (std::size_t i = 0; i + 1 < p.size(); i += 2)
    if (upper(p[i + 1]) == upper(name)) return p[i];
  return name;
}

std::string selected_text(const TControl& c, const std::string& held) {
  return c.ItemIndex() >= 0 ? c.Item(c.ItemIndex()).Caption : held;
}

void add_once(std::vector<std::string>& list, const std::string& text) {
  for (const std::string& s : list)
    if (upper(s) == upper(text)) return;
  list.push_back(text);
}

void paint_diagram(TControl& frame, const std::string& pattern) {
  frame.OnPaint = [&frame, &pattern](TControl&, gui::TCanvas& canvas) {
    gui::TDeviceContext dc(canvas);
    web_diagram::draw(dc, {0, 0, frame.Width(), frame.Height()}, pattern);
  };
}

}  // namespace

// ---- the pages' common frame

namespace {

// A switch of the loading record ("1" on), read whole: a value that is no number is off.
bool flag_set(const std::string& text) {
  double v = 0;
  return truss_dialogs::whole_number(text, v) && v != 0;
}

}  // namespace

void truss_props_page::reset_colours() {
  for (int id : value_ids_) set_colour(id, gui::clBlack);
}

// A typed value as a number: empty is not given (0); one that is no number is refused naming the
// field, never taken as its leading digits.
double truss_props_page::typed_number(const std::string& text, const char* caption) {
  const std::string t = trimmed(text);
  return t.empty() ? 0 : number_or_refuse(t, "the truss properties", caption);
}

// Whether an edit changed the value: as numbers when both are, else as texts.
bool truss_props_page::differs(const std::string& before, const std::string& after, bool as_number) {
  double a = 0, b = 0;
  if (as_number && truss_dialogs::whole_number(trimmed(before), a) && truss_dialogs::whole_number(trimmed(after), b))
    return a != b;
  return before != after;
}

TControl& truss_props_page::add_row(TControlKind kind, int id, int label_id, const char* label, int column, int row) {
  // Two columns of rows 22 pixels apart: a label, then its value.
  const int x = column == 0 ? 8 : 310, label_width = column == 0 ? 160 : 130, y = 6 + row * 22;
  add_control(TControlKind::Label, label_id, label).SetBounds(x, y + 3, label_width, 16);
  TControl& c = add_value(kind, id);
  c.SetBounds(x + label_width + 2, y, kind == TControlKind::CheckBox ? 20 : column == 0 ? 130 : 120, 20);
  value_ids_.push_back(id);
  return c;
}

// ---- Properties

void truss_props1::build() {
  add_row(TControlKind::ComboBox, kSystem, -1, "System Name", 0, 0).SetEnabled(false);
  add_row(TControlKind::ComboBox, kType, -1, "Truss Type", 0, 1);
  const struct {
    int id, label_id, column, row;
    const char* label;
    std::string* value;
  } edits[] = {{kLabel, -1, 0, 2, "Truss Label", &label},
               {kQuantity, -1, 0, 3, "Truss Quantity", &quantity},
               {kSpacing, -1, 0, 4, "Truss Spacing", &spacing},
               {kSpan, -1, 0, 5, "Truss Span", &span},
               {kLeftPitch, 1088, 0, 6, "Left Pitch", &left_pitch},
               {kRightPitch, -1, 1, 6, "Right Pitch", &right_pitch},
               {kLeftCeiling, 1090, 0, 7, "Left Ceiling Pitch", &left_ceiling},
               {kRightCeiling, 1091, 1, 7, "Right Ceiling Pitch", &right_ceiling},
               {kLeftEave, 1092, 0, 8, "Left Eave", &left_eave},
               {kRightEave, 1093, 1, 8, "Right Eave", &right_eave},
               {kHeight, -1, 1, 2, "Truss  Height", &height},
               {kRailHeight, 1094, 1, 3, "Rail Height", &rail_height},
               {kLeftCut, -1, 1, 4, "Left Cut Off", &left_cut},
               {kRightCut, 1095, 1, 5, "Right Cut Off", &right_cut},
               {kLeftToe, -1, 0, 9, "Left Toe Height", &left_toe},
               {kRightToe, 1097, 1, 9, "Right Toe Height", &right_toe},
               {kOncoming, 1098, 1, 1, "Oncoming Span", &oncoming}};
  bind_text(kSystem, system);
  bind_text(kType, type_name);
  for (const auto& e : edits) {
    add_row(TControlKind::Edit, e.id, e.label_id, e.label, e.column, e.row);
    bind_text(e.id, *e.value);
  }
  add_control(TControlKind::Label, 1096, "Support Points").SetBounds(8, 6 + 12 * 22 + 3, 160, 16);
  add_value(TControlKind::Edit, kSupports).SetBounds(170, 6 + 12 * 22, 392, 20);
  value_ids_.push_back(kSupports);
  bind_text(kSupports, supports);
  const struct {
    int id, column;
    const char* caption;
    bool* value;
  } boxes[] = {{kLeftBridge, 0, "LH Bridge Bracket", &left_bridge},
               {kRightBridge, 1, "RH Bridge Bracket", &right_bridge},
               {kLeftTrussedEave, 0, "LH Trussed Eave", &left_trussed},
               {kRightTrussedEave, 1, "RH Trussed Eave", &right_trussed}};
  for (std::size_t i = 0; i < std::size(boxes); ++i) {
    add_row(TControlKind::CheckBox, boxes[i].id, -1, boxes[i].caption, boxes[i].column, i < 2 ? 10 : 11);
    bind_check(boxes[i].id, *boxes[i].value);
  }

  const auto same_then = [this](std::string& other, int other_id, const std::string& now) {
    return [this, &other, other_id, &now](const std::string& before) {
      if (differs(other, before, true)) return;
      other = now;
      set_colour(other_id, kRed);
    };
  };
  on_edit(kLabel, label, false);
  on_edit(kQuantity, quantity, true);
  on_edit(kSpacing, spacing, true);
  on_edit(kSpan, span, true, [this](const std::string&) {
    supports = lunits_ == 2 ? "0 " + span : shown_distance("0") + ", " + span;
    set_colour(kSupports, kRed);
  });
  on_edit(kLeftPitch, left_pitch, true, same_then(right_pitch, kRightPitch, left_pitch));
  on_edit(kRightPitch, right_pitch, true);
  on_edit(kLeftCeiling, left_ceiling, true, same_then(right_ceiling, kRightCeiling, left_ceiling));
  on_edit(kRightCeiling, right_ceiling, true);
  on_edit(kLeftEave, left_eave, true);
  on_edit(kRightEave, right_eave, true);
  on_edit(kHeight, height, true);
  on_edit(kRailHeight, rail_height, true);
  on_edit(kLeftCut, left_cut, true);
  on_edit(kRightCut, right_cut, true);
  on_edit(kLeftToe, left_toe, true, [this](const std::string& before) {
    if (!differs(right_toe, before, true)) {
      right_toe = left_toe;
      set_colour(kRightToe, kRed);
    }
    if (height == "0") return;
    // Worked only from lengths that read; the height stays as it is otherwise.
    double toe = 0, was = 0, shown = 0;
    if (!truss_dialogs::whole_number(imperial_text_to_metric(lunits_, left_toe, 0), toe) ||
        !truss_dialogs::whole_number(imperial_text_to_metric(lunits_, height, 0), shown) ||
        !truss_dialogs::whole_number(imperial_text_to_metric(lunits_, before, 0), was))
      return;
    height = metric_to_unit_text(toe + shown - was, lunits_, luprec_);
    set_colour(kHeight, kRed);
  });
  on_edit(kRightToe, right_toe, true);
  on_edit(kOncoming, oncoming, true);
  on_edit(kSupports, supports, false);
  on_bridge(kLeftBridge, left_bridge, left_eave, kLeftEave);
  on_bridge(kRightBridge, right_bridge, right_eave, kRightEave);
  on_trussed_eave(kLeftTrussedEave, left_eave_record, left_trussed);
  on_trussed_eave(kRightTrussedEave, right_eave_record, right_trussed);
  on_user(kType, notification::drop_down, [this] {
    std::vector<std::string> names;
    for (std::size_t i = 1; i < type_pairs().size(); i += 2) names.push_back(type_pairs()[i]);
    control(kType).SetItems(names);
  });
  on_user(kType, notification::selection_changed, [this] {
    const std::string before = type_name;
    UpdateData(true);
    const std::string chosen = selected_text(control(kType), type_name);
    if (chosen != before) {
      type_name = chosen;
      type_changed = true;
      set_colour(kType, kBlue);
      update_enabled_fields();
      send(0);
      send(11);
    }
    show_values();
  });
}

void truss_props1::on_edit(int id, std::string& value, bool as_number, std::function<void(const std::string&)> rule) {
  on_user(id, notification::text_changed, [this, id, &value, as_number, rule = std::move(rule)] {
    const std::string before = value;
    UpdateData(true);
    if (differs(before, value, as_number)) {
      set_colour(id, kBlue);
      if (rule) rule(before);
      send(0);
    }
    show_values();
  });
}

void truss_props1::on_bridge(int id, bool& flag, std::string& eave, int eave_id) {
  on_user(id, notification::clicked, [this, id, &flag, &eave, eave_id] {
    const bool before = flag;
    UpdateData(true);
    if (flag != before) {
      set_colour(id, kBlue);
      // A bridge bracket leaves no eave: one shown is cleared, whatever it holds.
      if (differs(eave, "0", true)) {
        eave = "0";
        set_colour(eave_id, kRed);
      }
      send(0);
    }
    show_values();
  });
}

void truss_props1::on_trussed_eave(int id, std::string& eave_record, bool& ticked) {
  on_user(id, notification::clicked, [this, id, &eave_record, &ticked] {
    UpdateData(true);
    std::string edited = eave_record;
    const int ok = edit_eave ? edit_eave(edited, unit_factor_, lunits_, luprec_)
                             : zelttruss::edit_truss_eave(edited, unit_factor_, lunits_, luprec_);
    if (ok == 1) {
      eave_record = edited;
      set_colour(id, kBlue);
      send(0);
    }
    ticked = record_field(eave_record, "eave record", "the truss properties dialog", 0, "ticked") != "0";
    show_values();
  });
}

std::string truss_props1::shown_distance(const std::string& mm) const {
  return format_length_text(mm, lunits_, luprec_);
}

std::string truss_props1::stored_distance(const std::string& shown) const {
  return imperial_text_to_metric(lunits_, shown, luprec_);
}

// In a drawing that is not decimal the positions are shown in its units, one from the next by a
// comma: the distance texts themselves hold blanks (5'-10 1/2").
std::string truss_props1::shown_supports(const std::string& f) const {
  if (lunits_ == 2) return f;
  std::string out;
  std::vector<std::string> positions;
  split_quoted_fields(f, positions);
  for (const std::string& p : positions) out += (out.empty() ? "" : ", ") + shown_distance(p);
  return out;
}

std::string truss_props1::stored_supports() const {
  if (lunits_ == 2) return supports;
  std::string out;
  std::size_t start = 0;
  while (start <= supports.size()) {
    const std::size_t comma = supports.find(',', start);
    const std::string part =
        trimmed(supports.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (!part.empty()) out += whole(typed_number(imperial_text_to_metric(lunits_, part, 0), "Supports")) + " ";
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

void truss_props1::load_page() {
  UpdateData(true);
  const std::string& r = record;
  system = record_field(r, "zt_prop", "the truss properties dialog", 1, "system");
  type_name = name_of_code(record_field(r, "zt_prop", "the truss properties dialog", 4, "type name"));
  type_changed = false;
  label = record_field(r, "zt_prop", "the truss properties dialog", 2, "label");
  spacing = shown_distance(record_field(r, "zt_prop", "the truss properties dialog", 5, "spacing"));
  span = shown_distance(record_field(r, "zt_prop", "the truss properties dialog", 8, "span"));
  height = shown_distance(record_field(r, "zt_prop", "the truss properties dialog", 11, "height"));
  left_cut = shown_distance(record_field(r, "zt_prop", "the truss properties dialog", 9, "left cut"));
  right_cut = shown_distance(record_field(r, "zt_prop", "the truss properties dialog", 10, "right cut"));
  rail_height = shown_distance(record_field(r, "zt_prop", "the truss properties dialog", 17, "rail height"));
  oncoming = shown_distance(record_field(r, "zt_prop", "the truss properties dialog", 19, "oncoming"));
  // A stored pitch that is no number is shown as it stands (Save refuses it); none is 0.
  const auto pitch = [](const std::string& stored) {
    return stored.empty() ? format_real(0, 2, 3)
                          : truss_dialogs::shown_or_stored(stored, [](double v) { return format_real(v, 2, 3); });
  };
  left_pitch = pitch(record_field(record_field(r, "zt_prop", "the truss properties dialog", 6, "value"), "group",
                                  "the truss properties dialog", 0, "value 0"));
  right_pitch = pitch(record_field(record_field(r, "zt_prop", "the truss properties dialog", 6, "value"), "group",
                                   "the truss properties dialog", 1, "value 1"));
  left_ceiling = reformat_number(record_field(record_field(r, "zt_prop", "the truss properties dialog", 7, "value"),
                                              "group", "the truss properties dialog", 0, "value 0"),
                                 2, 3);
  right_ceiling = reformat_number(record_field(record_field(r, "zt_prop", "the truss properties dialog", 7, "value"),
                                               "group", "the truss properties dialog", 1, "value 1"),
                                  2, 3);
  supports = shown_supports(record_field(r, "zt_prop", "the truss properties dialog", 18, "supports"));
  const int toe_places = std::max(luprec_, 2);
  left_toe = format_length_text(
      reformat_number(record_field(record_field(r, "zt_prop", "the truss properties dialog", 16, "value"), "group",
                                   "the truss properties dialog", 0, "value 0"),
                      2, 2),
      lunits_, toe_places);
  right_toe = format_length_text(
      reformat_number(record_field(record_field(r, "zt_prop", "the truss properties dialog", 16, "value"), "group",
                                   "the truss properties dialog", 1, "value 1"),
                      2, 2),
      lunits_, toe_places);
  left_eave = shown_distance(record_field(r, "zt_prop", "the truss properties dialog", 12, "left eave"));
  right_eave = shown_distance(record_field(r, "zt_prop", "the truss properties dialog", 13, "right eave"));
  left_bridge = record_field(r, "zt_prop", "the truss properties dialog", 12, "left bridge") == "-1";
  right_bridge = record_field(r, "zt_prop", "the truss properties dialog", 13, "right bridge") == "-1";
  if (left_bridge) left_eave = "0";
  if (right_bridge) right_eave = "0";
  left_eave_record = record_field(r, "zt_prop", "the truss properties dialog", 14, "left eave record");
  right_eave_record = record_field(r, "zt_prop", "the truss properties dialog", 15, "right eave record");
  left_trussed =
      record_field(left_eave_record, "left eave record", "the truss properties dialog", 0, "left trussed") != "0";
  right_trussed =
      record_field(right_eave_record, "right eave record", "the truss properties dialog", 0, "right trussed") != "0";
  quantity = record_field(r, "zt_prop", "the truss properties dialog", 24, "quantity");
  update_enabled_fields();
  show_values();
}

std::string truss_props1::type_code_of_name() const { return code_of_name(type_name); }

void truss_props1::save_page(truss_globals& t, int index) {
  UpdateData(true);
  const std::string& r = record;
  const auto mm = [this](const std::string& s) { return stored_distance(s); };
  // The stored code stays unless the type was changed: several codes share a name.
  const std::string code =
      type_changed ? type_code_of_name() : record_field(r, "zt_prop", "the truss properties dialog", 4, "code");
  const std::string pitches = format_real(typed_number(left_pitch, "LH Pitch"), 2, 3) + " " +
                              format_real(typed_number(right_pitch, "RH Pitch"), 2, 3);
  const std::string ceilings = format_real(typed_number(left_ceiling, "LH Ceiling Pitch"), 2, 3) + " " +
                               format_real(typed_number(right_ceiling, "RH Ceiling Pitch"), 2, 3);
  const std::vector<std::string> fields = {
      record_field(r, "zt_prop", "the truss properties dialog", 0, "value"), quoted(system), quoted(label),
      record_field(r, "zt_prop", "the truss properties dialog", 3, "value").find(' ') == std::string::npos
          ? record_field(r, "zt_prop", "the truss properties dialog", 3, "value")
          : quoted(record_field(r, "zt_prop", "the truss properties dialog", 3, "value")),
      code, mm(spacing), quoted(pitches), quoted(ceilings), mm(span), mm(left_cut), mm(right_cut), mm(height),
      left_bridge ? "-1" : mm(left_eave), right_bridge ? "-1" : mm(right_eave), quoted(left_eave_record),
      quoted(right_eave_record), quoted(mm(left_toe) + " " + mm(right_toe)), mm(rail_height),
      quoted(trimmed(stored_supports())), mm(oncoming),
      // Fields the page does not edit keep what the take-off gave them.
      later_field(r, 20).empty() ? "0" : later_field(r, 20), later_field(r, 21).empty() ? "0" : later_field(r, 21),
      later_field(r, 22).empty() ? "0" : later_field(r, 22), later_field(r, 23).empty() ? "0" : later_field(r, 23),
      quoted(quantity)};
  std::string out;
  for (const std::string& f : fields) out += f + " ";
  out += "EOL";
  list_entry(t.takeoff_records, index, "take-off") = out;
  record = out;
}

void truss_props1::update_enabled_fields() {
  const auto has = [this](const char* part) { return type_name.find(part) != std::string::npos; };
  const auto enable = [this](std::initializer_list<int> ids, bool on) {
    for (int id : ids) control(id).SetEnabled(on);
  };
  enable({kHeight}, false);
  enable({kRailHeight, kLeftCeiling, kRightCeiling, kOncoming}, true);
  if (has("Trunc")) enable({kHeight}, true), enable({kLeftCeiling, kRightCeiling}, false);
  if (has("Parralel")) enable({kHeight}, true), enable({kRightCeiling}, false);
  if (has("Jack") || has("Verandah") || has("Hip"))
    enable({kHeight, kRailHeight, kLeftCeiling, kRightCeiling, kOncoming}, false);
}

// ---- Materials

void truss_props2::build() {
  const struct {
    int id, label_id, column, row;
    TControlKind kind;
    const char* label;
    std::string* value;
  } rows[] = {{kBottom, -1, 0, 0, TControlKind::ComboBox, "Bottom Chord", &bottom},
              {kTop, -1, 0, 1, TControlKind::ComboBox, "Top Chord", &top},
              {kWeb, -1, 0, 2, TControlKind::ComboBox, "Web", &web},
              {kRail, 1088, 0, 3, TControlKind::ComboBox, "Rail", &rail},
              {kMainFastener, 1092, 0, 4, TControlKind::ComboBox, "Main Fastener", &main_fastener},
              {kWebFastener, -1, 0, 5, TControlKind::ComboBox, "Web Fastener", &web_fastener},
              {kRailFastener, -1, 0, 6, TControlKind::ComboBox, "Rail Fastener", &rail_fastener},
              {kExtraFastener, -1, 0, 7, TControlKind::ComboBox, "Additional Fastener", &extra_fastener},
              {kBoxFastener, -1, 0, 8, TControlKind::ComboBox, "Boxing Fastener", &box_fastener},
              {kPanelSpacing, 1090, 1, 0, TControlKind::Edit, "Panel Spacing", &panel_spacing},
              {kPattern, 1094, 1, 1, TControlKind::ComboBox, "Web Pattern", &pattern},
              {kRailSpacing, 1096, 1, 2, TControlKind::Edit, "Maximum Rail Spacing", &rail_spacing},
              {kBottomMethod, -1, 0, 9, TControlKind::ComboBox, "Bottom Chord Method", &bottom_method},
              {kTopMethod, -1, 0, 10, TControlKind::ComboBox, "Top Chord Method", &top_method},
              {kBoxLength, -1, 1, 3, TControlKind::Edit, "Web Boxing Length", &box_length},
              {kMainQuantity, 1091, 1, 4, TControlKind::Edit, "Main Fastener Quantity", &main_quantity},
              {kWebQuantity, 1093, 1, 5, TControlKind::Edit, "Web Fastener Quantity", &web_quantity},
              {kRailQuantity, 1095, 1, 6, TControlKind::Edit, "Rail Screw Quantity", &rail_quantity}};
  for (const auto& r : rows) {
    add_row(r.kind, r.id, r.label_id, r.label, r.column, r.row);
    bind_text(r.id, *r.value);
    std::string* value = r.value;
    const int id = r.id;
    if (r.kind == TControlKind::ComboBox)
      on_user(id, notification::selection_changed, [this, id, value] {
        const std::string before = *value;
        UpdateData(true);
        const std::string chosen = selected_text(control(id), *value);
        if (chosen != before) {
          *value = chosen;
          set_colour(id, kBlue);
          send(1);
          if (id == kPattern) {
            control(kDiagram).Invalidate();
            send(12);
          }
        }
        show_values();
      });
    else
      on_user(id, notification::text_changed, [this, id, value] {
        const std::string before = *value;
        UpdateData(true);
        if (*value != before) set_colour(id, kBlue), send(1);
        show_values();
      });
  }
  TControl& frame = add_control(TControlKind::PaintBox, kDiagram);
  frame.SetBounds(320, 164, 224, 96);
  paint_diagram(frame, pattern);
}

void truss_props2::fill_lists() {
  std::vector<std::string> names;
  for (const std::string& m : materials)
    names.push_back(record_field(m, "material", "the truss properties dialog", 2, "value") + " [" +
                    record_field(m, "material", "the truss properties dialog", 1, "value") + "]");
  std::sort(names.begin(), names.end());
  for (int id : {kBottom, kTop, kWeb, kRail}) control(id).SetItems(names);
  std::vector<std::string> fasteners;
  for (const std::string& f : fixings)
    fasteners.push_back(record_field(f, "FIXING", "the truss properties dialog", 1, "value"));
  std::sort(fasteners.begin(), fasteners.end());
  for (int id : {kMainFastener, kWebFastener, kRailFastener, kExtraFastener, kBoxFastener})
    control(id).SetItems(fasteners);
  for (int id : {kBottomMethod, kTopMethod}) control(id).SetItems({"Double", "Single"});
  std::vector<std::string> patterns;
  const bool parallel = type_code == "PARRALEL";
  for (int n = 1; n <= 8; ++n)
    if ((n != 1 || !parallel) && (n < 7 || parallel)) patterns.push_back("Type " + std::to_string(n));
  control(kPattern).SetItems(patterns);
}

std::string truss_props2::truss_class_number(const std::string& code) {
  const auto has = [&](const char* part) { return code.find(part) != std::string::npos; };
  if (has("TRUNC")) return "2";
  if (has("JACK") || has("HIP") || has("VER")) return "3";
  if (has("PARR")) return "4";
  if (has("OUT")) return "5";
  if (has("FRAME")) return "6";
  return "1";
}

std::string truss_props2::material_display_name(const std::string& name) const {
  for (const std::string& m : materials)
    if (record_field(m, "material", "the truss properties dialog", 0, "value") == "MATERIAL_" + name)
      return m.size() > 10 ? record_field(m, "material", "the truss properties dialog", 2, "value") + " [" +
                                 record_field(m, "material", "the truss properties dialog", 1, "value") + "]"
                           : name;
  return name;
}

std::string truss_props2::material_name_of_display(const std::string& display) const {
  const std::size_t open = display.find('['), close = display.find(']');
  if (open == std::string::npos || close == std::string::npos || close < open) return display;
  const std::string name = display.substr(open + 1, close - open - 1),
                    description = trimmed(display.substr(0, open == 0 ? 0 : open - 1));
  for (const std::string& m : materials)
    if (record_field(m, "material", "the truss properties dialog", 1, "value") == name &&
        record_field(m, "material", "the truss properties dialog", 2, "value") == description)
      return record_field(m, "material", "the truss properties dialog", 0, "value").substr(9);
  return display;
}

std::string truss_props2::fixing_display_name(const std::string& name) const {
  for (const std::string& f : fixings)
    if (record_field(f, "FIXING", "the truss properties dialog", 0, "value") == "FIXING_" + name)
      return f.size() >= 11 ? record_field(f, "FIXING", "the truss properties dialog", 1, "value") : name;
  return name;
}

std::string truss_props2::fixing_name_of_display(const std::string& display) const {
  for (const std::string& f : fixings)
    if (record_field(f, "FIXING", "the truss properties dialog", 1, "value") == display)
      return record_field(f, "FIXING", "the truss properties dialog", 0, "value").substr(7);
  return display;
}

void truss_props2::load_page(const truss_globals& t) {
  UpdateData(true);
  materials = t.material_library;
  fixings = t.fixing_library;
  const std::string& r = record;
  bottom = material_display_name(record_field(r, "zt_prop", "the truss properties dialog", 4, "bottom"));
  top = material_display_name(record_field(r, "zt_prop", "the truss properties dialog", 5, "top"));
  web = material_display_name(record_field(r, "zt_prop", "the truss properties dialog", 6, "web"));
  rail = material_display_name(record_field(r, "zt_prop", "the truss properties dialog", 7, "rail"));
  bottom_method =
      record_field(r, "zt_prop", "the truss properties dialog", 8, "bottom method") == "2" ? "Doubled" : "Single";
  top_method = record_field(r, "zt_prop", "the truss properties dialog", 9, "top method") == "2" ? "Doubled" : "Single";
  box_length =
      format_length_text(record_field(r, "zt_prop", "the truss properties dialog", 11, "box length"), lunits_, luprec_);
  std::string* fasteners[] = {&main_fastener, &web_fastener, &rail_fastener, &extra_fastener, &box_fastener};
  for (int k = 0; k < 5; ++k)
    *fasteners[k] = fixing_display_name(record_field(r, "zt_prop", "the truss properties dialog", 18 + k, "value"));
  panel_spacing = format_length_text(record_field(r, "zt_prop", "the truss properties dialog", 10, "panel spacing"),
                                     lunits_, luprec_);
  pattern = "Type " + record_field(r, "zt_prop", "the truss properties dialog", 2, "pattern");
  rail_spacing = format_length_text(record_field(r, "zt_prop", "the truss properties dialog", 12, "rail spacing"),
                                    lunits_, luprec_);
  main_quantity = record_field(r, "zt_prop", "the truss properties dialog", 13, "value"),
  web_quantity = record_field(r, "zt_prop", "the truss properties dialog", 14, "value"),
  rail_quantity = record_field(r, "zt_prop", "the truss properties dialog", 15, "value");
  fill_lists();
  show_values();
  control(kDiagram).Invalidate();
}

void truss_props2::save_page(truss_globals& t, int index) {
  UpdateData(true);
  const std::string& r = record;
  const auto mm = [this](const std::string& s) { return imperial_text_to_metric(lunits_, s, luprec_); };
  std::string panel = mm(panel_spacing);
  if (panel == "0") panel = record_field(r, "zt_prop", "the truss properties dialog", 10, "value");
  if (panel == "0" || panel.empty()) panel = "900";
  const auto method = [](const std::string& shown) { return shown == "Single" ? "1" : "2"; };
  const auto count = [](const std::string& q) { return whole(std::trunc(typed_number(q, "Quantity"))); };
  const std::vector<std::string> fields = {record_field(r, "zt_prop", "the truss properties dialog", 0, "value"),
                                           truss_class_number(type_code),
                                           pattern.empty()
                                               ? record_field(r, "zt_prop", "the truss properties dialog", 2, "value")
                                               : pattern.substr(pattern.size() - 1),
                                           record_field(r, "zt_prop", "the truss properties dialog", 3, "value"),
                                           material_name_of_display(bottom),
                                           material_name_of_display(top),
                                           material_name_of_display(web),
                                           material_name_of_display(rail),
                                           method(bottom_method),
                                           method(top_method),
                                           panel,
                                           mm(box_length),
                                           mm(rail_spacing),
                                           count(main_quantity),
                                           count(web_quantity),
                                           count(rail_quantity),
                                           record_field(r, "zt_prop", "the truss properties dialog", 16, "value"),
                                           record_field(r, "zt_prop", "the truss properties dialog", 17, "value"),
                                           fixing_name_of_display(main_fastener),
                                           fixing_name_of_display(web_fastener),
                                           fixing_name_of_display(rail_fastener),
                                           fixing_name_of_display(extra_fastener),
                                           fixing_name_of_display(box_fastener),
                                           record_field(r, "zt_prop", "the truss properties dialog", 23, "value"),
                                           record_field(r, "zt_prop", "the truss properties dialog", 24, "value")};
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string& f = fields[i];
    out += (f.find(' ') != std::string::npos ? quoted(f) : f) + (i + 1 < fields.size() ? " " : "");
  }
  list_entry(t.shape_records, index, "shape") = out;
  record = out;
}

void truss_props2::load_shape_from_system(const truss_globals& t) {
  std::string path, error;
  if (!truss_system_path(system_name, path, error)) {
    sds_printf("\n%s...\n", error.c_str());
    return;
  }
  // A file cut short or damaged, or a shape short of its fields (its fields would land on the page
  // shifted) or with a spacing or length the builder cannot use, loads nothing. The user is told
  // the file, the line and the record.
  const record_file_text file = read_library_file(path);
  if (!file.opened) return;
  if (!file.sound()) {
    sds_printf("\n%s...\n", file.refusal().c_str());
    return;
  }
  // A record given twice (the shape, or a material or fixing it names) loads nothing either.
  if (!zelttruss::system_records_once(file.path, file.lines, error)) {
    sds_printf("\n%s...\n", error.c_str());
    fail_command();
    return;
  }
  for (const library_record& shape : library_records(file, {"SHAPE_" + type_code, true})) {
    truss_file checked;
    if (!checked.check_shape(shape)) {
      sds_printf("\n%s...\n", checked.refusal.c_str());
      return;
    }
    record = shape.text;
    load_page(t);
    return;
  }
}

// ---- Loadings

void truss_props3::build() {
  const struct {
    int id, label_id, column, row;
    TControlKind kind;
    const char* label;
    std::string* value;
  } rows[] = {{kDesignCode, -1, 0, 0, TControlKind::ComboBox, "Design Code", &design_code},
              {kRoofLoad, -1, 0, 1, TControlKind::ComboBox, "Roof Load", &roof_load},
              {kWind, kWindLabel, 0, 2, TControlKind::ComboBox, "Design Wind Speed", &wind},
              {kSnow, 1116, 0, 3, TControlKind::Edit, "Design Snow Load (kPa)", &snow},
              {kTopLive, 1117, 0, 4, TControlKind::Edit, "Top Chord Live Load (kPa)", &top_live},
              {kBottomLive, 1122, 0, 5, TControlKind::Edit, "Bottom Chord Live Load (kPa)", &bottom_live},
              {kTopDead, 1123, 0, 6, TControlKind::Edit, "Top Chord Dead Load (kPa)", &top_dead},
              {kBottomDead, 1125, 0, 7, TControlKind::Edit, "Bottom Chord Dead Load (kPa)", &bottom_dead},
              {kServices, 1139, 0, 8, TControlKind::Edit, "Services Dead Load (kPa)", &services},
              {kTopRestraints, -1, 0, 9, TControlKind::Edit, "Top Chord Restraints", &top_restraints},
              {kBottomRestraints, -1, 0, 10, TControlKind::Edit, "Bottom Chord Restraints", &bottom_restraints},
              {kPressure, 1124, 1, 0, TControlKind::Edit, "Wind Pressure (kPa)", &pressure},
              {kExternalUp, -1, 1, 1, TControlKind::Edit, "External Coefficient Up", &external_up},
              {kInternalUp, -1, 1, 2, TControlKind::Edit, "Internal Coefficient Up", &internal_up},
              {kExternalDown, -1, 1, 3, TControlKind::Edit, "External Coefficient Dn", &external_down},
              {kInternalDown, -1, 1, 4, TControlKind::Edit, "Internal Coefficient Dn", &internal_down}};
  for (const auto& r : rows) {
    TControl& c = add_row(r.kind, r.id, r.label_id, r.label, r.column, r.row);
    if (r.row < 5 && r.column == 1) c.SetReadOnly(true);
    bind_text(r.id, *r.value);
    if (r.kind == TControlKind::Edit && r.column == 0) {
      std::string* value = r.value;
      const int id = r.id;
      on_user(id, notification::text_changed, [this, id, value] {
        const std::string before = *value;
        UpdateData(true);
        if (*value != before) set_colour(id, kBlue), send(2);
        show_values();
      });
    }
  }
  add_row(TControlKind::CheckBox, kShuttered, -1, "Shuttered Conditions", 0, 11);
  add_row(TControlKind::CheckBox, kCeilings, -1, "Suspended Ceilings", 1, 11);
  bind_check(kShuttered, shuttered);
  bind_check(kCeilings, ceilings);
  on_list(kDesignCode, design_code, [this] {
    select_load_record();
    show_loads_from_record();
    apply_units();
  });
  on_list(kRoofLoad, roof_load, [this] {
    select_load_record();
    select_batten_record();
    show_loads_from_record();
    apply_units();
  });
  on_list(kWind, wind, [this] {
    compute_wind_values();
    control(kWindLabel).SetCaption(wind_speed_caption(metric_wind(), lunits_));
    set_red({kPressure, kExternalUp, kInternalUp, kExternalDown, kInternalDown});
  });
  on_user(kShuttered, notification::clicked, [this] {
    UpdateData(true);
    set_colour(kShuttered, kBlue);
    send(2);
    compute_wind_values();
    set_red({kInternalUp, kInternalDown});
    show_values();
  });
  on_user(kCeilings, notification::clicked, [this] {
    UpdateData(true);
    set_colour(kCeilings, kBlue);
    send(2);
    show_values();
  });
  TControl& frame = add_control(TControlKind::PaintBox, kDiagram);
  frame.SetBounds(320, 164, 218, 96);
  paint_diagram(frame, pattern);
}

void truss_props3::on_list(int id, std::string& value, std::function<void()> react) {
  on_user(id, notification::selection_changed, [this, id, &value, react = std::move(react)] {
    const std::string before = value;
    UpdateData(true);
    const std::string chosen = selected_text(control(id), value);
    if (chosen != before) {
      value = chosen;
      set_colour(id, kBlue);
      react();
      send(2);
    }
    show_values();
  });
}

std::string truss_props3::metric_wind() const { return wind_text_to_metric(wind, lunits_); }

// Loads are kept in kPa; a drawing that is not decimal shows them in psf.
std::string truss_props3::shown_load(const std::string& kpa) const {
  if (lunits_ == 2) return reformat_number(kpa, 2, 2);
  return truss_dialogs::shown_or_stored(kpa, [](double v) { return format_real(v * kPsfPerKpa, 2, 3); });
}

std::string truss_props3::stored_load(const std::string& shown) const {
  if (lunits_ == 2) return trimmed(shown).empty() ? std::string("0") : shown;
  return format_real(typed_number(shown, "Load") / kPsfPerKpa, 2, 3);
}

void truss_props3::load_page(const truss_globals& t) {
  UpdateData(true);
  design_code = record_field(load_record, "load record", "the truss properties dialog", 0, "design code");
  roof_load = record_field(load_record, "load record", "the truss properties dialog", 1, "roof load");
  wind = t.wind_class;
  snow = format_real(t.snow_load, 2, 2);
  std::string* loads[] = {&top_live, &bottom_live, &top_dead, &bottom_dead, &services};
  const int fields[] = {2, 3, 4, 6, 12};
  for (int k = 0; k < 5; ++k)
    *loads[k] = reformat_number(
        record_field(load_record, "load record", "the truss properties dialog", fields[k], "value"), 2, 2);
  shuttered = flag_set(record_field(load_record, "load record", "the truss properties dialog", 15, "shuttered"));
  ceilings = flag_set(record_field(load_record, "load record", "the truss properties dialog", 16, "ceilings"));
  bottom_restraints = format_length_text(
      record_field(load_record, "load record", "the truss properties dialog", 7, "bottom restraints"), lunits_,
      luprec_);
  top_restraints = format_length_text(
      record_field(batten_record, "batten record", "the truss properties dialog", 7, "top restraints"), lunits_,
      luprec_);
  compute_wind_values();
  availability = t.load_library;
  wind = wind_text_to_imperial(wind, lunits_);
  fill_load_lists();
  if (lunits_ != 2) {
    for (std::string* l : loads) *l = shown_load(*l);
    snow = shown_load(snow);
  }
  apply_units();
  show_values();
  control(kDiagram).Invalidate();
}

void truss_props3::apply_units() {
  const bool metric = lunits_ == 2;
  const std::string unit = metric ? "(kPa)" : "(psf)";
  const std::pair<int, const char*> labels[] = {{1116, "Design Snow Load "},       {1117, "Top Chord Live Load "},
                                                {1122, "Bottom Chord Live Load "}, {1123, "Top Chord Dead Load "},
                                                {1125, "Bottom Chord Dead Load "}, {1139, "Services Dead Load "},
                                                {1124, "Wind Pressure "}};
  for (const auto& [id, text] : labels) control(id).SetCaption(text + unit);
  control(kWindLabel).SetCaption(wind_speed_caption(metric_wind(), lunits_));
}

void truss_props3::compute_wind_values() {
  const std::string w = metric_wind();
  const double v = wind_speed_of_class(w), kpa = 0.0006 * v * v;
  pressure = format_real(lunits_ == 2 ? kpa : kpa * kPsfPerKpa, 2, 3);
  external_up = "-0.90", internal_up = "-0.20", external_down = "+0.40", internal_down = "+0.30";
  if (!w.empty() && (w.front() == 'C' || w.back() == 'C')) internal_up = "-0.70", internal_down = "+0.65";
  if (shuttered) internal_up = "-0.20", internal_down = "+0.30";
}

void truss_props3::fill_load_lists() {
  std::vector<std::string> codes, loads, winds;
  for (const std::string& line : availability) {
    if (line.rfind("AVAILABLE_LOAD", 0) == 0)
      add_once(codes, record_field(line, line_keyword(line), "the truss properties dialog", 2, "value")),
          add_once(loads, record_field(line, line_keyword(line), "the truss properties dialog", 1, "value"));
    if (line.rfind("AVAILABLE_WIND", 0) == 0)
      add_once(winds, wind_text_to_imperial(
                          record_field(line, line_keyword(line), "the truss properties dialog", 1, "value"), lunits_));
  }
  for (auto* list : {&codes, &loads, &winds}) std::sort(list->begin(), list->end());
  control(kDesignCode).SetItems(codes);
  control(kRoofLoad).SetItems(loads);
  control(kWind).SetItems(winds);
}

namespace {

// The text of a line after the first occurrence of the name and one more character.
std::string after_name(const std::string& line, const std::string& name) {
  const std::size_t at = line.find(name);
  return at == std::string::npos || at + name.size() + 1 > line.size() ? std::string()
                                                                       : trimmed(line.substr(at + name.size() + 1));
}

}  // namespace

void truss_props3::select_load_record() {
  for (const std::string& line : availability)
    if (line.rfind("AVAILABLE_LOAD", 0) == 0 &&
        record_field(line, line_keyword(line), "the truss properties dialog", 1, "value") == roof_load &&
        record_field(line, line_keyword(line), "the truss properties dialog", 2, "value") == design_code) {
      load_record = after_name(line, roof_load);
      return;
    }
}

void truss_props3::select_batten_record() {
  for (const std::string& line : availability)
    if (line.rfind("BATTEN_DEFAULT", 0) == 0 &&
        record_field(line, line_keyword(line), "the truss properties dialog", 1, "value") == roof_load) {
      batten_record = after_name(line, roof_load);
      top_restraints = format_length_text(
          record_field(batten_record, "batten record", "the truss properties dialog", 7, "top restraints"), lunits_,
          luprec_);
      set_colour(kTopRestraints, kRed);
      return;
    }
}

void truss_props3::show_loads_from_record() {
  std::string* loads[] = {&top_live, &bottom_live, &top_dead, &bottom_dead, &services};
  const int fields[] = {2, 3, 4, 6, 12};
  for (int k = 0; k < 5; ++k)
    *loads[k] = shown_load(record_field(load_record, "load record", "the truss properties dialog", fields[k], "value"));
  shuttered = flag_set(record_field(load_record, "load record", "the truss properties dialog", 15, "shuttered"));
  ceilings = flag_set(record_field(load_record, "load record", "the truss properties dialog", 16, "ceilings"));
  bottom_restraints = format_length_text(
      record_field(load_record, "load record", "the truss properties dialog", 7, "bottom restraints"), lunits_,
      luprec_);
  set_red({kTopLive, kBottomLive, kTopDead, kBottomDead, kServices, kShuttered, kCeilings, kBottomRestraints});
}

void truss_props3::save_page(truss_globals& t, int index) {
  UpdateData(true);
  const auto mm = [this](const std::string& s) { return imperial_text_to_metric(lunits_, s, 0); };
  std::string& takeoff = list_entry(t.takeoff_records, index, "take-off");
  std::string& load = list_entry(t.load_records, index, "load");
  std::string& batten = list_entry(t.batten_records, index, "batten");
  set_record_field(takeoff, metric_wind() + "-" + roof_load + "@" + stored_load(snow), 3);
  // The fields the page does not edit keep their stored values (from the load set).
  std::vector<std::string> f;
  split_quoted_fields(load_record, f);
  f.resize(25, "0");
  for (std::string& v : f)
    if (v.empty()) v = "0";
  if (later_field(load_record, 5).empty()) f[5] = "0.000";
  f[0] = quoted(design_code), f[1] = quoted(roof_load);
  f[2] = stored_load(top_live), f[3] = stored_load(bottom_live), f[4] = stored_load(top_dead);
  f[6] = stored_load(bottom_dead), f[7] = mm(bottom_restraints), f[12] = stored_load(services);
  f[15] = shuttered ? "1" : "0", f[16] = ceilings ? "1" : "0";
  std::string out;
  for (std::size_t i = 0; i < f.size(); ++i) {
    const std::string v = i > 1 && f[i].find(' ') != std::string::npos ? quoted(f[i]) : f[i];
    out += v + (i + 1 < f.size() ? " " : "");
  }
  load = out;
  load_record = out;
  set_record_field(batten_record, mm(top_restraints), 7);
  batten = batten_record;
}

// ---- the window

truss_props::truss_props() : module_dialog("truss_props") {
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(600, 392);
  TControl& tabs = add_control(TControlKind::TabControl, kTabs);
  tabs.SetBounds(10, 11, 580, 340);
  for (const char* caption : kPropertiesTabCaptions) tabs.AddItem(caption);
  tabs.OnChange = [this](TControl& c) { show_page(c.ActivePageIndex()); };
  add_control(TControlKind::Button, kSave, "Save").SetBounds(10, 358, 75, 24).SetEnabled(false);
  add_control(TControlKind::Button, kCancel, "Cancel").SetBounds(515, 358, 75, 24);
  truss_set_page* pages[] = {&properties, &materials, &loadings};
  for (truss_set_page* p : pages) {
    TControl& area = Add(TControlKind::Panel, "page" + std::to_string(p->index()));
    area.SetLayout(gui::TLayoutStyle::lsAbsolute);
    // The page area: 15 and 35 from the window's corner, 8 narrower and 30 lower than the tabs.
    area.SetBounds(15, 35, 580 - 8, 340 - 30);
    area.SetVisible(false);
    p->create(area, [this](int code) { on_page_changed(code); });
  }
}

void truss_props::initialise() {
  SetCaption(get_dialog_title());
  show_page(0);
  UpdateData(false);
}

void truss_props::show_page(int index) {
  truss_set_page* pages[] = {&properties, &materials, &loadings};
  for (truss_set_page* p : pages) p->container()->SetVisible(p->index() == index);
  control(kTabs).SetActivePageIndex(index);
}

void truss_props::set_tab_caption(const std::string& text, int index) {
  control(kTabs).Item(index).Caption = text;
  control(kTabs).ItemChanged(index);
  control(kSave).SetEnabled(true);
}

void truss_props::show_truss(truss_globals& t, int index) {
  const std::string takeoff = string_list_get(t.takeoff_records, index),
                    shape = string_list_get(t.shape_records, index), load = string_list_get(t.load_records, index),
                    batten = string_list_get(t.batten_records, index);
  properties.record = takeoff;
  materials.record = shape;
  loadings.load_record = load;
  loadings.batten_record = batten;
  for (truss_set_page* p : std::initializer_list<truss_set_page*>{&properties, &materials, &loadings})
    p->set_units(t.lunits, t.luprec);
  materials.type_code = record_field(takeoff, "takeoff", "the truss properties dialog", 4, "value");
  materials.system_name = record_field(takeoff, "takeoff", "the truss properties dialog", 1, "value");
  loadings.pattern = "Type " + record_field(shape, "shape", "the truss properties dialog", 2, "value");
  properties.load_page();
  materials.load_page(t);
  loadings.load_page(t);
}

// Every typed number the pages save is read before the first page saves, so that a value that is no
// number (refused naming its field) leaves the truss as it was.
void truss_props::check_typed_values() const {
  const struct {
    const std::string* text;
    const char* caption;
  } typed[] = {{&properties.left_pitch, "LH Pitch"},
               {&properties.right_pitch, "RH Pitch"},
               {&properties.left_ceiling, "LH Ceiling Pitch"},
               {&properties.right_ceiling, "RH Ceiling Pitch"},
               {&properties.quantity, "Quantity"},
               {&materials.main_quantity, "Quantity"},
               {&materials.web_quantity, "Quantity"},
               {&materials.rail_quantity, "Quantity"},
               {&loadings.top_live, "Load"},
               {&loadings.bottom_live, "Load"},
               {&loadings.top_dead, "Load"},
               {&loadings.bottom_dead, "Load"},
               {&loadings.services, "Load"},
               {&loadings.snow, "Load"}};
  for (const auto& v : typed) truss_props_page::typed_number(*v.text, v.caption);
}

void truss_props::save_truss(truss_globals& t, int index) {
  check_typed_values();
  properties.save_page(t, index);
  materials.save_page(t, index);
  loadings.save_page(t, index);
  if (owner_request) owner_request(2);
}

int truss_props::on_page_changed(int code) {
  if (code >= 0 && code <= 2) set_tab_caption(std::string(kPropertiesTabCaptions[code]) + " *", code);
  if (code == 11) {
    set_tab_caption("Materials *", 1);
    materials.type_code = properties.type_code_of_name();
    if (owner_request) owner_request(1);
  }
  if (code == 12) {
    loadings.pattern = materials.pattern;
    loadings.control(truss_props3::kDiagram).Invalidate();
  }
  control(kSave).SetEnabled(true);
  return 1;
}

void truss_props::OnOK() {
  UpdateData(true);
  Hide();
  if (owner_request) owner_request(0);
  for (int i = 0; i < 3; ++i) set_tab_caption(kPropertiesTabCaptions[i], i);
  properties.reset_colours();
  materials.reset_colours();
  loadings.reset_colours();
}

void truss_props::OnCancel() { Hide(); }
