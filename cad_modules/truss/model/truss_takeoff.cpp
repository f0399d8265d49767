#include "truss_takeoff.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/member_geometry.h"
#include "common/output/position_helpers.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "gui/Dialogs.h"
#include "truss/settings/truss_settings.h"

using machine_output::lines_cross;
using machine_output::segments_cross;

namespace {

constexpr const char* kGirderOnGirder =
    "A girder truss was detected loading onto another girder truss... This sort of load is outside the scope of the "
    "software and will need to be designed and checked by a structural engineer... Please proceed with caution...";

const char* const kTypeLetters[] = {
    "STD A GABLE D DUTCH C SADDLE C RADIAL A ", "GIRDER C HALF D HALFGABLE D ",
    "HALFSADDLE E HALFGIRDER E HALFDUTCH ",     "E RHHALF D RHHALFGABLE D RHHALFSADDLE ",
    "E RHHALFGIRDER E RHHALFDUTCH E TRUNC ",    "B TRUNCGABLE E TRUNCDUTCH B HALFSADDLE ",
    "E TRUNCRADIAL B TRUNCGIRDER C HALFTRUNC ", "F HALFTRUNCSADDLE F HALFTRUNCDUTCH F ",
    "HALFTRUNCGABLE F RHTRUNCGIRDER C ",        "RHHALFTRUNC F RHHALFTRUNCSADDLE F ",
    "RHHALFTRUNCDUTCH F RHHALFTRUNCGABLE ",     "F HALFTRUNCGIRDER F JACK G CEILING ",
    "I SCEILING I HIP-LH H RHHALFTRUNCGIRDER ", "F JACK G CEILING I HIP-LH H HIP-RH H ",
    "HIP H TRIMMER K GABLE_FRAME K VER I "};

bool holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string fmt(double v, int decimals) { return format_real(v, 2, decimals); }

// Rounded as the take-off rounds: 0.45 added, then truncated toward zero.
double rounded(double v) { return std::trunc(v + 0.45); }

// A plan line's records by the kept records' rule: absent only where the line does not carry the
// record; one given twice, held empty or (a number) that is no number is refused naming the line.
std::string plan_line_name(const sds_name ent) { return describe_entity(ent, "the plan line"); }

bool xdata(const sds_name ent, const char* app, std::string& out) {
  const kept_record r = read_kept_record(ent, app, plan_line_name(ent), record_need::optional);
  if (r.present) out = r.text;
  return r.present;
}

double xdata_real(const sds_name ent, const char* app, double fallback, number_range range = {},
                  bool* present = nullptr) {
  return read_kept_number(ent, app, plan_line_name(ent), record_need::optional, range, present, fallback);
}

// The layouts keep a record the system's layout leaves out (a hip's or jack's decrease, the layout
// record itself) as one empty text: that one reads as none.
bool written_empty(const sds_name ent, const char* app) {
  const std::vector<std::string> texts = get_xdata_texts(ent, app);
  return texts.size() == 1 && trimmed(texts[0]).empty();
}

// A truss's spacing and pitch: a spacing under 1 mm, or a pitch outside 0 to 90 degrees, is no
// roof's.
constexpr number_range kSpacing{1, 1e5}, kPitch{0, 90};

void scaled_ends(const sds_name ent, double factor, sds_point a, sds_point b) {
  get_member_end_points(ent, a, b);
  for (int k = 0; k < 3; ++k) a[k] /= factor, b[k] /= factor;
}

double angle_of(const sds_point a, const sds_point b) { return std::atan2(b[1] - a[1], b[0] - a[0]); }

void moved(const sds_point p, double angle, double distance, sds_point out) {
  out[0] = p[0] + distance * std::cos(angle);
  out[1] = p[1] + distance * std::sin(angle);
  out[2] = p[2];
}

// The entities of a set, in set order.
std::vector<std::array<long, 2>> members_of(const sds_name ss) {
  std::vector<std::array<long, 2>> out;
  long count = 0;
  if (sds_sslength(ss, &count) != RTNORM) return out;
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(ss, i, ent) == RTNORM) out.push_back({ent[0], ent[1]});
  }
  return out;
}

long select(const char* types, const char* apps, sds_name ss) {
  sds_resbuf* filter = sds_buildlist(RTDXF0, types, -3, 1001, apps, 0);
  const int status = sds_ssget("X", nullptr, nullptr, filter, ss);
  sds_relrb(filter);
  long count = 0;
  if (status == RTNORM) sds_sslength(ss, &count);
  if (status != RTNORM) ss[0] = ss[1] = 0;
  return count;
}

bool any_entity(sds_resbuf* filter) {
  sds_name ss;
  const bool found = sds_ssget("X", nullptr, nullptr, filter, ss) == RTNORM;
  if (found) sds_ssfree(ss);
  sds_relrb(filter);
  return found;
}

std::string layer_zero_record(const char* app) { return read_layer_zero_record(app).text; }

}  // namespace

const char* const truss_takeoff::kDefaultRecord =
    "A Development N1 W35-SHEET STD 1200 \"20.000 20.000\" \"0.000 0.000\" 7000 0 0 0 600 600 0 0 \"79.8 79.8\" 0 "
    "\"0 7000\" 0 0 0 0 0 1";

std::string truss_takeoff::letter_table() {
  std::string table;
  for (const char* part : kTypeLetters) table += part;
  return table;
}

std::string truss_takeoff::type_letter(const std::string& type) {
  const std::string table = letter_table();
  const std::size_t at = type.empty() ? std::string::npos : table.find(type);
  if (at == std::string::npos || at + type.size() + 1 >= table.size()) return "X";
  return std::string(1, table[at + type.size() + 1]);
}

std::string truss_takeoff::label_key(const std::string& label) {
  const std::size_t head = starts_with(label, "GI") || starts_with(label, "TI") ? 2 : 1;
  if (label.size() < head) return label;
  const std::string rest = "000000" + label.substr(head);
  return label.substr(0, head) + rest.substr(rest.size() - 4);
}

int truss_takeoff::take_off(truss_globals& t) {
  t.material_selection = layer_zero_record("Material Selection");
  took_built_in = false;
  girder_on_girder = 0;
  unique_lines.clear();
  line_counts.clear();
  plan_line_count_ = select("LINE,TRACE", "zt_ty,support_line", plan_lines_);
  eave_line_count_ = select("LINE,TRACE", "zt_eave", eave_lines_);
  support_line_count_ = select("LINE,TRACE", "support_line,zt_girder", support_lines_);
  int answer = 1;
  if (support_line_count_ > 0) {
    t.build_mode = 1;
    // A damaged plan line stops the take-off; its selections are let go first.
    try {
      plan_take_off(t);
    } catch (const record_error&) {
      free_sets();
      throw;
    }
    // A take-off that skips every line has found nothing.
    if (t.takeoff_records.empty()) t.build_mode = 9, answer = 0;
  } else if (any_entity(sds_buildlist(RTDXF0, "LWPOLYLINE", -3, 1001, "takeoff data", 0)) ||
             any_entity(sds_buildlist(RTDXF0, "INSERT", -3, 1001, "vd_bsize", 0)) ||
             any_entity(sds_buildlist(RTDXF0, "INSERT", 2, "bor7", 0))) {
    answer = 0;
    t.build_mode = 9;
    if (any_entity(sds_buildlist(RTDXF0, "LWPOLYLINE", -3, 1001, "takeoff data", 0))) {
      t.build_mode = 3;
      if (recheck_selected_truss && recheck_selected_truss(t) == RTNORM) {
        answer = 1;
      } else if (append_drawn_truss && append_drawn_truss(t) == RTNORM) {
        t.build_mode = 4;
        answer = 1;
      } else {
        t.build_mode = 9;
      }
    }
  } else {
    // The plan's trusses are taken off between their support lines: without any, the builder
    // opens on the last truss built, which a layout's user would not expect unsaid.
    if (plan_line_count_ > 0)
      sds_prompt(
          "\nThe trusses of the plan have no support lines: code the walls they bear on with ts, then take them "
          "off with tto...\n");
    std::string record;
    if (!read_setting(zelttruss::kSettingsSection, "last truss", record)) {
      // The built-in truss is of the job's own system, so that the file it reads is the one the
      // job names.
      record = kDefaultRecord;
      set_record_field(
          record,
          kept_record_of(zelttruss::read_job_truss_settings(), "truss job settings", "the job").field(1, "system"), 1);
      took_built_in = true;
    }
    t.build_mode = 2;
    t.takeoff_records.push_back(record);
  }
  free_sets();
  return answer;
}

void truss_takeoff::free_sets() {
  for (sds_name* ss : {&plan_lines_, &eave_lines_, &support_lines_})
    if ((*ss)[0] || (*ss)[1]) sds_ssfree(*ss), (*ss)[0] = (*ss)[1] = 0;
}

void truss_takeoff::plan_take_off(truss_globals& t) {
  double started = 0;
  start_timer(started);
  for (const auto& e : members_of(plan_lines_)) {
    const sds_name ent = {e[0], e[1]};
    std::string line;
    if (take_off_line(t, ent, line)) tally(line);
  }
  for (std::size_t i = 0; i < unique_lines.size(); ++i)
    t.takeoff_records.push_back(unique_lines[i] + " " + fmt(line_counts[i], 0));
  sort_string_array(t.takeoff_records);
  if (t.takeoff_records.empty()) return;
  write_setting(zelttruss::kSettingsSection, "last truss", t.takeoff_records.front());
  print_elapsed_time(started);
  if (girder_on_girder == 1)
    gui::MessageBox(kGirderOnGirder, get_dialog_title(),
                    gui::MB_OK | gui::MB_ICONSTOP | gui::MB_TOPMOST | gui::MB_SETFOREGROUND);
}

void truss_takeoff::tally(const std::string& line) {
  for (std::size_t i = 0; i < unique_lines.size(); ++i)
    if (same_text(unique_lines[i], line)) {
      line_counts[i] += 1;
      return;
    }
  unique_lines.push_back(line);
  line_counts.push_back(1);
}

bool truss_takeoff::take_off_line(const truss_globals& t, const sds_name ent, std::string& line) {
  const double factor = t.drawing_unit_factor;
  scaled_ends(ent, factor, line_start_, line_end_);
  std::string system, label, loading, type;
  if (!xdata(ent, "zt_sy", system)) return false;
  if (!xdata(ent, "zt_labeled", label) || label.empty()) return false;
  line = "\"" + system + "\" " + label + " ";
  if (!xdata(ent, "zt_wl", loading)) return false;
  line += " \"" + loading + "\" ";
  if (!xdata(ent, "zt_ty", type) || type == "VSUPPORT") return false;
  line += type + " ";
  line = type_letter(type) + label_key(label) + " " + line;
  bool present = false;
  spacing_ = xdata_real(ent, "zt_sp", 0, kSpacing, &present);
  if (!present) return false;
  line += fmt(spacing_, 0) + " ";
  pitch_ = xdata_real(ent, "zt_pi", 0, kPitch, &present);
  if (!present) return false;
  const double ceiling = xdata_real(ent, "zt_ceiling", 0);
  line += "\"" + fmt(pitch_, 3) + " " + fmt(pitch_, 3) + "\" \"" + fmt(ceiling, 3) + " " + fmt(ceiling, 3) + "\" ";

  sds_point start = {line_start_[0], line_start_[1], 0}, end = {line_end_[0], line_end_[1], 0};
  if (get_xdata_point(ent, start, 1011, "tstart"))
    for (double& v : start) v /= factor;
  if (get_xdata_point(ent, end, 1011, "tend"))
    for (double& v : end) v /= factor;
  toe_height_ = xdata_real(ent, "zt_toe", 0);
  overall_length_ =
      sds_distance(start, end) - (written_empty(ent, "zt_decrease") ? 0 : xdata_real(ent, "zt_decrease", 0));
  start_offset_ = sds_distance(line_start_, start);
  end_offset_ = sds_distance(line_end_, end);
  const bool saddle = holds(type, "SADDLE"), half = holds(type, "HALF");
  const double a = start_offset_ <= 10 ? 1 : 0, b = end_offset_ <= 10 && !half ? 1 : 0;
  const double run_per_toe = 1 / std::tan(pitch_ * std::numbers::pi / 180);
  if (saddle) overall_length_ -= toe_height_ * (a + b) * run_per_toe;
  line += fmt(overall_length_, 0) + " " + fmt(start_offset_, 0) + " " + fmt(end_offset_, 0) + " ";
  overall_length_ -= start_offset_ + end_offset_;

  double height = xdata_real(ent, "zt_hi", 0);
  if (type == "GABLE_FRAME") {
    // A frame's height is measured across its outline; a line coded as a frame has none (its
    // first and fourth corners are its two ends) and keeps the height it carries.
    sds_point c[4];
    if (get_entity_corners(ent, c[0], c[1], c[2], c[3]) == RTNORM && sds_distance(c[0], c[1]) > 0)
      height = sds_distance(c[0], c[3]) / factor;
  }
  line += fmt(height, 3) + " ";

  double start_eave = 0, end_eave = 0, start_girder = 0, end_girder = 0;
  std::string start_drop, end_drop;
  eave_of_end(t, ent, line_start_, line_end_, start_eave, start_drop, start_girder);
  eave_of_end(t, ent, line_end_, line_start_, end_eave, end_drop, end_girder);
  line += fmt(start_girder, 0) + " " + fmt(end_girder, 0) + " \"" + start_drop + "\" \"" + end_drop + "\" ";
  if (saddle) {
    start_eave += toe_height_ * a * run_per_toe;
    end_eave += toe_height_ * b * run_per_toe;
  }
  line += "\"" + fmt(toe_height_, 1) + " " + fmt(toe_height_, 1) + "\" ";
  const double rail = type == "GABLE_FRAME" ? rail_height_of_frame(t, ent) : xdata_real(ent, "zt_rheight1", 0);
  line += fmt(rail, 0) + " ";
  line += "\"" + supports_of(t, ent, type, start_eave, end_eave, start_girder, end_girder) + "\" ";
  line += holds(type, "GIRDER") ? girder_loads_of(t, ent) : "0 0 ";
  line += "0 0 0";
  return true;
}

void truss_takeoff::eave_of_end(const truss_globals& t, const sds_name ent, const sds_point end, const sds_point other,
                                double& eave, std::string& drop_off, double& girder) {
  eave = 0;
  drop_off = "0";
  for (const auto& e : members_of(eave_lines_)) {
    const sds_name line = {e[0], e[1]};
    sds_point a, b;
    scaled_ends(line, t.drawing_unit_factor, a, b);
    if (sds_distance(a, end) >= 2 && sds_distance(b, end) >= 2) continue;
    eave = rounded(sds_distance(a, b));
    if (!xdata(line, "zt_dropoff", drop_off)) drop_off = "0";
    // An eave line serves the first truss end that finds it.
    sds_ssdel(line, eave_lines_);
    --eave_line_count_;
    break;
  }
  girder = eave;
  if (eave != 0) return;
  const double inward = angle_of(end, other), left = inward + std::numbers::pi / 2;
  sds_point inside, beyond, p1, p2;
  moved(end, inward, 10, inside);
  moved(end, inward, -100, beyond);
  moved(inside, left, 1, p1);
  moved(beyond, left, 1, p2);
  for (const auto& e : members_of(support_lines_)) {
    const sds_name line = {e[0], e[1]};
    if (same_entity(line, ent) || !has_xdata(line, "zt_girder")) continue;
    sds_point a, b, at;
    scaled_ends(line, t.drawing_unit_factor, a, b);
    if (!segments_cross(p1, p2, a, b, at)) continue;
    girder = -1;
    return;
  }
}

namespace {

// The lines that may carry a truss: for jack, hip and half trusses the plan's lines carrying any
// of the support and truss applications (other trusses carry them), for the others the support
// lines.
bool may_carry(const sds_name line, const std::string& type) {
  if (holds(type, "JACK") || holds(type, "HIP") || holds(type, "HALF")) {
    for (const char* app : {"support_line", "zt_trunc", "zt_dutch", "zt_std", "zt_girder"})
      if (has_xdata(line, app)) return true;
    return false;
  }
  return has_xdata(line, "support_line");
}

}  // namespace

std::string truss_takeoff::supports_of(const truss_globals& t, const sds_name ent, const std::string& type,
                                       double start_eave, double end_eave, double start_girder, double end_girder) {
  std::vector<double> positions;
  if (holds(type, "SADDLE")) {
    const double n = std::ceil(overall_length_ / (spacing_ + 1));
    for (int i = 0; i <= static_cast<int>(n); ++i) positions.push_back(std::round(i * overall_length_ / n));
  } else {
    const double along = angle_of(line_start_, line_end_);
    sds_point from, to;
    moved(line_start_, along, -(start_eave + 5), from);
    moved(line_end_, along, end_eave + 5, to);
    const bool jack = holds(type, "JACK") || holds(type, "HIP") || holds(type, "HALF");
    const sds_name& candidates = jack ? plan_lines_ : support_lines_;
    for (const auto& e : members_of(candidates)) {
      const sds_name line = {e[0], e[1]};
      if (same_entity(line, ent) || !may_carry(line, type)) continue;
      sds_point a, b, at;
      scaled_ends(line, t.drawing_unit_factor, a, b);
      if (!segments_cross(from, to, a, b, at)) continue;
      const double u = std::clamp(sds_distance(from, at) - 5, 0.0, std::max(0.0, sds_distance(from, to) - 10));
      positions.push_back(rounded(u - start_eave));
    }
    std::sort(positions.begin(), positions.end());
    // A wall coded on its outline and its centre line is one support: of the lines crossed within
    // a wall's width of each other, the one nearer the middle of the truss, inside the wall.
    constexpr double kWallWidth = 100;
    const double middle = sds_distance(line_start_, line_end_) / 2;
    std::vector<double> one_a_wall;
    for (const double p : positions) {
      if (!one_a_wall.empty() && p - one_a_wall.back() < kWallWidth) {
        if (std::fabs(p - middle) < std::fabs(one_a_wall.back() - middle)) one_a_wall.back() = p;
        continue;
      }
      one_a_wall.push_back(p);
    }
    positions = std::move(one_a_wall);
  }
  std::string list;
  for (double p : positions) list += fmt(p, 0) + " ";
  // An end carried by a girder is a support there, unless one already stands within a wall's
  // width of it (a jack whose line starts on the girder crosses it there too): two supports at
  // one place leave its frame unsolvable.
  constexpr double kOneSupport = 100;
  const double length = sds_distance(line_start_, line_end_);
  const bool at_end = !positions.empty() && positions.back() > length - kOneSupport;
  const bool at_start = !positions.empty() && positions.front() < kOneSupport;
  if ((has_xdata(ent, "zt_rhsup") || end_girder == -1) && !(end_girder == -1 && at_end)) list += fmt(length, 0) + " ";
  if (start_girder == -1 && !at_start) list += "0 ";
  return trimmed(list);
}

std::string truss_takeoff::girder_loads_of(const truss_globals& t, const sds_name ent) {
  std::string positions;
  double area = 0;
  for (const auto& e : members_of(plan_lines_)) {
    const sds_name carried = {e[0], e[1]};
    if (same_entity(carried, ent) || !has_xdata(carried, "zt_pi")) continue;
    sds_point a, b;
    scaled_ends(carried, t.drawing_unit_factor, a, b);
    // The carried truss's offset from its line: word 2 of field 30 of its layout record, none
    // where the record (a short layout) holds no such word.
    const kept_record prop = written_empty(carried, "zt_prop")
                                 ? kept_record{}
                                 : read_kept_record(carried, "zt_prop", plan_line_name(carried), record_need::optional);
    double offset = 0;
    if (prop.present && prop.field_count() > 30) {
      const kept_record offsets = prop.group(30, "layout offsets");
      if (offsets.field_count() > 2) offset = offsets.number(2, "offset");
    }
    const double along = angle_of(a, b), right = along - std::numbers::pi / 2;
    sds_point s1, s2, e1, e2, p1, p2, q1, q2, at;
    moved(a, along, -100, s1);
    moved(a, along, 40, s2);
    moved(b, along, -50, e1);
    moved(b, along, 100, e2);
    moved(s1, right, offset, p1);
    moved(s2, right, offset, p2);
    moved(e1, right, offset, q1);
    moved(e2, right, offset, q2);
    if (!segments_cross(line_start_, line_end_, q1, q2, at) && !segments_cross(line_start_, line_end_, p1, p2, at))
      continue;
    if (has_xdata(carried, "zt_girder")) {
      girder_on_girder = 1;
      mark_point(at, 1);
    }
    if (sds_distance(at, line_start_) <= 100 || sds_distance(at, line_end_) <= 100) continue;
    positions += (positions.empty() ? "" : " ") + fmt(sds_distance(line_start_, at), 0);
    // The part of the carried truss this girder takes: up to its nearest support of its own.
    std::string type;
    xdata(carried, "zt_ty", type);
    double reach = sds_distance(a, b);
    for (const auto& s :
         members_of(holds(type, "JACK") || holds(type, "HIP") || holds(type, "HALF") ? plan_lines_ : support_lines_)) {
      const sds_name support = {s[0], s[1]};
      if (same_entity(support, ent) || same_entity(support, carried) || !may_carry(support, type)) continue;
      sds_point c, d, x;
      scaled_ends(support, t.drawing_unit_factor, c, d);
      if (segments_cross(a, b, c, d, x)) reach = std::min(reach, sds_distance(at, x));
    }
    area += xdata_real(carried, "zt_sp", 0, kSpacing) * reach;
  }
  return fmt(overall_length_ > 0 ? area / overall_length_ : 0, 0) + " \"" + (positions.empty() ? "0" : positions) +
         "\" ";
}

double truss_takeoff::rail_height_of_frame(const truss_globals& t, const sds_name ent) const {
  sds_point c[4];
  if (get_entity_corners(ent, c[0], c[1], c[2], c[3]) != RTNORM) return 0;
  sds_point centre = {0, 0, 0};
  for (const sds_point& p : c)
    for (int k = 0; k < 2; ++k) centre[k] += p[k] / 4;
  sds_resbuf* polygon = nullptr;
  sds_resbuf** tail = &polygon;
  for (const sds_point& p : c) {
    sds_point out;
    moved(p, angle_of(centre, p), 2 * t.drawing_unit_factor, out);
    *tail = sds_buildlist(RTPOINT, out, 0);
    tail = &(*tail)->rbnext;
  }
  sds_resbuf* filter = sds_buildlist(RTDXF0, "LINE", -3, 1001, "ZT_GABLE", 0);
  sds_name ss;
  const int found = sds_ssget("CP", polygon, nullptr, filter, ss);
  sds_relrb(polygon);
  sds_relrb(filter);
  if (found != RTNORM) return 0;
  sds_name gable;
  double height = 0;
  if (sds_ssname(ss, 0, gable) == RTNORM) {
    sds_point a, b, middle, across, at;
    get_member_end_points(gable, a, b);
    for (int k = 0; k < 3; ++k) middle[k] = (a[k] + b[k]) / 2;
    moved(middle, angle_of(a, b) + std::numbers::pi / 2, 1000, across);
    if (lines_cross(middle, across, c[0], c[1], at)) height = sds_distance(middle, at) / t.drawing_unit_factor;
  }
  sds_ssfree(ss);
  return height;
}
