// The candidate heads of a panel's head type, lightest first: lintel build-ups for a "Lintel
// Head" panel, purlins for a "Beamed Head" panel and webbed build-ups for a "Webbed Head" panel,
// each one record text of its sort key, type, piece code, name, second moment of area, moment
// capacity (sagging), the depth it needs above the opening and its shear capacity, then the moment
// capacity hogging (under uplift): field 8 of a lintel or webbed record, field 9 of a purlin's,
// whose field 8 is its PHEAD field 1.
//
// A lintel's capacities, bending both ways and shear, are the section calculator's for its
// lintel section, once for each lintel piece of the build-up (the pieces share the load; the
// plate and members they are screwed to are not counted on): the lintel is screwed along its top
// to the plate above the opening, which holds it laterally throughout. The webbed heads with a
// lintel (Web Types 2 and 3) take their plates' capacities by the same rule; Web Type 1, without a
// plate, carries no bending (its shear value is the weakest joint of its fastener). A purlin's
// capacities are its own section's.
#pragma once

#include <string>
#include <vector>

#include "head_actions.h"
#include "member_capacity.h"

// What the builders read of the head update: the design code, the wall system's held lines and
// HEAD_SETTINGS line, and the member entries (wall system lines cut at their member kind).
struct head_context {
  std::string code;
  std::vector<std::string> lines;  // MATERIAL, LINTEL and PHEAD lines in file order
  std::string settings;            // HEAD_SETTINGS
  std::string top_plate, head_member, stud, web;
};

class head_candidates {
 public:
  explicit head_candidates(const member_capacity_sources& sources) : sources_(sources) {}

  // Rebuilds the list when the panel's head type differs from the one it was built for (a
  // "Webbed Head" list also needs a web entry longer than 5 characters). -5002 when the list of
  // the panel's type is empty, else 5100.
  int bring_up_to_date(const std::string& panel_type, const head_context& context);
  void forget_type() { type_.clear(); }
  const std::string& type() const { return type_; }
  const std::vector<std::string>& records() const { return records_; }

  // The first candidate that fits the head space, meets the demands (I, M* both ways, V*) and
  // carries bending and shear together where the point load meets them at mid-span (the section
  // calculator's compliance check); empty when none.
  std::string choose_head(double head_space, const head_actions& demands) const;
  // Why no candidate meets the demands: the first of them that no candidate fitting the space
  // meets, with the most a fitting candidate gives (kN, kNm, mm4), or that none fits at all.
  std::string shortfall(double head_space, const head_actions& demands) const;
  // The hogging moment capacity of a candidate record.
  static double moment_up_capacity(const std::string& record);

 private:
  // Each builder rebuilds the list for its own head type only; see bring_up_to_date.
  int build_lintel_candidates(const std::string& panel_type);
  int build_beamed_candidates(const std::string& panel_type);
  int build_webbed_candidates(const std::string& panel_type);
  int keep_list(const char* own_type, const std::string& panel_type, bool buildable);
  void add_lintel_candidates(const std::string& lintel);
  void add_lintel_record(const std::string& properties, const std::string& lintel, const char* type, const char* pieces,
                         double key_addition, const capacity_result& piece);
  void add_beamed_candidate(const std::string& purlin);
  void add_webbed_candidates(const std::string& lintel);
  // Moment capacities down and up (N mm) and the shear capacity (N) of a candidate.
  struct piece_capacities {
    double down = 0, up = 0, shear = 0;
  };
  static piece_capacities build_up_capacities(const capacity_result& piece, double pieces);
  void add_webbed_record(const std::string& properties, const std::string& lintel, const char* type, const char* pieces,
                         double yield_stress, double depth, const piece_capacities& capacities);
  static bool meets_alone(const std::string& record, double head_space, const head_actions& demands);
  // Bending and shear together at mid-span under the point load, 1 at the limit.
  double bending_and_shear(const std::string& record, const head_actions& demands) const;
  double webbed_joint_capacity() const;
  std::string lintel_description(const std::string& lintel) const;

  const member_capacity_sources& sources_;
  const head_context* context_ = nullptr;
  std::string type_;
  std::vector<std::string> records_;
};
