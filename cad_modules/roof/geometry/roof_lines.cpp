#include "roof_lines.h"

#include <cmath>
#include <cstdlib>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "gui/DialogUnits.h"
#include "host/sds.h"
#include "roof/drafting/roof_helpers.h"
#include "roof/geometry/geometry_helpers.h"
#include "roof/model/roof_model.h"
#include "roof/model/roof_settings.h"

namespace zeltroof {

using gui::TControlKind;

namespace {

using geometry_helpers::kPi;
constexpr double kRadialHip = 0.29289322;  // 1 - cos 45 degrees
constexpr const char* kShortOptions = "90 75 125 100 90 75 75 75 4 Dot 30";
using geometry_helpers::kLongOptions;
constexpr const char* kTerminated = "\nCreation of Roof Lines Terminated...\n";

double length(plan_point a, plan_point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// x moved by d along the direction from a to b (a and b apart: the section is checked first).
plan_point toward(plan_point x, double d, plan_point a, plan_point b) {
  double l = length(a, b);
  return {x.x + d * (b.x - a.x) / l, x.y + d * (b.y - a.y) / l};
}

plan_point middle(plan_point a, plan_point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// The truss module's "sheet options" record, or the default when it lacks the field the caller
// tests.
std::string sheet_options(int field, const char* fallback) {
  std::string options;
  return sheet_options_setting(field, fallback);
}

using geometry_helpers::to_sds;

plan_point from_sds(const sds_point p) { return {p[0], p[1]}; }

void draw_roof_line(const typed_line& l, const std::string& options) {
  sds_point a, b;
  to_sds(l.from, a);
  to_sds(l.to, b);
  if (sds_command(RTSTR, "line", RTPOINT, a, RTPOINT, b, RTSTR, "", 0) != RTNORM) return;
  sds_name last;
  if (sds_entlast(last) != RTNORM) return;
  apply_entity_properties(last, kRoofLineLayer, sheet_option(options, 9, "line type"), sheet_option_colour(options, 8));
  set_xdata_text(last, kRoofLineApp, "1");
  set_xdata_text(last, kTrussLimitApp, "roof_line");
  set_xdata_text(last, kTrussApp, "1");
  set_xdata_text(last, l.type, "1");
}

// Saddles and valleys whose end meets a hip: the hip takes the saddle's ridge end and the saddle
// goes. Lines of earlier runs take part too.
void merge_saddles_into_hips() {
  int pickbox = 0;
  get_sysvar_integer("PICKBOX", pickbox);
  set_sysvar_integer("PICKBOX", 1);
  sds_resbuf* filter = sds_buildlist(RTDXF0, "LINE", -3, 1001, "saddle,valley", 0);
  sds_name ss;
  if (sds_ssget("X", nullptr, nullptr, filter, ss) == RTNORM) {
    long count = 0;
    sds_sslength(ss, &count);
    sds_resbuf* hips = sds_buildlist(-3, 1001, "hip", 0);
    for (long i = 0; i < count; ++i) {
      sds_name saddle;
      sds_point a, b;
      if (sds_ssname(ss, i, saddle) != RTNORM || get_member_end_points(saddle, a, b) != RTNORM) continue;
      double l = std::hypot(b[0] - a[0], b[1] - a[1]);
      if (l <= 0) continue;
      sds_point q = {b[0] + 0.1 * (a[0] - b[0]), b[1] + 0.1 * (a[1] - b[1]), 0};
      sds_name picked;
      if (sds_ssget(nullptr, q, nullptr, hips, picked) != RTNORM) continue;
      sds_name hip;
      if (sds_ssname(picked, 0, hip) == RTNORM) {
        set_entity_point(hip, b, 10);
        sds_entdel(saddle);
      }
      sds_ssfree(picked);
    }
    sds_relrb(hips);
    sds_ssfree(ss);
  }
  sds_relrb(filter);
  set_sysvar_integer("PICKBOX", pickbox);
}

using geometry_helpers::dialog_units;

// A distance asked at the base; a reply replaces the value as a whole number and is stored.
void ask_distance(const sds_point base, const char* prompt, const char* key, double& value) {
  std::string shown = format_real(value, 2, 0);
  double d = 0;
  if (cancel_fails(sds_getdist(base, (std::string(prompt) + shown + " >...").c_str(), &d)) != RTNORM) return;
  std::string text = format_real(d, 2, 0);
  value = number_or_refuse(text, std::string("the distance for \"") + key + "\"", "distance");
  write_setting(kRoofSection, key, text);
}

// A distance the registry keeps, read whole: a damaged one is refused naming it.
double setting_or(const char* key, const char* fallback) {
  std::string text = fallback;
  read_setting(kRoofSection, key, text);
  return number_or_refuse(
      text, std::string("the registry's roof settings (\"") + key + "\" of \"" + kRoofSection + "\")", "distance");
}

}  // namespace

bool square_section(const roof_section& s, section_corners& c) {
  const double end = length(s.p1, s.p2);
  if (end <= 0) return false;
  // The foot of the perpendicular from P3 onto P1-P2.
  const double ux = (s.p2.x - s.p1.x) / end, uy = (s.p2.y - s.p1.y) / end;
  const double t = (s.p3.x - s.p1.x) * ux + (s.p3.y - s.p1.y) * uy;
  const plan_point f{s.p1.x + t * ux, s.p1.y + t * uy};
  const double w = length(f, s.p3);
  if (w <= 1e-9 * std::max(1.0, end)) return false;
  plan_point p1 = s.p1, p2 = s.p2;
  plan_point p4 = toward(p1, w, f, s.p3), p3 = toward(p2, w, f, s.p3);
  // A hip roof turns so that its ridge runs along the longer side.
  if (s.t1 == "H" && s.t2 == "H" && length(p2, p3) < length(p1, p2)) {
    plan_point o1 = p1, o2 = p2, o3 = p3, o4 = p4;
    p1 = o4;
    p2 = o1;
    p3 = o2;
    p4 = o3;
  }
  c.p[0] = p1;
  c.p[1] = p2;
  c.p[2] = p3;
  c.p[3] = p4;
  c.m1 = middle(p1, p2);
  c.m2 = middle(p3, p4);
  return true;
}

std::string section_lines(const roof_section& s, std::vector<typed_line>& lines) {
  lines.clear();
  section_corners c;
  if (!square_section(s, c)) return "Sorry...The Roof Section Has No Width...";
  const bool dropped = s.t2 == "DR";
  // The dropped saddle runs back D / tan(pitch): a pitch of 0 or 90 puts it at infinity.
  if (dropped && (!(s.pitch > 0) || !(s.pitch < 90))) return "Sorry...Current Roof Pitch is Incorrect...";
  const plan_point P1 = c.p[0], P2 = c.p[1], P3 = c.p[2], P4 = c.p[3];
  plan_point M1 = c.m1, M2 = c.m2;
  auto add = [&](plan_point a, plan_point b, const char* type) { lines.push_back({a, b, type}); };
  const double h1 = length(P1, M1), h2 = length(P3, M2);
  if (s.t1 == "H") {
    M1 = toward(M1, h1, P2, P3);
    add(P1, M1, "HIP");
    add(P2, M1, "HIP");
  }
  if (s.t2 == "H") {
    M2 = toward(M2, h2, P3, P2);
    add(P3, M2, "HIP");
    add(P4, M2, "HIP");
  }
  if (s.t1 == "S" || s.t1 == "V") {
    M1 = toward(M1, h1, P3, P2);
    add(P1, M1, "SADDLE");
    add(P2, M1, "SADDLE");
  }
  if (s.t2 == "S" || s.t2 == "V") {
    M2 = toward(M2, h2, P2, P3);
    add(P3, M2, "SADDLE");
    add(P4, M2, "SADDLE");
  }
  if (s.t2 == "R") {
    const double k = kRadialHip * length(P1, P2);
    const plan_point A = toward(P3, k, P3, P2), B = toward(P3, k, P3, P4), C = toward(P4, k, P4, P3),
                     E = toward(P4, k, P4, P1);
    M2 = toward(M2, h2, P3, P2);
    add(A, M2, "HIP");
    add(B, M2, "HIP");
    add(C, M2, "HIP");
    add(E, M2, "HIP");
  }
  if (s.t1 == "D") {
    const double S = s.setback[0], g = S - s.overhang[0];
    M1 = toward(toward(M1, S, P2, P3), s.overhang[0], P3, P2);
    const plan_point K1 = toward(toward(P1, g, P1, P4), g, P1, P2), K2 = toward(toward(P1, S, P1, P4), S, P1, P2),
                     K3 = toward(toward(P2, g, P2, P3), g, P2, P1), K4 = toward(toward(P2, S, P2, P3), S, P2, P1);
    add(P1, K2, "HIP");
    add(P2, K4, "HIP");
    add(M1, K1, "BARGE");
    add(M1, K3, "BARGE");
    add(K2, K4, "DUTCH");
  }
  if (s.t2 == "D") {
    const double S = s.setback[1], g = S - s.overhang[1];
    M2 = toward(toward(M2, S, P3, P2), s.overhang[1], P2, P3);
    const plan_point K1 = toward(toward(P3, g, P3, P2), g, P3, P4), K2 = toward(toward(P3, S, P3, P2), S, P3, P4),
                     K3 = toward(toward(P4, g, P4, P1), g, P4, P3), K4 = toward(toward(P4, S, P4, P1), S, P4, P3);
    add(P3, K2, "HIP");
    add(P4, K4, "HIP");
    add(M2, K1, "BARGE");
    add(M2, K3, "BARGE");
    add(K2, K4, "DUTCH");
  }
  if (dropped) {
    const double e = s.drop / std::tan(s.pitch * kPi / 180);
    M2 = toward(toward(M2, h2, P2, P3), e, P4, P1);
    const plan_point A = toward(P4, e, P4, P3), B = toward(P3, e, P3, P4);
    add(A, M2, "VALLEY");
    add(B, M2, "VALLEY");
  }
  add(M1, M2, "RIDGE");
  return {};
}

std::vector<typed_line> arc_chords(plan_point centre, double radius, double start, double end, double text_height) {
  std::vector<typed_line> chords;
  if (!(text_height > 0) || !(radius > 0)) return chords;
  double sweep = end - start;
  if (sweep < 0) sweep += 2 * kPi;
  const int n = static_cast<int>(std::ceil(radius * sweep / (2 * text_height)));
  const double step = n > 0 ? sweep / n : 0;
  auto at = [&](double a) { return plan_point{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}; };
  for (int i = 0; i < n; ++i) chords.push_back({at(start + i * step), at(start + (i + 1) * step), ""});
  return chords;
}

zr_dropped_saddle::zr_dropped_saddle() : module_dialog("zr_dropped_saddle") {
  const gui::TDialogUnits du = dialog_units();
  du.Apply(*this, 180, 74);
  du.Place(add_control(TControlKind::GroupBox, -1, "Dropped Saddle Options"), 7, 3, 166, 46);
  du.Place(add_control(TControlKind::Label, -1, "Distance to Lower Saddles"), 14, 18, 90, 8);
  du.Place(add_control(TControlKind::Edit, kDistance), 108, 16, 56, 12);
  du.Place(add_control(TControlKind::Label, -1, "Current Roof Pitch"), 14, 34, 90, 8);
  du.Place(add_control(TControlKind::Edit, kPitch), 108, 32, 56, 12);
  du.Place(add_control(TControlKind::Button, kOk, "OK"), 62, 54, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 118, 54, 50, 14);
  bind_text(kDistance, distance);
  bind_text(kPitch, pitch);
}

void zr_rooflines::run_rcl() {
  const std::string options = sheet_options(10, kShortOptions);
  set_osmode(33);
  sds_point a, b, c;
  int rc = cancel_fails(sds_getpoint(nullptr, "\nReturn for Setup or Select an first point for roof lines...", a));
  if (rc == RTNONE) {  // a plain Return: the roof settings, then the first point once more
    zr_roof_settings::run_rset();
    rc = cancel_fails(sds_getpoint(nullptr, "\nReturn for Setup or Select an first point for roof lines...", a));
  }
  if (rc != RTNORM || cancel_fails(sds_getpoint(a, "\nSelect an second point for roof lines...", b)) != RTNORM ||
      cancel_fails(sds_getpoint(b, "\nSelect an third point for roof lines...", c)) != RTNORM) {
    set_osmode(0);
    sds_printf(kTerminated);
    return;
  }
  set_osmode(0);
  roof_section s;
  s.p1 = from_sds(a);
  s.p2 = from_sds(b);
  s.p3 = from_sds(c);
  section_corners corners;
  if (!square_section(s, corners)) {
    sds_alert("Sorry...The Roof Section Has No Width...");
    sds_printf(kTerminated);
    fail_command();
    return;
  }
  // The end types, each asked with a marker at its end.
  const struct {
    plan_point at;
    const char* keywords;
    const char* prompt;
    std::string* type;
  } ends[2] = {{middle(s.p1, s.p2), "H D G S V", "\nSelect roof type...D_utch, H_ip, G_able, S_addle ...", &s.t1},
               {corners.m2, "H D G S R V DR",
                "\nSelect roof type...D_utch, H_ip, R_adial, G_able, S_addle, Dr_opped Saddle...", &s.t2}};
  for (const auto& end : ends) {
    sds_point m;
    to_sds(end.at, m);
    mark_point(m, 3);
    sds_initget(0, end.keywords);
    char reply[512] = "";
    if (cancel_fails(sds_getkword(end.prompt, reply)) == RTCAN) {
      sds_redraw(nullptr, 0);
      sds_printf(kTerminated);
      return;
    }
    *end.type = reply;
    sds_redraw(nullptr, 0);
  }
  double ltscale = 1;
  get_sysvar_real("LTSCALE", ltscale);
  set_sysvar_real("LTSCALE", 1);
  zr_roof_settings settings;
  settings.load_settings();
  s.pitch = settings.main_number(kMainPitch);
  s.drop = setting_or("Dropped_Saddle", "300");
  double setback = setting_or("Zt_dutch", "1800"), overhang = setting_or("Zt_dgable", "200");
  square_section(s, corners);  // the hip roof's turn needs both end types
  // A Dutch end takes the setback and overhang answered for it; the second end is offered the
  // first end's answers.
  for (int end = 0; end < 2; ++end) {
    if ((end == 0 ? s.t1 : s.t2) == "D") {
      sds_point base;
      to_sds(end == 0 ? corners.m1 : corners.m2, base);
      ask_distance(base, "\nEnter distance for Dutch setback...< ", "Zt_dutch", setback);
      ask_distance(base, "\nEnter distance for Dutch overhang...< ", "Zt_dgable", overhang);
    }
    s.setback[end] = setback;
    s.overhang[end] = overhang;
  }
  if (s.t2 == "DR") {
    zr_dropped_saddle dialog;
    dialog.distance = format_real(s.drop, 2, 0);
    dialog.pitch = format_real(s.pitch, 2, 3);
    if (dialog.DoModal() == module_dialog::kOk) {
      s.drop = number_or_refuse(trimmed(dialog.distance), "the dropped saddle options", "Distance to Lower Saddles");
      s.pitch = number_or_refuse(trimmed(dialog.pitch), "the dropped saddle options", "Current Roof Pitch");
    }
    write_setting(kRoofSection, "Dropped_Saddle", format_real(s.drop, 2, 0));
  }
  std::vector<typed_line> lines;
  const std::string refusal = section_lines(s, lines);
  if (!refusal.empty()) {
    sds_alert(refusal.c_str());
    set_sysvar_real("LTSCALE", ltscale);
    sds_printf(kTerminated);
    return;
  }
  for (const typed_line& l : lines) draw_roof_line(l, options);
  merge_saddles_into_hips();
  set_sysvar_real("LTSCALE", ltscale);
  sds_redraw(nullptr, 0);
  sds_printf("\nRoof Line Creation Complete...\n");
}

void zr_code_as::run_tr() {
  double text_height = 0;
  get_sysvar_real("DIMTXT", text_height);
  sds_printf("\nSelect Items to Code As Roof Lines...\n");
  const std::string options = sheet_options(12, kLongOptions);
  sds_resbuf* filter = sds_buildlist(RTDXF0, "*line*,arc", 0);
  sds_name picked;
  int rc = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter, picked));
  sds_relrb(filter);
  if (rc != RTNORM) return;
  long count = 0;
  sds_sslength(picked, &count);
  sds_name working;
  sds_ssadd(nullptr, nullptr, working);
  bool refused = false;
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(picked, i, ent) != RTNORM) continue;
    std::string type;
    get_entity_string(ent, type, 0);
    if (type != "ARC") {
      sds_ssadd(ent, working, working);
      continue;
    }
    // An arc is chorded at intervals of twice the text height: without one it cannot be.
    if (!(text_height > 0)) {
      if (!refused) sds_alert("Sorry...DIMTXT must be above 0 to turn arcs into roof lines...");
      refused = true;
      fail_command();
      continue;
    }
    sds_point centre;
    double radius = 0, start = 0, end = 0;
    get_entity_point(ent, centre, 10);
    get_entity_real(ent, radius, 40);
    get_entity_real(ent, start, 50);
    get_entity_real(ent, end, 51);
    for (const typed_line& chord : arc_chords(from_sds(centre), radius, start, end, text_height)) {
      sds_point p, q;
      to_sds(chord.from, p);
      to_sds(chord.to, q);
      sds_resbuf* line = sds_buildlist(RTDXF0, "LINE", 8, "0", 10, p, 11, q, 0);
      if (sds_entmake(line) == RTNORM) add_last_entity_to_selection_unchecked(working);
      sds_relrb(line);
    }
    sds_entdel(ent);
  }
  sds_ssfree(picked);
  sds_name lines;
  sds_ssadd(nullptr, nullptr, lines);
  explode_polylines_to_lines(working, lines);
  sds_ssfree(working);
  long n = 0;
  sds_sslength(lines, &n);
  for (long i = 0; i < n; ++i) {
    sds_name line;
    if (sds_ssname(lines, i, line) != RTNORM) continue;
    if (get_member_length(line) <= 0) {
      sds_entdel(line);
      continue;
    }
    apply_entity_properties(line, kCodedRoofLineLayer, sheet_option(options, 9, "line type"),
                            sheet_option_colour(options, 8));
    set_xdata_text(line, kTrussApp, "Roof_Line");
    set_xdata_text(line, "Roof_Line", "1");
  }
  sds_ssfree(lines);
  sds_redraw(nullptr, 0);
}

}  // namespace zeltroof
