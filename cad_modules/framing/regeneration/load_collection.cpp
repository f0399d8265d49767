#include "load_collection.h"
#include "common/text/text_helpers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/geometry/member_geometry.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/records/truss_reactions.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/settings/panel_records.h"
#include "load_combinations.h"
#include "load_segments.h"

namespace {

namespace pr = panel_records;

bool has_any(const sds_name ent, std::initializer_list<const char*> apps) {
  return std::any_of(apps.begin(), apps.end(), [&](const char* app) { return has_xdata(ent, app); });
}

std::string handle_of(const sds_name ent) {
  std::string handle;
  get_entity_string(ent, handle, 5);
  return handle;
}

// The member's centre line, moved by the entity's reference-view offset, lengthened by d at both
// ends and brought to millimetres.
void add_member_line(load_update_data& data, const sds_name ent, std::size_t index, std::vector<load_segment>& list,
                     double d) {
  sds_point s = {0, 0, 0}, e = {0, 0, 0};
  get_member_end_points(ent, s, e);
  if (index < data.reference_offsets.size()) {
    const load_segment& o = data.reference_offsets[index];
    for (double* p : {s, e}) {
      p[0] += o.x2 - o.x1;
      p[1] += o.y2 - o.y1;
    }
  }
  if (d != 0) {
    sds_point s2, e2;
    point_toward(s, e, -d, s2);
    point_toward(e, s, -d, e2);
    std::copy(s2, s2 + 2, s);
    std::copy(e2, e2 + 2, e);
  }
  divide_point(s, data.unit_factor);
  divide_point(e, data.unit_factor);
  list.push_back(make_segment(s, e));
}

// The support reactions the truss module's analysis kept on the line ("zt_reactions"); none for a
// truss never analysed. A record that cannot be read is refused, never taken as none: the wall
// would take the truss's share of the roof loads in place of what the analysis found.
std::vector<truss_support_reaction> kept_reactions(const sds_name ent, const std::string& line) {
  const kept_record record = read_kept_record(ent, kTrussReactionsApp, line, record_need::optional);
  if (!record.present) return {};
  return read_truss_reactions(record);
}

// The reactions placed along the line as collected.
void collect_analysed_reactions(load_update_data& data, const std::vector<truss_support_reaction>& reactions) {
  data.truss_analysed.resize(data.trusses.size() - 1);
  std::vector<load_update_data::analysed_reaction> placed;
  sds_point s, e;
  segment_ends(data.trusses.back(), s, e);
  for (const truss_support_reaction& r : reactions) {
    sds_point at;
    point_toward(s, e, r.at / data.unit_factor, at);
    placed.push_back({at[0], at[1], r.loads});
  }
  data.truss_analysed.push_back(std::move(placed));
}

constexpr double kNewtonsPerKilogram = 9.81;
constexpr const char* kDrawnMemberApps[] = {"truss bchord", "truss tchord", "truss hchord", "truss rchord",
                                            "truss wchord"};

// The trusses the truss builder drew, each on a sheet of its own inside a border whose "takeoff
// data" names its label (field 2): per label, the weight of the member outlines inside that border
// (kN), each the mass per metre of its member record (kg/m, field 6; a doubled member's second
// piece, marked "B" in field 17, field 11) times the length of its line (the outline's first to its
// last corner). A label drawn on more than one sheet weighs as its heaviest. Read once a run, at
// the first truss that needs it.
class drawn_truss_weights {
 public:
  explicit drawn_truss_weights(double unit_factor) : unit_factor_(unit_factor) {}
  double of(const std::string& label) {
    if (label.empty()) return 0;
    if (!read_) read();
    const auto found = by_label_.find(label);
    return found == by_label_.end() ? 0 : found->second;
  }

 private:
  struct sheet {
    double low[2], high[2];
    std::string label;
    double weight = 0;
  };
  void read() {
    read_ = true;
    std::vector<sheet> sheets;
    owned_selection borders;
    borders.select("X", "LWPOLYLINE", "takeoff data");
    sds_name ent;
    for (long i = 0; borders.at(i, ent); ++i) {
      const kept_record takeoff = read_kept_record(ent, "takeoff data", describe_entity(ent, "the truss sheet border"));
      sheet s{{0, 0}, {0, 0}, takeoff.field(2, "truss label")};
      resbuf_owner list(sds_entget(ent), sds_relrb);
      bool any = false;
      for (const sds_resbuf* rb = list.get(); rb; rb = rb->rbnext) {
        if (rb->restype != 10) continue;
        for (int k = 0; k < 2; ++k) {
          s.low[k] = any ? std::min(s.low[k], rb->resval.rpoint[k]) : rb->resval.rpoint[k];
          s.high[k] = any ? std::max(s.high[k], rb->resval.rpoint[k]) : rb->resval.rpoint[k];
        }
        any = true;
      }
      if (any && !s.label.empty()) sheets.push_back(s);
    }
    if (sheets.empty()) return;
    std::string apps;
    for (const char* app : kDrawnMemberApps) apps += (apps.empty() ? "" : ",") + std::string(app);
    owned_selection members;
    members.select("X", "LWPOLYLINE", apps);
    for (long i = 0; members.at(i, ent); ++i) {
      // The member's record, read whole: its mass per metre (or its second piece's) a number.
      kept_record record;
      for (const char* app : kDrawnMemberApps)
        if (has_xdata(ent, app)) {
          record = read_kept_record(ent, app, describe_entity(ent, "the truss member"));
          break;
        }
      sds_point c1, c2, c3, c4;
      if (!record.present || get_entity_corners(ent, c1, c2, c3, c4) != RTNORM) continue;
      // The second piece's mark came later: an older member record ends before it.
      const bool second = upper(record.trailing_field(17)) == "B";
      const double mass = record.number(second ? 11 : 6, second ? "second piece's mass per metre" : "mass per metre",
                                        kNotNegative),
                   length = sds_distance(c1, c3) / unit_factor_;
      if (!(mass > 0) || !(length > 0)) continue;
      for (sheet& s : sheets)
        if (s.low[0] <= c1[0] && c1[0] <= s.high[0] && s.low[1] <= c1[1] && c1[1] <= s.high[1]) {
          s.weight += mass * length * 0.001 * kNewtonsPerKilogram * 0.001;
          break;
        }
    }
    for (const sheet& s : sheets) by_label_[s.label] = std::max(by_label_[s.label], s.weight);
  }
  double unit_factor_;
  bool read_ = false;
  std::map<std::string, double> by_label_;
};

bool is_girder(const sds_name ent, const std::string& type) {
  return has_xdata(ent, "zt_girder") || upper(type).find("GIRDER") != std::string::npos;
}

// The records that make a line a roof truss the walls carry: its kind (girders and saddles are
// roof trusses too: a girder carries the trusses that stand on it).
constexpr const char* kTrussKindApps[] = {"zt_std",  "zt_trunc", "zt_gable", "zt_ds",     "zt_jack",
                                          "zt_half", "zt_hip",   "zt_ver",   "zt_girder", "zt_saddle"};

// A truss line the walls carry: one of its kind, or one its analysis kept reactions on (which
// only a roof truss has). Such a line is read whole: a record it lacks or that cannot be read
// fails the run naming the line, never leaves the line out.
bool is_roof_truss_line(const sds_name ent) {
  return has_xdata(ent, kTrussReactionsApp) || std::any_of(std::begin(kTrussKindApps), std::end(kTrussKindApps),
                                                           [&](const char* app) { return has_xdata(ent, app); });
}

// The truss's wind and loading ("zt_wl": "<wind class>-<loading set>", a snow load after "@"; a text
// without a dash is a loading set alone): one that names no loading set, or whose snow load is
// no number, or that names a set the job and its truss system lack, is refused.
void check_truss_loading(const kept_record& wind) {
  const std::string text = wind.field(0, "wind and loading");
  const std::size_t dash = text.find('-');
  const std::string rest = dash == std::string::npos ? text : text.substr(dash + 1);
  const std::size_t at = rest.find('@');
  if (rest.substr(0, at).empty()) wind.refuse("(\"" + text + "\") names no loading set (\"<wind class>-<set>\")");
  wind_speed_of_class(text_before_dash(text), wind.entity + ": the \"" + wind.app + "\" record (\"" + text + "\")");
  // A set the job, its truss system or the shipped one holds: a name of none is damage, never the
  // built-in default's loads.
  if (find_roof_loading_set(rest.substr(0, at), false).built_in)
    wind.refuse("(\"" + text + "\") names the loading set \"" + rest.substr(0, at) +
                "\", which neither the job nor its truss system holds");
  if (at != std::string::npos) {
    double snow = 0;
    const std::string why = number_refusal(rest.substr(at + 1), snow, kNotNegative);
    if (!why.empty()) wind.refuse("(\"" + text + "\"): the snow load after \"@\"" + why);
  }
}

bool collect_truss(load_update_data& data, const sds_name ent, std::size_t i, drawn_truss_weights& drawn) {
  if (!is_roof_truss_line(ent)) return false;
  const kept_record labeled =
      read_kept_record(ent, "zt_labeled", describe_entity(ent, "the truss line"), record_need::optional);
  const std::string label = labeled.present ? labeled.text : std::string();
  const std::string line = describe_entity(ent, "the truss line", label);
  if (!std::any_of(std::begin(kTrussKindApps), std::end(kTrussKindApps),
                   [&](const char* app) { return has_xdata(ent, app); }))
    throw record_error(line + ": the record of its kind (\"zt_std\", \"zt_girder\", ...) is missing");
  const kept_record type_record = read_kept_record(ent, "zt_ty", line);
  const kept_record wind_record = read_kept_record(ent, "zt_wl", line);
  check_truss_loading(wind_record);
  const std::string type = type_record.text, wind = wind_record.text;
  const double level = read_kept_number(ent, "zt_rl", line);
  const double spacing = read_kept_number(ent, "zt_sp", line, record_need::required, {1, 1e5});
  const double pitch = read_kept_number(ent, "zt_pi", line, record_need::required, {0, 89});
  add_member_line(data, ent, i, data.trusses, 0);
  data.truss_labels.push_back(label);
  const double rise = truss_rise(ent, type, pitch, data.unit_factor);
  const std::vector<truss_support_reaction> reactions = kept_reactions(ent, line);
  // The truss's own weight: in the dead load its analysis put on its supports, beyond the roof's;
  // a girder's holds the trusses it carries too, which reach the walls by the girder's own rule.
  truss_weight weight;
  weight.length = segment_length(data.trusses.back());
  if (!is_girder(ent, type))
    for (const truss_support_reaction& r : reactions) weight.analysed_dead += r.loads[0];
  if (!(weight.analysed_dead > 0)) weight.members = drawn.of(label);
  data.truss_records.push_back(make_truss_record(data, type, wind, spacing, level, pitch, rise, weight));
  collect_analysed_reactions(data, reactions);
  return true;
}

// A wall panel (a trace with its drawing options) is read whole: its loads, code and options, each
// refused naming the wall when it is missing or cannot be read.
bool collect_panel(load_update_data& data, const sds_name ent, std::size_t i) {
  if (!has_xdata(ent, pr::kTrace) || !has_xdata(ent, pr::kLoad)) return false;
  const std::string wall = describe_panel(ent);
  const std::string load = read_panel_load(ent, wall).text;
  const kept_record trace_record = read_kept_record(ent, pr::kTrace, wall);
  const kept_record code_record = read_kept_record(ent, pr::kCode, wall);
  for (int n : {pr::code::kFloorLevel, pr::code::kStartHeight, pr::code::kEndHeight, pr::code::kThirdHeight})
    code_record.number(n, n == pr::code::kFloorLevel ? "floor level" : "height");
  // A raked wall takes no truss support on its top plate: its angle is read whole.
  code_record.number(pr::code::kRakeAngle, "rake angle");
  trace_record.number(pr::trace::kDraftingWidth, "drafting width", kNotNegative);
  const std::string trace = trace_record.text, code = code_record.text;
  data.panel_handles.push_back(handle_of(ent));
  add_member_line(data, ent, i, data.walls, 0);
  const double height = panel_mean_height(code, wall);
  const double base = code_record.number(pr::code::kFloorLevel, "floor level");
  data.wall_levels.push_back({base, base + height});
  data.panel_loads.push_back(load);
  data.panel_codes.push_back(code);
  data.max_wall_width =
      std::max(data.max_wall_width, trace_record.number(pr::trace::kDraftingWidth, "drafting width", kNotNegative));
  return true;
}

bool collect_beam(load_update_data& data, const sds_name ent, std::size_t i) {
  if (!has_xdata(ent, pr::kBeam)) return false;
  const kept_record beam = read_kept_record(ent, pr::kBeam, describe_entity(ent, "the beam"));
  const double level = beam.number(pr::beam::kTopLevel, "top level");
  add_member_line(data, ent, i, data.beams, 0);
  data.beam_levels.push_back(level);
  return true;
}

// A joist or side bearer carries the floor whose settings were copied onto it ("zeltfloor": its
// spacing, datum and loads) and its member's record ("zf_member": its depth and mass per metre),
// each read whole.
bool collect_floor_member(load_update_data& data, const sds_name ent, std::size_t i) {
  if (!has_any(ent, {"zf_joist", "zf_sbearer"})) return false;
  const std::string name = describe_entity(ent, "the floor member");
  const kept_record floor = read_kept_record(ent, "zeltfloor", name);
  const kept_record member = read_kept_record(ent, "zf_member", name);
  static const struct {
    int field;
    const char* name;
  } kFloorNumbers[] = {{6, "joist spacing"}, {13, "floor datum"},  {15, "dead load"},
                       {16, "live load"},    {17, "ceiling load"}, {18, "snow load"}};
  for (const auto& n : kFloorNumbers) floor.number(n.field, n.name);
  member.number(11, "height");
  member.number(15, "mass per metre", kNotNegative);
  add_member_line(data, ent, i, data.floor_members, data.max_wall_width);
  data.floor_records.push_back(make_floor_record(floor.text, member.text, has_xdata(ent, "zf_sbearer") ? 0.5 : 1.0));
  data.floor_levels.push_back(held_value(floor.text, 13));
  return true;
}

bool collect_opening(load_update_data& data, const sds_name ent, std::size_t i) {
  if (!has_xdata(ent, "panel opening")) return false;
  data.opening_handles.push_back(handle_of(ent));
  add_member_line(data, ent, i, data.openings, 0);
  return true;
}

bool collect_support_line(load_update_data& data, const sds_name ent, std::size_t i) {
  if (!has_xdata(ent, "support_line")) return false;
  add_member_line(data, ent, i, data.support_lines, 0);
  return true;
}

bool collect_eave(load_update_data& data, const sds_name ent, std::size_t i) {
  if (!has_xdata(ent, "zt_eave") || has_xdata(ent, "zt_heave")) return false;
  add_member_line(data, ent, i, data.eaves, 0);
  return true;
}

}  // namespace

void collect_loads(load_update_data& data, const sds_name selection) {
  drawn_truss_weights drawn(data.unit_factor);
  long count = 0;
  if (sds_sslength(selection, &count) != RTNORM) count = 0;
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(selection, i, ent) != RTNORM) continue;
    const std::size_t at = static_cast<std::size_t>(i);
    collect_truss(data, ent, at, drawn) || collect_panel(data, ent, at) || collect_beam(data, ent, at) ||
        collect_floor_member(data, ent, at) || collect_opening(data, ent, at) || collect_eave(data, ent, at) ||
        collect_support_line(data, ent, at);
  }
  sort_unique_reals(data.floor_levels, 2.0);
}

double truss_rise(const sds_name ent, const std::string& type, double pitch_degrees, double unit_factor) {
  const std::string t = upper(type);
  double factor = 0.5;
  for (const char* mono : {"JACK", "HIP", "VER", "HALF"})
    if (t.find(mono) != std::string::npos) factor = 1.0;
  sds_point start = {0, 0, 0}, end = {0, 0, 0};
  const std::string line = describe_entity(ent, "the truss line");
  read_kept_point(ent, "tstart", line, start);
  read_kept_point(ent, "tend", line, end);
  return sds_distance(start, end) * factor * std::tan(pitch_degrees * std::numbers::pi / 180.0) / unit_factor;
}

std::string make_truss_record(load_update_data& data, const std::string& type, const std::string& wind_text,
                              double spacing, double level, double pitch_degrees, double rise,
                              const truss_weight& weight) {
  const std::string wind_class = text_before_dash(wind_text);
  std::size_t dash = wind_text.find('-');
  std::string rest = dash == std::string::npos ? wind_text : wind_text.substr(dash + 1);
  std::replace(rest.begin(), rest.end(), '@', ' ');
  const std::string set_name = held_text(rest, 0);
  // The snow load after "@" was read whole by check_truss_loading; a set named alone has none.
  const double snow = held_value(rest, 1, held_field::trailing);

  data.loading_set = find_roof_loading_set(set_name, true).record;
  // Every step of the regeneration takes a code beginning "BS" for the British rules.
  const double k = loading_set_code(data.loading_set).compare(0, 2, "BS") == 0 ? 0.000613 : 0.0006;
  const double v = wind_speed_of_class(wind_class);
  const double q = k * v * v;
  const double c = std::cos(pitch_degrees * std::numbers::pi / 180.0);
  const double dead = held_value(data.loading_set, 4) / c + held_value(data.loading_set, 6) +
                      held_value(data.loading_set, 12, held_field::trailing);
  const double live = held_value(data.loading_set, 2) + held_value(data.loading_set, 3);
  const bool cyclonic = wind_class.find('C') != std::string::npos;
  const double up = q * (0.9 / c + (cyclonic ? 0.7 : 0.2));
  const double down = q * (0.4 / c + (cyclonic ? 0.65 : 0.3));
  const double m = spacing * 0.001;
  // A type holding blanks is kept as one field, so the values after it stay in their places.
  std::string record = "X " + six_decimals(level) + six_decimals(dead * m + truss_own_weight(weight, dead * m)) +
                       six_decimals(live * m) + six_decimals(up * m) + six_decimals(down * m) + six_decimals(snow * m) +
                       six_decimals(pitch_degrees) + six_decimals(rise);
  if (!type.empty() && type.find(' ') == std::string::npos) return type + record.substr(1);
  set_record_field(record, type, 0);
  while (!record.empty() && (record.front() == ' ' || record.back() == ' '))
    record.erase(record.front() == ' ' ? 0 : record.size() - 1, 1);
  return record + " ";
}

double truss_own_weight(const truss_weight& weight, double set_dead) {
  const double metres = weight.length * 0.001;
  if (!(metres > 0)) return kTrussWeightAllowance;
  const double own = weight.analysed_dead > 0 ? weight.analysed_dead / metres - set_dead : weight.members / metres;
  return std::isfinite(own) ? std::max(kTrussWeightAllowance, own) : kTrussWeightAllowance;
}

std::string make_floor_record(const std::string& floor, const std::string& member, double share) {
  const double w = held_value(floor, 6) * 0.001 * share;
  const double dead = (held_value(floor, 15) + held_value(floor, 17)) * w + held_value(member, 15) * 0.00981;
  return six_decimals(dead) + six_decimals(held_value(floor, 16) * w) + six_decimals(held_value(floor, 18) * w) +
         kept_value(floor, 13) + kept_value(member, 11) + format_real(w, 2, 6);
}
