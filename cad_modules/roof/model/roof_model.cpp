#include "roof_model.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "host/sds.h"

namespace zeltroof {

namespace {

bool layer_zero(sds_name layer) { return sds_tblobjname("LAYER", "0", layer) == RTNORM; }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string bar_record(const component_record& r) {
  return "|" + r.kind + "|" + r.item + "|" + r.part + "|" + r.appended + "|" + r.unit + "|" + r.quantity + "|" +
         r.length + "|" + r.tag + "|";
}

std::string blank_record(const component_record& r) {
  return " " + r.kind + " " + quoted(r.item) + " " + quoted(r.part) + " " + quoted(r.appended) + " " + r.unit + " " +
         r.quantity + " " + r.length + " " + r.tag + " ";
}

component_record read_component_record(const std::string& text) {
  const kept_record r = kept_record_of(text, "component", "the roof component");
  return {r.field(0, "kind"), r.field(1, "item"),     r.field(2, "part"),   r.field(3, "appended text"),
          r.field(4, "unit"), r.field(5, "quantity"), r.field(6, "length"), r.field(7, "tag")};
}

namespace {

kept_record sheet_options_record(const std::string& options) {
  return kept_record_of(options, "sheet options", "the registry's sheet options of \"Zelttruss\"");
}

}  // namespace

std::string sheet_options_setting(int field, const char* fallback) {
  std::string options;
  if (!read_setting("Zelttruss", "sheet options", options) || record_field_count(options) <= field ||
      sheet_options_record(options).field(field, "option").empty())
    options = fallback;
  return options;
}

std::string sheet_option(const std::string& options, int n, const char* name) {
  return sheet_options_record(options).field(n, name);
}

int sheet_option_colour(const std::string& options, int n) {
  return static_cast<int>(sheet_options_record(options).number(n, "colour", {0, 256}));
}

std::string line_keyword(const std::string& line) {
  return line.find_first_not_of(" \t") == std::string::npos
             ? std::string()
             : kept_record_of(line, "line", "the roof file").field(0, "keyword");
}

std::string record_field(const std::string& text, int n, const std::string& app, const std::string& where,
                         const std::string& name) {
  return kept_record_of(text, app, where).field(n, name);
}

bool read_drawing_value(const std::string& app, std::string& out) {
  // Given twice, the value is refused: which copy the roof took would be chance. An empty text is
  // no value (the commands clear a value so).
  sds_name layer;
  if (!layer_zero(layer)) return false;
  const std::vector<std::string> texts = get_xdata_texts(layer, app);
  if (texts.size() > 1)
    throw record_error(std::string(kLayerZeroEntity) + ": the \"" + app + "\" record is given twice");
  if (texts.empty() || texts.front().empty()) return false;
  out = texts.front();
  return true;
}

void write_drawing_value(const std::string& app, const std::string& text) {
  sds_name layer;
  if (layer_zero(layer)) set_xdata_text(layer, app, text);
}

bool read_plane_corners(const sds_name mesh, std::vector<double>& x, std::vector<double>& y, std::vector<double>& z) {
  int n = 0;
  get_entity_integer(mesh, n, 71);
  sds_name at = {mesh[0], mesh[1]};
  for (int k = 0; k < n; ++k) {
    sds_name next;
    if (sds_entnext(at, next) != RTNORM) return false;
    sds_point corner;
    if (get_entity_point(next, corner, 10) != RTNORM) return false;
    x.push_back(corner[0]);
    y.push_back(corner[1]);
    z.push_back(corner[2]);
    at[0] = next[0];
    at[1] = next[1];
  }
  return n >= 3;
}

double signed_plan_area(const plan_polygon& p) {
  double a = 0;
  for (std::size_t k = 0, j = p.size() - 1; k < p.size(); j = k++) a += p[j][0] * p[k][1] - p[k][0] * p[j][1];
  return a / 2;
}

plan_polygon clipped_to_convex(plan_polygon subject, const plan_polygon& convex) {
  double cx = 0, cy = 0;
  for (const auto& c : convex)
    cx += c[0] / static_cast<double>(convex.size()), cy += c[1] / static_cast<double>(convex.size());
  for (std::size_t e = 0; e < convex.size() && !subject.empty(); ++e) {
    const auto& s = convex[e];
    const auto& t = convex[(e + 1) % convex.size()];
    const double dx = t[0] - s[0], dy = t[1] - s[1];
    const double inner = dx * (cy - s[1]) - dy * (cx - s[0]);
    auto side = [&](const std::array<double, 2>& p) {
      const double d = dx * (p[1] - s[1]) - dy * (p[0] - s[0]);
      return inner >= 0 ? d : -d;
    };
    plan_polygon out;
    for (std::size_t k = 0; k < subject.size(); ++k) {
      const auto& a = subject[k];
      const auto& b = subject[(k + 1) % subject.size()];
      const double sa = side(a), sb = side(b);
      if (sa >= 0) out.push_back(a);
      if ((sa >= 0) != (sb >= 0)) {
        const double u = sa / (sa - sb);
        out.push_back({a[0] + u * (b[0] - a[0]), a[1] + u * (b[1] - a[1])});
      }
    }
    subject = std::move(out);
  }
  return subject;
}

int plane_under_run(const std::vector<roof_plane_outline>& planes, const plan_polygon& run) {
  if (run.size() != 4) return -1;
  const double rx = run[2][0] - run[1][0], ry = run[2][1] - run[1][1], run_length = std::hypot(rx, ry);
  if (!(run_length > 0)) return -1;
  int best = -1;
  double most = 0;
  for (std::size_t i = 0; i < planes.size(); ++i) {
    const roof_plane_outline& p = planes[i];
    const std::size_t n = p.x.size();
    double nx = 0, ny = 0, nz = 0;  // the plane's normal by Newell's sums
    plan_polygon outline;
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t j = (k + 1) % n;
      nx += (p.y[k] - p.y[j]) * (p.z[k] + p.z[j]);
      ny += (p.z[k] - p.z[j]) * (p.x[k] + p.x[j]);
      nz += (p.x[k] - p.x[j]) * (p.y[k] + p.y[j]);
      outline.push_back({p.x[k], p.y[k]});
    }
    if (!(std::abs(nz) > 0)) continue;  // upright: no plane a sheet lies on
    const double gx = -nx / nz, gy = -ny / nz, slope = std::hypot(gx, gy);
    if (slope > 1e-6 && std::abs(gx * rx + gy * ry) < 0.9 * slope * run_length) continue;
    const plan_polygon over = clipped_to_convex(outline, run);
    const double covered = over.size() < 3 ? 0 : std::abs(signed_plan_area(over));
    if (covered > most + 1e-6) most = covered, best = static_cast<int>(i);
  }
  return best;
}

bool roof_plane_pitch_over(const plan_polygon& area, double& pitch) {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "polyline", -3, 1001, "zr_planes", 0);
  sds_name ss = {0, 0};
  const int found = sds_ssget("X", nullptr, nullptr, filter, ss);
  sds_relrb(filter);
  if (found != RTNORM) return false;
  long count = 0;
  sds_sslength(ss, &count);
  // The planes that record a pitch.
  std::vector<roof_plane_outline> outlines;
  std::vector<double> pitches;
  for (long i = 0; i < count; ++i) {
    sds_name mesh;
    std::vector<double> x, y, z;
    if (sds_ssname(ss, i, mesh) != RTNORM || !read_plane_corners(mesh, x, y, z)) continue;
    // A plane's pitch is read whole: a damaged one, or its record given twice, is refused naming
    // the plane, never passed over for the system's pitch without a word.
    const kept_record record =
        read_kept_record(mesh, "zr_planes", describe_entity(mesh, "the roof plane"), record_need::optional);
    if (!record.present) continue;
    const double value = record.number(1, "pitch", {0, 89.99});
    outlines.push_back({std::move(x), std::move(y), std::move(z)});
    pitches.push_back(value);
  }
  sds_ssfree(ss);
  const int own = plane_under_run(outlines, area);
  if (own < 0) return false;
  pitch = pitches[static_cast<std::size_t>(own)];
  return true;
}

}  // namespace zeltroof
