// Floor dimensions and the erasing of guide lines.
#include "floor_dimensions.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/text/text_functions.h"
#include "floor/members/floor_member.h"
#include "member_helpers.h"

namespace {

using floor_members::kSnapEndIntersection;
// Members at one coordinate may differ by the arithmetic that placed them; a chain draws no
// dimension of 0 between them.
constexpr double kSameCoordinate = 1e-6;

double sysvar_real(const char* name) {
  double value = 0;
  get_sysvar_real(name, value);
  return value;
}

}  // namespace

void zj_dims::run_djh() { zj_dims(true, kind::chain).run(); }
void zj_dims::run_djv() { zj_dims(false, kind::chain).run(); }
void zj_dims::run_doh() { zj_dims(true, kind::ordinates).run(); }
void zj_dims::run_dov() { zj_dims(false, kind::ordinates).run(); }

void zj_dims::run() {
  set_osmode(kSnapEndIntersection);
  sds_point p;
  int rc = cancel_fails(sds_getpoint(nullptr, "\nReturn for Setup or Select Location Point for Dimensions...", p));
  if (rc != RTNORM && rc != RTCAN) {
    sds_command(RTSTR, "setdim", 0);
    rc = cancel_fails(sds_getpoint(nullptr, "\nSelect Location Point for Dimensions...", p));
  }
  set_osmode(0);
  if (rc != RTNORM) return;

  const bool chain = what_ == kind::chain;
  sds_prompt(chain ? "\nSelect Floor Members to Dimension...\n" : "\nSelect Members to Dimension...\n");
  resbuf_owner filter(chain ? member_filter() : sds_buildlist(RTDXF0, "trace,line", 0), sds_relrb);
  sds_name ss;
  if (cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter.get(), ss)) != RTNORM) return;
  long n = 0;
  sds_sslength(ss, &n);
  std::vector<double> at;
  sds_point r = {0, 0, 0};
  for (long i = 0; i < n; ++i) {
    sds_name e;
    if (sds_ssname(ss, i, e) != RTNORM) continue;
    sds_point a = {0, 0, 0}, b = {0, 0, 0};
    get_entity_point(e, a, 10);
    if (chain) {
      for (int k = 0; k < 3; ++k) r[k] = a[k];
    } else {
      get_entity_point(e, b, 11);
      mid_point(a, b, r);
    }
    at.push_back(horizontal_ ? r[0] : r[1]);
  }
  sds_ssfree(ss);
  if (at.empty()) return;
  std::sort(at.begin(), at.end());

  const double height = sysvar_real("DIMTXT"), o = 2 * height + sysvar_real("DIMEXO");
  // The side follows the last entity read.
  const double sy = r[1] < p[1] ? -1 : 1, sx = r[0] < p[0] ? -1 : 1;
  if (chain) {
    for (std::size_t i = 0; i + 1 < at.size(); ++i) {
      if (at[i + 1] - at[i] < kSameCoordinate) continue;
      sds_point o1, o2;
      if (horizontal_) {
        o1[0] = at[i], o1[1] = p[1] + o * sy;
        o2[0] = at[i + 1], o2[1] = p[1] + o * sy;
      } else {
        o1[0] = p[0] + o * sx, o1[1] = at[i];
        o2[0] = p[0] + o * sx, o2[1] = at[i + 1];
      }
      o1[2] = o2[2] = 0;
      if (sds_command(RTSTR, "dim1", RTSTR, horizontal_ ? "hor" : "ver", RTPOINT, o1, RTPOINT, o2, RTPOINT, p, RTSTR,
                      "", 0) == RTNORM)
        set_last_entity_properties("dim", "continuous", 256);
    }
    return;
  }
  double unit = 1;
  int lunits = 2, luprec = 0;
  get_drawing_units(unit, lunits, luprec);
  const double here = horizontal_ ? p[0] : p[1];
  if (std::abs(at.back() - here) < std::abs(at.front() - here)) std::reverse(at.begin(), at.end());
  const bool before = horizontal_ ? sy < 0 : sx < 0;
  for (double c : at) {
    const std::string d = format_real(std::abs(c - at.front()), lunits, luprec);
    const std::string text = before ? "--" + d : d + "--";
    sds_point where = {horizontal_ ? c : p[0], horizontal_ ? p[1] : c, 0};
    if (sds_command(RTSTR, "text", RTSTR, before ? "ML" : "MR", RTPOINT, where, RTREAL, height, RTSTR,
                    horizontal_ ? "90" : "0", RTSTR, text.c_str(), 0) == RTNORM)
      set_last_entity_properties("dim", "continuous", 256);
  }
}

void zj_erase::run_jeg() {
  sds_prompt("\nSelect Region to Erase Guide Lines...\n");
  sds_name ss;
  if (cancel_fails(sds_ssget(nullptr, nullptr, nullptr, nullptr, ss)) == RTNORM) {
    long n = 0;
    sds_sslength(ss, &n);
    for (long i = 0; i < n; ++i) {
      sds_name e;
      if (sds_ssname(ss, i, e) != RTNORM) continue;
      bool kept = false;
      for (const char* app : {"zeltfloor", "zf_label_text", "ZF_FLOOR", "VD_REF_A", "support_line"})
        kept = kept || has_xdata(e, app);
      if (!kept) sds_entdel(e);
    }
    sds_ssfree(ss);
  }
  sds_redraw(nullptr, 0);
}
