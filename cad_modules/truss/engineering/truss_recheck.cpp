#include "truss_recheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/output/position_helpers.h"
#include "common/records/kept_records.h"
#include "common/text/text_helpers.h"
#include "truss/analysis/plan_reactions.h"
#include "truss/editing/truss_status_marks.h"
#include "truss/editing/zt_onpage_list.h"
#include "truss/support/support_routines.h"

using machine_output::lines_cross;
using machine_output::segments_cross;

namespace {

constexpr const char* kKinds[] = {"truss bchord", "truss tchord", "truss hchord", "truss wchord", "truss rchord"};

void mid(const sds_point a, const sds_point b, sds_point out) {
  for (int k = 0; k < 3; ++k) out[k] = (a[k] + b[k]) / 2;
}

void copy(const sds_point from, sds_point to) {
  for (int k = 0; k < 3; ++k) to[k] = from[k];
}

bool corners_of(const sds_name ent, sds_point (&c)[4]) {
  return get_entity_corners(ent, c[0], c[1], c[2], c[3]) == RTNORM;
}

// A member's stock length from its drawn outline: the extent of its corners along its longest
// edge, as the cutting list measures the member it was drawn from.
double stock_length(const truss_point (&c)[4]) {
  truss_point along{0, 0};
  double longest = 0;
  for (int k = 0; k < 4; ++k) {
    const truss_point a = c[k], b = c[(k + 1) % 4];
    const double d = std::hypot(b.x - a.x, b.y - a.y);
    if (d > longest) longest = d, along = {(b.x - a.x) / d, (b.y - a.y) / d};
  }
  if (!(longest > 0)) return 0;
  double lo = 0, hi = 0;
  for (int k = 0; k < 4; ++k) {
    const double at = (c[k].x - c[0].x) * along.x + (c[k].y - c[0].y) * along.y;
    lo = std::min(lo, at), hi = std::max(hi, at);
  }
  return hi - lo;
}

// Where the end e of a top chord's underside sits above the lower face f1-f2 of a bottom chord of
// depth `depth`: on the bottom chord's side of that face, no further from it than the depth, and
// over the bottom chord's length (give or take a depth); the foot of the perpendicular in `foot`.
bool rests_on(const sds_point e, const sds_point f1, const sds_point f2, double depth, sds_point foot) {
  const double dx = f2[0] - f1[0], dy = f2[1] - f1[1], length = std::hypot(dx, dy);
  if (!(length > 0) || !(depth > 0)) return false;
  const double along = ((e[0] - f1[0]) * dx + (e[1] - f1[1]) * dy) / length;
  const double above = (dx * (e[1] - f1[1]) - dy * (e[0] - f1[0])) / length;
  foot[0] = f1[0] + along * dx / length, foot[1] = f1[1] + along * dy / length, foot[2] = f1[2];
  return above > 0 && above <= depth && along >= -depth && along <= length + depth;
}

// Whether p, on the line through f1 and f2, lies on the face between them (give or take 1 mm).
bool within_face(const sds_point p, const sds_point f1, const sds_point f2) {
  const double dx = f2[0] - f1[0], dy = f2[1] - f1[1], length = std::hypot(dx, dy);
  if (!(length > 0)) return false;
  const double along = ((p[0] - f1[0]) * dx + (p[1] - f1[1]) * dy) / length;
  return along >= -1 && along <= length + 1;
}

// The record a sheet entity keeps under the application (a member's, a support's, a fixing's),
// false when it keeps none; a record given twice or held empty is refused naming the entity, as
// which copy the analysis took would be chance.
bool sheet_record(const sds_name ent, const char* app, std::string& out) {
  const kept_record r = read_kept_record(ent, app, describe_entity(ent, "the sheet entity"), record_need::optional);
  out = r.text;
  return r.present;
}

}  // namespace

truss_recheck::~truss_recheck() { release_selection(); }

void truss_recheck::release_selection() {
  if (selection_[0] || selection_[1]) sds_ssfree(selection_);
  selection_[0] = selection_[1] = 0;
  selection_length_ = 0;
}

void truss_recheck::run(const std::function<void(const truss_globals&)>& analysed) {
  truss_recheck r;
  truss_globals t;
  r.recheck(t);
  if (analysed && !truss_engineering::governing_check(t).empty()) analysed(t);
  // The walls under the truss take the reactions of the truss as rechecked, the loads placed on
  // it among them (a truss that needs no design its weight and roof by statics); a recheck that
  // solved no frame, or left a placed load out, leaves none.
  const bool whole = r.engineering.unplaced_point_loads.empty();
  const own_roof_of_lines own_roof{r.engineering.support_places, [&r, &t](const roof_widths& widths) {
                                     return r.engineering.support_reactions(t, &widths);
                                   }};
  if (!t.status_text.empty())
    keep_reactions_on_plan_lines(kept_record_of(r.details.takeoff, "takeoff data", "the drawn truss").field(2, "label"),
                                 whole ? r.engineering.support_reactions(t) : std::vector<truss_support_reaction>{},
                                 true, &r.engineering.standing_loads, &own_roof);
  if (!whole) {
    fail_command();
    sds_redraw(nullptr, 1);
    return;
  }
  // A truss that does not pass is a design that cannot be made as it stands: the run says so.
  if (!t.status_text.empty() && !engineering_status_clears(t.status_text)) {
    sds_printf("\nTruss %s does not pass its engineering; a machine file takes it only when you say so...\n",
               kept_record_of(r.details.takeoff, "takeoff data", "the drawn truss").field(2, "label").c_str());
    fail_command();
  }
  sds_redraw(nullptr, 1);
}

truss_point truss_recheck::in_truss(const sds_point p) const {
  return {p[0] - details.reference[0], p[1] - details.reference[1]};
}

void truss_recheck::recheck(truss_globals& t) {
  if (details.read_selected_truss() != RTNORM) {
    fail_command();
    return;
  }
  if (select_truss_entities() != RTNORM) {
    sds_printf("%s\n", kNoTrussDetails);
    release_selection();
    fail_command();
    return;
  }
  t.clear_members();
  // The construction lines the reading draws (each member's analysis line, on layer "temp") show
  // while it works; they are no part of the drawing and go when it is done.
  sds_name before = {0, 0};
  const bool had_entities = sds_entlast(before) == RTNORM;
  mark_status_unknown();
  get_drawing_units(t.drawing_unit_factor, t.lunits, t.luprec);
  load_truss_records(t);
  points.set_up_truss(t);
  read_all_members(t);
  read_supports(t);
  read_fixings(t);
  read_point_loads(t);
  if (t.build_mode == 3) read_dimensions(t);

  // A truss too short to build stays so, by the rule the build told it by: a recheck of its drawn
  // members does not make it a structure, nor one that needs no engineering.
  const int index = static_cast<int>(t.takeoff_records.size()) - 1;
  t.mark_span_too_short(index);
  // The trusses standing on it are loads of its analysis, by the reactions they keep.
  const std::string label = kept_record_of(details.takeoff, "takeoff data", "the drawn truss").field(2, "label");
  loads_on_truss standing;
  engineering.standing_loads_of = [this, &label, &standing](const std::vector<double>& supports) {
    standing = loads_standing_on(label, supports, engineering.design_line);
    return standing.loads;
  };
  engineering.roof_widths_of = [this, &label](const std::vector<double>& supports) {
    return roof_widths_of(label, supports, engineering.design_line);
  };
  engineering.design_lines_of = [&label](const std::vector<double>& supports) {
    return design_lines_of(label, supports);
  };
  engineering.analyse_truss(t, index);
  for (const std::string& name : standing.unknown)
    sds_printf(
        "\nTruss %s: %s crosses it and keeps no reactions (not analysed, or its frame not solved): what it puts on "
        "%s is not in its design...\n",
        label.c_str(), name.c_str(), label.c_str());
  for (const std::string& name : standing.unreadable)
    sds_printf("\nTruss %s: the reactions %s keeps cannot be read: what it puts on %s is not in its design...\n",
               label.c_str(), name.c_str(), label.c_str());
  // A load placed on the truss that the analysis could not put on it is not carried: the truss
  // is not taken to pass without it, and its status stays unknown.
  for (const std::string& load : engineering.unplaced_point_loads)
    if (starts_with(load, "the reaction of"))
      sds_printf("\nTruss %s: %s is not analysed, and the truss is not taken to carry it...\n", label.c_str(),
                 load.c_str());
    else
      sds_printf("\nThe point load %s is not analysed: place it on a chord of the truss again (tpl)...\n",
                 load.c_str());
  const bool whole = engineering.unplaced_point_loads.empty();
  erase_construction_lines(had_entities ? before : nullptr);
  zt_onpage_list::run_tus();
  if (whole) write_engineering_status(t);
  release_selection();
  sds_printf("\nTruss %s rechecked: Engineering Status = %s\n",
             kept_record_of(details.takeoff, "takeoff data", "the drawn truss").field(2, "label").c_str(),
             whole ? t.status_text.c_str() : "Unknown");
}

void truss_recheck::erase_construction_lines(const sds_name after) {
  sds_name e;
  if ((after ? sds_entnext(after, e) : sds_entnext(nullptr, e)) != RTNORM) return;
  std::vector<std::array<long, 2>> made;
  do {
    std::string type, layer;
    if (get_entity_string(e, type, 0) == RTNORM && type == "LINE" && get_entity_string(e, layer, 8) == RTNORM &&
        (layer == "temp" || layer == "TEMP"))
      made.push_back({e[0], e[1]});
  } while (sds_entnext(e, e) == RTNORM);
  for (const auto& m : made) {
    sds_name line = {m[0], m[1]};
    sds_entdel(line);
  }
}

int truss_recheck::select_truss_entities() {
  std::string apps;
  for (const char* kind : kKinds) apps += std::string(kind) + ",";
  apps += "truss fixing,zt_support,truss dims,zt_pload";
  sds_resbuf* filter = sds_buildlist(RTDXF0, "lwpolyline,circle,text", -3, 1001, apps.c_str(), 0);
  const int status = sds_ssget("C", details.lower_left, details.upper_right, filter, selection_);
  sds_relrb(filter);
  if (status != RTNORM) {
    selection_[0] = selection_[1] = 0;
    return status;
  }
  sds_sslength(selection_, &selection_length_);
  return RTNORM;
}

bool truss_recheck::find_status_text(sds_name text) const {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "TEXT", -3, 1001, "engineer data", 0);
  sds_name ss;
  const int status = sds_ssget("C", details.lower_left, details.upper_right, filter, ss);
  sds_relrb(filter);
  if (status != RTNORM) return false;
  const bool found = sds_ssname(ss, 0, text) == RTNORM;
  sds_ssfree(ss);
  return found;
}

void truss_recheck::mark_status_unknown() const {
  sds_name text;
  if (!find_status_text(text)) return;
  set_entity_string(text, "Engineering Status = Unknown", 1);
  set_entity_integer(text, 5, 62);
}

void truss_recheck::load_truss_records(truss_globals& t) const {
  details.append_records(t);
  t.load_truss_spec(static_cast<int>(t.takeoff_records.size()) - 1);
}

void truss_recheck::read_all_members(truss_globals& t) {
  member_table* members[] = {&t.bottom_chord_members, &t.top_chord_members, &t.horizontal_chord_members, &t.web_members,
                             &t.rail_members};
  segment_table* lines[] = {&t.bottom_chord_segments, &t.top_chord_segments, &t.horizontal_chord_segments,
                            &t.web_segments, &t.rail_segments};
  for (int kind = 0; kind < 5; ++kind) {
    t.drawn_mass[static_cast<std::size_t>(kind)] = 0;
    read_members(kKinds[kind], kind, *members[kind], *lines[kind], t.drawn_mass[static_cast<std::size_t>(kind)]);
  }
}

void truss_recheck::read_members(const char* app, int kind, member_table& members, segment_table& lines, double& mass) {
  for (long i = 0; i < selection_length_; ++i) {
    sds_name ent;
    std::string record;
    sds_point c[4];
    if (sds_ssname(selection_, i, ent) != RTNORM || !sheet_record(ent, app, record)) continue;
    if (!corners_of(ent, c)) continue;
    // Each outline weighs its record's mass per metre over its stock length, a boxing piece its
    // own (field 11).
    const kept_record member =
        kept_record_of(record, app, std::string("the drawn truss's ") + app + " member " + std::to_string(i + 1));
    const bool boxing = member.field(17, "boxing") == "B";
    const truss_point corners[4] = {in_truss(c[0]), in_truss(c[1]), in_truss(c[2]), in_truss(c[3])};
    mass += member.number(boxing ? 11 : 6, boxing ? "boxing piece's mass per metre" : "mass per metre", kNotNegative) *
            stock_length(corners) / 1000;
    // A boxing member is drawn with its box, not analysed on its own.
    if (boxing) continue;
    members.add_member(in_truss(c[0]), in_truss(c[2]), "", "", 0, 0);
    if (kind == 3)
      add_web_line(c, record, lines);
    else
      add_chord_line(ent, c, kind == 1 || kind == 2, record, lines);
  }
}

// A chord's line is the edge its outline is drawn from (corners 1 and 3), a bottom chord's lower
// face; a top or horizontal chord is drawn from its top face and its line is its underside
// (corners 2 and 4) between the verticals through its two ends. Each end is carried on to the top
// or horizontal chord it meets.
void truss_recheck::add_chord_line(const sds_name ent, const sds_point (&c)[4], bool upper, const std::string& record,
                                   segment_table& lines) {
  sds_point a, b;
  copy(upper ? c[1] : c[0], a);
  copy(upper ? c[3] : c[2], b);
  if (upper) {
    const auto plumb = [&](const sds_point end, sds_point p) {
      const sds_point top = {end[0], end[1] + 1, end[2]};
      sds_point at;
      if (std::abs(c[3][0] - c[1][0]) > 1e-9 && lines_cross(end, top, c[1], c[3], at)) copy(at, p);
    };
    plumb(c[0], a);
    plumb(c[2], b);
  }
  const double w = sds_distance(c[0], c[1]);
  extend_to_chords(ent, w, a, b);
  extend_to_chords(ent, w, b, a);
  carry_to_heel(ent, upper, c, a, b);
  carry_to_heel(ent, upper, c, b, a);
  lines.add_segment(in_truss(a), in_truss(b), record, 0);
  draw_temporary_line(a, b);
}

void truss_recheck::extend_to_chords(const sds_name ent, double w, sds_point p, const sds_point q) {
  const double along = std::atan2(p[1] - q[1], p[0] - q[0]);
  const sds_point probe_a = {p[0] - w * std::cos(along), p[1] - w * std::sin(along), p[2]},
                  probe_b = {p[0] + w * std::cos(along), p[1] + w * std::sin(along), p[2]};
  for (long i = 0; i < selection_length_; ++i) {
    sds_name other;
    sds_point c[4];
    if (sds_ssname(selection_, i, other) != RTNORM || (other[0] == ent[0] && other[1] == ent[1])) continue;
    if (!has_xdata(other, "truss hchord") && !has_xdata(other, "truss tchord")) continue;
    if (!corners_of(other, c)) continue;
    sds_point m1, m2, at;
    mid(c[0], c[1], m1);
    mid(c[2], c[3], m2);
    if (!segments_cross(probe_a, probe_b, c[0], c[2], at) && !segments_cross(probe_a, probe_b, m1, m2, at) &&
        !segments_cross(probe_a, probe_b, c[1], c[3], at))
      continue;
    if (!lines_cross(p, q, c[1], c[3], at)) return;
    draw_temporary_line(p, q);
    draw_temporary_line(c[1], c[3]);
    copy(at, p);
    draw_line_to_origin(p);
    return;
  }
}

// A top chord without an overhang rests its end on the bottom chord and is fixed to it there, but
// its underside ends above the bottom chord's lower face, and the bottom chord's face ends below
// it: neither line reaches the other. Both are carried on to the point where the underside meets
// that face, so that the heel is one joint of the frame and not an arch standing untied on the
// bottom chord. p is the end of this chord's line being carried, q its other end.
void truss_recheck::carry_to_heel(const sds_name ent, bool upper, const sds_point (&c)[4], sds_point p,
                                  const sds_point q) {
  if (!has_xdata(ent, upper ? "truss tchord" : "truss bchord")) return;
  for (long i = 0; i < selection_length_; ++i) {
    sds_name other;
    sds_point k[4];
    if (sds_ssname(selection_, i, other) != RTNORM || (other[0] == ent[0] && other[1] == ent[1])) continue;
    if (!has_xdata(other, upper ? "truss bchord" : "truss tchord") || !corners_of(other, k)) continue;
    const sds_point(&top)[4] = upper ? c : k;
    const sds_point(&bottom)[4] = upper ? k : c;
    const double depth = sds_distance(bottom[0], bottom[1]);
    for (const double* e : {top[1], top[3]}) {
      sds_point foot, at;
      if (!rests_on(e, bottom[0], bottom[2], depth, foot)) continue;
      // The end being carried: the top chord's own end there, or the bottom chord's end under it.
      if (sds_distance(upper ? e : foot, p) > depth) continue;
      if (!lines_cross(top[1], top[3], bottom[0], bottom[2], at)) continue;
      if (sds_distance(q, at) <= sds_distance(q, p)) continue;  // only ever lengthened
      copy(at, p);
      return;
    }
  }
}

// A web's line runs from where a vertical through its lower end meets the bottom chord it crosses
// to where one through its upper end meets the horizontal chord it crosses, else the top chord.
bool truss_recheck::add_web_line(const sds_point (&c)[4], const std::string& record, segment_table& lines) {
  sds_point a, b;
  mid(c[0], c[1], a);
  mid(c[2], c[3], b);
  // A web's end laps into the chord it joins, and one drawn before it did may stop short of the
  // chord's face by up to half the web's width times the slope: the centre line is looked along
  // for a chord face a web's width beyond each end. The web is modelled as the builder models it:
  // from where its centre line meets the chord's inner face, down to a bottom chord's lower face,
  // or at a top chord's underside.
  const double length = sds_distance(a, b), reach = sds_distance(c[0], c[1]);
  if (!(length > 0)) return false;
  sds_point from, to;
  for (int k = 0; k < 3; ++k) {
    const double u = (b[k] - a[k]) / length;
    from[k] = a[k] - reach * u;
    to[k] = b[k] + reach * u;
  }
  const auto meet = [&](const char* app, bool upper_edge, sds_point out) {
    for (long i = 0; i < selection_length_; ++i) {
      sds_name chord;
      sds_point k[4], at;
      if (sds_ssname(selection_, i, chord) != RTNORM || !has_xdata(chord, app) || !corners_of(chord, k)) continue;
      if (!segments_cross(from, to, k[0], k[2], at) && !segments_cross(from, to, k[1], k[3], at)) continue;
      // The inner face is the edge the outline's depth is drawn to (corners 2 and 4).
      sds_point face;
      if (!lines_cross(from, to, k[1], k[3], face)) return false;
      // A web that reaches into the corner where a horizontal chord meets a top chord crosses the
      // horizontal chord's outline beyond the end of its underside: it is joined to the top
      // chord there, as the builder joins it, and not to a point on no member.
      if (upper_edge && std::string(app) == "truss hchord" && !within_face(face, k[1], k[3])) continue;
      if (upper_edge) {
        copy(face, out);
        return true;
      }
      const sds_point above = {face[0], face[1] + 5, face[2]}, below = {face[0], face[1] - 5, face[2]};
      return lines_cross(above, below, k[0], k[2], out);
    }
    return false;
  };
  sds_point lower, upper;
  if (!meet("truss bchord", false, lower)) return false;
  if (!meet("truss hchord", true, upper) && !meet("truss tchord", true, upper)) return false;
  lines.add_segment(in_truss(lower), in_truss(upper), record, 0);
  draw_temporary_line(lower, upper);
  return true;
}

void truss_recheck::each_marked(const char* app,
                                const std::function<void(const std::string&, truss_point)>& take) const {
  for (long i = 0; i < selection_length_; ++i) {
    sds_name ent;
    std::string record;
    sds_point at;
    if (sds_ssname(selection_, i, ent) != RTNORM || !sheet_record(ent, app, record)) continue;
    if (get_entity_point(ent, at, 10) == RTNORM) take(record, in_truss(at));
  }
}

void truss_recheck::read_supports(truss_globals& t) const {
  each_marked("zt_support",
              [&t](const std::string& code, truss_point at) { t.bearing_members.add_member(at, at, code, "", 0, 0); });
  // A support that leaves the truss free to move up and down is named: the truss stands on the
  // others alone.
  for (long i = 0; i < selection_length_; ++i) {
    sds_name ent;
    std::string code;
    sds_point at;
    if (sds_ssname(selection_, i, ent) == RTNORM && sheet_record(ent, "zt_support", code) &&
        get_entity_point(ent, at, 10) == RTNORM)
      say_support_carries_no_vertical_load(code, at[0], at[1]);
  }
}

void truss_recheck::read_fixings(truss_globals& t) const {
  each_marked("truss fixing", [&t](const std::string& record, truss_point at) {
    if (!starts_with(record, "BOX")) t.joint_nodes.add_node(at, record);
  });
}

// A point load's arrow points at the chord it loads: its first vertex is on the chord's face.
void truss_recheck::read_point_loads(truss_globals& t) const {
  each_marked("zt_pload",
              [&t](const std::string& record, truss_point at) { t.point_loads.add_member(at, at, record, "", 0, 0); });
}

void truss_recheck::read_dimensions(truss_globals& t) const {
  for (long i = 0; i < selection_length_; ++i) {
    sds_name ent;
    std::string side, text;
    sds_point at;
    if (sds_ssname(selection_, i, ent) != RTNORM || !sheet_record(ent, "truss dims", side)) continue;
    if (get_entity_point(ent, at, 11) != RTNORM || get_entity_string(ent, text, 1) != RTNORM) continue;
    std::string bare;
    for (char ch : text)
      if (ch != '-') bare += ch;
    const int list = side == "B" ? 0 : side == "T" ? 1 : side == "L" ? 2 : side == "R" ? 3 : -1;
    if (list >= 0) t.dimension_tables[static_cast<std::size_t>(list)].add_node(in_truss(at), bare);
  }
}

void truss_recheck::write_engineering_status(const truss_globals& t) const {
  sds_name text;
  if (!find_status_text(text)) return;
  set_entity_string(text, "Engineering Status = " + t.status_text, 1);
  set_xdata_text(text, "engineer data", t.status_text);
  const int colour = starts_with(t.status_text, "F") ? 1 : starts_with(t.status_text, "C") ? 5 : 2;
  set_entity_integer(text, colour, 62);
}
