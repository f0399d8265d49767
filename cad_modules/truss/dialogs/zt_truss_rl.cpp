// The truss datum levels.
#include "zt_truss_rl.h"
#include "common/module_frame.h"

#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "dialog_helpers.h"
#include "gui/Dialogs.h"
#include "host/sds.h"
#include "truss/plan/plan_helpers.h"

using gui::TControlKind;
using truss_dialogs::xreal;

namespace {

constexpr gui::TColor kGrey = gui::RGB(212, 208, 200), kWhite = gui::RGB(255, 255, 255), kPink = gui::RGB(255, 0, 255);

// A number as the dialog shows it: no more decimals than it has.
std::string shown(double v) {
  std::string text = format_real(v, 2, 6);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

bool read_number(const std::string& text, double& out) { return truss_dialogs::whole_number(text, out); }

double rounded_to_whole(double v) { return number_or_refuse(format_real(v, 2, 0), "the datum level", "span"); }

// A text the truss line keeps, none when it keeps none; one given twice is refused naming the line.
std::string xtext(const sds_name e, const char* app) {
  return read_kept_record(e, app, describe_entity(e, "the truss line"), record_need::optional).text;
}

}  // namespace

zt_truss_rl::zt_truss_rl() : module_dialog("zt_truss_rl") {
  SetCaption("Zelt Series Software");
  SetClientSize(330, 262);
  add_control(TControlKind::GroupBox, -1, "Change Truss Datum Level").SetBounds(10, 8, 310, 204);
  const char* labels[] = {"Current Datum Level", "New Datum Level", "Current Full Span", "Proposed New Span"};
  for (int k = 0; k < 4; ++k) {
    const int id = kCurrentLevel + k, top = 32 + 38 * k;
    add_control(TControlKind::Label, -1, labels[k]).SetBounds(26, top + 3, 160, 16);
    gui::TControl& edit = add_control(TControlKind::Edit, id).SetBounds(196, top, 110, 22);
    if (id != kNewLevel) edit.SetReadOnly(true);
    bind_text(id, texts_[k]);
    CReadOnlyEdit* look = &edits[k];
    bind_control(id, [look](gui::TControl& c) { look->attach(c); });
  }
  add_control(TControlKind::CheckBox, kCompensate, "Adjust Span as Compensation").SetBounds(26, 184, 270, 18);
  bind_check(kCompensate, compensate);
  add_control(TControlKind::Button, kOk, "Change").SetBounds(40, 224, 100, 26).SetDefault();
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(190, 224, 100, 26);
  on_user(kCompensate, notification::clicked, [this] { on_compensate(); });
  on_user(kNewLevel, notification::text_changed, [this] { on_change_new_level(); });
}

bool zt_truss_rl::full_span(const std::string& type) {
  for (const char* part : {"HALF", "JACK", "HIP", "RAFTER"})
    if (type.find(part) != std::string::npos) return false;
  return true;
}

void zt_truss_rl::run_trl() {
  sds_redraw(nullptr, 1);
  sds_prompt("\nSelect Trusses to Change RL...\n");
  owned_selection set;
  if (cancel_fails(set.select(nullptr, "LINE", "zt_rl")) != RTNORM || set.empty()) return;
  // Every line's level, pitch and type are read before the dialog opens: one that is no number or
  // is given twice stops the command naming the line, before anything is changed.
  sds_name e;
  for (long i = 0; set.at(i, e); ++i) {
    xreal(e, "zt_rl");
    xreal(e, "zt_pi");
    xtext(e, "zt_ty");
  }
  auto dialog = gui::CreateForm<zt_truss_rl>();
  dialog->trusses = &set;
  dialog->DoModal();
}

void zt_truss_rl::exchange_numbers(bool save) {
  double* values[] = {&current_level, &new_level, &current_span, &proposed_span};
  for (int k = 0; k < 4; ++k)
    if (!save) texts_[k] = shown(*values[k]);
}

bool zt_truss_rl::OnInitDialog() {
  SetCaption(get_dialog_title());
  std::string stored;
  double kept = 0;
  compensate = !read_setting("Zelttruss", "Truss RL Comp", stored) ||
               (read_number(trimmed(stored), kept) && static_cast<int>(kept) == 1);
  levels_changed = spans_changed = 0;
  read_first_truss();
  exchange_numbers(false);
  show_values();
  flag_differences();
  return true;
}

void zt_truss_rl::read_first_truss() {
  sds_name first;
  if (!trusses || !trusses->at(0, first)) return;
  current_level = new_level = xreal(first, "zt_rl");
  sds_point s, t;
  if (get_xdata_point(first, s, 1011, "tstart") && get_xdata_point(first, t, 1011, "tend"))
    current_span = proposed_span = rounded_to_whole(sds_distance(s, t));
}

void zt_truss_rl::flag_differences() {
  sds_name e;
  for (long i = 0; trusses && trusses->at(i, e); ++i) {
    sds_point s, t;
    if (get_xdata_point(e, s, 1011, "tstart") && get_xdata_point(e, t, 1011, "tend") &&
        sds_distance(s, t) != current_span)
      for (int k : {2, 3}) edits[k].set_background_colour(kGrey), edits[k].set_text_colour(kPink);
    if (xreal(e, "zt_rl") != current_level) {
      edits[0].set_background_colour(kGrey), edits[0].set_text_colour(kPink);
      edits[1].set_background_colour(kWhite), edits[1].set_text_colour(kPink);
    }
  }
}

void zt_truss_rl::on_compensate() {
  UpdateData(true);
  if (!read_number(texts_[1], new_level)) return;
  if (compensate)
    preview_span();
  else
    proposed_span = current_span;
  exchange_numbers(false);
  show_values();
}

void zt_truss_rl::on_change_new_level() {
  UpdateData(true);
  if (!read_number(texts_[1], new_level)) return;
  if (compensate) preview_span();
  edits[1].show_white_blue();
  texts_[3] = shown(proposed_span);
  show_values();
}

void zt_truss_rl::preview_span() {
  sds_name first;
  sds_point s, t;
  if (!trusses || !trusses->at(0, first) || !get_xdata_point(first, s, 1011, "tstart") ||
      !get_xdata_point(first, t, 1011, "tend"))
    return;
  const double tangent = std::tan(xreal(first, "zt_pi") * std::numbers::pi / 180);
  if (tangent == 0) return;
  double d = (new_level - current_level) / tangent;
  if (full_span(xtext(first, "zt_ty"))) d *= 2;
  proposed_span = rounded_to_whole(sds_distance(s, t) - d);
  edits[3].show_grey_red();
}

// The entries are applied only once they read as numbers; the framework says which did not.
void zt_truss_rl::OnOK() {
  if (!UpdateData(true)) return;
  if (!read_number(texts_[1], new_level)) {
    gui::MessageBox("Please enter a number.", get_dialog_title(), gui::MB_OK | gui::MB_ICONEXCLAMATION);
    return;
  }
  EndDialog(kOk);
  get_sysvar_real("dimtxt", height_);
  apply_levels();
  sds_alert(("\nChanges a Total of " + format_integer(levels_changed, 2, 0) + " Datum Levels...\n" +
             "\nChanges a Total of " + format_integer(spans_changed, 2, 0) + " Truss Spans...\n")
                .c_str());
}

void zt_truss_rl::apply_levels() {
  sds_name e;
  for (long i = 0; trusses && trusses->at(i, e); ++i) apply_one(e);
}

void zt_truss_rl::apply_one(const sds_name truss) {
  sds_point p1, p2, s, t;
  get_member_end_points(truss, p1, p2);
  const bool span_points = get_xdata_point(truss, s, 1011, "tstart") && get_xdata_point(truss, t, 1011, "tend");
  const double own_level = xreal(truss, "zt_rl");
  set_xdata_text(truss, "zt_rl", format_real(new_level, 2, 6));
  mark_entity(truss, 2);
  ++levels_changed;
  const double tangent = std::tan(xreal(truss, "zt_pi") * std::numbers::pi / 180);
  if (!compensate || !span_points || tangent == 0) return;
  const double change = 2 * (new_level - own_level) / tangent;
  const bool full = full_span(xtext(truss, "zt_ty"));
  sds_point s2, t2;
  move_along(s, s, t, change / 2, s2);
  move_along(t, t, s, change / 2, t2);
  set_xdata_point(truss, "tstart", s2);
  if (full) set_xdata_point(truss, "tend", t2);
  sds_prompt("\nTruss Span Amended...\n");
  ++spans_changed;
  if (new_level <= own_level) return;
  if (sds_distance(p1, s) < 1) rebuild_eave(truss, 10, p1, p2, change / 2);
  if (full && sds_distance(p2, t) < 1) rebuild_eave(truss, 11, p2, p1, change / 2);
}

// The line end moves in with its span point; an eave line parallel to the truss at the old end goes
// and a new one reaches from the new end as far out as the old one did.
void zt_truss_rl::rebuild_eave(const sds_name truss, int group, const sds_point end, const sds_point other,
                               double half_change) {
  std::string layer;
  get_entity_string(truss, layer, 8);
  const std::string type = xtext(truss, "zt_ty");
  owned_selection touching;
  double eave_length = 0;
  if (select_touching(touching, end, "LWPOLYLINE,LINE", "zt_marker,zt_eave") == RTNORM) {
    sds_name e;
    for (long i = 0; touching.at(i, e); ++i) {
      std::string kind;
      get_entity_string(e, kind, 0);
      sds_point a, b;
      if (kind == "LWPOLYLINE" && has_xdata(e, "zt_marker")) {
        sds_entdel(e);
      } else if (kind == "LINE" && has_xdata(e, "zt_eave") && line_ends(e, a, b) &&
                 angles_parallel_whole(sds_angle(a, b), sds_angle(end, other))) {
        eave_length = sds_distance(a, b);
        sds_entdel(e);
      }
    }
  }
  sds_point moved, out;
  move_along(end, end, other, half_change, moved);
  set_entity_point(truss, moved, group);
  move_along(moved, other, end, half_change + eave_length, out);
  sds_resbuf* line = sds_buildlist(RTDXF0, "LINE", 8, layer.c_str(), 62, 50, 10, moved, 11, out, 0);
  if (sds_entmake(line) == RTNORM) {
    set_xdata_on_last_entity("zt_truss", "1");
    set_xdata_on_last_entity("zt_eave", "1");
    set_xdata_on_last_entity("zt_ty", "eave");
  }
  sds_relrb(line);
  // The marker tapers to a point at the truss end, on the same side at both ends.
  double angle = group == 10 ? sds_angle(moved, other) : sds_angle(other, moved);
  if (type == "RH") angle += std::numbers::pi;
  const double w = 0.555 * height_;
  sds_point q;
  sds_polar(moved, angle + 1.5 * std::numbers::pi, w, q);
  sds_resbuf* marker = sds_buildlist(RTDXF0, "LWPOLYLINE", 8, layer.c_str(), 90, 2, 70, 0, 10, moved, 40, 0.0, 41, w,
                                     10, q, 40, w, 41, w, 0);
  if (sds_entmake(marker) == RTNORM) set_xdata_on_last_entity("zt_marker", "1");
  sds_relrb(marker);
}
