// The Fallon component files: the run over the frames, the member kinds in machine order with
// their tool lists, the component lines grouped by profile, and the marks.
#include "zf_fallon.h"
#include "common/text/text_helpers.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/text/text_functions.h"

using namespace machine_output;

namespace {

bool same_profile(const std::string& a, const std::string& b) { return upper(a) == upper(b); }

}  // namespace

struct zf_fallon::kind {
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

zf_fallon::zf_fallon() {
  get_sysvar_real("dimtxt", text_height);
  plate_offset = 22.5;
}

void zf_fallon::write_output() {
  sds_prompt("\nCNC in Progress...Ver 11.580...\n");
  account_for_sticks();
  read_drawing_name();
  static const kind kKinds[] = {
      {bottom_plates, "Bp", 25, member_axis::x}, {top_plates, "Tp", 25, member_axis::x},
      {noggins, "Ng", 25, member_axis::x},       {heads, "Hd", 25, member_axis::x},
      {sills, "Sl", 25, member_axis::x},         {kbraces, "Kb", 25, member_axis::x},
      {studs, "St", 50, member_axis::y},
  };
  for_each_frame(
      "trace,line,text", "detail material,detail hhole,detail service,detail label", "zf_cnc_mark",
      [this] { return read_frame_records() == RTNORM; },
      [this] {
        member_number = 1;
        // Crossings measured where the frame has its top plates, under the line the studs end at.
        const frame_top_plates laid(*this);
        for (const kind& k : kKinds) write_kind(k);
        refuse_unwritten_sticks();
      },
      false);
  const bool written = !found_nothing() && write_files();
  release_members();
  sds_redraw(nullptr, 1);
  sds_prompt(written ? "\nCNC in Now Complete...\n" : "\nCNC NOT Complete...\n");
}

void zf_fallon::divide_span(double a, double b, double half_width, double member_length, std::vector<double>& out) {
  if (b < a) std::swap(a, b);
  const double s = (a > 2 ? a - 2 : 0) + half_width;
  const double e = std::min(member_length, b + 2) - half_width;
  // A stretch too short to step over is one punch; the pitch is only worked out for a real
  // number of steps, so an empty stretch never divides by zero.
  if (e - s < 5) {
    out.push_back(std::min(s, e));
    return;
  }
  const int n = static_cast<int>(std::ceil((e - s) / (2 * half_width)));
  const double pitch = (e - s) / n;
  for (int i = 0; i <= n; ++i) out.push_back(std::clamp(s + i * pitch, s, e));
}

void zf_fallon::collect_spans(const sds_name member, int side, bool studs_too, bool braces, std::vector<double>& out) {
  std::vector<covered_span> spans;
  if (studs_too) side_spans(*this, member, side, false, spans);
  if (braces) side_spans(*this, member, side, true, spans);
  for (const covered_span& s : spans) divide_span(s.a, s.b, 24, member_length, out);
}

void zf_fallon::write_kind(const kind& k) {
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
    if (k.id == kbraces) orient_member_top_side(member);

    std::vector<double> web, dimple, notch, lip, service, swage;
    centre_line_dimples(*this, member, dimple);
    sort_drop_close(dimple, 3);
    const bool plate = k.id == bottom_plates || k.id == top_plates || k.id == noggins;
    if (plate) {
      hole_marker_crossings(*this, member, web);
      sort_drop_close(web, 3);
    }
    if (k.id != studs) {
      collect_spans(member, 0, true, k.id == noggins, notch);
      // The doorway's notches the framer cuts the plate out by, as the roll-former's frame has them.
      if (k.id == bottom_plates) doorway_notches(*this, member, notch);
      sort_drop_close(notch, k.id == bottom_plates ? 3 : 1);
      collect_spans(member, 1, true, plate, lip);
      sort_drop_close(lip, 3);
    }
    if (k.id == top_plates || k.id == noggins) {
      jamb_crossings(*this, member, service);
      add_jamb_services_left_out(*this, member, service, true);
    }
    if (k.id == kbraces || k.id == studs) {
      service_height_crossings(*this, member, service);
      std::vector<covered_span> spans;
      plate_spans(*this, member, spans);
      for (const covered_span& s : spans) divide_span(s.a, s.b, 24, member_length, swage);
      sort_drop_close(swage, 3);
    }
    sort_drop_close(service, 3);

    switch (k.id) {
      case bottom_plates:
        add_tool_items(web, "WEB"), add_tool_items(dimple, "DIMPLE"), add_tool_items(notch, "NOTCH");
        add_tool_items(lip, "LIP_CUT");
        break;
      case top_plates:
      case noggins:
        add_tool_items(service, "SERVICE_HOLE"), add_tool_items(dimple, "DIMPLE"), add_tool_items(notch, "NOTCH");
        add_tool_items(lip, "LIP_CUT"), add_tool_items(web, "WEB");
        break;
      case heads:
      case sills:
        add_tool_items(dimple, "DIMPLE"), add_tool_items(notch, "NOTCH"), add_tool_items(lip, "LIP_CUT");
        break;
      case kbraces:
        add_tool_items(service, "SERVICE_HOLE"), add_tool_items(dimple, "DIMPLE"), add_tool_items(notch, "NOTCH");
        add_tool_items(lip, "LIP_CUT"), add_tool_items(swage, "SWAGE");
        break;
      case studs:
        add_tool_items(dimple, "DIMPLE"), add_tool_items(service, "SERVICE_HOLE"), add_tool_items(swage, "SWAGE");
        break;
    }
    if (k.id == kbraces || k.id == studs) {
      sds_point p, q;
      if (get_member_end_points(member, p, q) == RTNORM && p[0] != q[0]) tool_items.push_back("END_TRUSS,0.0");
    }
    add_component_line(member);
    wrote_member(member);
    draw_kind_mark(k, member);
    ++member_number;
  }
}

void zf_fallon::add_tool_items(std::vector<double>& positions, const char* word) {
  for (double p : positions) tool_items.push_back(std::string(word) + "," + one_decimal(p));
  positions.clear();
}

void zf_fallon::add_component_line(const sds_name member) {
  const std::string profile = field_of(field_of(material, 7), 0);
  refuse_unquoted("Frame name", frame_name);
  refuse_unquoted("Profile", profile);
  if (std::none_of(profiles.begin(), profiles.end(), [&](const std::string& p) { return same_profile(p, profile); }))
    profiles.push_back(profile);
  std::string line =
      profile + " COMPONENT," + frame_name + "-" + mark_code + "-" + format_integer(member_number, 2, 0) +
      (is_trace_anticlockwise(member) == 1 ? ",LABEL_NRM,1," : ",LABEL_INV,1,") + one_decimal(member_length);
  for (const std::string& item : tool_items) line += "," + item;
  component_lines.push_back(line);
  tool_items.clear();
}

void zf_fallon::draw_kind_mark(const kind& k, const sds_name member) {
  switch (k.id) {
    case bottom_plates:
    case top_plates: mark_plate(*this, member); break;
    case noggins: mark_noggin(*this, member); break;
    case heads:
    case sills: mark_member_start(*this, member); break;
    case kbraces: {
      sds_point c1, c2, c3, c4, middle, at;
      if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
      mid_point(c1, c4, middle);
      sds_polar(middle, sds_angle(c3, c1), sds_distance(c1, c3) / 4, at);
      draw_mark("MR", at, readable_angle_between(c1, c3), mark_code + format_integer(member_number, 2, 0));
      break;
    }
    case studs:
      if (field_of(material, 0) != "T_PLATE") mark_vertical(*this, member);
      break;
  }
}

bool zf_fallon::write_files() {
  // A file per profile: with no member there is none, and the run is refused, not told complete.
  if (profiles.empty()) {
    refuse_when_empty(true, "No member of the frames found could be written");
    return write_lines(output_path(drawing_name, ".csv"), {});
  }
  bool written = true;
  for (std::size_t k = 0; k < profiles.size(); ++k) {
    const std::string& p = profiles[k];
    std::vector<std::string> lines = {"UNIT,MILLIMETRE", "PROFILE," + p + ",Standard Profile", "FRAMESET,WALL"};
    // Codes that differ only in letter case are one profile: their lines share its file.
    for (const std::string& line : component_lines) {
      const std::size_t blank = line.find(' ');
      if (same_profile(line.substr(0, blank), p)) lines.push_back(line.substr(blank + 1));
    }
    const std::string suffix = k == 0 ? ".csv" : "(" + std::to_string(k) + ").csv";
    written = write_lines(output_path(drawing_name, suffix), lines) && written;
  }
  component_lines.clear();
  profiles.clear();
  return written;
}
