// The sheet and edge settings form.
#include "zj_sheet_set.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "dialog_layout.h"
#include "floor/dialogs/floor_pictures.h"
#include "floor/library/floor_settings.h"
#include "floor/library/floor_system_file.h"
#include "floor/library/record_fields.h"

using gui::TControl;
using gui::TControlKind;

namespace {

constexpr std::array<int, 4> kEdgeFields = {edge_field::max_length, edge_field::lapping, edge_field::height,
                                            edge_field::increase};

std::vector<std::string> sorted(std::vector<std::string> items) {
  std::sort(items.begin(), items.end());
  return items;
}

int picture_of_kind(const std::string& kind) {
  if (kind == "2") return 224;
  if (kind == "3") return 225;
  return 226;
}

}  // namespace

zj_sheet_set::zj_sheet_set() : module_dialog("zj_sheet_set") {
  const gui::TDialogUnits& du = floor_dialog_units();
  du.Apply(*this, 262, 200);
  du.Place(add_control(TControlKind::GroupBox, -1, "Floor Sheet Options"), 7, 4, 248, 168);
  const struct {
    int id;
    const char* label;
    std::string* text;
    TControlKind kind;
    int y;
  } rows[] = {{kSystem, "System", &system, TControlKind::ComboBox, 16},
              {kSheetType, "Sheet Type", &sheet_name, TControlKind::ComboBox, 32},
              {kSize, "Size L x W", &size, TControlKind::Edit, 48},
              {kColour, "Colour", &colour, TControlKind::Edit, 64},
              {kEdgeFormer, "Edge Former", &edge_name, TControlKind::ComboBox, 86},
              {kEdgeHeight, "Edge Height", &edge_lengths[2], TControlKind::Edit, 102},
              {kMaxLength, "Maximum Length", &edge_lengths[0], TControlKind::Edit, 118},
              {kIncrease, "Length Increase", &edge_lengths[3], TControlKind::Edit, 134},
              {kLapping, "Lapping Length", &edge_lengths[1], TControlKind::Edit, 150}};
  for (const auto& row : rows) {
    du.Place(add_control(TControlKind::Label, -1, row.label), 14, row.y + 2, 56, 8);
    const bool combo = row.kind == TControlKind::ComboBox;
    TControl& c = du.Place(add_control(row.kind, row.id), 72, row.y,
                           row.id == kColour          ? 30
                           : row.id == kSize || combo ? 104
                                                      : 70,
                           12);
    if (combo) c.SetComboStyle(gui::TComboStyle::csDropDown);  // typed text counts
    if (row.kind == TControlKind::Edit) c.SetReadOnly(true);
    bind_text(row.id, *row.text);
  }
  du.Place(add_control(TControlKind::Button, kColourButton, "S"), 105, 64, 12, 12);
  TControl& frame = du.Place(add_control(TControlKind::PaintBox, kPicture), 182, 48, 66, 116);
  frame.OnPaint = [this](TControl& c, gui::TCanvas& canvas) { paint_picture(canvas, c.ClientRect(), picture); };
  du.Place(add_control(TControlKind::Button, kOk, "Save"), 7, 179, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 205, 179, 50, 14);

  bind_control(kSize, [this](TControl& c) { size_box.attach(c); });
  for (std::size_t i = 0; i < kEdgeBoxes.size(); ++i) {
    bind_control(kEdgeBoxes[i], [this, i](TControl& c) { edge_boxes[i].attach(c); });
    on(kEdgeBoxes[i], notification::text_changed, [this, i] { edge_boxes[i].show_white_blue(); });
  }
  on_user(kSystem, notification::drop_down, [this] {
    UpdateData(true);
    control(kSystem).SetItems(sorted(list_floor_systems()));
    show_values();
  });
  on_user(kSheetType, notification::drop_down, [this] {
    UpdateData(true);
    load_lists();
    control(kSheetType).SetItems(sorted(lists_.sheet_names));
    show_values();
  });
  on_user(kEdgeFormer, notification::drop_down, [this] {
    UpdateData(true);
    load_lists();
    control(kEdgeFormer).SetItems(sorted(lists_.edge_names));
    show_values();
  });
  on_user(kSheetType, notification::selection_changed, [this] {
    UpdateData(true);
    find_records();
    show_sheet();
    size_box.show_grey_red();
    enable_edge_controls();
    show_values();
  });
  on_user(kEdgeFormer, notification::selection_changed, [this] {
    UpdateData(true);
    find_records();
    show_edge();
    show_values();
    for (CReadOnlyEdit& box : edge_boxes) box.show_grey_red();
  });
  on_user(kColourButton, notification::clicked, [this] {
    UpdateData(true);
    choose_colour_text(colour);
    show_values();
  });
}

void zj_sheet_set::run_fjset() {
  auto dialog = gui::CreateForm<zj_sheet_set>();
  dialog->sheet_record = get_floor_sheet_settings();
  dialog->edge_record = get_floor_edge_settings();
  dialog->system = floor_setting(get_floor_settings(), floor_field::system, "floor system");
  dialog->DoModal();
}

namespace {

std::string sheet_set_field(const std::string& record, int n, const std::string& name) {
  return kept_record_of(record, "floor_sheet", "the floor sheet settings").field(n, name);
}

std::string edge_set_field(const std::string& record, int n, const std::string& name) {
  return kept_record_of(record, "floor_edge", "the floor edge former settings").field(n, name);
}

}  // namespace

bool zj_sheet_set::OnInitDialog() {
  get_drawing_units(factor_, lunits_, luprec_);
  show_sheet();
  show_edge();
  edge_name = edge_set_field(edge_record, edge_field::name, "name");
  sheet_name = sheet_set_field(sheet_record, sheet_field::name, "name");
  module_dialog::OnInitDialog();
  enable_edge_controls();
  return true;
}

// A length in drawing units; a field that is no number is shown as it stands, never as its
// leading digits.
std::string zj_sheet_set::shown_length(const std::string& record, int field) const {
  const std::string text =
      kept_record_of(record, "floor sheet or edge", "the floor sheet settings").field(field, "length");
  double value = 0;
  if (read_number_text(text, value) != number_reading::number) return text;
  return format_real(value * factor_, lunits_, luprec_);
}

void zj_sheet_set::show_sheet() {
  size = shown_length(sheet_record, sheet_field::length) + "  x  " + shown_length(sheet_record, sheet_field::width);
  colour = sheet_set_field(sheet_record, sheet_field::colour, "colour");
  picture = picture_of_kind(sheet_set_field(sheet_record, sheet_field::kind, "kind"));
  control(kPicture).Invalidate();
}

void zj_sheet_set::show_edge() {
  for (std::size_t i = 0; i < kEdgeFields.size(); ++i) edge_lengths[i] = shown_length(edge_record, kEdgeFields[i]);
}

void zj_sheet_set::enable_edge_controls() {
  const bool deck = sheet_set_field(sheet_record, sheet_field::kind, "kind") == "2";
  control(kEdgeFormer).SetEnabled(deck);
  for (int id : kEdgeBoxes) control(id).SetEnabled(deck);
}

void zj_sheet_set::load_lists() { lists_ = load_sheet_lists(system); }

void zj_sheet_set::find_records() {
  // A name typed rather than chosen from an opened list finds its record as well.
  load_lists();
  const std::string sheet = last_record_named(lists_.sheet_names, lists_.sheet_records, sheet_name);
  if (!sheet.empty()) sheet_record = sheet;
  const std::string edge = last_record_named(lists_.edge_names, lists_.edge_records, edge_name);
  if (!edge.empty()) edge_record = edge;
}

std::string zj_sheet_set::saved_edge_record() const {
  // The lengths are the record's own millimetres: the boxes only show them, rounded to the
  // drawing's precision, and reading that back would change what was never touched. Each is read
  // whole: a length that is no number is refused, never kept as its leading digits.
  const kept_record edge = kept_record_of(edge_record, "floor_edge", "the edge former \"" + edge_name + "\"");
  std::string record = "EDGE \"" + edge_name + "\" " + edge.field(edge_field::code, "code");
  const std::pair<int, const char*> kLengths[] = {{edge_field::max_length, "maximum length"},
                                                  {edge_field::lapping, "lapping length"},
                                                  {edge_field::height, "edge height"},
                                                  {edge_field::increase, "length increase"}};
  for (const auto& [field, name] : kLengths) record += " " + format_real(edge.number(field, name), 2, 0);
  return record + " ENDEF";
}

void zj_sheet_set::OnOK() {
  if (!UpdateData(true)) return;
  // An edge former whose lengths are damaged is not kept: the form stays open to choose another.
  std::string edge;
  try {
    edge = saved_edge_record();
  } catch (const record_error& e) {
    sds_alert(("\nSorry..." + std::string(e.what()) + "...").c_str());
    return;
  }
  EndDialog(kOk);
  // The colour chosen with "S" is the sheeting's colour from now on.
  std::string sheet = sheet_record;
  if (!colour.empty() && colour != sheet_set_field(sheet, sheet_field::colour, "colour"))
    set_record_field(sheet, colour, sheet_field::colour);
  store_sheet_record(sheet);
  store_edge_record(edge);
}
