// The truss packers.
#include "zt_packer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/output/position_helpers.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "host/sds.h"
#include "truss/dialogs/dialog_helpers.h"
#include "truss/plan/plan_helpers.h"
#include "truss/settings/truss_settings.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

using gui::TControlKind;

zt_packer::zt_packer() : module_dialog("zt_packer") {
  SetCaption("Zelt Series Software");
  SetClientSize(340, 262);
  add_control(TControlKind::GroupBox, -1, "Truss Packer Selection").SetBounds(10, 8, 320, 204);
  add_control(TControlKind::Label, -1, "Packer Type").SetBounds(26, 35, 120, 16);
  add_control(TControlKind::ComboBox, kType).SetBounds(150, 32, 166, 22).SetComboStyle(gui::TComboStyle::csDropDown);
  bind_text(kType, type);
  const struct {
    int id;
    const char* label;
    std::string* text;
  } rows[] = {{kWidth, "Packer Width", &width},
              {kLength, "Packer Length", &length},
              {kLoadbearing, "Considered Loadbearing", &loadbearing},
              {kColour, "Drafting Colour", &colour}};
  for (int k = 0; k < 4; ++k) {
    const int top = 70 + 34 * k;
    add_control(TControlKind::Label, -1, rows[k].label).SetBounds(26, top + 3, 160, 16);
    add_control(TControlKind::Edit, rows[k].id).SetBounds(190, top, 90, 22).SetReadOnly(true);
    bind_text(rows[k].id, *rows[k].text);
    CReadOnlyEdit* look = &edits[k];
    bind_control(rows[k].id, [look](gui::TControl& c) { look->attach(c); });
  }
  add_control(TControlKind::Button, kChooseColour, "S").SetBounds(288, 172, 28, 22);
  add_control(TControlKind::Button, kOk, "OK").SetBounds(50, 224, 100, 26).SetDefault();
  add_control(TControlKind::Button, kCancel, "Cancel").SetBounds(190, 224, 100, 26);
  on_user(kType, notification::drop_down, [this] { fill_types(); });
  on_user(kType, notification::selection_changed, [this] { show_packer(); });
  on_user(kChooseColour, notification::clicked, [this] {
    UpdateData(true);
    choose_colour_text(colour);
    show_values();
    edits[3].show_grey_red();
  });
}

void zt_packer::run_tap() {
  sds_redraw(nullptr, 1);
  auto command = gui::CreateForm<zt_packer>();
  command->run();
}

void zt_packer::run() {
  get_drawing_units(f_, lunits_, luprec_);
  load_settings();
  if (!load_packer_records()) return;
  if (pick_packer_line() != RTNORM) return;
  if (select_crossing_lines() != RTNORM) return;
  load_settings();
  draw_packers();
  crossing_.release();
}

namespace {

// A number of the chosen packer record (the registry's "truss_packers" or the system's line), read
// whole: one that is no number is refused naming the record and the field.
double packer_number(const std::string& record, int n, const char* name) {
  return kept_record_of(record, "truss_packers", "the packer record").number(n, name, kNotNegative);
}

}  // namespace

void zt_packer::load_settings() {
  zelttruss::read_job_truss_settings();
  get_drawing_units(f_, lunits_, luprec_);
  if (!read_setting("Zelttruss", "truss_packers", chosen)) chosen = kDefaultRecord;
  length = format_real(packer_number(chosen, 3, "length") * f_, lunits_, luprec_);
  width = format_real(packer_number(chosen, 4, "width") * f_, lunits_, luprec_);
}

bool zt_packer::load_packer_records() {
  names.clear(), records.clear();
  std::vector<std::string> lines;
  zelttruss::read_system_lines(
      record_field(zelttruss::read_job_truss_settings(), "zt_main", "the packer dialog", 1, "value"), lines);
  for (const std::string& line : lines)
    if (line.find("TRUSS_PACKER") != std::string::npos) {
      names.push_back(record_field(line, line_keyword(line), "the packer dialog", 1, "value"));
      records.push_back(line);
    }
  if (records.empty()) sds_prompt("Sorry..No Truss Packer Data in Your Truss Data File..\n");
  return !records.empty();
}

int zt_packer::pick_packer_line() {
  set_osmode(33);
  int status = sds_getpoint(nullptr, "\nReturn for Setup or Select Starting Location for Packers...", p1);
  if (status != RTNORM && status != RTCAN) {
    set_osmode(0);
    show_dialog();
    set_osmode(33);
    status = sds_getpoint(nullptr, "\nSelect Starting Location for Packers...", p1);
  }
  if (status == RTNORM) {
    set_osmode(512);
    status = sds_getpoint(p1, "\nSelect Ending Location for Packers...", p2);
  }
  set_osmode(0);
  return status;
}

// A band 2 units either side of the packer line, so that lines reaching beyond it on either side
// are found.
int zt_packer::select_crossing_lines() {
  const double along = sds_angle(p1, p2), left = along + std::numbers::pi / 2;
  sds_point c1, c2, c3, c4;
  sds_polar(p1, left, 2 * f_, c1);
  sds_polar(p1, left, -2 * f_, c2);
  sds_polar(p2, left, -2 * f_, c3);
  sds_polar(p2, left, 2 * f_, c4);
  sds_resbuf* polygon = sds_buildlist(RTPOINT, c1, RTPOINT, c2, RTPOINT, c3, RTPOINT, c4, 0);
  const int status = crossing_.select("CP", "LINE", "zt_sy,zt_eave", polygon);
  sds_relrb(polygon);
  return status;
}

bool zt_packer::packer_at(const sds_point x) const {
  double w = 0;
  sds_distof(width.c_str(), -1, &w);
  sds_point a, b;
  sds_polar(x, sds_angle(p1, p2) + std::numbers::pi / 2, w / 1.95, a);
  sds_polar(x, sds_angle(p1, p2) - std::numbers::pi / 2, w / 1.95, b);
  sds_resbuf* polygon = sds_buildlist(RTPOINT, a, RTPOINT, b, RTPOINT, b, RTPOINT, b, 0);
  owned_selection found;
  const int status = found.select("CP", "TRACE", "zt_packer", polygon);
  sds_relrb(polygon);
  return status == RTNORM;
}

void zt_packer::draw_packers() {
  double l = 0, w = 0;
  sds_distof(length.c_str(), -1, &l);
  sds_distof(width.c_str(), -1, &w);
  const double along = sds_angle(p1, p2), left = along + std::numbers::pi / 2;
  const int drawing_colour = static_cast<int>(packer_number(chosen, 6, "colour"));
  sds_name e;
  for (long i = 0; crossing_.at(i, e); ++i) {
    sds_point a, b, x;
    if (get_member_end_points(e, a, b) != RTNORM || !machine_output::lines_cross(p1, p2, a, b, x) || packer_at(x))
      continue;
    sds_point c1, c2, c3, c4, m;
    sds_polar(x, along, l / 2, m);
    sds_polar(m, left, w / 2, c1);
    sds_polar(c1, left, -w, c2);
    sds_polar(c1, along, -l, c3);
    sds_polar(c2, along, -l, c4);
    sds_resbuf* trace =
        sds_buildlist(RTDXF0, "TRACE", 8, "truss_packer", 62, drawing_colour, 10, c1, 11, c2, 12, c3, 13, c4, 0);
    if (sds_entmake(trace) == RTNORM) {
      set_xdata_on_last_entity("zt_truss", "1");
      set_xdata_on_last_entity("zt_packer", chosen);
    }
    sds_relrb(trace);
  }
}

void zt_packer::show_dialog() {
  auto dialog = gui::CreateForm<zt_packer>();
  dialog->f_ = f_, dialog->lunits_ = lunits_, dialog->luprec_ = luprec_;
  dialog->names = names, dialog->records = records, dialog->chosen = chosen;
  dialog->length = length, dialog->width = width;
  dialog->DoModal();
}

bool zt_packer::OnInitDialog() {
  SetCaption(get_dialog_title());
  type = record_field(chosen, "TRUSS_PACKER", "the packer dialog", 1, "type");
  loadbearing = record_field(chosen, "TRUSS_PACKER", "the packer dialog", 5, "loadbearing");
  colour = record_field(chosen, "TRUSS_PACKER", "the packer dialog", 6, "colour");
  fill_types();
  show_values();
  return true;
}

void zt_packer::fill_types() {
  gui::TControl& box = control(kType);
  box.ClearItems();
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  for (const std::string& name : sorted) box.AddItem(name);
}

void zt_packer::show_packer() {
  UpdateData(true);
  for (const std::string& record : records)
    if (record_field(record, "TRUSS_PACKER", "the packer dialog", 1, "value") == type) {
      chosen = record;
      show_record_values();
      break;
    }
  show_values();
  for (CReadOnlyEdit& edit : edits) edit.show_grey_red();
}

void zt_packer::show_record_values() {
  length = format_real(packer_number(chosen, 3, "length") * f_, lunits_, luprec_);
  width = format_real(packer_number(chosen, 4, "width") * f_, lunits_, luprec_);
  loadbearing = record_field(chosen, "TRUSS_PACKER", "the packer dialog", 5, "loadbearing");
  colour = record_field(chosen, "TRUSS_PACKER", "the packer dialog", 6, "colour");
}

void zt_packer::OnOK() {
  UpdateData(true);
  double l = 0, w = 0;
  sds_distof(length.c_str(), -1, &l);
  sds_distof(width.c_str(), -1, &w);
  EndDialog(kOk);
  const std::string record = "TRUSS_PACKER \"" + type + "\" \"" +
                             record_field(chosen, "TRUSS_PACKER", "the packer dialog", 2, "record") + "\" " +
                             format_real(l / f_, 2, 0) + " " + format_real(w / f_, 2, 0) + " \"" + loadbearing + "\" " +
                             colour + " " + record_field(chosen, "TRUSS_PACKER", "the packer dialog", 7, "value") +
                             " " + record_field(chosen, "TRUSS_PACKER", "the packer dialog", 8, "value") + " " +
                             record_field(chosen, "TRUSS_PACKER", "the packer dialog", 9, "value");
  write_setting("Zelttruss", "truss_packers", record);
}
