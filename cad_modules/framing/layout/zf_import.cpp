#include "zf_import.h"
#include "common/module_frame.h"
#include "common/text/text_helpers.h"
#include "framing/settings/record_fields.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/job_status.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "framing/regeneration/zf_update_noggin.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/wall_system_file.h"
#include "framing/settings/zf_qset0.h"
#include "gui/Dialogs.h"
#include "placement_helpers.h"

namespace {

using layout_helpers::kQuarterTurn;

constexpr const char* kFormatLine = "FORMAT=ZS11550";
constexpr std::size_t kWallFields = 9, kOpeningFields = 8, kRoofBlockFields = 14;

std::string whole(double value) { return format_real(value, 2, 0); }

// A load text as one field of "panel load": an empty text stays a field of its own, a text with
// blanks is quoted, and a double quote (which would end the field) becomes an apostrophe.
std::string one_field(std::string text, bool quoted) {
  for (char& c : text)
    if (c == '"') c = '\'';
  if (quoted || text.empty() || text.find(' ') != std::string::npos) return "\"" + text + "\"";
  return text;
}

void trace_with_corners(const char* layer, int colour, const sds_point a, const sds_point b, const sds_point c,
                        const sds_point d) {
  sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 8, layer, 62, colour, 10, a, 11, b, 12, c, 13, d, 0);
  sds_entmake(list);
  sds_relrb(list);
}

}  // namespace

zf_import::zf_import() {
  options_ = zf_qset0::read_panel_drawing_options();
  get_sysvar_real("dimtxt", text_height_);
}

zf_import::~zf_import() {
  if (have_walls_) sds_ssfree(walls_);
}

void zf_import::run_qi() {
  zf_import import;
  if (import.choose_import_file()) import.import_file(import.path_);
}

bool zf_import::choose_import_file() {
  gui::TFileRequest request;
  request.Title = "Output Files to Import";
  request.Filter = "Import Files (*.txt)|*.txt|All files (*.*)|*.*";
  request.DefaultExt = "txt";
  request.InitialDir = get_cnc_path();
  if (!gui::ExecuteFileDialog(request) || request.FileName.empty()) return false;
  path_ = request.FileName;
  return true;
}

void zf_import::import_file(const std::string& path) {
  path_ = path;
  if (!check_format_line() || !read_units_line() || !read_load_line() || !read_build_settings()) return;
  require_whole_numbers();
  if (pick_insertion_point() != RTNORM) return;
  if (sds_ssadd(nullptr, nullptr, walls_) != RTNORM) return;
  have_walls_ = true;
  const bool whole_file = read_lb_walls() && read_nlb_walls() && read_openings();
  // What was drawn is broken, numbered and marked outstanding even when a record stopped the
  // import, so that the drawing never holds unnumbered panels.
  if (break_walls) break_walls();
  if (label_panels) label_panels();
  if (whole_file) read_roof_blocks();
  clear_job_status_flags("0 1 2 3");
}

std::vector<std::string> zf_import::file_lines() const {
  wall_system_text text = read_library_file(path_);
  // A line longer than a line buffer ends the reading: the rest counts as absent.
  if (!text.whole && !text.lines.empty()) text.lines.pop_back();
  return text.lines;
}

bool zf_import::check_format_line() const {
  for (const std::string& line : file_lines())
    if (trimmed(line) == kFormatLine) return true;
  return false;
}

bool zf_import::read_units_line() {
  const std::vector<std::string> lines = file_lines();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (starts_with(lines[i], "UNITS=")) {
      // Every length is scaled by it: "1OOO" is refused naming the line, never read as 1.
      units_ = number_or_refuse(trimmed(lines[i].substr(6)), path_ + ", line " + std::to_string(i + 1), "the units");
      return true;
    }
  return false;
}

void zf_import::require_whole_numbers() const {
  // Each value of a wall, opening or roof block is read whole before anything is drawn: a value
  // that is no number is refused naming the file, the line and the field, and nothing is drawn.
  static const std::vector<std::size_t> kWallNumbers = {1, 2, 3, 4, 5, 6, 7, 8}, kOpeningNumbers = {1, 2, 3, 6, 7},
                                        kBlockNumbers = {1, 2, 3, 4, 5, 6, 7, 8, 13};
  static const struct {
    const char* tag;
    const std::vector<std::size_t>* numbers;
  } kRecords[] = {{"LB:", &kWallNumbers},
                  {"NLB:", &kWallNumbers},
                  {"NB:", &kWallNumbers},
                  {"OPEN:", &kOpeningNumbers},
                  {"RBLOCK:", &kBlockNumbers}};
  const std::vector<std::string> lines = file_lines();
  std::vector<std::string> fields;
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (const auto& r : kRecords) {
      if (!starts_with(lines[i], r.tag)) continue;
      split_quoted_fields(lines[i], fields);
      for (std::size_t n : *r.numbers)
        if (n < fields.size())
          number_or_refuse(fields[n], path_ + ", line " + std::to_string(i + 1),
                           std::string("field ") + std::to_string(n) + " of the " + r.tag + " record");
      break;
    }
}

bool zf_import::read_load_line() {
  for (const std::string& line : file_lines())
    if (starts_with(line, "LOAD=")) {
      std::string text = line.substr(5);
      std::size_t dash = text.find('-');
      load_a_ = dash == std::string::npos ? std::string() : text.substr(0, dash);
      load_b_ = dash == std::string::npos ? text : text.substr(dash + 1);
      return true;
    }
  return false;
}

bool zf_import::read_build_settings() {
  const std::string system = kept_field(options_, panel_records::trace::kSystem);
  std::string path, error;
  if (!wall_system_path(system, path, error)) return false;
  build_settings_ = first_record(wall_system_records(system), {"BUILD_SETTINGS", false});
  return !build_settings_.empty();
}

int zf_import::pick_insertion_point() {
  return cancel_fails(sds_getpoint(nullptr, "\nSelect Location for Location of Import...", insertion_));
}

template <class Draw>
zf_import::pass_end zf_import::for_each_record(std::initializer_list<const char*> tags, std::size_t fields, Draw draw) {
  std::vector<std::string> lines = file_lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bool ours = false;
    for (const char* tag : tags) ours = ours || starts_with(lines[i], tag);
    if (!ours) continue;
    split_quoted_fields(lines[i], fields_);
    if (fields_.size() < fields) {
      report_short_record(lines[i], i + 1);
      return pass_end::short_record;
    }
    draw();
  }
  return pass_end::finished;
}

void zf_import::report_short_record(const std::string& line, std::size_t line_number) const {
  sds_printf("\nImport Stopped at Line %zu, Too Few Fields: %s\n", line_number, line.c_str());
}

bool zf_import::read_lb_walls() {
  return for_each_record({"LB:"}, kWallFields, [this] { draw_wall(true); }) == pass_end::finished;
}

bool zf_import::read_nlb_walls() {
  return for_each_record({"NLB:", "NB:"}, kWallFields, [this] { draw_wall(false); }) == pass_end::finished;
}

bool zf_import::read_openings() {
  return for_each_record({"OPEN:"}, kOpeningFields, [this] { draw_opening(); }) == pass_end::finished;
}

bool zf_import::read_roof_blocks() {
  return for_each_record({"RBLOCK:"}, kRoofBlockFields, [this] { draw_roof_block(); }) == pass_end::finished;
}

// (Each field was read whole by require_whole_numbers before anything was drawn.)
double zf_import::field_real(std::size_t n) const {
  double value = 0;
  if (n < fields_.size()) number_refusal(fields_[n], value);
  return value;
}

void zf_import::to_drawing(double x, double y, sds_point out) const {
  out[0] = x * units_ + insertion_[0];
  out[1] = y * units_ + insertion_[1];
  out[2] = 0;
}

void zf_import::draw_wall(bool load_bearing) {
  sds_point s, e;
  to_drawing(field_real(1), field_real(2), s);
  to_drawing(field_real(3), field_real(4), e);
  const double half = field_real(5) * units_ / 2, theta = sds_angle(s, e);
  sds_point sl, el, sr, er;
  sds_polar(s, theta + kQuarterTurn, half, sl);
  sds_polar(e, theta + kQuarterTurn, half, el);
  sds_polar(s, theta - kQuarterTurn, half, sr);
  sds_polar(e, theta - kQuarterTurn, half, er);
  // Corners so that the outline 10, 11, 13, 12 runs anticlockwise, for either sign of the width.
  const double cross = (er[0] - sr[0]) * (el[1] - sr[1]) - (er[1] - sr[1]) * (el[0] - sr[0]);
  const double* order[4] = {er, el, sr, sl};
  if (cross < 0) {
    order[0] = sr, order[1] = sl, order[2] = er, order[3] = el;
  }
  for (int k = 0; k < 3; ++k) {
    c10_[k] = order[0][k], c11_[k] = order[1][k], c12_[k] = order[2][k], c13_[k] = order[3][k];
  }
  const double h1 = field_real(6) * units_, h2 = field_real(7) * units_, h3 = field_real(8) * units_;
  const std::string kind = load_bearing ? "20" : "60";
  // Non-load-bearing walls carry the support type "N" that every reader of "panel load" knows.
  const std::string type = load_bearing ? "L" : "N";
  code_ = whole(h1) + " " + whole(h2) + " " + whole(h3) + " " + whole(h2) + " 0 ?? ?? I C X X \"" +
          kept_field(build_settings_, 13) + "\" X 1 X X " + kind + " EOL";
  const std::string system = kept_field(options_, panel_records::trace::kSystem);
  const std::string noggins = zf_update_noggin().compute_noggins(system, whole(std::max(h2, h3)), type);
  load_ = one_field(load_b_, true) + " " + type + " " + one_field(load_a_, false) + " 0 " +
          "\"0 0 0.000 0 0 0 0 0 0 0 0 0 0 0 0\" \"1 0 0 0 1 0 75 1 40 SJ10-2 X\" 600 1 900 \"" + noggins +
          "\" X 0.090 0.180 0 EOL";
  make_wall_trace(load_bearing ? "LBWALL" : "NLBWALL", load_bearing ? 20 : 60);
}

void zf_import::make_wall_trace(const std::string& layer, int colour) {
  trace_with_corners(layer.c_str(), colour, c10_, c11_, c12_, c13_);
  const std::string material = panel_records::kDefaultShortMaterial;
  set_xdata_on_last_entity(panel_records::kTrace, options_);
  set_xdata_on_last_entity(panel_records::kCode, code_);
  set_xdata_on_last_entity(panel_records::kLoad, load_);
  set_xdata_on_last_entity(panel_records::kMaterial, material.substr(0, panel_records::material::kFirstPartLength));
  set_xdata_on_last_entity(panel_records::kMaterialB, make_material_b_text(material));
  add_last_entity_to_selection(walls_);
}

bool zf_import::find_wall_under(sds_point p, double& width, double& direction) const {
  long count = 0;
  sds_sslength(walls_, &count);
  for (long i = 0; i < count; ++i) {
    sds_name wall;
    sds_point c1, c2, c3, c4, q = {p[0], p[1], 0};
    if (sds_ssname(walls_, i, wall) != RTNORM || get_entity_corners(wall, c1, c2, c3, c4) != RTNORM) continue;
    if (!is_point_inside_quad(c1, c2, c4, c3, q)) continue;
    width = sds_distance(c1, c2);
    direction = sds_angle(c1, c3);
    sds_point f1, f2;
    perpendicular_foot(q, c1, c3, f1);
    perpendicular_foot(q, c2, c4, f2);
    mid_point(f1, f2, p);
    return true;
  }
  return false;
}

void zf_import::draw_opening() {
  sds_point p;
  to_drawing(field_real(1), field_real(2), p);
  double width = 0, alpha = 0;
  if (!find_wall_under(p, width, alpha)) {
    // Without a wall there is no width or direction to draw it by.
    sds_printf("\nOpening at %s,%s Is Not on an Imported Wall...Skipped\n", fields_[1].c_str(), fields_[2].c_str());
    return;
  }
  const double d = 0.625 * width, w = field_real(3) * units_;
  sds_point q1, q2, q3, q4, t;
  sds_polar(p, alpha + kQuarterTurn, d, t);
  sds_polar(t, alpha, w / 2, q1);
  sds_polar(q1, alpha + M_PI, w, q2);
  sds_polar(q1, alpha - kQuarterTurn, 2 * d, q3);
  sds_polar(q2, alpha - kQuarterTurn, 2 * d, q4);
  const double height = field_real(7) * units_;
  const std::string size = whole(height) + "x" + whole(sds_distance(q1, q2));
  sds_point middle, at;
  mid_point(q1, q2, middle);
  sds_polar(middle, alpha + kQuarterTurn, text_height_, at);
  const std::string rotation = format_real(readable_angle(alpha), 2, 8);
  sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, at, RTREAL, text_height_, RTSTR, rotation.c_str(), RTSTR,
              size.c_str(), 0);
  set_last_entity_properties("opening_text", "Continuous", 70);
  set_xdata_on_last_entity("panel text", "Zeltwall");
  sds_name text;
  std::string handle;
  if (sds_entlast(text) == RTNORM) get_entity_string(text, handle, 5);
  trace_with_corners("Opening_Window", 70, q1, q3, q2, q4);
  set_xdata_on_last_entity("panel opening", "\"Passage Settings\" " + size + " " + whole(field_real(6) * units_) + " " +
                                                whole(height) + " 0 0 " + handle + " 1 X X X X X X EOL");
}

void zf_import::draw_line(const sds_point a, const sds_point b, bool roof) const {
  sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 8, roof ? "Roof_line" : "Support_line", 6,
                                   roof ? "HIDDEN" : "Continuous", 62, roof ? 4 : 30, 10, a, 11, b, 0);
  sds_entmake(list);
  sds_relrb(list);
  set_xdata_on_last_entity("zt_truss", roof ? "Roof_Line" : "Support_Line");
  if (roof) set_xdata_on_last_entity("Roof_Line", "1");
}

void zf_import::draw_roof_block() {
  sds_point a, b, c, d;
  to_drawing(field_real(1), field_real(2), a);
  to_drawing(field_real(3), field_real(4), b);
  to_drawing(field_real(5), field_real(6), c);
  to_drawing(field_real(7), field_real(8), d);
  draw_line(a, b, false);
  draw_line(b, c, false);
  draw_line(c, d, false);
  draw_line(d, a, false);
  // Every side moves out by the overhang: along the ends first, then across them.
  const double o = field_real(13) * units_;
  const double across_ab = sds_angle(c, b), across_cd = sds_angle(b, c);
  sds_point ga, gb, gc, gd;
  sds_polar(a, sds_angle(b, a), o, ga);
  sds_polar(b, sds_angle(a, b), o, gb);
  sds_polar(c, sds_angle(d, c), o, gc);
  sds_polar(d, sds_angle(c, d), o, gd);
  sds_polar(ga, across_ab, o, ga);
  sds_polar(gb, across_ab, o, gb);
  sds_polar(gc, across_cd, o, gc);
  sds_polar(gd, across_cd, o, gd);
  draw_line(ga, gb, true);
  draw_line(gb, gc, true);
  draw_line(gc, gd, true);
  draw_line(gd, ga, true);
  sds_point m1, m2;
  mid_point(ga, gb, m1);
  mid_point(gc, gd, m2);
  // A hipped ("H") end runs its ridge into the block, a gable ("V") out of it.
  auto end = [this](const std::string& type, sds_point m, const sds_point e1, const sds_point e2, double inwards) {
    if (type != "H" && type != "V") return;
    sds_polar(m, type == "H" ? inwards : inwards + M_PI, sds_distance(e1, e2) / 2, m);
    draw_line(e1, m, true);
    draw_line(e2, m, true);
  };
  end(fields_[10], m1, ga, gb, sds_angle(ga, gd));
  end(fields_[11], m2, gc, gd, sds_angle(gd, ga));
  draw_line(m1, m2, true);
}
