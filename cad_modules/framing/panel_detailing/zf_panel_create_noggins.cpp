// The noggins of a detailed wall panel: short horizontal members between the studs at the rows'
// heights, either as continuous rows broken only by openings or staggered up and down from one
// stud gap to the next. Each noggin becomes a member, a noggin line, and a height mark at the side.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "common/data_records.h"
#include "common/module_frame.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "detail_helpers.h"
#include "framing/panel_detailing/zf_panel_create.h"
#include "framing/settings/wall_system_file.h"

namespace {

// The heights are blank-separated numbers; the rows end at the first empty field ("None" where the
// record sets no rows). A height that is no number is refused naming the frame, never laid out at
// its leading digits.
bool height_at(const std::string& heights, int k, double& h, const std::string& frame) {
  if (heights == "None") return false;
  const kept_record rows = kept_record_of(heights, "panel load", frame);
  if (k >= rows.field_count()) return false;
  const std::string field = rows.field(k, "noggin row height");
  if (field.empty()) return false;
  h = number_or_refuse(field, frame, "a noggin row height of the \"panel load\" record");
  return true;
}

}  // namespace

void zf_panel_create::add_noggins(const std::string& heights) {
  if (heights.size() < 2 || noggin_setting.size() < 6) return;
  // Rows the stud design counts on are not left out for want of their material.
  if (material_text(kNoggin).size() < 6) {
    double first = 0;
    if (!height_at(heights, 0, first, frame_label()) || !(first > 0)) return;
    std::string path, error;
    if (!wall_system_path(cached_system, path, error)) path = cached_system;
    fail_command();
    throw frame_refusal(path + ": there is no MATERIAL record of the N_NOGGIN kind named \"" +
                        kept(material_record, "panel material").field(kNoggin, "noggin material") +
                        "\" for the noggin rows");
  }
  const std::string style = noggin_field(3);
  if (style == "1" || style == "3")
    add_noggin_rows(heights);
  else if (style == "2")
    add_staggered_noggins(heights);
}

void zf_panel_create::opening_zone(std::size_t i, double& bottom, double& top) const {
  const double head_factor = std::max(noggin_number(13, "head clearance factor"), 1.25);
  const double sill_factor = std::max(noggin_number(14, "sill clearance factor"), 1.25);
  const double head_clearance = head_factor * material_field(kHead, 2);
  const double sill_clearance = sill_factor * material_field(kSill, 2);
  const std::string& record = openings.labels.at(i);
  top = frame_number(record, "panel opening", 2, "head height") + head_clearance;
  bottom = top - frame_number(record, "panel opening", 3, "height") - head_clearance - sill_clearance;
}

// A noggin stands on its line: its band reaches its width above the row's height, and all of the
// band keeps out of an opening's cleared zone, below a sill as above a head.
std::vector<double> zf_panel_create::free_spans_at(double y) const {
  // A row ends where the plates do: at an end cut at an angle, at the end stud's outer face.
  std::vector<double> ends = {end_cuts[0], length - end_cuts[1]};
  const double band = material_field(kNoggin, 2);
  for (std::size_t i = 0; i < openings.count(); ++i) {
    double bottom = 0, top = 0;
    opening_zone(i, bottom, top);
    if (bottom < y + band && y < top) {
      ends.push_back(openings.first[i]);
      ends.push_back(openings.second.at(i));
    }
  }
  sort_real_array(ends);
  return ends;
}

int zf_panel_create::is_clear_of_openings(double x, double y) const {
  const double half = material_field(kStud, 2) / 2, band = material_field(kNoggin, 2);
  for (std::size_t i = 0; i < openings.count(); ++i) {
    double bottom = 0, top = 0;
    opening_zone(i, bottom, top);
    if (openings.first[i] < x && x < openings.second.at(i) && x > half && x < length - half && bottom < y + band &&
        y < top)
      return -5002;
  }
  return 5100;
}

double zf_panel_create::minimum_noggin_length() const {
  const double least = noggin_number(11, "least noggin length");
  // Below 10 it counts stud widths.
  return least < 10 ? least * material_field(kStud, 2) : least;
}

void zf_panel_create::add_noggin_rows(const std::string& heights) {
  const double allowance =
      noggin_field(3) == "3" ? material_field(kNoggin, 3) : material_field(kStud, 2) - material_field(kStud, 3);
  const double least = minimum_noggin_length(), stud = material_field(kStud, 2);
  double h = 0;
  for (int k = 0; height_at(heights, k, h, frame_label()) && h > 0; ++k) {
    add_row_mark(h);
    const std::vector<double> ends = free_spans_at(h);
    for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
      double s = ends[i], e = ends[i + 1];
      trim_span_to_top(s, e, h);
      // A stretch no wider than a stud (a jamb against the end stud, the end stud being the
      // jamb) holds no bay for a noggin to brace: a piece there would lie inside the stud. Nor
      // does one whose studs all stand closer than the piece's fixing needs (a door 82 to 102
      // from the frame's end, its jamb beside the end stud or under 20.5 from it): the piece
      // would be notched over all or nearly all its length.
      if (!(e - s >= least) || !(e - s > stud + 0.5) || !(widest_bay(s, e) >= least_noggin_bay())) continue;
      members.add_member(s + allowance, h, e - allowance, h, material_text(kNoggin), "X");
      noggin_lines.add_coords(e - allowance, h, s + allowance, h);
    }
  }
}

double zf_panel_create::least_noggin_bay() const { return std::max(kSideBySide, material_field(kStud, 2) / 2); }

double zf_panel_create::widest_bay(double s, double e) const {
  std::vector<std::pair<double, double>> in;
  for (std::size_t i = 0; i < stud_positions.count(); ++i) {
    const double a = std::min(stud_positions.first[i], stud_positions.second.at(i)),
                 b = std::max(stud_positions.first[i], stud_positions.second.at(i));
    if (b > s && a < e) in.emplace_back(std::max(a, s), std::min(b, e));
  }
  std::sort(in.begin(), in.end());
  double widest = 0, from = s;
  for (const auto& [a, b] : in) {
    widest = std::max(widest, a - from);
    from = std::max(from, b);
  }
  return std::max(widest, e - from);
}

void zf_panel_create::add_staggered_noggins(const std::string& heights) {
  const double stagger = noggin_number(10, "stagger"), least = minimum_noggin_length();
  const std::vector<double> centres = collect_stud_centres();
  double sign = -1;
  for (std::size_t i = 0; i + 1 < centres.size(); ++i, sign = -sign) {
    double a = centres[i], b = centres[i + 1];
    stud_left_face(a);
    stud_right_face(b);
    if (!(b - a > 10) || !(std::abs(b - a) > least) || !(widest_bay(a, b) >= least_noggin_bay())) continue;
    double h = 0;
    for (int k = 0; height_at(heights, k, h, frame_label()) && h > 10; ++k) {
      const double y = h + sign * stagger, m = (a + b) / 2;
      if (is_clear_of_openings(m, y) != 5100 || span_inside_outline(a + 5, b - 5, y) != 5100) continue;
      add_noggin_mark(m, y);
      members.add_member(a, y, b, y, material_text(kNoggin), "X");
      noggin_lines.add_coords(b, y, a, y);
    }
  }
}

// A stud's place is labelled with its whole record (field 10 its code) or, for a beam's or
// ceiling's end studs, with "S" alone, which has no code.
std::string zf_panel_create::stud_label_code(std::size_t i) const {
  const std::string& label = stud_positions.labels.at(i);
  return label.empty() ? label : kept(label, "panel stud").trailing_field(10);
}

int zf_panel_create::stud_left_face(double& x) const {
  for (std::size_t i = 0; i < stud_positions.count(); ++i) {
    const double p = stud_positions.first[i], q = stud_positions.second.at(i);
    if ((p + q) / 2 != x) continue;
    const bool own = p > q || is_end_or_boxed_code(stud_label_code(i));
    x = std::max(p, q) - (own ? material_field(kStud, 3) : material_field(kSolidNoggin, 3));
    return 5100;
  }
  return -5002;
}

int zf_panel_create::stud_right_face(double& x) const {
  for (std::size_t i = 0; i < stud_positions.count(); ++i) {
    const double p = stud_positions.first[i], q = stud_positions.second.at(i);
    if ((p + q) / 2 != x) continue;
    const bool own = p < q || is_end_or_boxed_code(stud_label_code(i));
    x = std::min(p, q) + (own ? material_field(kStud, 3) : material_field(kSolidNoggin, 3));
    return 5100;
  }
  return -5002;
}

std::vector<double> zf_panel_create::collect_stud_centres() const {
  std::vector<double> centres;
  for (std::size_t i = 0; i < stud_positions.count(); ++i)
    centres.push_back((stud_positions.first[i] + stud_positions.second.at(i)) / 2);
  sort_real_array(centres);
  return centres;
}

void zf_panel_create::trim_span_to_top(double& start, double& end, double y) const {
  const double depth = material_field(kTopPlate, 2) / std::abs(std::cos(top_edge_angle()));
  // The test line reaches from the start as far again as the end value.
  sds_point from = {start, y, 0}, to = {start + end, y, 0}, hit;
  sds_point under_left = {local_outline.p[2][0], local_outline.p[2][1] - depth, 0};
  sds_point under_right = {local_outline.p[3][0], local_outline.p[3][1] - depth, 0};
  if (sds_inters(from, to, under_left, under_right, 1, hit) != RTNORM) return;
  std::string face;
  if (h2 > h1)
    find_stud_right_of(start, face, hit[0]);
  else if (h1 > h2)
    find_stud_left_of(end, face, hit[0]);
}

void zf_panel_create::add_row_mark(double y) {
  if (y < local_outline.p[2][1])
    dimension_texts.add_member_coords(local_outline.p[0][0] - 100, y, 0, 180, "r", y);
  else
    dimension_texts.add_member_coords(local_outline.p[1][0] + 100, y, 0, 0, "l", y);
}

void zf_panel_create::add_noggin_mark(double x, double y) {
  if (x < length / 2)
    dimension_texts.add_member_coords(local_outline.p[0][0] - 100, y, 0, 180, "r", y);
  else
    dimension_texts.add_member_coords(local_outline.p[1][0] + 100, y, 0, 0, "l", y);
}
