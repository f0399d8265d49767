// The member window and its Materials and Properties pages.
#include "truss_members.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "truss/dialogs/dialog_helpers.h"
#include "truss/library/zt_add_properties.h"
#include "truss/model/truss_tables.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

using gui::TControl;
using gui::TControlKind;

namespace {

constexpr const char* kMembersTabCaptions[] = {"Materials", "Properties"};
constexpr const char* kPropertyNames[truss_members2::kRows] = {"Feed Width",
                                                               "Gross Area",
                                                               "Gross Weight",
                                                               "Centroid Left",
                                                               "Centroid Top",
                                                               "Second Moment Ixx",
                                                               "Second Moment Iyy",
                                                               "Radius of Gyration rx",
                                                               "Radius of Gyration ry",
                                                               "Shear Centre X",
                                                               "Shear Centre Y",
                                                               "Polar Radius ro1",
                                                               "Torsion Constant J",
                                                               "Warping Contant Iw",
                                                               "Modulus Zx",
                                                               "Modulus Zy",
                                                               "Monosymmetry Bx",
                                                               "Monosymmetry By",
                                                               "Gross Area (Simple)",
                                                               "Second Moment Ixx (Simple)",
                                                               "Second Moment Iyy (Simple)"};

// A word of a shown group (the section's dimensions, the calculator's properties), which an older
// record's group or a section the calculator refused leaves short: shown empty there.
std::string word(const std::string& text, int n) { return later_field(text, n); }

std::string display_text(const std::string& record) {
  return record_field(record, "member", "the truss members dialog", 2, "value") + " [" +
         record_field(record, "member", "the truss members dialog", 1, "value") + "]";
}

}  // namespace

// A section property as shown; one that is no number is shown as it stands.
std::string section_property_text(const std::string& w) {
  double v = 0;
  if (!w.empty() && !truss_dialogs::whole_number(w, v)) return w;  // none (an unknown profile) shows 0
  return reformat_number(w, 2, v > 1000 ? 0 : v > 100 ? 2 : 3);
}

// ---- the Materials page

void truss_members1::build() {
  const struct {
    int id, label_id, top;
    TControlKind kind;
    const char* label;
  } rows[] = {{kMaterial, -1, 7, TControlKind::ComboBox, "Material Name"},
              {kQuantity, -1, 20, TControlKind::ComboBox, "Material Qty"},
              {kUsage, -1, 33, TControlKind::Edit, "Member Usage"},
              {kProfile, 1088, 46, TControlKind::Edit, "Profile Type"},
              {kHeight, 1090, 59, TControlKind::Edit, "Material Height"},
              {kWidth, 1092, 72, TControlKind::Edit, "Material Width"},
              {kLip, -1, 85, TControlKind::Edit, "Material Lip Length"},
              {kRadius, -1, 98, TControlKind::Edit, "Materail Inside Radius"},
              {kThickness, -1, 111, TControlKind::Edit, "Material Thickness"},
              {kMass, kMassLabel, 124, TControlKind::Edit, "Material Mass (kg/m)"},
              {kYield, kYieldLabel, 137, TControlKind::Edit, "Yield Strength (MPa)"},
              {kTensile, kTensileLabel, 150, TControlKind::Edit, "Tensile Strength (MPa)"},
              {kLength, -1, 163, TControlKind::Edit, "Member Length"},
              {kWeight, kWeightLabel, 176, TControlKind::Edit, "Total Weight (kg)"}};
  // Dialog units to pixels: 3/2 across, 13/8 down.
  for (const auto& r : rows) {
    const int y = r.top * 13 / 8;
    add_control(TControlKind::Label, r.label_id, r.label).SetBounds(15, y + 3, 150, 16);
    TControl& c = add_value(r.kind, r.id);
    if (r.id == kMaterial)
      c.SetBounds(112, y, 164, 22);
    else if (r.id == kQuantity || r.id == kUsage)
      c.SetBounds(170, y, 106, 22);
    else
      c.SetBounds(201, y, 75, 20);
    if (r.kind == TControlKind::Edit) c.SetReadOnly(true);
  }
  std::string* texts[] = {&material, &quantity,  &usage, &profile, &height,  &width,       &lip,
                          &radius,   &thickness, &mass,  &yield,   &tensile, &length_text, &weight};
  for (std::size_t i = 0; i < std::size(rows); ++i) bind_text(rows[i].id, *texts[i]);
  on_user(kMaterial, notification::selection_changed, [this] { on_material_changed(); });
  on_user(kQuantity, notification::selection_changed, [this] { on_quantity_changed(); });
}

void truss_members1::load_member(const truss_globals& t, const std::string& kind, double cut_length) {
  UpdateData(true);
  usage = kind;
  length = cut_length;
  length_text = metric_to_unit_text(cut_length, lunits_, 0);
  show_member_values();
  materials = t.material_library;
  fill_material_list();
  fill_quantity_list();
  update_lip_field();
  show_values();
}

void truss_members1::show_member_values() {
  const std::string& r = record;
  dimensions = record_field(r, "member", "the truss members dialog", 13, "dimensions");
  material = display_text(r);
  quantity = "Single";
  profile = record_field(r, "member", "the truss members dialog", 4, "profile");
  height = format_length_text(word(dimensions, 0), lunits_, 1);
  width = format_length_text(word(dimensions, 1), lunits_, 1);
  lip = format_length_text(word(dimensions, 2), lunits_, 1);
  radius = format_length_text(word(dimensions, 3), lunits_, 2);
  thickness = format_length_text(word(dimensions, 4), lunits_, 2);
  mass = record_field(r, "member", "the truss members dialog", 6, "mass");
  yield = word(dimensions, 5);
  tensile = word(dimensions, 6);
  // The masses per metre read whole: a member record whose mass is no number is refused naming the
  // member's record, never weighed by its leading digits.
  const kept_record member = kept_record_of(r, "zt_mt", "the member's material record");
  const auto mass_of = [&member](int n) { return member.number(n, "mass per metre", kNotNegative); };
  double kg = length * mass_of(6) * 0.001;
  if (record_field(r, "member", "the truss members dialog", 17, "value") != "S") {
    quantity = "Double";
    profile = record_field(r, "member", "the truss members dialog", 10, "profile");
    mass = record_field(r, "member", "the truss members dialog", 11, "mass");
    kg = length * (mass_of(6) + mass_of(11)) * 0.001;
  }
  weight = format_real(kg, 2, 3);
  const bool metric = lunits_ == 2;
  if (!metric) {
    mass = truss_dialogs::shown_or_stored(mass, [](double v) { return format_real(v * 0.672, 2, 3); });
    yield = truss_dialogs::shown_or_stored(yield, [](double v) { return format_real(v / 6.895, 2, 0); });
    tensile = truss_dialogs::shown_or_stored(tensile, [](double v) { return format_real(v / 6.895, 2, 0); });
    // The weight in pounds, as the mass beside it.
    weight = format_real(kg * 2.2046226219, 2, 3);
  }
  control(kMassLabel).SetCaption(metric ? "Material Mass (kg/m)" : "Material Mass (lbs/ft)");
  control(kYieldLabel).SetCaption(metric ? "Yield Strength (MPa)" : "Yield Strength (ksi)");
  control(kTensileLabel).SetCaption(metric ? "Tensile Strength (MPa)" : "Tensile Strength (ksi)");
  control(kWeightLabel).SetCaption(metric ? "Total Weight (kg)" : "Total Weight (lbs)");
}

void truss_members1::fill_material_list() {
  std::vector<std::string> items;
  for (const std::string& m : materials) items.push_back(display_text(m));
  std::sort(items.begin(), items.end());
  control(kMaterial).SetItems(items);
}

void truss_members1::fill_quantity_list() {
  std::vector<std::string> items{"Single"};
  if (later_field(record, 8).size() > 3) items.push_back("Double");
  std::sort(items.begin(), items.end());
  control(kQuantity).SetItems(items);
}

void truss_members1::update_lip_field() {
  const bool no_lip =
      profile == "OC" || profile == "OB" || profile == "OE" || profile == "OF" || profile == "OD" || profile == "BX";
  control(kLip).SetEnabled(!no_lip);
}

std::string truss_members1::find_material(const std::string& display) const {
  const std::size_t open = display.find('['), close = display.find(']');
  if (open == std::string::npos || close == std::string::npos || close < open) return {};
  const std::string name = display.substr(open + 1, close - open - 1);
  const std::string description = trimmed(display.substr(0, open == 0 ? 0 : open - 1));
  for (const std::string& m : materials)
    if (record_field(m, "material", "the truss members dialog", 1, "value") == name &&
        record_field(m, "material", "the truss members dialog", 2, "value") == description)
      return m;
  return {};
}

void truss_members1::on_material_changed() {
  const std::string kept = material;
  UpdateData(true);
  const int at = control(kMaterial).ItemIndex();
  const std::string chosen = at >= 0 ? control(kMaterial).Item(at).Caption : material;
  if (chosen != kept) {
    material = chosen;
    set_colour(kMaterial, kBlue);
    const std::string m = find_material(chosen);
    record = m + " " + (later_field(m, 8).size() < 3 ? "S" : later_field(record, 17));
    show_member_values();
    material = chosen;
    fill_quantity_list();
    update_lip_field();
    mark_changed();
  }
  show_values();
}

void truss_members1::on_quantity_changed() {
  const std::string kept = quantity;
  UpdateData(true);
  const int at = control(kQuantity).ItemIndex();
  const std::string chosen = at >= 0 ? control(kQuantity).Item(at).Caption : quantity;
  if (chosen != kept && !chosen.empty()) {
    quantity = chosen;
    set_colour(kQuantity, kBlue);
    set_record_field(record, chosen.substr(0, 1), 17);
    show_member_values();
    fill_quantity_list();
    update_lip_field();
    mark_changed();
  }
  show_values();
}

// ---- the Properties page

void truss_members2::build() {
  TControl& list = add_control(TControlKind::ListView, kList);
  list.SetBounds(10, 11, 267, 300);
  list.SetViewStyle(gui::TViewStyle::vsReport).SetRowSelect(true);
}

void truss_members2::refresh_properties() {
  UpdateData(true);
  properties = section_properties_of(profile, dimensions);
  TControl& list = control(kList);
  while (!list.ListColumns().empty()) list.DeleteColumn(static_cast<int>(list.ListColumns().size()) - 1);
  const int w = list.Width();
  list.AddColumn("Property", 3 * (w / 5)).AddColumn("Value", w - 3 * (w / 5) - 20);
  list.ClearItems();
  for (int i = 0; i < kRows; ++i) list.AddListItem(kPropertyNames[i], {section_property_text(word(properties, i))});
  show_values();
}

// ---- the window

truss_members::truss_members() : module_dialog("truss_members") {
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(315, 402);
  TControl& tabs = add_control(TControlKind::TabControl, kTabs);
  tabs.SetBounds(10, 11, 294, 350);
  for (const char* caption : kMembersTabCaptions) tabs.AddItem(caption);
  tabs.OnChange = [this](TControl& c) { show_page(c.ActivePageIndex()); };
  add_control(TControlKind::Button, kSave, "Save").SetBounds(10, 367, 75, 24).SetEnabled(false);
  add_control(TControlKind::Button, kCancel, "Cancel").SetBounds(229, 367, 75, 24);
  truss_set_page* pages[] = {&materials, &properties};
  for (truss_set_page* p : pages) {
    TControl& area = Add(TControlKind::Panel, "page" + std::to_string(p->index()));
    area.SetLayout(gui::TLayoutStyle::lsAbsolute);
    // The page area: 15 and 35 from the window's corner, 8 narrower and 30 lower than the tabs.
    area.SetBounds(15, 35, 294 - 8, 350 - 30);
    area.SetVisible(false);
    p->create(area, [this](int code) { on_page_changed(code); });
  }
}

void truss_members::initialise() {
  SetCaption(get_dialog_title());
  show_page(0);
  UpdateData(false);
}

void truss_members::show_page(int index) {
  truss_set_page* pages[] = {&materials, &properties};
  for (truss_set_page* p : pages) p->container()->SetVisible(p->index() == index);
  control(kTabs).SetActivePageIndex(index);
}

void truss_members::set_member(const truss_globals& t, const member_table& members, int index,
                               const std::string& kind) {
  unit_factor = t.drawing_unit_factor, lunits = t.lunits, luprec = t.luprec;
  record = members.get_label(index);
  length = evaluate_member(members, index);
  materials.record = record;
  materials.set_units(lunits, luprec);
  materials.load_member(t, kind, length);
  properties.set_units(lunits, luprec);
  properties.dimensions = materials.dimensions;
  properties.profile = materials.profile;
  properties.refresh_properties();
}

int truss_members::on_page_changed(int code) {
  if (code != 0) return 1;
  control(kSave).SetEnabled(true);
  properties.dimensions = materials.dimensions;
  properties.profile = materials.profile;
  properties.refresh_properties();
  return 1;
}

void truss_members::OnOK() {
  UpdateData(true);
  Hide();
}

void truss_members::OnCancel() { Hide(); }
