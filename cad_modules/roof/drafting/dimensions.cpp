#include "dimensions.h"

#include <cmath>
#include <string>

#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/text/text_functions.h"

namespace zeltroof {

namespace {

void on_dim_layer() { set_last_entity_properties("dim", "continuous", 256); }

bool apart(const sds_point a, const sds_point b) { return sds_distance(a, b) > 1e-9; }

void copy(const sds_point from, sds_point to) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
}

}  // namespace

dimension_settings read_dimension_settings() {
  dimension_settings s;
  get_sysvar_real("dimlfac", s.lfac);
  get_sysvar_real("dimtxt", s.txt);
  get_sysvar_real("dimexo", s.exo);
  get_drawing_units(s.unit, s.lunits, s.luprec);
  return s;
}

void dimension_points(dimension_run run, const dimension_settings& s, const sds_point l, const sds_point p,
                      const sds_point q, double direction, sds_point a, sds_point b) {
  const double offset = s.offset();
  if (run == dimension_run::horizontal) {
    const double sy = p[1] < l[1] ? -1 : 1;
    a[0] = p[0], a[1] = l[1] + offset * sy, a[2] = 0;
    b[0] = q[0], b[1] = l[1] + offset * sy, b[2] = 0;
  } else if (run == dimension_run::vertical) {
    const double sx = p[0] < l[0] ? -1 : 1;
    a[0] = l[0] + offset * sx, a[1] = p[1], a[2] = 0;
    b[0] = l[0] + offset * sx, b[1] = q[1], b[2] = 0;
  } else {
    sds_point m, lp = {l[0], l[1], l[2]}, pp = {p[0], p[1], p[2]}, qq = {q[0], q[1], q[2]}, f1, f2;
    sds_polar(l, direction, 100 * s.unit, m);
    perpendicular_foot(pp, lp, m, f1);
    perpendicular_foot(qq, lp, m, f2);
    // Toward the measured point; a point on the line itself has no side: the defining point stays.
    auto toward = [&](const sds_point foot, const sds_point to, sds_point out) {
      if (apart(foot, to))
        sds_polar(foot, sds_angle(foot, to), offset, out);
      else
        copy(foot, out);
    };
    toward(f1, pp, a);
    toward(f2, qq, b);
  }
}

std::string length_label(double length, const dimension_settings& s) {
  return format_real(length * s.lfac, s.lunits, s.luprec);
}

void run_dimension_chain(dimension_run run) {
  int osmode = 0;
  get_sysvar_integer("osmode", osmode);
  if (osmode == 0) set_osmode(33);
  set_sysvar_integer("orthomode", 0);
  sds_point l, p;
  int answer = cancel_fails(sds_getpoint(nullptr, "\nReturn for Setup or Select Location for Dimensions...", l));
  if (answer != RTNORM && answer != RTCAN) {
    sds_command(RTSTR, "setdim", 0);
    answer = cancel_fails(sds_getpoint(nullptr, "\nSelect Location for Dimensions...", l));
  }
  if (answer != RTNORM) return;
  if (cancel_fails(sds_getpoint(nullptr, "\nSelect First Dimension Point...", p)) != RTNORM) return;
  const dimension_settings s = read_dimension_settings();
  const char* kind = run == dimension_run::horizontal ? "horizontal"
                     : run == dimension_run::vertical ? "vertical"
                                                      : "aligned";
  bool first = true;
  double direction = 0;
  sds_point q;
  while (cancel_fails(sds_getpoint(p, "\nSelect Next Dimension Point...", q)) == RTNORM) {
    if (run == dimension_run::aligned) {
      set_osmode(0);
      if (first) direction = sds_angle(p, q);
      first = false;
    }
    sds_point a, b;
    dimension_points(run, s, l, p, q, direction, a, b);
    if (apart(a, b)) {
      sds_command(RTSTR, "dim1", RTSTR, kind, RTPOINT, a, RTPOINT, b, RTPOINT, l, RTSTR, "", 0);
      on_dim_layer();
      copy(q, p);
    }
    if (run == dimension_run::aligned) set_osmode(33);
  }
}

void run_dh() { run_dimension_chain(dimension_run::horizontal); }
void run_dv() { run_dimension_chain(dimension_run::vertical); }
void run_da() { run_dimension_chain(dimension_run::aligned); }

void run_dl() {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "*line", 0);
  sds_name chosen;
  sds_prompt("\nReturn for Setup or Select Lines or Polylines to Dimension...\n");
  int answer = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter, chosen));
  if (answer != RTNORM) {
    sds_command(RTSTR, "setdim", 0);
    sds_prompt("\nSelect Lines or Polylines to Dimension...\n");
    answer = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter, chosen));
  }
  sds_relrb(filter);
  if (answer != RTNORM) return;
  sds_name lines;
  sds_ssadd(nullptr, nullptr, lines);
  explode_polylines_to_lines(chosen, lines);
  sds_ssfree(chosen);
  const dimension_settings s = read_dimension_settings();
  long count = 0;
  sds_sslength(lines, &count);
  for (long i = 0; i < count; ++i) {
    sds_name line;
    sds_point start, end, middle, at;
    if (sds_ssname(lines, i, line) != RTNORM || get_entity_point(line, start, 10) != RTNORM ||
        get_entity_point(line, end, 11) != RTNORM)
      continue;
    mid_point(start, end, middle);
    sds_polar(middle, sds_angle(start, end) + std::acos(-1.0) / 2, s.txt, at);
    const std::string text = length_label(sds_distance(start, end), s);
    const std::string rotation = format_real(readable_angle_between(start, end), 2, 6);
    sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, at, RTREAL, s.txt, RTSTR, rotation.c_str(), RTSTR, text.c_str(),
                RTSTR, "", 0);
    on_dim_layer();
  }
  sds_ssfree(lines);
  sds_redraw(nullptr, 0);
}

}  // namespace zeltroof
