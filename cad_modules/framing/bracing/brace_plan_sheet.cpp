#include "brace_plan_sheet.h"

#include <cmath>
#include <memory>

#include "brace_helpers.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/views/reference_views.h"
#include "gui/Dialogs.h"

namespace {

using brace_helpers::copy;

bool on_any(const std::string& text, const std::vector<std::string>& list) {
  for (const std::string& s : list)
    if (s == text) return true;
  return false;
}

}  // namespace

const std::vector<std::string>& brace_plan_sheet::plan_layers() {
  static const std::vector<std::string> layers = {"Bracing_Plan", "Brace_Plan", "Uplift_Plan"};
  return layers;
}

const std::vector<std::string>& brace_plan_sheet::plan_titles() {
  static const std::vector<std::string> titles = {"Bracing Plan", "%%uBracing Plan", "Uplift Reaction Plan",
                                                  "%%uUplift Reaction Plan"};
  return titles;
}

brace_plan_sheet::brace_plan_sheet(std::string layer, std::string title)
    : layer_(std::move(layer)), title_(std::move(title)) {}

bool brace_plan_sheet::start() {
  sds_command(RTSTR, "zoom", RTSTR, "e", 0);
  if (cancel_fails(sds_getpoint(nullptr, "\nSelect a Point Within Target Border...", pick_)) != RTNORM) return false;
  if (get_view_extents(source_view, source_ll_, source_ur_) != RTNORM) return false;
  std::vector<std::string> names;
  fill_view_names(names);
  bool found = false;
  for (const std::string& name : names) {
    sds_point ll, ur;
    if (get_view_extents(name, ll, ur) != RTNORM) continue;
    sds_point lr = {ur[0], ll[1], 0}, ul = {ll[0], ur[1], 0}, p;
    copy(pick_, p);
    if (is_point_inside_quad(ll, lr, ur, ul, p)) {
      copy(ll, target_ll_);
      copy(ur, target_ur_);
      found = true;
      break;
    }
  }
  if (!found) return false;
  if (sds_distance(source_ll_, target_ll_) == 0) {
    gui::MessageBox("Sorry...Target View Matched the Source View...", get_dialog_title(),
                    gui::MB_OK | gui::MB_ICONERROR);
    return false;
  }
  get_drawing_units(u_, lunits_, luprec_);
  clear_target();
  t_ = 0;
  get_sysvar_real("dimtxt", t_);
  offset_angle_ = sds_angle(source_ll_, target_ll_);
  offset_distance_ = sds_distance(source_ll_, target_ll_);
  return true;
}

void brace_plan_sheet::finish() const { sds_command(RTSTR, "zoom", RTSTR, "p", 0); }

void brace_plan_sheet::clear_target() const {
  sds_name found;
  if (sds_ssget("C", target_ll_, target_ur_, nullptr, found) != RTNORM) return;
  long count = 0;
  sds_sslength(found, &count);
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(found, i, ent) != RTNORM) continue;
    if (has_xdata(ent, "vd_sheet") || has_xdata(ent, "vd_bsize")) continue;
    std::string layer, type, text;
    get_entity_string(ent, layer, 8);
    get_entity_string(ent, type, 0);
    bool title = type == "TEXT" && get_entity_string(ent, text, 1) == RTNORM && on_any(text, plan_titles());
    if (on_any(layer, plan_layers()) || title) sds_entdel(ent);
  }
  sds_ssfree(found);
}

bool brace_plan_sheet::in_view(const sds_name ent) const {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(ent, c1, c2, c3, c4) != RTNORM) return false;
  return c1[0] > source_ll_[0] && c1[1] > source_ll_[1] && c1[0] < source_ur_[0] && c1[1] < source_ur_[1];
}

void brace_plan_sheet::move(const sds_point p, sds_point out) const {
  sds_polar(p, offset_angle_, offset_distance_, out);
}

int brace_plan_sheet::copy_entity(const sds_name ent) const {
  sds_point c[4];
  if (get_entity_corners(ent, c[0], c[1], c[2], c[3]) != RTNORM) return -5002;
  for (auto& p : c) move(p, p);
  // An entity without a colour of its own keeps its layer's colour on the plan.
  int colour = 256;
  get_entity_integer(ent, colour, 62);
  resbuf_owner list(
      sds_buildlist(RTDXF0, "TRACE", 8, layer_.c_str(), 10, c[0], 11, c[1], 12, c[2], 13, c[3], 62, colour, 0),
      sds_relrb);
  return sds_entmake(list.get());
}

int brace_plan_sheet::label(const sds_point at, double degrees, double value) const {
  return label_text(at, degrees, format_real(value, 2, 2));
}

int brace_plan_sheet::label_text(const sds_point at, double degrees, const std::string& text) const {
  sds_point p;
  move(at, p);
  // Entity lists hold angles in radians (the drawing file in degrees).
  const double rotation = degrees_to_radians(std::fmod(degrees, 360.0));
  resbuf_owner list(sds_buildlist(RTDXF0, "TEXT", 8, layer_.c_str(), 50, rotation, 40, 0.8 * t_, 11, p, 1, text.c_str(),
                                  62, kLabelColour, 72, 4, 73, 0, 0),
                    sds_relrb);
  return sds_entmake(list.get());
}

void brace_plan_sheet::label_point(const sds_point c1, const sds_point c2, const sds_point c4, const sds_point m1,
                                   const sds_point m3, sds_point at, double& degrees) const {
  sds_point middle, foot, a, b;
  mid_point(m1, m3, middle);
  copy(c2, a);
  copy(c4, b);
  perpendicular_foot(middle, a, b, foot);
  sds_polar(foot, sds_angle(c1, c2), t_, at);
  degrees = readable_angle_between(m1, m3);
}

std::string brace_plan_sheet::read_company_layout() {
  std::string record = kDefaultLayout;
  std::vector<std::string> lines;
  if (!read_module_lines(get_data_path() + kLayoutFile, lines)) return record;
  for (const std::string& line : lines)
    if (line.compare(0, 10, "Set_Layout") == 0) record = line;
  return record;
}

int brace_plan_sheet::write_title() const {
  const std::string layout = read_company_layout();
  const std::string style = brace_helpers::text(layout, 2);
  resbuf_owner existing(sds_tblsearch("STYLE", style.c_str(), 0), sds_relrb);
  if (!existing) {
    const std::string font = brace_helpers::text(layout, 1);
    resbuf_owner entry(sds_buildlist(RTDXF0, "STYLE", 2, style.c_str(), 70, 0, 40, 0.0, 41, 1.0, 3, font.c_str(), 0),
                       sds_relrb);
    sds_entmake(entry.get());
  }
  // The layout's numbers are read whole: a height or colour that is no number is refused naming
  // the file, never drawn by its leading digits.
  const std::string where = get_data_path() + kLayoutFile + ": the Set_Layout record";
  const double h = number_or_refuse(brace_helpers::text(layout, 4), where, "text height", kNotNegative) * u_;
  const double s = sds_distance(target_ll_, target_ur_) / 49612;
  sds_point bottom = {(target_ll_[0] + target_ur_[0]) / 2, target_ll_[1], 0}, at;
  sds_polar(bottom, degrees_to_radians(90), 1.5 * h + 2150 * s, at);
  const std::string text = (brace_helpers::text(layout, 6) == "1" ? "%%u" : "") + title_;
  const int colour = static_cast<int>(number_or_refuse(brace_helpers::text(layout, 7), where, "colour", {0, 256}));
  resbuf_owner list(sds_buildlist(RTDXF0, "TEXT", 7, style.c_str(), 8, style.c_str(), 40, h, 11, at, 1, text.c_str(),
                                  62, colour, 72, 4, 73, 0, 0),
                    sds_relrb);
  return sds_entmake(list.get());
}
