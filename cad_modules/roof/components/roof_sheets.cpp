#include "roof_sheets.h"

#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "host/sds.h"
#include "roof/components/component_helpers.h"
#include "roof/model/roof_model.h"
#include "roof/model/roof_settings.h"
#include "roof/model/tolerances.h"

namespace zeltroof {

namespace {

using component_helpers::kPi;

double cos_degrees(double d) { return std::cos(d * kPi / 180); }

// A pitch whose cosine the lengths divide by: 0 up to, not including, 90 degrees.
bool usable_pitch(double degrees) { return degrees >= 0 && degrees < 90; }

std::string number(double value, int places) { return format_real(value, 2, places); }

// The product's line of the roof system: "\"name\" part ...", or empty when it has none.
using component_helpers::product_line;

enum class sheet_kind { roof, bullnose, curved, ceiling };

struct sheet_job {
  sheet_kind kind;
  int allowance_field;  // of zr_tol_b, 10 to 13
  bool main_roof;       // the main pitch (and insulation) for roof sheets
  int allowances;       // curved sheets: 'A' once or twice
  const char* message;
};

void mark_handle(const sds_name ent, const std::string& handle) {
  set_xdata_text(ent, kEntApp, handle);
  set_xdata_text(ent, handle, handle);
}

// The outline (rectangle and diagonal) on its layer with its handle marks; false when the host
// drew nothing.
bool draw_outline(const picked_area& a, const char* layer, sds_name out, std::string& handle) {
  set_sysvar_real("PLINEWID", 0);
  sds_point p[6];
  const double* corners[6] = {a.p1, a.p2, a.p3, a.p4, a.p1, a.p3};
  for (int i = 0; i < 6; ++i)
    for (int k = 0; k < 3; ++k) p[i][k] = corners[i][k];
  if (sds_command(RTSTR, "pline", RTPOINT, p[0], RTPOINT, p[1], RTPOINT, p[2], RTPOINT, p[3], RTPOINT, p[4], RTPOINT,
                  p[5], RTSTR, "", 0) != RTNORM ||
      sds_entlast(out) != RTNORM)
    return false;
  set_entity_properties(out, layer, "continuous", kComponentColour);
  get_entity_string(out, handle, 5);
  mark_handle(out, handle);
  return true;
}

void draw_label(const picked_area& a, const std::string& tag, const sheet_figures& f, const std::string& handle) {
  double h = 0;
  get_sysvar_real("DIMTXT", h);
  const std::string text = tag + " " + number(f.quantity, 0) + "/" + number(f.length, 0);
  sds_point at = {a.label[0], a.label[1], 0};
  const std::string angle = number(readable_angle_between(a.p1, a.p3), 6);
  if (sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, at, RTREAL, h, RTSTR, angle.c_str(), RTSTR, text.c_str(), RTSTR,
                  "", 0) != RTNORM)
    return;
  sds_name label;
  if (sds_entlast(label) != RTNORM) return;
  set_entity_properties(label, kSheetLayer, "continuous", kComponentColour);
  mark_handle(label, handle);
}

std::string sheet_product(const std::string& line, int n, const char* name) {
  return record_field(line, n, "product", "the roof system file", name);
}

component_record product_record(const char* kind, const std::string& line, const std::string& appended,
                                const char* unit, const std::string& quantity, const std::string& length,
                                const char* tag) {
  return {kind, sheet_product(line, 0, "code"), sheet_product(line, 1, "name"), appended, unit, quantity, length, tag};
}

using component_helpers::not_in_system;
using component_helpers::refuse;

void lay(const sheet_job& job) {
  picked_area a;
  if (!pick_sheet_points(a)) return;
  square_sheet_points(a);
  zr_roof_settings s;
  s.load_settings();
  zr_tolerance t;
  t.load_tolerances();
  const std::string& rd = s.record[3];
  double main_pitch = s.main_number(kMainPitch), verandah_pitch = s.main_number(kVerandahPitch);
  const double radius = s.main_number(kCurvingRadius), bullnose_radius = s.main_number(kBullnoseRadius);
  // Roof sheets run up the plane they lie on: where c:r3d has made that plane, its pitch is the
  // sheets' own, whatever the system's pitch is; elsewhere the system's, which the user is told.
  bool on_plane = false;
  if (job.kind == sheet_kind::roof) {
    double& pitch = job.main_roof ? main_pitch : verandah_pitch;
    on_plane =
        roof_plane_pitch_over({{a.p1[0], a.p1[1]}, {a.p2[0], a.p2[1]}, {a.p3[0], a.p3[1]}, {a.p4[0], a.p4[1]}}, pitch);
  }
  auto appended = [&](const std::string& line) {
    return appended_text(sheet_product(line, 3, "appended text"), main_pitch, verandah_pitch, radius, bullnose_radius);
  };
  const double width = sds_distance(a.p1, a.p2), run = sds_distance(a.p1, a.p4);
  sheet_figures f;

  if (job.kind == sheet_kind::ceiling) {
    const std::string name = s.main_field(2, kCeilingBatten, "ceiling batten");
    const std::string cb = product_line(s, "CB", name);
    if (cb.empty()) return refuse(not_in_system(s, "Ceiling Batten", name));
    const std::string why =
        ceiling_quantities(width, run, t.number(0, 9), t.number(0, 19), s.main_number(kRafterSpacing), f);
    if (!why.empty()) return refuse(why);
    sds_name outline;
    std::string handle;
    if (!draw_outline(a, kCeilingBattenLayer, outline, handle)) return;
    set_xdata_text(outline, "zr_cbatten",
                   bar_record(product_record("zr_cbatten", cb, appended(cb), "mm", number(f.quantity, 0),
                                             number(f.length, 0), "CB")));
    set_xdata_text(outline, kBasicsApp, rd);
    draw_label(a, "CB", f, handle);
    sds_redraw(nullptr, 0);
    sds_printf("%s\n", job.message);
    return;
  }

  const char* tag = job.kind == sheet_kind::roof ? "RS" : job.kind == sheet_kind::bullnose ? "BN" : "CR";
  const int product_field = job.kind == sheet_kind::roof       ? kRoofSheeting
                            : job.kind == sheet_kind::bullnose ? kBullnoseSheeting
                                                               : kCurvedSheeting;
  const std::string name = s.main_field(0, product_field, "sheeting");
  const std::string sheet = product_line(s, tag, name);
  if (sheet.empty()) return refuse(not_in_system(s, tag, name));
  const std::string batten_name = s.main_field(2, kRoofBatten, "roof batten");
  const std::string rb = product_line(s, "RB", batten_name);
  if (rb.empty()) return refuse(not_in_system(s, "Roof Batten", batten_name));
  const bool insulation = job.kind == sheet_kind::curved || (job.kind == sheet_kind::roof && job.main_roof);
  const std::string insulation_name = s.main_field(0, kInsulation, "insulation");
  const std::string in = product_line(s, "IN", insulation_name);
  if (insulation && in.empty()) return refuse(not_in_system(s, "Insulation", insulation_name));
  // The product figures the quantities divide by, read as numbers: a cover of "abc", or a line
  // cut short before it, is named with its file, line and field rather than taken as 0.
  const number_range size{1, 1e6};
  double cover = 0, step = 0, roll_area = 0, end_distance = 0, spacing = 0;
  std::string why;
  if (!component_helpers::product_number(tag, name, 5, "Cover Width", size, cover, why) ||
      !component_helpers::product_number(tag, name, 4, "Length Step", size, step, why) ||
      (insulation && !component_helpers::product_number("IN", insulation_name, 5, "Insulation Roll Area", {0.01, 1e6},
                                                        roll_area, why)) ||
      !component_helpers::product_number("RB", batten_name, 5, "Batten End Distance", {0, 1e6}, end_distance, why) ||
      !component_helpers::product_number("RB", batten_name, 6, "Roof Batten Spacing", size, spacing, why))
    return refuse(why);
  switch (job.kind) {
    case sheet_kind::roof:
      why = sheet_quantities(width, run, t.number(1, job.allowance_field), job.main_roof ? main_pitch : verandah_pitch,
                             cover, step, roll_area, insulation, f);
      break;
    case sheet_kind::bullnose:
      why = bullnose_quantities(width, run, t.number(1, job.allowance_field), verandah_pitch, bullnose_radius, cover,
                                step, f);
      break;
    default:
      why = curved_quantities(width, run, job.allowances * t.number(1, 10), radius, cover, step, roll_area, insulation,
                              f);
  }
  if (why.empty()) why = batten_quantities(end_distance, spacing, t.number(0, 8), t.number(1, 8), f);
  if (!why.empty()) return refuse(why + " for \"" + name + "\"");

  sds_name outline;
  std::string handle;
  if (!draw_outline(a, kSheetLayer, outline, handle)) return;
  set_xdata_text(outline, "zr_roof_sheet",
                 bar_record(product_record("zr_roof_sheet", sheet, appended(sheet), "lm", number(f.quantity, 0),
                                           number(f.length, 0), tag)));
  set_xdata_text(outline, kBasicsApp, rd);
  // The pitch the run was cut to, for the take-off: the plane's, or the system's where no plane lies
  // under the sheets yet.
  if (job.kind == sheet_kind::roof)
    set_xdata_text(outline, kCutPitchApp,
                   number(job.main_roof ? main_pitch : verandah_pitch, 2) + (on_plane ? " plane" : " system"));
  if (insulation)
    set_xdata_text(
        outline, "zr_roof_insulation",
        bar_record(product_record("zr_roof_insulation", in, appended(in), "roll", number(f.rolls, 2), "1", "IN")));
  set_xdata_text(outline, "zr_roof_batten",
                 bar_record(product_record(
                     "zr_roof_batten", rb, appended(rb), "lm", number(f.batten_lengths, 2),
                     record_field(t.record[0], 8, kTolApps[0], "the roof tolerances", "batten length"), "RB")));
  set_xdata_text(outline, kRunsApp, number(f.rows, 2));
  draw_label(a, job.kind == sheet_kind::curved ? "CS" : tag, f, handle);
  sds_redraw(nullptr, 0);
  sds_printf("%s\n", job.message);
  if (job.kind == sheet_kind::roof) {
    const std::string pitch = number(job.main_roof ? main_pitch : verandah_pitch, 2);
    if (on_plane)
      sds_printf("Sheets cut to %s degrees, the pitch of the roof plane under them...\n", pitch.c_str());
    else
      sds_printf("Sheets cut to %s degrees, the roof system's pitch: no roof plane lies under them...\n",
                 pitch.c_str());
  }
}

constexpr const char* kSheetsDone = "\nRoof Sheet Creation Successful...";
constexpr const char* kBullnoseDone = "\nBullnose Sheet Creation Successful...";
constexpr const char* kCurvedDone = "\nCurved Sheet Creation Successful...";

}  // namespace

bool pick_sheet_points(picked_area& a) {
  set_osmode(33);
  int rc = cancel_fails(sds_getpoint(nullptr, "\nReturn for Setup or Select an First Point for Setout...", a.p1));
  if (rc == RTNONE) {
    zr_roof_settings::run_rset();
    rc = cancel_fails(sds_getpoint(nullptr, "\nSelect an First Point for Setout...", a.p1));
  }
  bool ok = rc == RTNORM &&
            cancel_fails(sds_getpoint(a.p1, "\nSelect an Second Point for Quantity...", a.p2)) == RTNORM &&
            cancel_fails(sds_getpoint(nullptr, "\nSelect an Third Point for Length...", a.p3)) == RTNORM;
  if (ok && (sds_distance(a.p1, a.p2) < 1 || sds_distance(a.p1, a.p3) < 1 || sds_distance(a.p2, a.p3) < 1)) {
    refuse("Two points selected were the same...Please try again");
    ok = false;
  }
  if (ok) {
    // The third point gives the sheets their run square to the first edge: on that edge's line
    // there is none, and only the end allowance would be laid.
    sds_point foot;
    perpendicular_foot(a.p3, a.p1, a.p2, foot);
    if (sds_distance(foot, a.p3) < 1) {
      refuse("The third point lies on the line of the first two...The area has no length to sheet");
      ok = false;
    }
  }
  set_osmode(0);
  return ok;
}

void square_sheet_points(picked_area& a) {
  sds_point f;
  perpendicular_foot(a.p3, a.p1, a.p2, f);
  const double d = sds_distance(f, a.p3);
  const double angle = d > 0 ? sds_angle(f, a.p3) : 0;
  sds_polar(a.p1, angle, d, a.p4);
  sds_point p3;
  sds_polar(a.p2, angle, d, p3);
  a.p3[0] = p3[0];
  a.p3[1] = p3[1];
  a.p3[2] = 0;
  double h = 0;
  get_sysvar_real("DIMTXT", h);
  sds_point m;
  mid_point(a.p1, a.p3, m);
  sds_polar(m, sds_angle(a.p1, a.p3) + kPi / 2, h, a.label);
}

std::string sheet_quantities(double width, double run, double allowance, double pitch, double cover, double step,
                             double roll_area, bool rolls, sheet_figures& f) {
  if (!usable_pitch(pitch)) return "The Roof Pitch must be from 0 to below 90 degrees";
  if (!(cover > 0)) return "The Cover Width is 0";
  if (!(step > 0)) return "The Length Step is 0";
  if (rolls && !(roll_area > 0)) return "The Insulation Roll Area is 0";
  const double c = cos_degrees(pitch);
  f.cover = cover;
  f.quantity = std::ceil(width / cover);
  round_up_to_multiple((run + allowance) / c, step, f.length);
  f.rolls = rolls ? width * run * 0.001 * 0.001 / roll_area / c : 0;
  return {};
}

std::string bullnose_quantities(double width, double run, double allowance, double pitch, double radius, double cover,
                                double step, sheet_figures& f) {
  if (!usable_pitch(pitch)) return "The Verandah Roof Pitch must be from 0 to below 90 degrees";
  if (!(cover > 0)) return "The Cover Width is 0";
  if (!(step > 0)) return "The Length Step is 0";
  const double t = pitch * kPi / 180, c = std::cos(t);
  f.cover = cover;
  f.quantity = std::ceil(width / cover);
  const double length =
      (run + radius * std::tan(t) - radius) / c + allowance / c + 30 + radius * 6.28318531 / 360 * (90 - pitch);
  round_up_to_multiple(length, step, f.length);
  return {};
}

std::string curved_quantities(double width, double run, double allowances, double radius, double cover, double step,
                              double roll_area, bool rolls, sheet_figures& f) {
  if (!(cover > 0)) return "The Cover Width is 0";
  if (!(step > 0)) return "The Length Step is 0";
  if (!(radius > 0)) return "The Curving Radius is 0";
  const double half = (run + allowances) / 2 / radius;
  if (half > 1) return "The Curving Radius is less than half the run";
  if (rolls && !(roll_area > 0)) return "The Insulation Roll Area is 0";
  f.cover = cover;
  f.quantity = std::ceil(width / cover);
  const double phi = std::asin(half) * 180 / kPi;
  round_up_to_multiple(phi * radius * 0.03490659, step, f.length);
  f.rolls = rolls ? width * run * 0.001 * 0.001 / roll_area : 0;
  return {};
}

std::string batten_quantities(double end_distance, double spacing, double stock, double lap, sheet_figures& f) {
  if (!(spacing > 0)) return "The Roof Batten Spacing is 0";
  if (!(stock - lap > 0)) return "The Roof Batten Length is not longer than its Lap";
  double rows = 2;
  if (1.5 * end_distance < f.length) rows = 3;
  if (2 * end_distance < f.length) rows = 4;
  const double d = f.length - 2 * end_distance - 150;
  if (spacing < d) rows = d / spacing + rows - 1;
  // Whole rows, as written.
  f.rows = rows;
  read_number_text(number(rows, 0), f.rows);
  f.batten_lengths = f.cover * f.rows / (stock - lap) * f.quantity;
  return {};
}

std::string ceiling_quantities(double width, double run, double stock, double lap, double spacing, sheet_figures& f) {
  if (!(stock - lap > 0)) return "The Ceiling Batten Length is not longer than its Lap";
  if (!(spacing > 0)) return "The Verandah Rafter Spacing is 0";
  f.length = stock;
  f.rows = std::ceil(width / spacing);
  f.quantity = run / (stock - lap) * f.rows;
  return {};
}

std::string appended_text(const std::string& code, double main_pitch, double verandah_pitch, double radius,
                          double bullnose_radius) {
  std::string text = " ";
  if (code == "%r") text += number(radius, 0) + "r";
  if (code == "%br") text += number(bullnose_radius, 0) + "r";
  if (code == "%p") text += number(main_pitch, 3) + "p";
  if (code == "%bp") text += number(verandah_pitch, 3) + "p";
  if (code == "%pr") text += number(main_pitch, 3) + "p " + number(radius, 0) + "r";
  if (code == "%bpr") text += number(verandah_pitch, 3) + "p " + number(bullnose_radius, 0) + "r";
  return text;
}

void zr_detail_sheet::run_rsa() { lay({sheet_kind::roof, 10, true, 0, kSheetsDone}); }
void zr_detail_sheet::run_rsb() { lay({sheet_kind::roof, 11, true, 0, kSheetsDone}); }
void zr_detail_sheet::run_rsc() { lay({sheet_kind::roof, 12, false, 0, kSheetsDone}); }
void zr_detail_sheet::run_rsd() { lay({sheet_kind::roof, 13, false, 0, kSheetsDone}); }
void zr_detail_sheet::run_rse() { lay({sheet_kind::bullnose, 12, false, 0, kBullnoseDone}); }
void zr_detail_sheet::run_rsf() { lay({sheet_kind::bullnose, 13, false, 0, kBullnoseDone}); }
void zr_detail_sheet::run_rsg() { lay({sheet_kind::curved, 10, false, 2, kCurvedDone}); }
void zr_detail_sheet::run_rsh() { lay({sheet_kind::curved, 10, false, 1, kCurvedDone}); }
void zr_detail_sheet::run_rcb() { lay({sheet_kind::ceiling, 10, false, 0, "\nCeiling Batten Creation Successful..."}); }

}  // namespace zeltroof
