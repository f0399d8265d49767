// The shared run state and view-loop steps of the machine-output writers.
#include "writer_frame.h"

#include "design_gate.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"

namespace machine_output {

bool read_detail_record(const sds_name ent, const char* app, std::string& record) {
  const kept_record kept =
      read_kept_record(ent, app, describe_entity(ent, "the detailed member"), record_need::optional);
  record = kept.text;
  return kept.present;
}

std::string frame_entity_of(const sds_name ent, const std::string& cdata) {
  std::string name = field_of(cdata, 5) + field_of(cdata, 6);
  if (field_of(cdata, 0) == "Webbed Beam") name = field_of(cdata, 14) + field_of(cdata, 7);
  if (trailing_field_of(cdata, 24) == "Ceiling Panel") name = field_of(cdata, 7) + field_of(cdata, 13);
  return describe_entity(ent, "the panel data text of frame", name);
}

bool read_material(const sds_name ent, std::string& record) {
  return read_detail_record(ent, "detail material", record);
}

std::string field_of(const std::string& record, int n) {
  if (record.empty()) return {};  // the entity keeps no such record
  kept_record r;
  r.entity = "the machine output";
  r.part = "the record \"" + record + "\"";
  r.text = record;
  r.present = true;
  return r.field(n, "field " + std::to_string(n));
}

std::string trailing_field_of(const std::string& record, int n) {
  kept_record r;
  r.text = record;
  return r.trailing_field(n);
}

void copy_xyz(const sds_point from, sds_point to) {
  for (int i = 0; i < 3; ++i) to[i] = from[i];
}

bool same_entity(const sds_name a, const sds_name b) { return a[0] == b[0] && a[1] == b[1]; }

std::string one_decimal(double v) { return format_real(v, 2, 1); }

std::string whole_number(double v) { return format_real(v, 2, 0); }

std::string marker_record_text(const sds_name ent, const char* app) {
  // A wildcard may name several applications: the first that holds a text is the marker's, each
  // read by the one rule (a text given twice refused naming the member).
  resbuf_owner names(sds_buildlist(RTSTR, app, 0), sds_relrb);
  resbuf_owner list(sds_entgetx(ent, names.get()), sds_relrb);
  for (const sds_resbuf* rb = list.get(); rb; rb = rb->rbnext)
    if (rb->restype == 1001 && rb->resval.rstring) {
      std::string text;
      if (kept_text(ent, rb->resval.rstring, "the member", text)) return text;
    }
  return {};
}

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

bool member_corners::read(const sds_name ent) { return get_entity_corners(ent, c1, c2, c3, c4) == RTNORM; }

}  // namespace machine_output

using namespace machine_output;

kept_record output_writer::frame_record(const char* app) const {
  const std::string& text = std::string(app) == "detail bdata"   ? bdata
                            : std::string(app) == "detail ldata" ? ldata
                                                                 : cdata;
  return kept_record_of(text, app, frame_entity);
}

std::vector<double> output_writer::service_heights() const {
  const kept_record record = frame_record("detail cdata");
  std::vector<double> heights;
  // "X" is a frame coded without service holes (the panel code's mark of a field not set).
  if (record.field(11, "service heights") == "X") return heights;
  const kept_record list = record.group(11, "service heights");
  for (int k = 0; k < list.field_count(); ++k) {
    const double h = list.number(k, "service height", kNotNegative);
    if (!(h > 0)) break;
    heights.push_back(h);
  }
  return heights;
}

namespace {

resbuf_owner app_filter(const std::string& types, const std::string& apps) {
  return resbuf_owner(sds_buildlist(RTDXF0, types.c_str(), -3, 1001, apps.c_str(), 0), sds_relrb);
}

}  // namespace

output_writer::output_writer() = default;

output_writer::~output_writer() { release_members(); }

void output_writer::read_drawing_name() {
  std::string name;
  get_sysvar_string("dwgname", name);
  drawing_name = name_without_extension(name);
}

int output_writer::read_view(int n, bool& has_height) {
  sds_name view;
  int status = get_view_record_extents(n, view_lower_left, view_upper_right, view);
  has_height = false;
  // A writer that reads views has looked for frames, also in a drawing without any view.
  looked = true;
  if (status != RTNORM) return status;
  view_lower_left[2] = view_upper_right[2] = 0;
  // A frame the design gate held back is walked past, as a view without a mark height is.
  if (wall_output::is_held_view(n)) return RTNORM;
  // The height is stored as a real; a text holding it is read too, whole, and one given twice or
  // that is no number refuses the run naming the view.
  bool present = false;
  const double height = read_kept_number(view, "detail text", describe_entity(view, "the panel view"),
                                         record_need::optional, kNotNegative, &present);
  if (present) {
    text_height = height;
    has_height = true;
  }
  return RTNORM;
}

int output_writer::select_view_members(const std::string& types, const std::string& apps,
                                       const std::string& mark_apps) {
  resbuf_owner marks = app_filter("TEXT", mark_apps);
  sds_name old;
  if (sds_ssget("C", view_lower_left, view_upper_right, marks.get(), old) == RTNORM) {
    erase_selection(old);
    sds_ssfree(old);
  }
  release_members();
  resbuf_owner filter = app_filter(types, apps);
  int status = sds_ssget("C", view_lower_left, view_upper_right, filter.get(), members);
  looked = true;
  if (status != RTNORM) {
    members[0] = members[1] = 0;
    return status;
  }
  sort_selection_by_position(members);
  sds_sslength(members, &member_count);
  // A writer of the older marker records selects no frame records: any member is its frame.
  bool frame = apps.find("detail") == std::string::npos && member_count > 0;
  sds_name ent;
  std::string c;
  for (long i = 0; !frame && member_at(i, ent); ++i) frame = kept_text(ent, "detail cdata", "the detailed member", c);
  if (frame) ++frames_found;
  return status;
}

bool output_writer::found_nothing() {
  if (!looked || frames_found > 0) return false;
  sds_prompt("\nNo panel sheet holds a detailed frame to write; no file was written...\n");
  fail_command();
  return true;
}

void output_writer::refuse_when_empty(bool empty, const std::string& looked_for) {
  if (empty && !refused()) refusal = looked_for;
}

void output_writer::wrote_member(const sds_name member) {
  written_.emplace_back(member[0], member[1]);
  ++sticks_written;
}

void output_writer::left_out(const sds_name member) { written_.emplace_back(member[0], member[1]); }

void output_writer::refuse_unwritten_sticks() {
  counts_sticks_ = true;
  int missed = 0, sticks = 0;
  std::string first;
  sds_name ent;
  for (long i = 0; member_at(i, ent); ++i) {
    std::string record;
    if (!read_material(ent, record)) continue;
    const std::string kind = field_of(record, 0);
    // Lintels, head beams and straps are not roll-formed: no machine file carries them.
    if (kind.empty() || kind == "LINTEL" || kind == "PHEAD" || kind == "SHEAD" || kind == "SBRACE") continue;
    ++sticks;
    if (std::find(written_.begin(), written_.end(), std::pair{ent[0], ent[1]}) != written_.end()) continue;
    if (missed++ == 0)
      first =
          kind + " of material \"" + field_of(record, 7) + "\" with production code \"" + field_of(record, 5) + "\"";
  }
  if (missed > 0 && !refused())
    refusal = "Frame " + frame_name + ": " + std::to_string(missed) + " of its " + std::to_string(sticks) +
              " members have no row in this machine's file, the first " + first +
              (codes_taken().empty() ? "" : "; " + codes_taken());
}

bool output_writer::write_lines(const std::string& path, const std::vector<std::string>& lines) {
  if (!refused() && looked && frames_found == 0) refusal = "No panel sheet holds a detailed frame to write";
  if (!refused() && counts_sticks_ && sticks_written == 0) refusal = "No member of the frames found could be written";
  return machine_file::write_lines(path, lines);
}

void output_writer::release_members() {
  if (members[0] || members[1]) sds_ssfree(members);
  members[0] = members[1] = 0;
  member_count = 0;
}

bool output_writer::member_at(long i, sds_name ent) const {
  return i < member_count && sds_ssname(members, i, ent) == RTNORM;
}

void output_writer::for_each_other_member(
    const sds_name member, const std::function<void(const sds_name other, const std::string& record)>& visit) const {
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    std::string record;
    if (!same_entity(other, member) && read_material(other, record)) visit(other, record);
  }
}

void output_writer::for_each_frame(const std::string& types, const std::string& apps, const std::string& mark_apps,
                                   const std::function<bool()>& read_values, const std::function<void()>& write_frame,
                                   bool tell_missing) {
  bool has_height = false;
  looked = true;
  for (int n = 1; read_view(n, has_height) == RTNORM; ++n) {
    if (!has_height || select_view_members(types, apps, mark_apps) != RTNORM) continue;
    if (find_bottom_plate() != RTNORM) continue;
    if (!read_values()) {
      if (tell_missing)
        sds_prompt(("\nView " + std::to_string(n) + " holds no frame records; its frame is not written...\n").c_str());
      continue;
    }
    ++frames_found;
    write_frame();
  }
}

int output_writer::find_bottom_plate() {
  sds_name ent;
  for (long i = 0; member_at(i, ent); ++i) {
    std::string record;
    if (!read_material(ent, record) || field_of(record, 0) != "B_PLATE") continue;
    sds_point c1, c2, c3, c4;
    if (get_entity_corners(ent, c1, c2, c3, c4) != RTNORM) continue;
    copy_xyz(c1, plate_start);
    copy_xyz(c3, plate_end);
    // The plate's offset places every punch along it: a number by the rule.
    plate_offset =
        kept_record_of(record, "detail material", describe_entity(ent, "the bottom plate")).number(4, "plate offset");
    return RTNORM;
  }
  return RTCAN;
}

int output_writer::read_frame_records() {
  frame_type = 0;
  sds_name ent;
  bool found = false;
  for (long i = 0; !found && member_at(i, ent); ++i) {
    std::string c, l, b;
    found = read_detail_record(ent, "detail cdata", c) && read_detail_record(ent, "detail ldata", l) &&
            read_detail_record(ent, "detail bdata", b);
    if (found) cdata = c, ldata = l, bdata = b, frame_entity = frame_entity_of(ent, c);
  }
  looked = true;
  if (!found) return RTCAN;
  ++frames_found;
  frame_type = wall_kind_of(cdata, ldata);
  frame_name = field_of(cdata, 5) + field_of(cdata, 6);
  if (field_of(cdata, 0) == "Webbed Beam") frame_name = field_of(cdata, 14) + field_of(cdata, 7);
  if (trailing_field_of(cdata, 24) == "Ceiling Panel") frame_name = field_of(cdata, 7) + field_of(cdata, 13);
  return RTNORM;
}

int output_writer::wall_kind_of(const std::string& cdata, const std::string& ldata) {
  const std::string letter = field_of(cdata, 8);
  return (letter == "S" ? 1 : letter == "T" ? 2 : 0) + (field_of(ldata, 1) == "N" ? 3 : 0);
}

bool output_writer::read_all_frame_texts(std::string& tdata) {
  sds_name ent;
  for (long i = 0; member_at(i, ent); ++i) {
    std::string t, l, c, b;
    if (!read_detail_record(ent, "detail tdata", t) || !read_detail_record(ent, "detail ldata", l) ||
        !read_detail_record(ent, "detail cdata", c) || !read_detail_record(ent, "detail bdata", b))
      continue;
    tdata = t, ldata = l, cdata = c, bdata = b, frame_entity = frame_entity_of(ent, c);
    looked = true;
    ++frames_found;
    return true;
  }
  looked = true;
  return false;
}

void output_writer::draw_mark(const char* justification, const sds_point at, double rotation_degrees,
                              const std::string& text, double height_factor) {
  const std::string rotation = format_real(rotation_degrees, 2, 6);
  if (sds_command(RTSTR, "text", RTSTR, justification, RTPOINT, at, RTREAL, text_height * height_factor, RTSTR,
                  rotation.c_str(), RTSTR, text.c_str(), 0) != RTNORM)
    return;
  set_xdata_on_last_entity("zf_cnc_mark", format_integer(member_number, 2, 0));
}

namespace machine_output {

namespace {

std::string mark_text(const output_writer& w) { return w.mark_code + format_integer(w.member_number, 2, 0); }

}  // namespace

void mark_plate(output_writer& w, const sds_name member) {
  sds_point c1, c2, c3, c4, at;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  mid_point(c1, c2, at);
  at[0] -= w.text_height / 2;
  w.draw_mark("MR", at, 0, mark_text(w));
}

void mark_member_start(output_writer& w, const sds_name member) {
  sds_point c1, c2, c3, c4, at;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  const double h = w.text_height;
  sds_polar(c1, sds_angle(c2, c1), h, at);
  at[0] += h + 40;
  w.draw_mark("ML", at, 0, mark_text(w));
}

void mark_noggin(output_writer& w, const sds_name member) {
  sds_point c1, c2, c3, c4, m1, m2, at;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  mid_point(c1, c2, m1);
  mid_point(c3, c4, m2);
  const char* justification = "MR";
  if (std::fabs(w.plate_end[0] - m2[0]) < std::fabs(w.plate_start[0] - m1[0])) {
    copy_xyz(m2, at);
    at[0] += w.text_height / 2;
    justification = "ML";
  } else {
    copy_xyz(m1, at);
    at[0] -= w.text_height / 2;
  }
  if (field_of(w.material, 0) == "S_NOGGIN") {
    sds_point between;
    mid_point(at, m2, between);
    copy_xyz(between, at);
    justification = "M";
  }
  w.draw_mark(justification, at, 0, mark_text(w));
}

void mark_vertical(output_writer& w, const sds_name member) {
  sds_point p1, p2, at;
  if (get_member_end_points(member, p1, p2) != RTNORM) return;
  const double length = sds_distance(p1, p2), f = length < 2000 ? 0.5 : 0.2;
  sds_polar(p1, sds_angle(p1, p2), length * f, at);
  w.draw_mark("M", at, readable_angle_between(p1, p2), mark_text(w));
}

namespace {

void numbered_mark_at(output_writer& w, const sds_point at) {
  const std::string number = format_integer(w.member_number, 2, 0);
  sds_resbuf* list = sds_buildlist(RTDXF0, "TEXT", 8, "CNC_Mark", 10, at, 11, at, 40, w.text_height, 1, number.c_str(),
                                   62, 41, 72, 4, 0);
  const int made = sds_entmake(list);
  sds_relrb(list);
  if (made == RTNORM) set_xdata_on_last_entity("zf_cnc_mark", number);
}

}  // namespace

void mark_number_left(output_writer& w, const sds_name member) {
  sds_point a, b;
  if (get_trace_end_midpoints(member, a, b) != RTNORM) return;
  sds_point at = {std::min(a[0], b[0]) - 1.25 * w.text_height, a[1], a[2]};
  numbered_mark_at(w, at);
}

void mark_number_beside(output_writer& w, const sds_name member) {
  sds_point c1, c2, c3, c4, at;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  sds_polar(c1, sds_angle(c2, c1), w.text_height, at);
  at[0] = std::min(at[0], c3[0]) + 50;
  if (sds_command(RTSTR, "text", RTSTR, "ml", RTPOINT, at, RTREAL, w.text_height, RTSTR, "0", RTSTR,
                  format_integer(w.member_number, 2, 0).c_str(), 0) != RTNORM)
    return;
  set_xdata_on_last_entity("zf_cnc_mark", format_integer(w.member_number, 2, 0));
  set_last_entity_properties("CNC_Mark", "Continuous", 41);
}

void mark_number_above(output_writer& w, const sds_name member, const std::string& kind_word) {
  sds_point a, b, at;
  if (kind_word == "WEB" || kind_word == "KBRACE" || kind_word == "LSTUD") {
    sds_point s, e;
    if (get_trace_centre_line(member, s, e, at) != RTNORM) return;
  } else {
    if (get_trace_end_midpoints(member, a, b) != RTNORM) return;
    at[0] = a[0], at[1] = std::max(a[1], b[1]) + w.text_height, at[2] = a[2];
  }
  numbered_mark_at(w, at);
}

}  // namespace machine_output

std::string output_writer::refusal_place() const {
  return "Frame " + frame_name + ", member " + mark_code + format_integer(member_number, 2, 0);
}
