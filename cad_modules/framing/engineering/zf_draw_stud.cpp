// The stud position update's driver and the panel data it gathers: the selection, the erasing of
// old studs, the panel's records, geometry, stud-array and opening zones, and its system file.
#include "zf_draw_stud.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "ZeltCodes.h"
#include "common/data_records.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/job_data.h"
#include "common/records/job_status.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "common/views/view_helpers.h"
#include "draw_stud_helpers.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/wall_system_file.h"

namespace {

using draw_stud_helpers::field;

constexpr const char* kStudApp = "panel stud";
constexpr const char* kWallTypes = "lwpolyline,trace,line,circle";
constexpr const char* kWallApps =
    "panel code,panel opening,panel array,panel beam,zt_ty,zeltfloor,panel stud,panel brace,panel hdown";

void copy_point(const sds_point from, sds_point to) { std::memcpy(to, from, sizeof(sds_point)); }

// The middle of a stud outline's vertices.
bool outline_middle(const sds_name ent, sds_point middle) {
  sds_point v[8];
  int n = 0;
  get_entity_points(ent, v, 8, n);
  if (n == 0) return false;
  middle[0] = middle[1] = middle[2] = 0;
  for (int i = 0; i < n; ++i) middle[0] += v[i][0] / n, middle[1] += v[i][1] / n;
  return true;
}

}  // namespace

zf_draw_stud::zf_draw_stud() : section_code_(&VdCode) {}

void zf_draw_stud::update_drawing() {
  sds_prompt("\nUpdating Stud Positions...\n");
  get_drawing_unit_factor(units_per_mm_);
  if (select_wall_data() == RTNORM) {
    process_panels();
    // Only a set the selection made is ours to free.
    sds_ssfree(selection_);
    selection_[0] = selection_[1] = 0;
  }
  set_job_status_flags("3");
}

void zf_draw_stud::update_stud_positions(sds_name set) {
  sds_prompt("\nUpdating Stud Positions...\n");
  get_drawing_unit_factor(units_per_mm_);
  selection_[0] = set[0];
  selection_[1] = set[1];
  long n = 0;
  sds_sslength(selection_, &n);
  count_ = static_cast<int>(n);
  process_panels();
  set[0] = selection_[0];
  set[1] = selection_[1];
  set_job_status_flags("3");
}

int zf_draw_stud::select_wall_data() {
  resbuf_owner filter(sds_buildlist(RTDXF0, kWallTypes, -3, 1001, kWallApps, 0), sds_relrb);
  int status = sds_ssget("x", nullptr, nullptr, filter.get(), selection_);
  long n = 0;
  if (status == RTNORM) sds_sslength(selection_, &n);
  count_ = static_cast<int>(n);
  return status;
}

bool zf_draw_stud::entity_at(int i, sds_name ent) const { return sds_ssname(selection_, i, ent) == RTNORM; }

void zf_draw_stud::process_panels() {
  // Hold-downs set out at a spacing of 1e-320 mm would never end: a damaged wall system leaves the
  // studs as they are, and the command fails naming file, line and field.
  if (const std::string refusal = wall_systems_refusal(selection_); !refusal.empty()) {
    sds_prompt(("\n" + refusal + "...\nNo Stud Positions Updated...\n").c_str());
    fail_command();
    return;
  }
  delete_old_studs();
  load_reference_views();
  tie_down_failures_.clear();
  plate_failures_.clear();
  plan_walls_read_ = false;
  for (index_ = 0; index_ < count_; ++index_) {
    if (begin_panel() != RTNORM) continue;
    place_panel_studs();
  }
  // A wall its tie-downs cannot hold down is said to be short, and the command fails.
  for (const std::string& f : tie_down_failures_) sds_prompt(("\nTie-Downs Short: " + f + "...\n").c_str());
  if (!tie_down_failures_.empty()) fail_command();
  for (const std::string& f : plate_failures_) sds_prompt(("\nTop Plate Failed for " + f + "...\n").c_str());
  if (!plate_failures_.empty()) fail_command();
}

int zf_draw_stud::begin_panel() {
  if (read_panel_records() != RTNORM) return -5002;
  reset_panel();
  read_panel_geometry();
  check_heavy_wall();
  collect_array_zones();
  read_system_file();
  collect_opening_zones();
  return RTNORM;
}

// The order decides which of two competing studs wins a place: every stud is fitted against the
// ones placed before it. Where the frame ends comes first: no stud may stand outside it, and its
// end studs stand at its ends, before the junction studs, which stand beside them.
void zf_draw_stud::place_panel_studs() {
  find_end_clearances();
  place_end_studs();
  place_junction_studs();
  place_jamb_studs();
  place_beam_studs();
  place_brace_studs();
  place_meeting_wall_studs();
  place_trimmer_studs();
  apply_point_loads();
  place_common_studs();
  check_plate_under_trusses();
  find_end_junctions();
  write_panel_build();
  place_hold_downs();
}

void zf_draw_stud::delete_old_studs() {
  for (int i = 0; i < count_; ++i) {
    sds_name ent;
    if (!entity_at(i, ent) || !has_xdata(ent, kStudApp)) continue;
    sds_entdel(ent);
    remove_selection_member(ent, selection_, i, count_);
  }
  delete_studs_of_set_panels();
}

// A caller's set need not hold the studs: those standing in a panel of the set are erased from
// the drawing as well, or the panel would get its studs twice.
void zf_draw_stud::delete_studs_of_set_panels() {
  struct quad {
    sds_point c[4];
    double lo_x, lo_y, hi_x, hi_y;
  };
  std::vector<quad> panels;
  for (int i = 0; i < count_; ++i) {
    sds_name ent;
    quad q;
    if (!entity_at(i, ent) || !has_xdata(ent, "panel code") ||
        get_entity_corners(ent, q.c[0], q.c[1], q.c[3], q.c[2]) != RTNORM)
      continue;
    q.lo_x = q.hi_x = q.c[0][0];
    q.lo_y = q.hi_y = q.c[0][1];
    for (const auto& c : q.c) {
      q.lo_x = std::min(q.lo_x, c[0]), q.hi_x = std::max(q.hi_x, c[0]);
      q.lo_y = std::min(q.lo_y, c[1]), q.hi_y = std::max(q.hi_y, c[1]);
    }
    panels.push_back(q);
  }
  if (panels.empty()) return;
  resbuf_owner filter(sds_buildlist(RTDXF0, "lwpolyline", -3, 1001, kStudApp, 0), sds_relrb);
  sds_name studs;
  if (sds_ssget("x", nullptr, nullptr, filter.get(), studs) != RTNORM) return;
  long n = 0;
  sds_sslength(studs, &n);
  for (long i = 0; i < n; ++i) {
    sds_name ent;
    sds_point m;
    if (sds_ssname(studs, i, ent) != RTNORM || !outline_middle(ent, m)) continue;
    for (quad& q : panels) {
      if (m[0] < q.lo_x || m[0] > q.hi_x || m[1] < q.lo_y || m[1] > q.hi_y) continue;
      sds_point c[4], p;
      for (int k = 0; k < 4; ++k) copy_point(q.c[k], c[k]);
      copy_point(m, p);
      if (is_point_inside_quad(c[0], c[1], c[2], c[3], p)) {
        sds_entdel(ent);
        break;
      }
    }
  }
  sds_ssfree(studs);
}

void zf_draw_stud::load_reference_views() {
  reference_offsets_.clear();
  zt_ref views;
  views.assign_reference_views(selection_, reference_offsets_);
  sds_regapp(kStudApp);
}

int zf_draw_stud::read_panel_records() {
  if (!entity_at(index_, panel_)) return -5002;
  // Each record read whole by the one rule: one given twice or empty is refused naming the wall; a
  // wall that lacks one is not laid out.
  wall_ = describe_panel(panel_);
  const auto read = [&](const char* app, std::string& text) {
    const kept_record r = read_kept_record(panel_, app, wall_, record_need::optional);
    text = r.text;
    return r.present;
  };
  std::string material_b;
  if (!read("panel material", material_) || !read("panel material b", material_b) ||
      !read("panel load", load_record_) || !read("panel code", code_record_) || !read("panel trace", trace_record_))
    return -5002;
  // The loads the imposed load update left on the wall hold its tie-downs' uplift: read whole.
  panel_load_group(read_panel_load(panel_, wall_), panel_records::load::kGroupUpliftValues);
  // The top plate's point loads are combined under the code of the set the wall's loads came from.
  design_code_ = find_roof_loading_set(field(load_record_, 0), false).code;
  material_ += material_b;
  return RTNORM;
}

void zf_draw_stud::reset_panel() {
  stud_zones_.clear();
  array_zones_.clear();
  opening_zones_.clear();
  hold_downs_.clear();
  brace_ends_.clear();
  truss_positions_.clear();
  heavy_wall_ = 0;
  clear_xdata(panel_, "panel hdown");
}

void zf_draw_stud::read_panel_geometry() {
  truss_positions_.clear();
  floor_positions_.clear();
  junction_positions_.clear();
  system_name_ = field(trace_record_, 0);
  load_field5_ = field(load_record_, 5);
  load_field7_ = field(load_record_, 7);
  base_level_ = wall_number(code_record_, "panel code", 0, "floor level");
  start_junction_ = end_junction_ = "NA";
  stud_summary_ = "0 0 0 0 0 0 NA NA NA 0 0 0 EOL";
  get_entity_corners(panel_, corner1_, corner2_, corner3_, corner4_);
  get_member_end_points(panel_, line_start_, line_end_);
  offset_panel_line();
  panel_length_ = get_member_length(panel_);
  stud_spacing_ = mm(wall_number(load_record_, "panel load", 6, "stud spacing", kNotNegative));
  if (!(stud_spacing_ > 0)) stud_spacing_ = mm(300);
  start_clearance_ = end_clearance_ = 0;
  start_cut_ = end_cut_ = 0;
  load_type_ = field(load_record_, 1);
  // Every other number the layout takes from the wall is read now, whole, so that a damaged one
  // stops the wall before any stud of it is drawn.
  wall_height();
  wall_number(load_record_, "panel load", 8, "nominal stud spacing", kNotNegative);
  if (load_field7_ != "X") wall_number(load_record_, "panel load", 7, "stud layout");
  wall_number(load_record_, "panel load", 5, "option 5", {}, 5);
  wall_number(load_record_, "panel load", 6, "option 6", {}, 5);
  wall_type_number();
  wall_number(trace_record_, "panel trace", 11, "plaster stud increase");
}

void zf_draw_stud::check_heavy_wall() {
  if (field(code_record_, 7) == "E" || load_type_ == "L" || load_type_ == "S")
    if (load_option(1) == "1" || load_field7_ == "2" || load_field7_ == "3") heavy_wall_ = 1;
}

// An option the wall's stud data group does not hold (a shorter group of an older system) is off.
std::string zf_draw_stud::load_option(int entry) const {
  return draw_stud_helpers::trailing_field(load_field5_, entry);
}

void zf_draw_stud::collect_array_zones() {
  for (int i = 0; i < count_; ++i) {
    sds_name ent;
    sds_point p[8], hit, f1, f2;
    int n = 0;
    if (!entity_at(i, ent) || !has_xdata(ent, "panel array")) continue;
    get_entity_points(ent, p, 8, n);
    if (n < 5 || sds_inters(line_start_, line_end_, p[1], p[3], 1, hit) != RTNORM) continue;
    if (sds_inters(line_start_, line_end_, p[1], p[4], 0, f1) != RTNORM ||
        sds_inters(line_start_, line_end_, p[2], p[3], 0, f2) != RTNORM)
      continue;
    array_zones_.add_labelled_ordered("", sds_distance(line_start_, f1), sds_distance(line_start_, f2));
  }
}

void zf_draw_stud::collect_opening_zones() {
  sds_point r;
  sds_polar(line_start_, sds_angle(line_end_, line_start_), 1000, r);
  for (int i = 0; i < count_; ++i) {
    sds_name ent;
    std::string record;
    sds_point s, e, middle;
    if (!entity_at(i, ent)) continue;
    const kept_record kept =
        read_kept_record(ent, "panel opening", describe_entity(ent, "the opening"), record_need::optional);
    if (!kept.present) continue;
    record = kept.text;
    if (get_trace_centre_line(ent, s, e, middle) != RTNORM || !inside_panel(middle)) continue;
    // Its head and height set the jamb studs and hold-downs beside it: numbers by the rule.
    kept.number(2, "head height");
    kept.number(3, "height");
    double ds = sds_distance(r, s), de = sds_distance(r, e);
    double nearer = ds < de ? ds : de, farther = ds < de ? de : ds;
    if (ds == de) nearer = farther = de;
    double start = std::max(0.0, nearer - 1000), end = std::min(panel_length_, farther - 1000);
    opening_zones_.add_labelled_ordered(record, start, end);
  }
}

bool zf_draw_stud::inside_panel(const sds_point p) const {
  sds_point c1, c2, c3, c4, q;
  copy_point(corner1_, c1);
  copy_point(corner2_, c2);
  copy_point(corner3_, c3);
  copy_point(corner4_, c4);
  copy_point(p, q);
  return is_point_inside_quad(c1, c2, c4, c3, q) == 1;
}

// The texts read from the system file stay while the next panel is of the same system, wind
// class and stud and top plate materials; any change reads the file again.
void zf_draw_stud::read_system_file() {
  const std::string wind_class = field(load_record_, 2);
  // Nothing read yet (no stud or top plate found) is never current.
  bool current = !stud_text_.empty() && !top_plate_text_.empty() && field(stud_text_, 7) == field(material_, 6) &&
                 field(top_plate_text_, 7) == field(material_, 1) && loaded_system_ == system_name_ &&
                 loaded_wind_class_ == wind_class;
  if (!current) {
    top_plate_text_.clear();
    stud_text_.clear();
    hold_down_line_.clear();
    build_settings_.clear();
    junction_text_.clear();
    post2_text_.clear(), post3_text_.clear(), post4_text_.clear(), post5_text_.clear();
    loaded_system_ = system_name_;
    loaded_wind_class_ = wind_class;
    std::string path, error;
    wall_system_path(system_name_, path, error);
    const std::vector<std::string> lines = wall_system_records(system_name_);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      system_line_ = {path, i + 1, line};
      if (line.compare(0, 14, "BUILD_SETTINGS") == 0) {
        build_settings_ = line;
        build_settings_record_ = system_line_;
      }
      if (line.compare(0, 3, "MAT") == 0) {
        read_junction_and_posts(line);
        check_top_plate(line);
        read_stud_member(line);
      }
      read_hold_down_line(line);
    }
  }
  make_post_texts();
}

void zf_draw_stud::read_junction_and_posts(const std::string& line) {
  const std::string k = field(line, 2);
  struct target {
    const char* keyword;
    std::string* text;
  };
  const target targets[] = {{"JUNCTION", &junction_text_},
                            {"SHS2", &post2_text_},
                            {"SHS3", &post3_text_},
                            {"SHS4", &post4_text_},
                            {"SHS5", &post5_text_}};
  for (const target& t : targets)
    if (k == t.keyword) *t.text = line.substr(line.find(t.keyword));
}

void zf_draw_stud::read_stud_member(const std::string& line) {
  if (!stud_text_.empty()) return;
  stud_text_ = stud_member_text(line, field(material_, 6));
  if (stud_text_.empty()) return;
  // The member's width, field 2 of its text (which begins at its kind's field of the line).
  const int kind_field = record_field_count(system_line_.text.substr(0, system_line_.text.size() - stud_text_.size()));
  stud_width_ = mm(require_number(system_line_, kind_field + 2, kNotNegative));
}

void zf_draw_stud::make_post_texts() {
  for (std::string* post : {&post2_text_, &post3_text_, &post4_text_, &post5_text_}) {
    if (post->empty()) continue;
    set_record_field(*post, "STUD", 0);
    std::size_t first = post->find_first_not_of(" \t\r\n");
    std::size_t last = post->find_last_not_of(" \t\r\n");
    *post = first == std::string::npos ? std::string() : post->substr(first, last - first + 1);
  }
}

std::string zf_draw_stud::face_side(const sds_point p) const {
  return sds_distance(p, corner2_) < sds_distance(p, corner1_) ? "NS" : "FS";
}

int zf_draw_stud::wall_type_number() const {
  int n = load_type_ == "S" ? 9 : load_type_ == "N" ? 10 : 8;
  return static_cast<int>(wall_number(trace_record_, "panel trace", n, "cluster option"));
}

double zf_draw_stud::wall_number(const std::string& record, const char* app, int n, const char* name,
                                 number_range range, int group) const {
  const kept_record kept = kept_record_of(record, app, wall_);
  if (group < 0) return kept.number(n, name, range);
  // A stud data group written before the stud design holds only its first options: none beyond.
  const kept_record options = kept.group(group, "stud data");
  return options.field_count() > n ? options.number(n, name, range) : 0;
}

double zf_draw_stud::wall_height() const {
  return (wall_number(code_record_, "panel code", 1, "start height") +
          2 * wall_number(code_record_, "panel code", 2, "end height")) /
         3;
}

int zf_draw_stud::offset_points(int i, sds_point a, sds_point b) const {
  sds_point from = {0, 0, 0}, to = {0, 0, 0};
  if (i >= 0 && static_cast<std::size_t>(i) < reference_offsets_.size())
    reference_offsets_.get(static_cast<std::size_t>(i), from, to);
  for (double* p : {a, b}) p[0] += to[0] - from[0], p[1] += to[1] - from[1];
  return RTNORM;
}

void zf_draw_stud::offset_panel_line() {
  copy_point(line_start_, ref_line_start_);
  copy_point(line_end_, ref_line_end_);
  offset_points(index_, ref_line_start_, ref_line_end_);
}
