// The member tables of a drawn truss filled from its entities, the top-chord restraint spacing of
// the job's battens, the plain-member path's input file "trussin.txt" and the hand-over of the
// model to the design-code member checks.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/files/report_line_files.h"
#include "common/geometry/member_geometry.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "host/sds.h"
#include "truss/analysis/analysis_helpers.h"
#include "truss/analysis/plan_reactions.h"
#include "truss/analysis/zt_analysis.h"
#include "truss/settings/job_records.h"
#include "truss/support/support_routines.h"

using truss_analysis::distance;
using truss_analysis::entity;
using truss_analysis::xdata_record;

namespace {

analysis_point point_of(const sds_point p) { return {p[0], p[1], p[2]}; }

bool refuse_full_table(const char* what) {
  sds_printf("\nThe truss has more than %d %s: it cannot be analysed.\n", member_group::kCapacity, what);
  return false;
}

}  // namespace

bool zt_analysis::fill_chord_table(member_group& group, const std::vector<entity>& entities, bool lower_edge) {
  group.members.clear();
  for (const entity& n : entities) {
    sds_name e = {n[0], n[1]};
    sds_point c[4];
    if (get_entity_corners(e, c[0], c[1], c[2], c[3]) != RTNORM) continue;
    // The long edges run from corner 1 to 3 and from 2 to 4: a bottom chord takes the lower, a
    // top or horizontal chord the upper.
    const bool first = lower_edge ? !(c[1][1] < c[0][1]) : c[0][1] > c[1][1];
    member_group::member m;
    m.start = point_of(c[first ? 0 : 1]);
    m.end = point_of(c[first ? 2 : 3]);
    order_end_points(m.start, m.end);
    m.start_copy = m.start;
    m.end_copy = m.end;
    m.text[0] = xdata_record(e, "zt_mt");
    get_entity_string(e, m.text[1], 5);
    m.text[4] = xdata_record(e, "zt_type");
    m.flag = 1;
    if (!group.add(m)) return refuse_full_table("members in a group");
  }
  return true;
}

bool zt_analysis::fill_web_table() {
  webs.members.clear();
  for (const entity& n : web_set) {
    sds_name e = {n[0], n[1]};
    sds_point a = {0, 0, 0}, b = {0, 0, 0};
    get_trace_end_midpoints(e, a, b);
    member_group::member m;
    const bool first_lower = a[1] < b[1];
    m.start = m.start_copy = point_of(first_lower ? a : b);
    m.end = m.end_copy = point_of(first_lower ? b : a);
    m.text[0] = xdata_record(e, "zt_mt");
    get_entity_string(e, m.text[1], 5);
    m.flag = 1;
    if (!webs.add(m)) return refuse_full_table("webs");
  }
  return true;
}

// Supports and point-load marks: the mark's point moved onto the chord edge below or above it;
// a second support less than 19 from one already placed is the same support.
bool zt_analysis::fill_marker_table(member_group& group, const std::vector<entity>& entities, bool is_support) {
  group.members.clear();
  for (const entity& n : entities) {
    sds_name e = {n[0], n[1]};
    sds_point at = {0, 0, 0};
    get_entity_point(e, at, 10);
    current_point = point_of(at);
    snap_to_chord_edge();
    if (is_support && support_exists_near()) continue;
    member_group::member m;
    m.start = m.start_copy = current_point;
    m.end = m.end_copy = {current_point.x, current_point.y + 10, current_point.z};
    get_entity_string(e, m.text[1], 5);
    if (is_support) {
      m.text[2] = read_kept_record(e, "zt_support", describe_entity(e, "the support mark")).text;
      say_support_carries_no_vertical_load(m.text[2], at[0], at[1]);
    } else
      m.text[3] = read_kept_record(e, "zt_pload", describe_entity(e, "the point load mark")).text;
    m.flag = 1;
    if (!group.add(m)) return refuse_full_table(is_support ? "supports" : "point loads");
  }
  return true;
}

void zt_analysis::snap_to_chord_edge() {
  sds_point above = {current_point.x, current_point.y + 25, 0}, below = {current_point.x, current_point.y - 25, 0};
  sds_resbuf* fence = sds_buildlist(RTPOINT, above, RTPOINT, below, 0);
  owned_selection crossed;
  sds_resbuf* filter = sds_buildlist(RTDXF0, "trace", -3, 1001, "top_chord,hor_chord,bottom_chord", 0);
  const int found = crossed.select_with("F", filter, fence);
  sds_relrb(filter);
  sds_relrb(fence);
  if (found != RTNORM) return;
  for (long i = 0; i < crossed.count(); ++i) {
    sds_name e;
    sds_point c[4], x;
    if (!crossed.at(i, e) || get_entity_corners(e, c[0], c[1], c[2], c[3]) != RTNORM) continue;
    if (has_xdata(e, "bottom_chord") && sds_inters(c[0], c[2], above, below, 0, x) == RTNORM) {
      current_point = {x[0], x[1], 0};
      return;
    }
    if ((has_xdata(e, "top_chord") || has_xdata(e, "hor_chord")) &&
        sds_inters(c[1], c[3], above, below, 0, x) == RTNORM) {
      current_point = {x[0], x[1], 0};
      return;
    }
  }
}

// The larger of the end and internal batten spacings of the job's batten record. The record is
// read as the batten commands read it: one whose spacings are no numbers is refused naming it,
// never taken as its leading digits.
int zt_analysis::read_batten_spacing() {
  const std::string usage = text_after_dash(truss_load);
  const std::string record = zelttruss::read_batten_record(usage);
  // A job without truss settings uses the generic system.
  const std::string settings = job_truss_settings();
  std::string system = trimmed(settings).empty()
                           ? std::string()
                           : kept_record_of(settings, "truss job settings", "the job").field(1, "system");
  if (system.empty() || system == "0") system = "Generic";
  zelttruss::job_battens battens;
  std::string error;
  if (!zelttruss::read_job_battens(system, usage, battens, error)) throw record_error(error);
  // (A record the reader replaced by the defaults, as it said, gives the defaults' spacings.)
  const kept_record used = kept_record_of(record, "zt_batten_" + usage, "the job's batten settings");
  tc_restraint =
      std::max(used.number(6, "end batten spacing", {1, 1e5}), used.number(7, "intermediate batten spacing", {1, 1e5}));
  return 1;
}

// Every element end lies on a node of the list: the numbers written name real nodes.
bool zt_analysis::model_is_complete() const {
  for (const member_group* g : {&bottom_chords, &top_chords, &horizontal_chords, &webs})
    for (const member_group::member& m : g->members)
      for (analysis_point p : {m.start, m.end})
        if (find_node(p) == 999) {
          sds_printf("\nAn element end at %s,%s lies on no node of the truss: it cannot be analysed.\n",
                     format_real(p.x, 2, 0).c_str(), format_real(p.y, 2, 0).c_str());
          return false;
        }
  return true;
}

// ---- the input file of the plain-member path.

void zt_analysis::write_input_header(std::ostream& out) const {
  out << '"' << truss_id << "\" \"" << truss_load << "\"\n" << load_record << "\n";
  const int elements = bottom_chords.count() + top_chords.count() + horizontal_chords.count() + webs.count();
  out << node_count() << " " << elements << " " << combination_names.size() << " " << service_combinations << " 0\n";
  for (const std::string& name : combination_names) out << name << "\n";
}

void zt_analysis::write_node_lines(std::ostream& out) const {
  for (int i = 0; i < node_count(); ++i) {
    const analysis_node& n = nodes[static_cast<std::size_t>(i)];
    std::string code = "RRR", handle = "XXXX";
    for (const member_group::member& s : supports.members) {
      if (!(distance(s.start, n.point) < 5)) continue;
      code = s.text[2].size() == 3 ? s.text[2] : "RRR";
      handle = s.text[1].size() < 3 ? "XXXX" : s.text[1];
    }
    out << i + 1 << " " << stream_real_text(n.point.x) << " " << stream_real_text(n.point.y) << " " << code << " "
        << handle << " " << (n.text[0].empty() ? "XXXX" : n.text[0]) << "\n";
  }
}

void zt_analysis::write_element_lines(std::ostream& out, const char* tag, const member_group& group) const {
  for (const member_group::member& m : group.members) {
    analysis_point a = m.start, b = m.end;
    int start = find_node(a) + 1, end = find_node(b) + 1;
    // A negative number: the drawn member ends at that node instead of running through it.
    if (distance(m.start, m.start_copy) < 5) start = -start;
    if (distance(m.end, m.end_copy) < 5) end = -end;
    out << tag << " " << start << " " << end << " " << m.flag << " " << m.text[0] << " " << m.text[1] << " \n";
  }
}

namespace {

// The six combination blocks: 1 dead (with snow), 2 serviceability wind, 3 dead and live, 4 dead
// and wind up, 5 dead and wind down, 6 dead, live and snow. The first block's snow is all of it,
// a bottom chord's (of a girder's load width) too, as in the sixth.
double node_load(int block, const double f[3], double d, double l, double w, double s) {
  switch (block) {
    case 1: return -f[0] * d - f[0] * s;
    case 2: return f[0] * w;
    case 3: return -f[0] * d - f[1] * l;
    case 4: return -f[0] * d + f[1] * w;
    case 5: return -f[0] * d - f[1] * w;
    default: return -f[0] * d - f[1] * l - f[2] * s;
  }
}

double line_load(int block, const double f[3], double g, double q, double wu, double wd, double s) {
  switch (block) {
    case 1: return f[0] * (g + s);
    case 2: return f[0] * wu;
    case 3: return f[0] * g + f[1] * q;
    case 4: return f[0] * g + f[1] * wu;
    case 5: return f[0] * g + f[1] * wd;
    default: return f[0] * g + f[1] * q + f[2] * s;
  }
}

}  // namespace

void zt_analysis::write_load_cases(std::ostream& out, const char* prefix, const double factors[6][3]) const {
  if (!starts_with(design_code, prefix)) return;
  for (int block = 1; block <= 6; ++block) {
    const double* f = factors[block - 1];
    for (int i = 0; i < node_count(); ++i) {
      const std::string& record = nodes[static_cast<std::size_t>(i)].text[1];
      std::string load = "0.000";
      if (record.size() > 3) {
        const kept_record checked = kept_record_of(record, "zt_pload", "the point load");
        auto v = [&checked](int n) { return std::fabs(checked.number(n, "load")); };
        load = format_real(node_load(block, f, v(0), v(1), v(2), v(3)), 2, 3);
      }
      const char* zero = block == 6 ? "0.000" : "0";
      out << i + 1 << " " << zero << " " << load << " " << zero << "\n";
    }
    const struct {
      const member_group* group;
      bool top;
    } chords[] = {{&bottom_chords, false}, {&top_chords, true}, {&horizontal_chords, true}};
    for (const auto& c : chords)
      for (int i = 1; i <= c.group->count(); ++i) {
        const double v =
            c.top ? line_load(block, f, tc_dead_load, tc_live_load, tc_wind_uplift, tc_wind_down, tc_snow_load)
                  : line_load(block, f, bc_dead_load, bc_live_load, internal_uplift, internal_down, bc_snow_load);
        out << i << " 0.000 " << stream_real_text(v) << "\n";
      }
    for (int i = 1; i <= webs.count(); ++i) out << i << " 0.000 0.000\n";
  }
}

bool zt_analysis::write_input_file() const {
  static const double kAsNzs[6][3] = {{1.0}, {0.4}, {1.2, 1.5}, {0.9, 1.0}, {1.2, 1.0}, {1.2, 0.4, 1.5}};
  static const double kSasfa[6][3] = {{1.0}, {0.4}, {1.2, 1.6}, {0.9, 1.3}, {1.2, 1.3}, {1.2, 0.4, 1.6}};
  static const double kBs[6][3] = {{1.0}, {0.65}, {1.4, 1.6}, {1.0, 1.4}, {1.2, 1.4}, {1.4, 0.8, 1.6}};
  std::ostringstream out;
  write_input_header(out);
  write_node_lines(out);
  write_element_lines(out, "BC", bottom_chords);
  write_element_lines(out, "TC", top_chords);
  write_element_lines(out, "HC", horizontal_chords);
  write_element_lines(out, "WE", webs);
  write_load_cases(out, "A", kAsNzs);
  write_load_cases(out, "SA", kSasfa);
  write_load_cases(out, "B", kBs);
  const std::string path = temp_file_path("trussin.txt");
  if (write_module_text_lf(path, out.str())) return true;
  prompt_write_failure(path);
  return false;
}

// ---- the hand-over to the member checks.

void zt_analysis::add_member_rows(const member_group& group, int& counter, double restraint, const char* tag) {
  zt_pframe& f = *pframe;
  for (int i = 0; i < group.count(); ++i) {
    const member_group::member& m = group.members[static_cast<std::size_t>(i)];
    const int row = counter + i + 1;
    std::string start_code = "F", end_code = "F";
    analysis_point a = m.start, b = m.end;
    int start = find_node(a) + 1, end = find_node(b) + 1;
    if (distance(m.start, m.start_copy) < 5) mark_released_end(start, start_code);
    if (distance(m.end, m.end_copy) < 5) mark_released_end(end, end_code);
    const double length = distance(m.start, m.end), drawn = distance(m.start_copy, m.end_copy);
    std::vector<double>& r = f.member_rows.at(static_cast<std::size_t>(row));
    r.at(1) = start;
    r.at(2) = end;
    r.at(6) = length;
    r.at(7) = restraint == 0 ? length : restraint <= drawn ? restraint : drawn;
    r.at(20) = drawn;
    r.at(8) = m.end.x - m.start.x;
    r.at(9) = m.end.y - m.start.y;
    r.at(23) = std::max(length, m.length);
    for (int node : {std::abs(start), std::abs(end)}) f.node_rows.at(static_cast<std::size_t>(node)).at(12) += 1;
    f.end_codes.push_back(start_code + end_code);
    f.member_handles.push_back(m.text[1]);
    f.member_records.push_back(format_integer(m.flag, 2, 0) + " " + m.text[0]);
    f.tags.push_back(tag);
  }
  counter += group.count();
}

void zt_analysis::run_member_checks(int mode) {
  locate_concentrated_loads();
  if (!set_combinations()) return refuse_analysis();
  size_load_tables();
  write_node_rows();
  zt_pframe& f = *pframe;
  f.truss_label[0] = status_text[0];
  f.truss_label[1] = status_text[1];
  int counter = 0;
  add_member_rows(bottom_chords, counter, bc_restraint, "BC");
  add_member_rows(top_chords, counter, tc_restraint, "TC");
  add_member_rows(horizontal_chords, counter, hc_restraint, "HC");
  add_member_rows(webs, counter, 0, "WC");
  build_cases();
  std::string text = truss_id + " " + truss_record_head + " \"" + design_code + "\" ";
  for (const std::string& name : combination_names) text += "\"" + name + "\" ";
  text += truss_load + " " + format_real(truss_spacing * 1000, 2, 0) + " " + format_real(bc_restraint, 2, 0) + " " +
          format_real(tc_restraint, 2, 0);
  f.truss_design_record = truss_design_record;
  f.design_text = text;
  f.loading_set_record = loading_set;
  f.combination_names = combination_names;
  f.run(mode);
  // The walls under the truss read its reactions from the plan, as the plain members' runs leave
  // them; a frame that could not be solved leaves none there.
  keep_reactions_on_plan_lines(truss_id, f.support_reactions);
  analysis_status = "";
  if (mode == 2) draw_numbering_diagram();
}
