// The XML import file: header, frames with their envelopes and sticks, and the end.
#include "zf_morvanta.h"
#include "common/text/text_helpers.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/output/rolled_section.h"
#include "common/output/xml_text.h"
#include "common/records/job_data.h"
#include "common/text/text_functions.h"
#include "position_helpers.h"

using namespace machine_output;

namespace {

std::string q(const std::string& text) { return "\"" + text + "\""; }

const zf_morvanta::stick_kind kKinds[] = {
    {"T_PLATE", "Tp", "Plate"},  {"B_PLATE", "Bp", "Plate"},  {"HEAD", "Hd", "Plate"},   {"SILL", "Sl", "Plate"},
    {"N_NOGGIN", "Ng", "Plate"}, {"S_NOGGIN", "NS", "Plate"}, {"STUD", "St", "Stud"},    {"BLOCK", "Bl", "Stud"},
    {"WEB", "Wb", "Stud"},       {"KBRACE", "Br", "Stud"},    {"JUNCTION", "Jn", "Stud"}};

// The kind of stick a member's material record makes, or none: its kind word is one of the
// table's, or one of them behind a letter ("JSTUD" is a stud), and it is made by the machine.
const zf_morvanta::stick_kind* stick_kind_of(const std::string& record) {
  const std::string word = field_of(record, 0), code = field_of(record, 5);
  if (code != "CNC" && code != "GWN") return nullptr;
  for (const zf_morvanta::stick_kind& k : kKinds)
    if (word == k.kind || (word.size() > 1 && word.substr(1) == k.kind)) return &k;
  return nullptr;
}

}  // namespace

void zf_morvanta::write_import_file(const std::string& name) {
  system_name_ = name;
  sds_prompt("\nCNC in Progress...June 2009...\n");
  int lunits = 2, luprec = 0;
  get_drawing_units(f_, lunits, luprec);
  read_drawing_name();
  lines_ = xml_import_header(drawing_name, "Floor");
  bool has_height = false;
  int frames = 0;
  for (int n = 1; read_view(n, has_height) == RTNORM; ++n) {
    if (!has_height || select_view_members("TRACE,TEXT,LINE", "detail *") != RTNORM) continue;
    if (!find_panel_text() || !find_origin()) continue;
    ++frames;
    pending_actions_.clear();
    write_frame();
    for (const stick_kind& k : kKinds) write_sticks(k);
    lines_.insert(lines_.end(), pending_actions_.begin(), pending_actions_.end());
    lines_.push_back("</FRAME>");
  }
  lines_.push_back("</PLAN>");
  lines_.push_back("</MORVANTA_IMPORT>");
  // A file of no frame would import as an empty plan: the run says there was nothing to send.
  if (frames == 0) {
    sds_prompt("\nSorry...No Panel Sheet Holds A Framed Panel With Its Corners...No File Written...\n");
    fail_command();
  }
  const bool written = frames > 0 && write_lines(output_path(drawing_name, "-W.xml"), lines_);
  sds_prompt(written ? "\nCNC in Now Complete...\n" : "\nCNC NOT Complete...\n");
  release_members();
  sds_redraw(nullptr, 1);
}

bool zf_morvanta::find_panel_text() {
  sds_name ent;
  for (long i = 0; member_at(i, ent); ++i) {
    sds_point b, d;
    std::string c, bd;
    if (!get_xdata_point(ent, b, 1011, "corner_b") || !get_xdata_point(ent, d, 1011, "corner_d")) continue;
    if (!read_detail_record(ent, "detail cdata", c) || !read_detail_record(ent, "detail bdata", bd)) continue;
    copy_xyz(b, corner_b_);
    copy_xyz(d, corner_d_);
    cdata = c;
    bdata = bd;
    if (!read_detail_record(ent, "detail ldata", ldata)) ldata.clear();
    frame_entity = frame_entity_of(ent, cdata);
    frame_type = wall_kind_of(cdata, ldata);
    door_notch_flag_ = field_of(bdata, 18);
    return true;
  }
  return false;
}

bool zf_morvanta::find_origin() {
  double low_x = 1e13, low_y = 1e13, high_x = -1e13;
  bool any = false;
  sds_name ent;
  for (long i = 0; member_at(i, ent); ++i) {
    std::string record;
    sds_point c1, c2, c3, c4;
    if (!read_material(ent, record)) continue;
    const std::string kind = field_of(record, 0);
    if ((kind != "T_PLATE" && kind != "B_PLATE") || get_entity_corners(ent, c1, c2, c3, c4) != RTNORM) continue;
    any = true;
    low_x = std::min({low_x, c1[0], c3[0]});
    low_y = std::min({low_y, c1[1], c3[1]});
    high_x = std::max({high_x, c1[0], c3[0]});
  }
  origin_[0] = low_x, origin_[1] = low_y, origin_[2] = 0;
  plates_right_ = high_x;
  return any;
}

std::string zf_morvanta::model(const sds_point p, int decimals) const {
  // Drawing units to millimetres: the plan ends, the base height and the offsets alike.
  const double mm = 1 / f_;
  const double a = sds_angle(corner_b_, corner_d_), along = (p[0] - member_shift_[0] - origin_[0]) * mm;
  const double x = corner_b_[0] * mm + along * std::cos(a), y = corner_b_[1] * mm + along * std::sin(a);
  const double height = (base_ + p[1] - member_shift_[1] - origin_[1]) * mm;
  return format_real(x, 2, decimals) + "," + format_real(height, 2, decimals) + "," + format_real(y, 2, decimals);
}

void zf_morvanta::write_frame() {
  const std::string c0 = field_of(cdata, 0);
  const bool beam = c0 == "Webbed Beam", ceiling = trailing_field_of(cdata, 24) == "Ceiling Panel";
  // The envelope's base and height, each read whole from the fields the frame's kind keeps them in.
  const kept_record c = frame_record("detail cdata");
  if (ceiling) {
    base_ = c.number(5, "base height"), height_ = 90 * f_;  // a ceiling panel is 90 mm deep
  } else if (beam) {
    height_ = c.number(2, "beam height", kNotNegative);
    base_ = c.number(10, "top height") - height_;
  } else {
    base_ = c.number(0, "base height"), height_ = c.number(1, "height", kNotNegative);
  }
  corner_b_[2] = corner_d_[2] = base_;
  std::string type = field_of(cdata, 7) == "I" ? "InternalWall" : "ExternalWall";
  if (beam) type = "WebbedBeam";
  if (ceiling) type = "CeilingPanel";
  std::string name = field_of(cdata, 5) + field_of(cdata, 6);
  if (beam) name = field_of(cdata, 14) + field_of(cdata, 7);
  if (ceiling) name = field_of(cdata, 7) + field_of(cdata, 13);
  frame_name = name;
  const double mm = 1 / f_;
  auto vertex = [&](const sds_point at, double height) {
    return "   <VERTEX>" + format_real(at[0] * mm, 2, 3) + "," + format_real(height * mm, 2, 3) + "," +
           format_real(at[1] * mm, 2, 3) + " </VERTEX>";
  };
  lines_.push_back("<FRAME Name=" + q(escape_xml_text(name)) + " Type=" + q(type) + ">");
  // A frame without a stick for the machine rolls nothing and names no section.
  if (const std::string section = frame_section(); !section.empty())
    lines_.push_back("<SECTION> " + section + " </SECTION>");
  const std::vector<std::string> envelope = {"",
                                             " <ENVELOPE>",
                                             vertex(corner_b_, base_),
                                             vertex(corner_d_, base_),
                                             vertex(corner_d_, base_ + height_),
                                             vertex(corner_b_, base_ + height_),
                                             " </ENVELOPE>",
                                             ""};
  lines_.insert(lines_.end(), envelope.begin(), envelope.end());
}

std::string zf_morvanta::frame_section() {
  rolled_section section("Frame " + frame_name);
  sds_name ent;
  for (long i = 0; member_at(i, ent); ++i) {
    std::string record;
    if (!read_material(ent, record) || !stick_kind_of(record)) continue;
    // The section field holds the section's depth (its web) and its flange, then the rest.
    // A member without its section (no field 11, an empty one, or the material line's "X" for its
    // web) is refused by the section itself; a section given is read whole.
    const kept_record m = kept_record_of(record, "detail material", describe_entity(ent, "the detailed member"));
    double web = 0, flange = 0;
    if (!field_of(record, 11).empty()) {
      const kept_record dims = m.group(11, "section");
      if (dims.field(0, "web") != "X")
        web = dims.number(0, "web", kNotNegative), flange = dims.number(1, "flange", kNotNegative);
    }
    if (!section.add(web, flange, field_of(record, 0), field_of(record, 7))) break;
  }
  if (refusal.empty()) refusal = section.refusal();
  return section.text();
}

bool zf_morvanta::web_on_right(const sds_name plate, bool& known) {
  known = false;
  sds_point c1, c2, c3, c4, a, b;
  if (get_entity_corners(plate, c1, c2, c3, c4) != RTNORM) return false;
  get_trace_end_midpoints(plate, a, b);
  const double length = sds_distance(a, b), half = sds_distance(c1, c2) / 2, tolerance = f_;
  if (!(length > 0)) return false;
  const double ux = (b[0] - a[0]) / length, uy = (b[1] - a[1]) / length;
  auto along = [&](const sds_point p) { return (p[0] - a[0]) * ux + (p[1] - a[1]) * uy; };
  auto left_of = [&](const sds_point p) { return ux * (p[1] - a[1]) - uy * (p[0] - a[0]); };
  int left = 0, right = 0;
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    std::string record;
    if (same_entity(other, plate) || !read_material(other, record)) continue;
    const stick_kind* k = stick_kind_of(record);
    if (!k || std::string(k->type) != "Stud") continue;
    sds_point e[2];
    get_trace_end_midpoints(other, e[0], e[1]);
    for (int end = 0; end < 2; ++end) {
      // The stud's end sits in the plate (on its outline included) and its body runs off one side.
      const double at = along(e[end]), across = left_of(e[end]), body = left_of(e[1 - end]);
      if (at < -tolerance || at > length + tolerance || std::fabs(across) > half + tolerance) continue;
      if (std::fabs(body) <= half) continue;
      ++(body > 0 ? left : right);
    }
  }
  if (left == right) return false;
  known = true;
  // Studs on the left take the lips there, so the web lies on the right.
  return left > right;
}

void zf_morvanta::write_sticks(const stick_kind& k) {
  int stick_number = 1;
  const std::string kind = k.kind;
  sds_name member;
  for (long i = 0; member_at(i, member); ++i) {
    if (!read_material(member, material)) continue;
    const std::string word = field_of(material, 0);
    if (stick_kind_of(material) != &k) continue;
    sds_point c1, c2, c3, c4;
    if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) continue;
    const bool vertical = is_stud_word(word) || word.rfind("KBRACE", 0) == 0;
    if (vertical ? c3[1] < c1[1] : c3[0] < c1[0]) {
      orient_member(member, vertical ? member_axis::y : member_axis::x);
      get_entity_corners(member, c1, c2, c3, c4);
    }
    // A top plate stands under the line its studs end at (`top_plate_drop`): its points and its
    // tool actions move by its width.
    top_plate_drop(member, material, member_shift_);
    const std::string stick = std::string(k.code) + format_integer(stick_number, 2, 0);
    sds_point start, end;
    get_trace_end_midpoints(member, start, end);
    const double turn = (c2[0] - c1[0]) * (c4[1] - c1[1]) - (c2[1] - c1[1]) * (c4[0] - c1[0]);
    // The detailing application puts a flipped stick's web on the right of its direction. A plate
    // is turned to face the studs that sit in it; one that none sits in keeps its drawn turn.
    bool flipped = turn < 0;
    if (std::string(k.type) == "Plate") {
      bool known = false;
      const bool right = web_on_right(member, known);
      if (known) flipped = right;
    }
    const std::vector<std::string> element = {
        " <STICK Name=" + q(stick) + " Type=" + q(k.type) + ">",
        "   <START>" + model(start, 3) + " </START>",
        "   <END>" + model(end, 3) + " </END>",
        std::string("   <FLIPPED> ") + (flipped ? "TRUE" : "FALSE") + " </FLIPPED>",
        " </STICK>",
        ""};
    lines_.insert(lines_.end(), element.begin(), element.end());
    if (kind == "T_PLATE" || kind == "N_NOGGIN") add_jamb_services(member);
    if (kind == "B_PLATE") add_door_notches(member);
    if (std::string(k.type) == "Stud") add_stud_services(member);
    member_number = stick_number;
    draw_stick_mark(member, kind, stick);
    static const std::pair<const char*, const char*> kMarks[] = {
        {"detail service", "Service"}, {"detail hhole", "Bolt"},        {"detail thole", "Web"},
        {"detail noggin", "Notch"},    {"detail swage", "Swage"},       {"detail lip", "Lip"},
        {"detail mitre", "Chamfer"},   {"detail lnotch", "LeftFlange"}, {"detail rnotch", "RightFlange"}};
    // Bolt holes only where the system machines them for this kind of wall, as in the CSV.
    const bool bolts = hold_downs_wanted(*this);
    for (const auto& [app, tool] : kMarks)
      if (bolts || std::string(app) != "detail hhole") write_tool_action(member, app, tool);
    member_shift_[0] = member_shift_[1] = 0;
    ++stick_number;
  }
}
