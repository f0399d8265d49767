// The Rabeck component file: the run over the frames, the member kinds in machine order with
// their tool lists from crossings and marker lines, the one file, and the marks.
#include "zf_rabeck.h"
#include "common/text/text_helpers.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/text/text_functions.h"

using namespace machine_output;

namespace {}  // namespace

struct zf_rabeck::kind {
  kind_id id;
  const char* code;
  double minimum;
  member_axis axis;
  bool takes(const std::string& word, const std::string& tool) const {
    switch (id) {
      case bottom_plates: return word == "B_PLATE" && tool == "CNCP";
      case top_plates: return word == "T_PLATE" && tool == "CNCP";
      case noggins: return (word == "N_NOGGIN" || word == "S_NOGGIN") && tool == "CNCP";
      case heads: return word == "HEAD" && tool == "CNCP";
      case sills: return word == "SILL" && tool == "CNCP";
      case kbraces: return word == "KBRACE" && tool == "CNCP";
      case studs: return tool == "CNCS";
    }
    return false;
  }
};

zf_rabeck::zf_rabeck() {
  get_sysvar_real("dimtxt", text_height);
  plate_offset = 22.5;
}

void zf_rabeck::write_output() {
  sds_prompt("\nCNC in Progress...Ver 11.526...\n");
  account_for_sticks();
  read_drawing_name();
  static const kind kKinds[] = {
      {bottom_plates, "Bp", 25, member_axis::x}, {top_plates, "Tp", 25, member_axis::x},
      {noggins, "Ng", 25, member_axis::x},       {heads, "Hd", 25, member_axis::x},
      {sills, "Sl", 25, member_axis::x},         {kbraces, "Kb", 25, member_axis::x},
      {studs, "St", 50, member_axis::y},
  };
  for_each_frame(
      "trace,line,text", "detail *", "zf_cnc_mark", [this] { return read_frame_records() == RTNORM; },
      [this] {
        member_number = 1;
        // Crossings measured where the frame has its top plates, under the line the studs end at.
        const frame_top_plates laid(*this);
        for (const kind& k : kKinds) write_kind(k);
        refuse_unwritten_sticks();
      },
      false);
  const bool written = write_file();
  release_members();
  sds_redraw(nullptr, 1);
  sds_prompt(written ? "\nCNC in Now Complete...\n" : "\nCNC NOT Complete...\n");
}

void zf_rabeck::divide_span(double a, double b, double half_width, double member_length, std::vector<double>& out) {
  if (b < a) std::swap(a, b);
  const double w = half_width;
  const double low = std::max(a - 2 + w, w), high = std::min(b + 2 - w, member_length - w);
  const auto held = [&](double v) { return std::max(std::min(v, high), low); };
  if (high - low < 5) {
    out.push_back(held(low));
    return;
  }
  // Only a stretch of 5 or more is stepped, so the step never divides by zero.
  const int n = static_cast<int>(std::ceil((high - low) / (2 * w)));
  const double step = (high - low) / n;
  for (int i = 0; i <= n; ++i) out.push_back(held(low + i * step));
}

void zf_rabeck::marker_positions(const sds_name member, const char* app, std::vector<double>& out) const {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point p, q, at;
    if (!has_xdata(other, app) || get_member_end_points(other, p, q) != RTNORM) continue;
    if (segments_cross(p, q, c1, c3, at)) out.push_back(sds_distance(c1, at));
  }
}

void zf_rabeck::plate_dimples(const sds_name member, std::vector<double>& out) const {
  sds_point c1, c2, c3, c4, a, b;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  polar_toward(c1, c2, plate_offset, a);
  polar_toward(c3, c4, plate_offset, b);
  for_each_other_member(member, [&](const sds_name other, const std::string& record) {
    sds_point p, q, at;
    if (starts_with(field_of(record, 5), "CNCS") && get_member_end_points(other, p, q) == RTNORM &&
        segments_cross(a, b, p, q, at))
      out.push_back(sds_distance(a, at));
  });
}

void zf_rabeck::side_punches(const sds_name member, int side, std::vector<double>& out) const {
  std::vector<covered_span> spans;
  side_spans(*this, member, side, false, spans);
  for (const covered_span& s : spans) divide_span(s.a, s.b, 24, member_length, out);
}

void zf_rabeck::stud_swages(const sds_name member, std::vector<double>& out) const {
  sds_point m1, m2;
  if (get_trace_end_midpoints(member, m1, m2) != RTNORM) return;
  const double length = sds_distance(m1, m2);
  for_each_other_member(member, [&](const sds_name other, const std::string& record) {
    sds_point p, q, at;
    if (!starts_with(field_of(record, 5), "CNCP") || get_trace_end_midpoints(other, p, q) != RTNORM ||
        !segments_cross(p, q, m1, m2, at))
      return;
    out.push_back(std::min(std::max(sds_distance(m1, at), 24.0), length - 24));
  });
}

void zf_rabeck::write_kind(const kind& k) {
  mark_code = k.code;
  sds_name member;
  for (long i = 0; member_at(i, member); ++i) {
    if (!read_material(member, material) || !k.takes(field_of(material, 0), field_of(material, 5))) continue;
    const double length = get_member_length(member);
    if (!(length > k.minimum)) {
      left_out(member);
      continue;
    }
    member_length = length;
    orient_member(member, k.axis);

    std::vector<double> service, web, dimple, notch, lip, swage;
    if (k.id == studs) {
      marker_positions(member, "detail hhole", web);
      marker_positions(member, "detail thole", web);
      sort_drop_close(web, 3);
      centre_line_dimples(*this, member, dimple, "CNCP");
      service_height_crossings(*this, member, service);
      marker_positions(member, "detail service", service);
      marker_positions(member, "detail swage", swage);
      stud_swages(member, swage);
      sort_drop_close(swage, 3);
      marker_positions(member, "detail noggin", notch);
      sort_drop_close(notch, 3);
      marker_positions(member, "detail lip", lip);  // written as collected
    } else {
      if (k.id == top_plates || k.id == noggins) {
        jamb_crossings(*this, member, service);
        add_jamb_services_left_out(*this, member, service, true);
      }
      marker_positions(member, "detail service", service);
      plate_dimples(member, dimple);
      side_punches(member, 0, notch);
      // The doorway's notches the framer cuts the plate out by, as the roll-former's frame has them.
      if (k.id == bottom_plates) doorway_notches(*this, member, notch);
      marker_positions(member, "detail noggin", notch);
      sort_drop_close(notch, k.id == bottom_plates ? 3 : 1);
      side_punches(member, 1, lip);
      marker_positions(member, "detail lip", lip);
      sort_drop_close(lip, 3);
      marker_positions(member, "detail swage", swage);
      sort_drop_close(swage, 3);
      const bool plate = k.id == bottom_plates || k.id == top_plates || k.id == noggins;
      if (plate) hole_marker_crossings(*this, member, web);
      const bool thole_first = k.id == top_plates || k.id == noggins;
      marker_positions(member, thole_first ? "detail thole" : "detail hhole", web);
      marker_positions(member, thole_first ? "detail hhole" : "detail thole", web);
      if (k.id != heads && k.id != sills) sort_drop_close(web, 3);  // heads and sills: as collected
    }
    sort_drop_close(dimple, 3);
    sort_drop_close(service, 3);

    switch (k.id) {
      case bottom_plates:
        add_tool_items(service, "SERVICE_HOLE"), add_tool_items(web, "WEB"), add_tool_items(dimple, "DIMPLE");
        add_tool_items(notch, "NOTCH"), add_tool_items(lip, "LIP_CUT"), add_tool_items(swage, "SWAGE");
        break;
      case studs:
        add_tool_items(web, "WEB"), add_tool_items(dimple, "DIMPLE"), add_tool_items(service, "SERVICE_HOLE");
        add_tool_items(swage, "SWAGE"), add_tool_items(notch, "NOTCH"), add_tool_items(lip, "LIP_CUT");
        break;
      default:
        add_tool_items(swage, "SWAGE"), add_tool_items(service, "SERVICE_HOLE"), add_tool_items(dimple, "DIMPLE");
        add_tool_items(notch, "NOTCH"), add_tool_items(lip, "LIP_CUT"), add_tool_items(web, "WEB");
        break;
    }
    add_component_line(member);
    wrote_member(member);
    draw_kind_mark(k, member);
    ++member_number;
  }
}

void zf_rabeck::add_tool_items(std::vector<double>& positions, const char* word) {
  for (double p : positions) tool_items.push_back(std::string(word) + "," + one_decimal(p));
  positions.clear();
}

void zf_rabeck::add_component_line(const sds_name member) {
  refuse_unquoted("Frame name", frame_name);
  std::string line = "COMPONENT," + frame_name + "-" + mark_code + "-" + format_integer(member_number, 2, 0) +
                     (is_trace_anticlockwise(member) == 1 ? ",LABEL_INV,1," : ",LABEL_NRM,1,") +
                     one_decimal(member_length);
  for (const std::string& item : tool_items) line += "," + item;
  component_lines.push_back(line);
  tool_items.clear();
}

void zf_rabeck::draw_kind_mark(const kind& k, const sds_name member) {
  switch (k.id) {
    case bottom_plates:
    case top_plates: mark_plate(*this, member); break;
    case noggins: mark_noggin(*this, member); break;
    case heads:
    case sills: mark_member_start(*this, member); break;
    case kbraces: break;  // K braces carry no mark
    case studs:
      if (field_of(material, 0) != "T_PLATE") mark_vertical(*this, member);
      break;
  }
}

bool zf_rabeck::write_file() {
  std::vector<std::string> lines = {"UNIT,MILLIMETRE", "PROFILE,S7510,Standard Profile", "FRAMESET,WALL"};
  lines.insert(lines.end(), component_lines.begin(), component_lines.end());
  component_lines.clear();
  return write_lines(output_path(drawing_name, ".csv"), lines);
}
