// The plan take-off run, the record of one truss and the exchange files.
#include "zt_take_offs.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/report_line_files.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/output/position_helpers.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/views/reference_views.h"
#include "truss/model/truss_takeoff.h"
#include "truss/plan/zt_integrity.h"
#include "truss/settings/job_records.h"
#include "truss/support/support_routines.h"

using machine_output::lines_cross;
using machine_output::segments_cross;

const char* const zt_take_offs::kFiles[7] = {"zelttruss_points.txt",   "zelttruss_client.tmp", "zelttruss_far_loc.tmp",
                                             "zelttruss_near_loc.tmp", "zelttruss_data.txt",   "zelttruss_loads.tmp",
                                             "zelttruss_toa.tmp"};

const std::array<std::array<const char*, 3>, 12> zt_take_offs::kHalfTypes = {{
    {"STD", "HALF", "RHHALF"},
    {"GABLE", "HALFGABLE", "RHHALFGABLE"},
    {"DUTCH", "HALFDUTCH", "RHHALFDUTCH"},
    {"SADDLE", "HALFSADDLE", "RHHALFSADDLE"},
    {"RADIAL", "HALFRADIAL", "RHHALFRADIAL"},
    {"GIRDER", "HALFGIRDER", "RHHALFGIRDER"},
    {"TRUNC", "HALFTRUNC", "RHHALFTRUNC"},
    {"TRUNCGABLE", "HALFTRUNCGABLE", "RHHALFTRUNCGABLE"},
    {"TRUNCDUTCH", "HALFTRUNCDUTCH", "RHHALFTRUNCDUTCH"},
    {"TRUNCSADDLE", "HALFTRUNCSADDLE", "RHHALFTRUNCSADDLE"},
    {"TRUNCRADIAL", "HALFTRUNCRADIAL", "RHHALFTRUNCRADIAL"},
    {"TRUNCGIRDER", "HALFTRUNCGIRDER", "RHHALFTRUNCGIRDER"},
}};

namespace {

constexpr const char* kAuxApps =
    "zt_eave,support_line,zt_saddle,zt_girder,zt_hip,zt_rheight1,zt_trunc,zt_packer,zt_crown";
constexpr const char* kBearingApps[] = {"zt_std", "zt_girder", "zt_trunc", "zt_half", "zt_gable", "zt_jack"};

bool holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
std::string whole(double v) { return format_real(v, 2, 0); }
// A plan line's record by the kept records' rule: empty when the line does not carry it; one given
// twice or held empty is refused naming the line. (The layouts keep a decrease or layout record
// their system leaves out as one empty text: that one reads as none.)
std::string xtext(const sds_name ent, const char* app) {
  const std::vector<std::string> texts = get_xdata_texts(ent, app);
  if (texts.size() == 1 && trimmed(texts[0]).empty()) return {};
  return read_kept_record(ent, app, describe_entity(ent, "the plan line"), record_need::optional).text;
}

// A plan line's number record (its spacing, pitch, height, toe, ceiling, roof heights), read
// whole and kept as its text, as the take-off record carries it on; empty when the line does not
// carry it, refused naming the line when it is no number of the range.
std::string xnumber(const sds_name ent, const char* app, number_range range = {}) {
  if (!has_xdata(ent, app)) return {};
  const kept_record r = read_kept_record(ent, app, describe_entity(ent, "the plan line"), record_need::optional);
  if (!r.present) return {};
  if (r.field_count() != 1) r.refuse("(\"" + r.text + "\") is no number");
  r.number(0, "its value", range);
  return r.field(0, "its value");
}

// Word `word` of field `field` of a plan line's record (its layout record, its decrease), read
// whole; `absent` where the record or the field holds no such word (a short layout).
double record_word(const sds_name ent, const char* app, int field, int word, const char* name, double absent = 0) {
  const std::string text = xtext(ent, app);
  if (text.empty()) return absent;
  const kept_record r = kept_record_of(text, app, describe_entity(ent, "the plan line"));
  if (r.field_count() <= field) return absent;
  if (word < 0) return r.number(field, name);
  const kept_record g = r.group(field, name);
  return g.field_count() > word ? g.number(word, name) : absent;
}

// A word of a record the take-off itself worked out or checked (a length, a drop-off, a pitch
// code); 0 for none.
double number(const std::string& text) {
  double value = 0;
  read_number_text(text, value);
  return value;
}

bool xpoint(const sds_name ent, const char* app, sds_point p) { return get_xdata_point(ent, p, 1011, app); }

double tan_degrees(double degrees) { return std::tan(degrees * std::numbers::pi / 180); }

// p moved d along the direction from a to b.
void toward(const sds_point p, const sds_point a, const sds_point b, double d, sds_point out) {
  sds_polar(p, sds_angle(a, b), d, out);
}

void copy_point(const sds_point from, sds_point to) { to[0] = from[0], to[1] = from[1], to[2] = from[2]; }

bool carries_any(const sds_name ent, std::initializer_list<const char*> apps) {
  for (const char* app : apps)
    if (has_xdata(ent, app)) return true;
  return false;
}

bool bears(const sds_name ent) {
  for (const char* app : kBearingApps)
    if (has_xdata(ent, app)) return true;
  return false;
}

bool add_unique(std::vector<std::string>& list, const std::string& text) {
  if (std::find(list.begin(), list.end(), text) != list.end()) return false;
  list.push_back(text);
  return true;
}

std::vector<std::array<long, 2>> members(const owned_selection& set) {
  std::vector<std::array<long, 2>> out;
  sds_name e;
  for (long i = 0; set.at(i, e); ++i) out.push_back({e[0], e[1]});
  return out;
}

}  // namespace

// ---- the run

void zt_take_offs::run_tto() {
  if (!zt_take_offs().run(0)) fail_command();
}

bool zt_take_offs::select_trusses() {
  sds_prompt("\nSelect Trusses for Takeoff or Return for Global Selection...\n");
  int status = RTCAN;
  if (mode_ == 0) status = own_.select(nullptr, "", "zt_labeled");
  if (mode_ == 1 || (status != RTNORM && status != RTCAN)) status = own_.select("X", "", "zt_labeled");
  if (status != RTNORM) {
    sds_prompt("\nSorry...No Trusses Were Found...\n");
    // The take-off reads labelled trusses: a layout not yet labelled is labelled with c:tl first.
    if (mode_ != 2 && any_plan_truss())
      sds_prompt("\nThe trusses of the layout are not labelled yet: label them with tl, then take them off...\n");
    return false;
  }
  return true;
}

bool zt_take_offs::any_plan_truss() {
  owned_selection plan;
  return plan.select("X", "LINE,TRACE", "zt_ty") == RTNORM;
}

bool zt_take_offs::run(int mode) {
  mode_ = mode;
  if (!select_trusses()) return false;
  prepare(own_.name());
  zt_integrity::run_tic();
  build_sets();
  std::string points;
  take_off_all(points);
  const bool written = write_files(points);
  own_.release();
  if (written) sds_prompt("\nTakeoff Complete...\n");
  return written;
}

void zt_take_offs::run_silent(const sds_name trusses) {
  mode_ = 2;
  prepare(trusses);
  build_sets();
  std::string points;
  take_off_all(points);
}

void zt_take_offs::prepare(const sds_name trusses) {
  trusses_[0] = trusses[0], trusses_[1] = trusses[1];
  records.clear(), near_supports.clear(), far_supports.clear(), loadings.clear();
  truss_list_.clear();
  view_offsets_.clear();
  sds_name e;
  for (long i = 0; sds_ssname(trusses_, i, e) == RTNORM; ++i) truss_list_.push_back({e[0], e[1]});
  // Where each truss's view lies against the primary view.
  reference_point_list points;
  zt_ref().assign_reference_views(trusses_, points);
  for (std::size_t i = 0; i < truss_list_.size(); ++i) {
    sds_point p, q;
    if (points.get(i, p, q) == RTNORM)
      view_offsets_.push_back({q[0] - p[0], q[1] - p[1]});
    else
      view_offsets_.push_back({0, 0});
  }
  get_drawing_units(u_, lunits_, luprec_);
}

void zt_take_offs::build_sets() {
  eaves_.clear(), supports_.clear(), girders_.clear(), breaks_.clear();
  owned_selection aux;
  if (aux.select("X", "", kAuxApps) != RTNORM) return;
  for (const entity& a : members(aux)) {
    const sds_name e = {a[0], a[1]};
    if (has_xdata(e, "zt_eave")) eaves_.push_back(a);
    if (has_xdata(e, "support_line") ||
        (has_xdata(e, "zt_packer") &&
         kept_record_of(xtext(e, "zt_packer"), "zt_packer", describe_entity(e, "the packer")).field(5, "support") ==
             "Yes"))
      supports_.push_back(a);
    if (has_xdata(e, "zt_girder")) girders_.push_back(a);
    if ((has_xdata(e, "zt_saddle") && holds(xtext(e, "zt_ty"), "TRUNC")) ||
        carries_any(e, {"zt_trunc", "zt_crown", "zt_hip", "zt_rheight1"}))
      breaks_.push_back(a);
  }
}

void zt_take_offs::take_off_all(std::string& points) {
  for (std::size_t i = 0; i < truss_list_.size(); ++i) {
    const sds_name ent = {truss_list_[i][0], truss_list_[i][1]};
    std::string line;
    const takeoff_record r = read_truss(ent, static_cast<long>(i), line);
    const std::string text = r.text();
    if (r.type != "BRACE" && text.size() > 20) records.push_back(text);
    points += line;
  }
}

bool zt_take_offs::write_files(const std::string& points) {
  std::vector<std::string> texts(7);
  texts[0] = points;
  const std::string job = build_job_details();
  std::string drawing;
  get_sysvar_string("dwgname", drawing);
  texts[1] = job_detail(job, 0) + "\n" + job_detail(job, 1) + "\n" + job_detail(job, 2) + "\n" + drawing + "\n";
  for (const std::string& entry : far_supports) texts[2] += "(" + entry + ")\n";
  for (const std::string& entry : near_supports) texts[3] += "(" + entry + ")\n";
  std::vector<std::string> sorted = records;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 0; i < sorted.size();) {
    const std::string& record = sorted[i];
    if (kept_field(record, 5, "the take-off record") == "VSUPPORT") {
      ++i;
      continue;
    }
    const std::size_t n = static_cast<std::size_t>(std::count(sorted.begin(), sorted.end(), record));
    const std::size_t blank = record.find(' ', 1);
    texts[4] += "(" + (blank == std::string::npos ? std::string() : record.substr(blank + 1)) + " " +
                whole(static_cast<double>(n)) + ")\n";
    i += n;
  }
  for (const std::string& loading : loadings) texts[5] += loading + "\n";
  owned_selection toa;
  if (toa.select("X", "TEXT", "toa data") == RTNORM)
    for (const entity& a : members(toa)) {
      const sds_name e = {a[0], a[1]};
      texts[6] += xtext(e, "toa data") + "\n";
    }
  bool all = true;
  for (int k = 0; k < 7; ++k) {
    const std::string path = temp_file_path(kFiles[k]);
    if (!write_module_text_lf(path, texts[k])) {
      prompt_write_failure(path);
      all = false;
    }
  }
  return all;
}

// ---- one truss

void zt_take_offs::convert_half(const sds_name ent) {
  const std::string type = upper(xtext(ent, "zt_ty"));
  const auto row = std::find_if(kHalfTypes.begin(), kHalfTypes.end(), [&](const auto& r) { return type == r[0]; });
  sds_point p1, p2, e1, e2;
  if (row == kHalfTypes.end() || !xpoint(ent, "zt_p1", p1) || !xpoint(ent, "zt_p2", p2)) return;
  if (get_member_end_points(ent, e1, e2) != RTNORM) return;
  const double h = sds_distance(p1, p2) / 2;
  if (sds_distance(p2, e2) > h - 1) {
    set_xdata_text(ent, "zt_ty", (*row)[1]);
    set_xdata_point(ent, "zt_p2", e2);
  } else if (sds_distance(p1, e1) > h - 1) {
    set_xdata_text(ent, "zt_ty", (*row)[2]);
    set_xdata_point(ent, "zt_p1", p2);
    set_xdata_point(ent, "zt_p2", e1);
    set_entity_point(ent, e2, 10);
    set_entity_point(ent, e1, 11);
  }
}

takeoff_record zt_take_offs::read_truss(const sds_name ent, long index, std::string& points) {
  // 1. A full truss whose line stops at the middle of its span is a half truss.
  convert_half(ent);
  // 2. Every truss starts from the defaults: nothing is carried over from the truss before.
  takeoff_record r;
  sds_point e1, e2;
  get_member_end_points(ent, e1, e2);
  r.system = xtext(ent, "zt_sy");
  r.type = upper(xtext(ent, "zt_ty"));
  r.loading = xtext(ent, "zt_wl");
  r.spacing = xnumber(ent, "zt_sp", {1, 1e5});
  r.label = xtext(ent, "zt_labeled");
  if (has_xdata(ent, "zt_toe")) r.toe_height = xnumber(ent, "zt_toe");
  if (mode_ == 2) get_entity_string(ent, r.label, 5);
  // 3. The sort letter: the word after the type's first place in the letter table.
  const std::string table = truss_takeoff::letter_table();
  const std::size_t at = r.type.empty() ? std::string::npos : table.find(r.type);
  if (at != std::string::npos) r.sort_letter = kept_field(table.substr(at), 1, "the truss types' letter table");
  // 4. The loading set's record, once per run; a damaged one is refused naming it, never passed on.
  if (has_xdata(ent, "zt_wl")) {
    const std::string record = own_loading_set("zt_load_" + text_after_dash(r.loading));
    if (!record.empty() &&
        std::none_of(loadings.begin(), loadings.end(), [&](const std::string& l) { return same_text(l, record); }))
      loadings.push_back(record);
  }
  // 5. The pitch code: thousandths of a degree; a gable frame's is the length of its outline side.
  const double pitch = number(xnumber(ent, "zt_pi", {0, 90}));
  r.pitch_code = whole(pitch * 1000);
  if (r.type == "GABLE_FRAME") {
    sds_point a, b;
    if (get_entity_point(ent, a, 10) == RTNORM && get_entity_point(ent, b, 13) == RTNORM)
      r.pitch_code = whole(sds_distance(a, b) * 1000 / u_);
  }
  // 6. Height.
  if (has_xdata(ent, "zt_hi")) r.height = xnumber(ent, "zt_hi");
  if (r.type == "GABLE_FRAME") r.height = gable_frame_height(ent, r.height);
  // 7. The saddle attached to a truncated truss.
  if (holds(r.type, "TRUNC") && !holds(r.type, "SADDLE")) r.saddle_point = saddle_point_of(ent);
  // 8.
  if (has_xdata(ent, "zt_ceiling")) r.ceiling = xnumber(ent, "zt_ceiling");
  // 9. A girder or saddle with a height is truncated.
  if (r.height != "0" && r.type == "GIRDER") r.type = "TRUNCGIRDER";
  if (r.height != "0" && r.type == "SADDLE") r.type = "TRUNCSADDLE";
  // 10. The far point of half, jack and hip trusses is the line's end.
  if (holds(r.type, "HALF") || holds(r.type, "JACK") || holds(r.type, "HIP")) {
    sds_point far;
    if (get_entity_point(ent, far, 11) == RTNORM) set_xdata_point(ent, "zt_p2", far);
  }
  // 11. Span, length and overhangs; hip, jack and verandah rafters have none.
  sds_point p1 = {e1[0], e1[1], 0}, p2 = {e2[0], e2[1], 0};
  xpoint(ent, "zt_p1", p1);
  xpoint(ent, "zt_p2", p2);
  const double span = sds_distance(p1, p2);
  const bool no_overhang = holds(r.type, "HIP") || holds(r.type, "JACK") || holds(r.type, "VER");
  double base = span;
  if (r.type == "GABLE_FRAME") {
    const double p = pitch * std::numbers::pi / 180;
    base = span / std::cos(p) - std::tan(p) * (record_word(ent, "zt_prop", 6, -1, "gable frame offset") * u_);
  } else if (!no_overhang) {
    r.overhang1 = whole(sds_distance(e1, p1) / u_);
    r.overhang2 = whole(sds_distance(e2, p2) / u_);
  }
  // The decrease of a hip or jack: its length, then what its far drop-off loses (a length and a rise).
  const std::string decrease = xtext(ent, "zt_decrease");
  if (!decrease.empty()) base -= record_word(ent, "zt_decrease", 0, -1, "decrease") * u_;
  r.length = whole(base / u_);
  // 12, 13. Drop-offs: the eave line at each end.
  if (r.type != "VER") {
    drop_off_at(e1, sds_angle(e1, e2), r.drop_off1, r.drop_record1);
    drop_off_at(e2, sds_angle(e1, e2), r.drop_off2, r.drop_record2);
  }
  // 14. The decrease of a jack or hip shortens its far drop-off.
  if (!decrease.empty()) {
    const bool has_d1 = record_field_count(decrease) > 1, has_d2 = record_field_count(decrease) > 2;
    const double d1 = record_word(ent, "zt_decrease", 1, -1, "drop-off decrease"),
                 d2 = record_word(ent, "zt_decrease", 2, -1, "drop-off rise");
    if (has_d1 && number(r.drop_off2) > 0) r.drop_off2 = whole(number(r.drop_off2) - d1);
    if (has_d2 && number(r.drop_off2) > 0)
      r.drop_off2 = whole(number(r.drop_off2) - d2 * tan_degrees(number(r.pitch_code) / 1000));
  }
  // 15. A saddle sits back by its toe run at each end without an overhang.
  if (holds(r.type, "SADDLE")) {
    const double t = tan_degrees(number(r.pitch_code) / 1000);
    const double run = t != 0 ? number(r.toe_height) / t : 0;
    r.length = whole(number(r.length) - run);
    if (r.overhang1 == "0") r.drop_off1 = whole(number(r.drop_off1) + run);
    if (r.overhang2 == "0") r.drop_off2 = whole(number(r.drop_off2) + run);
    if (holds(r.type, "HALF"))
      r.drop_off2 = "0";
    else
      r.length = whole(number(r.length) - run);
  }
  // 16. Ends that bear on a girder line.
  if (r.type != "CEILING") {
    r.girder1 = girder_end(ent, e1, e2);
    r.girder2 = girder_end(ent, e2, e1);
  }
  // 17, 18. What a girder carries.
  if (holds(r.type, "GIR")) {
    r.carried_span = whole(carried_span(ent, e1, e2) / u_);
    bearing_trusses(ent, r.label, e1, e2);
  }
  // 19. A radial truss carries half its length.
  if (holds(r.type, "RADIAL")) r.carried_span = whole(sds_distance(e1, e2) / 2 / u_);
  // 20.
  if (has_xdata(ent, "zt_rheight1")) r.roof_height1 = xnumber(ent, "zt_rheight1");
  if (has_xdata(ent, "zt_rheight2")) r.roof_height2 = xnumber(ent, "zt_rheight2");
  // 21.
  if (r.type != "OUTRIGGER") r.supports = supports_of(ent, r, e1, e2);
  // 22. Specification, plate and the half truss it belongs to.
  const std::string reduced = xtext(ent, "r_line");
  if (reduced.size() > 4) r.truss_spec = "\"RED" + reduced + "\"";
  const std::string spec1 = xtext(ent, "zt_spec1");
  if (!spec1.empty() && spec1.substr(0, 4) != "Auto" && spec1 != "XXXX") r.truss_spec = spec1;
  r.plate = xtext(ent, "zt_spec2");
  if (r.plate.empty()) r.plate = xtext(ent, "zt_plate");
  if (r.plate.empty()) r.plate = "X";
  if (has_xdata(ent, "halfhip")) r.half_reference = "halfhip-" + xtext(ent, "halfhip");
  if (has_xdata(ent, "halfjack")) r.half_reference = "halfjack-" + xtext(ent, "halfjack");
  // 24.
  points = points_line(ent, index, r, e1, e2);
  return r;
}

void zt_take_offs::drop_off_at(const sds_point end, double direction, std::string& drop, std::string& record) const {
  for (const entity& a : eaves_) {
    const sds_name e = {a[0], a[1]};
    sds_point s, t;
    if (get_member_end_points(e, s, t) != RTNORM || !angles_parallel(sds_angle(s, t), direction, 1)) continue;
    if (sds_distance(end, s) >= 2 * u_ && sds_distance(end, t) >= 2 * u_) continue;
    drop = whole(sds_distance(s, t) / u_ + 0.49);
    const std::string eave = xtext(e, "zt_dropoff");
    // A drop-off record that ends before its field 3 gives no drop-off.
    if (record_field_count(eave) > 3 && !kept_field(eave, 3, "the eave's drop-off record").empty()) record = eave;
    if (drop != "0") return;
  }
}

std::string zt_take_offs::girder_end(const sds_name ent, const sds_point end, const sds_point other) const {
  sds_point inside, beyond;
  toward(end, end, other, 10 * u_, inside);
  toward(end, other, end, 100 * u_, beyond);
  for (const entity& a : girders_) {
    const sds_name g = {a[0], a[1]};
    sds_point s, t, x;
    if (same_entity(g, ent) || get_member_end_points(g, s, t) != RTNORM) continue;
    if (segments_cross(inside, beyond, s, t, x)) return "1";
  }
  return "0";
}

double zt_take_offs::carried_span(const sds_name ent, const sds_point e1, const sds_point e2) const {
  sds_point g1, g2;
  toward(e1, e1, e2, 55 * u_, g1);
  toward(e2, e2, e1, 55 * u_, g2);
  double limit = 0, reach = 0;
  for (const entity& a : truss_list_) {
    const sds_name t = {a[0], a[1]};
    sds_point t1, t2, x;
    if (same_entity(t, ent) || !bears(t) || get_member_end_points(t, t1, t2) != RTNORM) continue;
    sds_point x1, x2;
    toward(t1, t2, t1, 55 * u_, x1);
    toward(t2, t1, t2, 55 * u_, x2);
    if (segments_cross(x1, x2, g1, g2, x)) {
      limit = std::max(limit, sds_distance(x1, x2) - 55 * u_);
      // The nearest support of the truss's own from the girder.
      double nearest = 100000;
      sds_point s1, s2;
      const bool jack = has_xdata(t, "zt_jack");
      if (jack) {
        copy_point(t1, s1), copy_point(t2, s2);
      } else {
        toward(t1, t1, t2, 100 * u_, s1);
        toward(t2, t2, t1, 100 * u_, s2);
      }
      for (const entity& b : jack ? breaks_ : supports_) {
        const sds_name l = {b[0], b[1]};
        sds_point l1, l2, c;
        if (get_member_end_points(l, l1, l2) == RTNORM && segments_cross(s1, s2, l1, l2, c))
          nearest = std::min(nearest, sds_distance(x, c));
      }
      reach = std::max(reach, nearest);
    }
    if (reach > 0 && reach <= limit) limit = reach;
  }
  return limit;
}

void zt_take_offs::bearing_trusses(const sds_name ent, const std::string& label, const sds_point e1,
                                   const sds_point e2) {
  sds_point m1, m2;
  toward(e1, e1, e2, 60 * u_, m1);
  toward(e2, e2, e1, 60 * u_, m2);
  const double along = sds_angle(e1, e2);
  sds_point right1, right2, left1, left2;
  sds_polar(m1, along + 1.5 * std::numbers::pi, 60 * u_, right1);
  sds_polar(m2, along + 1.5 * std::numbers::pi, 60 * u_, right2);
  sds_polar(m1, along + std::numbers::pi / 2, 60 * u_, left1);
  sds_polar(m2, along + std::numbers::pi / 2, 60 * u_, left2);
  std::string near_text, far_text;
  for (const entity& a : truss_list_) {
    const sds_name t = {a[0], a[1]};
    sds_point t1, t2;
    if (same_entity(t, ent) || !bears(t) || get_member_end_points(t, t1, t2) != RTNORM) continue;
    const double d = record_word(t, "zt_prop", 30, 2, "layout offset") * u_;
    const double theta = read_kept_number(t, "zt_or", describe_entity(t, "the plan line"), record_need::optional);
    const std::string name = xtext(t, "zt_labeled");
    sds_point s1, s2;
    sds_polar(t1, theta, d, s1);
    sds_polar(t2, theta, d, s2);
    sds_point a1, a2, b1, b2;
    toward(s1, s1, s2, 5 * u_, a1);
    toward(s1, s1, s2, 150 * u_, a2);
    toward(s2, s2, s1, 5 * u_, b1);
    toward(s2, s2, s1, 150 * u_, b2);
    for (const auto& probe : {std::array<const double*, 2>{a1, a2}, std::array<const double*, 2>{b1, b2}}) {
      sds_point x;
      if (segments_cross(probe[0], probe[1], right1, right2, x))
        near_text += name + "-" + whole(sds_distance(right1, x) / u_ + 50) + " ";
      if (segments_cross(probe[0], probe[1], left1, left2, x))
        far_text += name + "-" + whole(sds_distance(left1, x) / u_ + 50) + " ";
    }
  }
  if (near_text.size() >= 3) near_supports.push_back(label + " " + near_text);
  if (far_text.size() >= 3) far_supports.push_back(label + " " + far_text);
}

std::vector<std::string> zt_take_offs::supports_of(const sds_name ent, const takeoff_record& r, const sds_point e1,
                                                   const sds_point e2) const {
  std::vector<std::string> list;
  if (r.girder1 == "1") list.push_back("0");
  if (has_xdata(ent, "zt_rhsup") || r.girder2 == "1") add_unique(list, whole(sds_distance(e1, e2) / u_));
  const double d1 = number(r.drop_off1), d2 = number(r.drop_off2);
  sds_point x1, x2;
  toward(e1, e2, e1, (d1 + 0.5) * u_, x1);
  toward(e2, e1, e2, (d2 + 0.5) * u_, x2);
  const double direction = sds_angle(e1, e2);
  for (const entity& a : supports_) {
    const sds_name s = {a[0], a[1]};
    sds_point s1, s2, y1, y2, x;
    if (same_entity(s, ent) || get_member_end_points(s, s1, s2) != RTNORM) continue;
    toward(s1, s2, s1, 0.5 * u_, y1);
    toward(s2, s1, s2, 0.5 * u_, y2);
    if (!segments_cross(x1, x2, y1, y2, x) || angles_parallel(sds_angle(s1, s2), direction, luprec_)) continue;
    // Rounded clear of the drawing's last bits: a crossing half a millimetre off the whole one
    // rounds alike whichever side of the line's start it was drawn from.
    add_unique(list, whole(number(whole(std::round((sds_distance(x1, x) / u_ - 0.5) * 1e6) / 1e6)) - d1));
  }
  if (holds(r.type, "JACK") || holds(r.type, "HIP") || holds(r.type, "HALF")) {
    const bool skip_hips = holds(r.type, "HALF") || holds(r.type, "HIP");
    for (const entity& a : breaks_) {
      const sds_name b = {a[0], a[1]};
      sds_point b1, b2, y1, y2, x;
      if (same_entity(b, ent) || get_member_end_points(b, b1, b2) != RTNORM) continue;
      if (skip_hips && has_xdata(b, "zt_hip")) continue;
      toward(b1, b2, b1, 2 * u_, y1);
      toward(b2, b1, b2, 2 * u_, y2);
      if (segments_cross(x1, x2, y1, y2, x)) add_unique(list, whole((sds_distance(x1, x) - (d1 + 0.5) * u_) / u_));
    }
  }
  if (holds(r.type, "SADDLE")) {
    const double length = number(r.length), spacing = number(r.spacing);
    add_unique(list, "0");
    add_unique(list, r.length);
    const int n = spacing > 0 ? static_cast<int>(std::ceil(length / spacing)) : 0;
    for (int k = 1; n > 1 && k < n; ++k) add_unique(list, whole(k * length / n));
  }
  // In order along the truss: by value, not as texts.
  std::stable_sort(list.begin(), list.end(),
                   [](const std::string& a, const std::string& b) { return number(a) < number(b); });
  // A wall coded on its outline and its centre line is one support, as the builder's take-off
  // has it: of the places within a wall's width of each other, the one nearer the middle of the
  // truss, so that trusses over walls coded once or twice get the same labels.
  constexpr double kWallWidth = 100;
  const double middle = sds_distance(e1, e2) / u_ / 2;
  std::vector<std::string> one_a_wall;
  for (const std::string& p : list) {
    if (!one_a_wall.empty() && number(p) - number(one_a_wall.back()) < kWallWidth) {
      if (std::fabs(number(p) - middle) < std::fabs(number(one_a_wall.back()) - middle)) one_a_wall.back() = p;
      continue;
    }
    one_a_wall.push_back(p);
  }
  return one_a_wall;
}

std::string zt_take_offs::saddle_point_of(const sds_name ent) const {
  sds_point p1, p2;
  if (!xpoint(ent, "zt_p1", p1) || !xpoint(ent, "zt_p2", p2)) return "0 0 0";
  // The band 65 either side of the span.
  const double along = sds_angle(p1, p2), side = std::numbers::pi / 2;
  sds_point c[4];
  sds_polar(p1, along + side, 65, c[0]);
  sds_polar(p2, along + side, 65, c[1]);
  sds_polar(p2, along - side, 65, c[2]);
  sds_polar(p1, along - side, 65, c[3]);
  for (const entity& a : truss_list_) {
    const sds_name s = {a[0], a[1]};
    sds_point q1, q2;
    if (!has_xdata(s, "zt_attached_saddle") || !xpoint(s, "zt_p1", q1) || !xpoint(s, "zt_p2", q2)) continue;
    if (!is_point_inside_quad(c[0], c[1], c[2], c[3], q1) || !is_point_inside_quad(c[0], c[1], c[2], c[3], q2))
      continue;
    sds_point f1, f2;
    perpendicular_foot(q1, p1, p2, f1);
    perpendicular_foot(q2, p1, p2, f2);
    const double n = std::min(sds_distance(p1, f1), sds_distance(p1, f2));
    const double s_len = sds_distance(q1, q2);
    std::string h = xnumber(s, "zt_hi");
    if (h.empty()) h = "0";
    return whole((n - 2) / u_) + " " + whole((s_len + 4) / u_) + " " + h;
  }
  return "0 0 0";
}

std::string zt_take_offs::gable_frame_height(const sds_name ent, const std::string& height) const {
  sds_point c[4];
  if (get_entity_corners(ent, c[0], c[1], c[2], c[3]) != RTNORM) return height;
  // Each corner 2 units towards its opposite one: first and third, second and fourth.
  sds_point m[4];
  for (int k = 0; k < 4; ++k) toward(c[k], c[k], c[(k + 2) % 4], 2 * u_, m[k]);
  sds_resbuf* polygon = sds_buildlist(RTPOINT, m[0], RTPOINT, m[3], RTPOINT, m[2], RTPOINT, m[1], 0);
  owned_selection gables;
  const int found = gables.select("CP", "LINE", "ZT_GABLE", polygon);
  sds_relrb(polygon);
  sds_name g;
  sds_point a, b;
  if (found != RTNORM || !gables.at(0, g) || get_member_end_points(g, a, b) != RTNORM) return height;
  sds_point middle, across, x;
  mid_point(a, b, middle);
  sds_polar(middle, sds_angle(a, b) + std::numbers::pi / 2, 100 * u_, across);
  if (!lines_cross(middle, across, c[0], c[1], x)) return height;
  return whole(sds_distance(middle, x) / u_ + 2);
}

std::string zt_take_offs::points_line(const sds_name ent, long index, const takeoff_record& r, const sds_point e1,
                                      const sds_point e2) const {
  const auto& offset = view_offsets_.at(static_cast<std::size_t>(index));
  sds_point a = {(e1[0] + offset[0]) / u_, (e1[1] + offset[1]) / u_, 0};
  sds_point c = {(e2[0] + offset[0]) / u_, (e2[1] + offset[1]) / u_, 0};
  sds_point a2, c2;
  toward(a, c, a, number(r.drop_off1), a2);
  toward(c, a, c, number(r.drop_off2), c2);
  double theta = read_kept_number(ent, "zt_or", describe_entity(ent, "the plan line"), record_need::optional);
  if (holds(r.type, "RH")) theta += std::numbers::pi;
  if (has_xdata(ent, "HALFHIP") || has_xdata(ent, "HALFCROWN")) {
    sds_polar(a2, theta + std::numbers::pi, 45, a2);
    sds_polar(c2, theta + std::numbers::pi, 45, c2);
  }
  sds_point b, d;
  sds_polar(a2, theta, 90, b);
  sds_polar(c2, theta, 90, d);
  const std::string rl = xtext(ent, "zt_rl");
  std::string line = xtext(ent, "zt_labeled") + " ";
  for (const double* p : {static_cast<const double*>(a2), static_cast<const double*>(b), static_cast<const double*>(c2),
                          static_cast<const double*>(d)})
    line += whole(p[0]) + " " + whole(p[1]) + " " + rl + " ";
  return line + "\n";
}
