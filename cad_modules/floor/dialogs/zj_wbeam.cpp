// The webbed beam form and c:jwb.
#include "zj_wbeam.h"

#include "common/data_records.h"
#include "common/dialogs/list_dialog.h"
#include "common/drawing/entity_helpers.h"
#include "common/module_frame.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_helpers.h"
#include "dialog_layout.h"
#include "end_type_pictures.h"
#include "floor/dialogs/zj_jset.h"
#include "floor/library/floor_settings.h"
#include "floor/library/floor_system_file.h"
#include "floor/library/record_fields.h"
#include "floor/library/webbed_records.h"
#include "floor/webbed/zj_build.h"

using gui::TControlKind;

namespace {

// A value as one field of the record: quoted when it holds a blank or is empty, the characters
// that group fields replaced, as set_record_field writes a field.
std::string field_text(const std::string& value) {
  if (value.empty()) return "\"\"";
  std::string field;
  set_record_field(field, value, 0);
  return field;
}

std::string quoted_text(const std::string& value) {
  const std::string field = field_text(value);
  return field.front() == '"' ? field : "\"" + field + "\"";
}

// The supports inside their parentheses: blank-separated positions, nothing that groups fields.
std::string supports_group(const std::string& supports) {
  std::string inner = field_text(supports);
  if (inner.size() >= 2 && inner.front() == '"') inner = inner.substr(1, inner.size() - 2);
  return "(" + inner + ")";
}

}  // namespace

zj_wbeam::zj_wbeam(const std::string& beam_record, std::string floor_settings)
    : module_dialog("zj_wbeam"), settings(std::move(floor_settings)) {
  load_beam(beam_record);
  const gui::TDialogUnits& du = floor_dialog_units();
  du.Apply(*this, 333, 159);
  du.Place(add_control(TControlKind::GroupBox, -1, "Webbed Beam Creation"), 7, 4, 319, 130);
  struct row {
    int id;
    const char* label;
    std::string* value;
    int button;
  } rows[] = {{kSystem, "System", &system, kSelectSystem},
              {kBeam, "Beam", &beam, kSelectBeam},
              {kMark, "Mark", &mark, 0},
              {kLength, "Length", &length, 0},
              {kQuantity, "Quantity", &quantity, 0},
              {kRake, "Raking Angle", &rake, 0},
              {kLeftJoin, "LH Join", &left_join, 0},
              {kRightJoin, "RH Join", &right_join, 0}};
  int y = 16;
  for (const row& r : rows) {
    du.Place(add_control(TControlKind::Label, -1, r.label), 14, y + 2, 44, 8);
    if (r.button) du.Place(add_control(TControlKind::Button, r.button, "S"), 58, y, 11, 12);
    du.Place(add_control(TControlKind::Edit, r.id), 72, y, 80, 12).SetReadOnly(r.button != 0);
    bind_text(r.id, *r.value);
    y += 14;
  }
  const struct {
    int picture, button, extension, x;
    const char* caption;
    std::string* value;
  } ends[] = {{kLeftPicture, kLeftEndButton, kLeftExtension, 165, "Change LH End Type", &left_extension},
              {kRightPicture, kRightEndButton, kRightExtension, 245, "Change RH End Type", &right_extension}};
  for (const auto& e : ends) {
    gui::TControl& frame = du.Place(add_control(TControlKind::PaintBox, e.picture), e.x, 14, 76, 60);
    const bool is_left = e.picture == kLeftPicture;
    frame.OnPaint = [this, is_left](gui::TControl& c, gui::TCanvas& canvas) {
      paint_end_type_picture(canvas, c.ClientRect(), is_left ? left_picture : right_picture);
    };
    du.Place(add_control(TControlKind::Button, e.button, e.caption), e.x, 77, 76, 14);
    du.Place(add_control(TControlKind::Label, -1, "Extension"), e.x, 97, 36, 8);
    du.Place(add_control(TControlKind::Edit, e.extension), e.x + 38, 95, 38, 12);
    bind_text(e.extension, *e.value);
  }
  du.Place(add_control(TControlKind::Label, -1, "Supports"), 165, 115, 36, 8);
  du.Place(add_control(TControlKind::Edit, kSupports), 203, 113, 118, 12);
  bind_text(kSupports, supports);
  du.Place(add_control(TControlKind::Button, kCreate, "Create"), 157, 139, 50, 14);
  du.Place(add_control(TControlKind::Button, kInherit, "Inherit"), 213, 139, 50, 14);
  du.Place(add_control(TControlKind::Button, kClose, "Close"), 269, 139, 50, 14);
  on_user(kLength, notification::text_changed, [this] {
    UpdateData(true);
    supports = "0 " + length;
    show_values();
  });
  on_user(kLeftEndButton, notification::clicked, [this] { change_end(left_end); });
  on_user(kRightEndButton, notification::clicked, [this] { change_end(right_end); });
  on_user(kSelectBeam, notification::clicked, [this] { select_beam(); });
  on_user(kSelectSystem, notification::clicked, [this] { select_system(); });
  on_user(kInherit, notification::clicked, [this] { inherit(); });
}

void zj_wbeam::load_beam(const std::string& beam_record) {
  const kept_record r = kept_record_of(beam_record, "webbed beam", "the webbed joist");
  system = r.field(wbeam_field::system, "system");
  beam = r.field(wbeam_field::beam_type, "beam type");
  length = r.field(wbeam_field::length, "length");
  mark = r.field(wbeam_field::mark, "mark");
  left_join = r.field(wbeam_field::left_join, "left join");
  right_join = r.field(wbeam_field::right_join, "right join");
  supports = r.field(wbeam_field::supports, "supports");
  rake = r.field(wbeam_field::rake, "rake");
  left_end = r.field(wbeam_field::left_end_type, "left end type");
  right_end = r.field(wbeam_field::right_end_type, "right end type");
  left_extension = r.field(wbeam_field::left_extension, "left extension");
  right_extension = r.field(wbeam_field::right_extension, "right extension");
  quantity = r.field(wbeam_field::quantity, "quantity");
}

std::string zj_wbeam::record_text() const {
  std::string r = quoted_text(system) + " \"Webbed Joist\" " + quoted_text(beam);
  for (const std::string* v : {&length, &mark, &left_join, &right_join}) r += " " + field_text(*v);
  r += " " + supports_group(supports) + " ()";
  for (const std::string* v : {&rake, &left_end, &right_end, &left_extension, &right_extension})
    r += " " + field_text(*v);
  r += " " + quoted_text(floor_setting(settings, 14, "floor setting")) + " " +
       quoted_text(floor_setting(settings, 15, "floor setting"));
  for (int field : {16, 17, 18}) r += " " + field_text(floor_setting(settings, field, "floor setting"));
  return r + " 600 " + field_text(quantity);
}

bool zj_wbeam::OnInitDialog() {
  module_dialog::OnInitDialog();
  refresh_end_types();
  return true;
}

void zj_wbeam::refresh_end_types() {
  control(kLeftExtension).SetReadOnly(left_end == "0" || left_end == "1");
  control(kRightExtension).SetReadOnly(right_end == "0" || right_end == "1");
  // A type outside "0" to "4" leaves its picture as it was.
  if (const int p = end_type_picture(left_end, true)) left_picture = p;
  if (const int p = end_type_picture(right_end, false)) right_picture = p;
  control(kLeftPicture).Invalidate();
  control(kRightPicture).Invalidate();
}

void zj_wbeam::change_end(std::string& type) {
  // What was typed stays: the controls are taken before the type steps on.
  UpdateData(true);
  static const char* const kNext[][2] = {{"0", "1"}, {"1", "2"}, {"2", "3"}, {"3", "4"}, {"4", "0"}};
  std::string next;
  for (const auto& step : kNext)
    if (type == step[0]) next = step[1];
  type = next;
  refresh_end_types();
  show_values();
}

void zj_wbeam::select_beam() {
  UpdateData(true);
  std::vector<std::string> names;
  for (const std::string& line : read_system_file(system).lines)
    if (line.size() >= 11 && line.compare(0, 10, "WBEAM_TYPE") == 0)
      names.push_back(floor_record(line, "the floor system \"" + system + "\"").field(1, "name"));
  std::string chosen;
  if (choose_from_list(names, chosen, beam) == 1 && chosen.size() >= 2) {
    beam = chosen;
    supports = "0 " + length;
  }
  show_values();
}

void zj_wbeam::select_system() {
  UpdateData(true);
  zj_jset::show_floor_settings();
  settings = get_floor_settings();
  system = floor_setting(settings, floor_field::system, "floor system");
  show_values();
}

void zj_wbeam::inherit() {
  show_values();  // what was typed since the last exchange goes
  sds_point lower_left, upper_right;
  if (find_border_corners(lower_left, upper_right) == 1) {
    sds_resbuf* filter = sds_buildlist(RTDXF0, "TEXT", -3, 1001, joist_app::beam_data, 0);
    sds_name texts;
    if (sds_ssget("c", lower_left, upper_right, filter, texts) == RTNORM) {
      sds_name first;
      const bool found = sds_ssname(texts, 0, first) == RTNORM;
      sds_ssfree(texts);
      // The joist text's records, each read once: one given twice is refused naming the text.
      if (found) {
        const std::string entity = describe_entity(first, "the webbed joist text");
        const kept_record floor_record = read_kept_record(first, "zeltfloor", entity, record_need::optional);
        const kept_record beam_record = read_kept_record(first, joist_app::beam_data, entity, record_need::optional);
        if (floor_record.present) settings = floor_record.text;
        if (beam_record.present) load_beam(beam_record.text);
      }
    }
    sds_relrb(filter);
  }
  refresh_end_types();
  show_values();
}

void zj_wbeam::OnOK() {
  if (!UpdateData(true)) return;
  create = true;
  EndDialog(kOk);
}

void zj_wbeam::clear_sheet() {
  sds_point lower_left, upper_right;
  if (find_border_corners(lower_left, upper_right) != 1) return;
  sds_name sheet;
  if (sds_ssget("c", lower_left, upper_right, nullptr, sheet) != RTNORM) return;
  long n = 0;
  sds_sslength(sheet, &n);
  for (long i = 0; i < n; ++i) {
    sds_name e;
    if (sds_ssname(sheet, i, e) != RTNORM) continue;
    std::string block;
    get_entity_string(e, block, 2);
    // The border stays: its block's name is compared without case, as the host keeps block names,
    // and a border drawn as an outline carries its size.
    if (same_text(block, "BOR7") || has_xdata(e, "bor7_size") || has_xdata(e, "border size")) continue;
    sds_entdel(e);
  }
  sds_ssfree(sheet);
}

void zj_wbeam::run_jwb() {
  auto dialog = gui::CreateForm<zj_wbeam>(last_webbed_beam(), get_floor_settings());
  // A remembered system the library folder does not hold (the built-in default's among them)
  // gives way to the floor settings' system, so that the form opens on a system that is there.
  if (!read_system_file(dialog->system).opened) {
    const std::string current = floor_setting(dialog->settings, floor_field::system, "floor system");
    if (read_system_file(current).opened) dialog->system = current;
  }
  dialog->DoModal();
  // Cancel builds nothing: the command has not done its work.
  if (!dialog->create) fail_command();
  if (dialog->create) {
    const std::string beam_record = dialog->record_text();
    write_setting("Zeltfloor", "Last Wbeam", beam_record);
    zj_build build;
    if (build.prepare(beam_record)) {
      clear_sheet();
      build.draw();
    } else {
      sds_printf("\nSorry...Webbed Joist %s cannot be built: %s...\n", dialog->mark.c_str(), build.refusal.c_str());
      fail_command();
    }
  }
  sds_redraw(nullptr, 1);
}
