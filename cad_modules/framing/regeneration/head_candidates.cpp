// Candidate records by head type. Build-ups are composed by the lintel property calculator from
// pieces in five places: the lintel on the left, the top plate on top, the head member below, a
// second lintel on the right and, for webbed build-ups, the head member set in 300 mm.
#include "head_candidates.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "framing/engineering/zf_joint_capacity.h"
#include "framing/engineering/zf_lintel_property.h"
#include "host/sds.h"
#include "load_combinations.h"
#include "load_update_data.h"

namespace {

constexpr const char* kLintelHead = "Lintel Head";
constexpr const char* kBeamedHead = "Beamed Head";
constexpr const char* kWebbedHead = "Webbed Head";
// Purlins are always checked by the AS/NZS 4600 rules, whatever the job's code.
constexpr const char* kPurlinCode = "AS/NZS 4600:2005";
constexpr const char* kPurlinLengths = "2400 1200 1 1";
// A lintel held laterally throughout by the plate it is screwed to: its member capacities are its
// section capacities.
constexpr const char* kLintelLengths = "0 0 1 1";
// The compliance check's ratio of bending and shear together.
constexpr int kBendingAndShear = 6;

// Shortest text that reads back as the same number, whatever the locale.
std::string exact_text(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string key_text(double value) { return pad_with_zeros(whole_number(value), 8); }

// A section description from a shape field and the dimension group after it; empty without a shape.
std::string description(const std::string& line, int shape_field) {
  // A member the system holds no material for has no entry.
  if (line.empty()) return "";
  const std::string shape = held_text(line, shape_field);
  return shape.empty() ? "" : shape + " " + held_text(line, shape_field + 1);
}
std::string set_in(const std::string& head_member) { return head_member.empty() ? "" : head_member + " 300"; }
double yield_stress(const std::string& desc) { return section_text::read(desc).dimensions.steel.fy; }

}  // namespace

// n lintel pieces of one section share the load: n times each of its capacities.
head_candidates::piece_capacities head_candidates::build_up_capacities(const capacity_result& piece, double n) {
  return {n * std::min(piece.section_moment, piece.member_moment),
          n * std::min(piece.section_moment_neg, piece.member_moment_neg), n * piece.shear};
}

int head_candidates::keep_list(const char* own_type, const std::string& panel_type, bool buildable) {
  if (panel_type != type_ && panel_type == own_type && buildable) {
    records_.clear();
    type_ = own_type;
    if (type_ == kLintelHead) {
      for (const std::string& line : context_->lines)
        if (line.compare(0, 7, "LINTEL ") == 0) add_lintel_candidates(line);
    } else if (type_ == kBeamedHead) {
      for (const std::string& line : context_->lines)
        if (line.compare(0, 6, "PHEAD ") == 0) add_beamed_candidate(line);
    } else {
      add_webbed_candidates("");
      if (held_text(context_->settings, 3) == "1")
        for (const std::string& line : context_->lines)
          if (line.compare(0, 7, "LINTEL ") == 0) add_webbed_candidates(line);
    }
    std::sort(records_.begin(), records_.end());
  }
  return type_ == own_type && records_.empty() ? -5002 : RTNORM;
}

int head_candidates::build_lintel_candidates(const std::string& panel_type) {
  return keep_list(kLintelHead, panel_type, true);
}

int head_candidates::build_beamed_candidates(const std::string& panel_type) {
  return keep_list(kBeamedHead, panel_type, true);
}

int head_candidates::build_webbed_candidates(const std::string& panel_type) {
  return keep_list(kWebbedHead, panel_type, context_->web.size() > 5);
}

int head_candidates::bring_up_to_date(const std::string& panel_type, const head_context& context) {
  context_ = &context;
  if (build_lintel_candidates(panel_type) != RTNORM || build_beamed_candidates(panel_type) != RTNORM) return -5002;
  return build_webbed_candidates(panel_type);
}

std::string head_candidates::lintel_description(const std::string& lintel) const { return description(lintel, 10); }

void head_candidates::add_lintel_candidates(const std::string& lintel) {
  const std::string l = lintel_description(lintel), t = description(context_->top_plate, 10),
                    h = description(context_->head_member, 10), hs = set_in(h);
  const capacity_result piece = sources_.capacities_of(l, kLintelLengths, sources_.properties_of(l), context_->code);
  zf_lintel_property lp;
  add_lintel_record(lp.compute_properties(l, t, "", "", ""), lintel, "Lintel Type 1", "1", 0, piece);
  add_lintel_record(lp.compute_properties(l, t, "", l, ""), lintel, "Lintel Type 2", "2", 0, piece);
  if (held_text(context_->settings, 2) == "1") {
    add_lintel_record(lp.compute_properties(l, t, h, "", ""), lintel, "Lintel Type 3", "1", 0, piece);
    add_lintel_record(lp.compute_properties(l, t, h, l, ""), lintel, "Lintel Type 4", "2", 0, piece);
  }
  if (held_text(context_->settings, 3) == "1" && context_->web.size() > 5) {
    add_lintel_record(lp.compute_properties(l, t, "", "", hs), lintel, "Lintel Type 5", "1", 2000, piece);
    add_lintel_record(lp.compute_properties(l, t, "", l, hs), lintel, "Lintel Type 6", "2", 2000, piece);
  }
}

void head_candidates::add_lintel_record(const std::string& properties, const std::string& lintel, const char* type,
                                        const char* pieces, double key_addition, const capacity_result& piece) {
  const section_properties p = section_properties::read(properties);
  const piece_capacities c = build_up_capacities(piece, held_value(pieces, 0));
  records_.push_back(key_text(p.area + key_addition) + " \"" + type + "\" " + pieces + " \"" + held_text(lintel, 7) +
                     "\" " + whole_number(p.ix) + " " + whole_number(c.down) + " " +
                     whole_number(held_value(lintel, 2)) + " " + whole_number(c.shear) + " " + whole_number(c.up));
}

void head_candidates::add_beamed_candidate(const std::string& purlin) {
  const std::string p = description(purlin, 10);
  const section_properties pp = sources_.properties_of(p);
  // The purlin spans the opening: its own section carries the shear.
  const capacity_result pc = sources_.capacities_of(p, kPurlinLengths, pp, kPurlinCode);
  records_.push_back(key_text(held_value(purlin, 9)) + " Purlin 1 \"" + held_text(purlin, 7) + "\" " +
                     whole_number(pp.ix) + " " + whole_number(std::min(pc.section_moment, pc.member_moment)) + " " +
                     held_text(purlin, 2) + " " + whole_number(pc.shear) + " " + held_text(purlin, 1) + " " +
                     whole_number(std::min(pc.section_moment_neg, pc.member_moment_neg)) + " ");
}

// Without a lintel: Web Type 1 only, on the top plate and head member; with one: Types 2 and 3.
// The lintel plates of Types 2 and 3 carry the head as they carry a lintel head, by the section
// calculator's capacities of the plate held along its top (the free edge compressed under uplift),
// once per plate; the members they are screwed to are not counted on. Web Type 1 has no plate:
// its top plate and head member joined by webs are a truss the section calculator does not rate,
// so it carries no bending either way and is never chosen for a loaded head.
void head_candidates::add_webbed_candidates(const std::string& lintel) {
  const std::string t = description(context_->top_plate, 10), h = description(context_->head_member, 10),
                    hs = set_in(h);
  const double fy_th = std::min(yield_stress(t), yield_stress(h));
  zf_lintel_property lp;
  if (lintel.empty()) {
    const double depth = held_value(context_->top_plate, 2, held_field::trailing) +
                         2 * held_value(context_->head_member, 2, held_field::trailing);
    add_webbed_record(lp.compute_properties("", t, "", "", hs), "", "Web Type 1", "X", fy_th, depth,
                      {0, 0, webbed_joint_capacity()});
    return;
  }
  const std::string l = lintel_description(lintel);
  const double fy = std::min(fy_th, yield_stress(l)), depth = held_value(lintel, 2);
  const capacity_result piece = sources_.capacities_of(l, kLintelLengths, sources_.properties_of(l), context_->code);
  add_webbed_record(lp.compute_properties(l, t, "", "", hs), lintel, "Web Type 2", "1", fy, depth,
                    build_up_capacities(piece, 1));
  add_webbed_record(lp.compute_properties(l, t, "", l, hs), lintel, "Web Type 3", "2", fy, depth,
                    build_up_capacities(piece, 2));
}

void head_candidates::add_webbed_record(const std::string& properties, const std::string& lintel, const char* type,
                                        const char* pieces, double yield, double depth, const piece_capacities& c) {
  const section_properties p = section_properties::read(properties);
  const std::string name = lintel.empty() ? "X" : held_text(lintel, 7);
  const std::string piece_code = pieces == std::string("X") || held_value(pieces, 0) < 1 ? "X" : pieces;
  records_.push_back(key_text(p.area + yield) + " \"" + type + "\" " + piece_code + " \"" +
                     (name.empty() ? "X" : name) + "\" " + whole_number(p.ix) + " " + whole_number(c.down) + " " +
                     whole_number(depth) + " " + whole_number(c.shear) + " " + whole_number(c.up));
}

// The weakest joint of the head fastener into the top plate, head member, stud and web.
double head_candidates::webbed_joint_capacity() const {
  const std::string fastener = held_text(context_->settings, 7);
  double smallest = 0;
  bool first = true;
  for (const std::string* entry : {&context_->top_plate, &context_->head_member, &context_->stud, &context_->web}) {
    const double c = zf_joint_capacity().compute_capacity(context_->code, fastener, *entry);
    smallest = first ? c : std::min(smallest, c);
    first = false;
  }
  return smallest;
}

double head_candidates::moment_up_capacity(const std::string& record) {
  return held_value(record, held_text(record, 1) == "Purlin" ? 9 : 8);
}

// The capacity record the compliance check reads, from the candidate's values: shear, then both
// senses of bending (section and member alike); tension and compression, which a head does not
// carry, at 1 N so that their checks read no action against a capacity.
double head_candidates::bending_and_shear(const std::string& record, const head_actions& d) const {
  if (d.point_moment <= 0 && d.point_shear <= 0) return 0;
  const std::string down = held_text(record, 5), up = whole_number(moment_up_capacity(record));
  const std::string capacities =
      "HEAD " + held_text(record, 7) + " 1 1 1 " + down + " " + down + " " + up + " " + up + " 0 0 0 0 0";
  const std::string m = exact_text(d.point_moment), v = exact_text(d.point_shear);
  const compliance c = section_compliance(context_ ? context_->code : "", capacities,
                                          v + " " + v + " 0 " + m + " " + m + " " + m + " " + m + " " + m, true);
  // A compliance the calculator could not rate holds no ratio: the candidate is not taken.
  const std::string ratio = held_text(c.ratios, kBendingAndShear, held_field::trailing);
  return ratio.empty() || ratio == "invalid" ? std::numeric_limits<double>::infinity() : held_value(ratio, 0) / 100;
}

bool head_candidates::meets_alone(const std::string& r, double head_space, const head_actions& d) {
  return held_value(r, 6) <= head_space && held_value(r, 4) >= d.second_moment && held_value(r, 5) >= d.moment &&
         moment_up_capacity(r) >= d.moment_up && held_value(r, 7) >= d.shear;
}

std::string head_candidates::choose_head(double head_space, const head_actions& d) const {
  for (const std::string& r : records_)
    if (meets_alone(r, head_space, d) && bending_and_shear(r, d) <= 1) return r;
  return "";
}

std::string head_candidates::shortfall(double head_space, const head_actions& d) const {
  double best_i = 0, best_down = 0, best_up = 0, best_shear = 0, least_combined = -1;
  bool fits = false;
  for (const std::string& r : records_) {
    if (held_value(r, 6) > head_space) continue;
    fits = true;
    best_i = std::max(best_i, held_value(r, 4));
    best_down = std::max(best_down, held_value(r, 5));
    best_up = std::max(best_up, moment_up_capacity(r));
    best_shear = std::max(best_shear, held_value(r, 7));
    if (meets_alone(r, head_space, d)) {
      const double ratio = bending_and_shear(r, d);
      least_combined = least_combined < 0 ? ratio : std::min(least_combined, ratio);
    }
  }
  auto kn_m = [](double v) { return format_real(v / 1e6, 2, 2) + " kNm"; };
  auto kn = [](double v) { return format_real(v / 1e3, 2, 2) + " kN"; };
  if (!fits) return "no head of the system fits the " + whole_number(head_space) + " mm above the opening";
  if (best_down < d.moment)
    return "the bending down needs " + kn_m(d.moment) + ", the strongest head carries " + kn_m(best_down);
  if (best_up < d.moment_up)
    return "the uplift bends it " + kn_m(d.moment_up) + ", the strongest head carries " + kn_m(best_up) + " that way";
  if (best_i < d.second_moment)
    return "its deflection needs I = " + whole_number(d.second_moment) + " mm4, the stiffest head has " +
           whole_number(best_i);
  if (best_shear < d.shear) return "the shear needs " + kn(d.shear) + ", the strongest head carries " + kn(best_shear);
  if (least_combined > 1)
    return "bending and shear together at mid-span under the point load (" + kn_m(d.point_moment) + ", " +
           kn(d.point_shear) + ") reach " + format_real(100 * least_combined, 2, 0) +
           " % of the best head that meets each alone";
  return "no one head meets every demand at once";
}
