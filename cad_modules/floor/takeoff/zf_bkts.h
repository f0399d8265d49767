// The floor bracket calculation (c:job, and for the floor framing report and the bracket plan):
// where the floor members meet (ends resting on bearers, ends joined end to end, members side by
// side, internal bearers crossing a member, bearers on piers), the fixing each connection takes
// from the member's connection record of the floor system file ("EXBCON" for end and internal
// bearers, "SIBCON" for side bearers and joists), its parts totalled by part into bracket summary
// lines, and the bracket marks written on the members ("zj_bkt_a" and "zj_bkt_b" for the ends,
// "zj_bkt_c" a crossing code with the crossings' positions, "zj_bkt_d" a doubled member). c:job
// then draws the "Floor Bracket Summary" table.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zf_bkts {
 public:
  zf_bkts() = default;
  zf_bkts(const zf_bkts&) = delete;
  zf_bkts& operator=(const zf_bkts&) = delete;
  ~zf_bkts();

  static void run_job();  // c:job
  // The finished summary lines for the caller's members (the caller keeps the set); the marks are
  // written as c:job writes them. Asks and draws nothing.
  static void calculate_for_selection(std::vector<std::string>& lines, const sds_name members);

  void run();
  // The calculation on the member selection: members by kind, reference pairs, records, the four
  // passes and the finished lines.
  void calculate();

  // The connection record of a member name (field 1 equal to it exactly; of several, the last);
  // empty when there is none.
  std::string find_exbcon_record(const std::string& name) const;
  std::string find_sibcon_record(const std::string& name) const;
  // Adds the parts of the fixing, each q times its quantity required, to the summary lines.
  void add_fixing(const std::string& part_code, double quantity);

  sds_name member_selection = {0, 0};
  bool owns_members = false;
  // Whether pier fixings are counted: set by a pier among the members, or by the caller.
  bool has_piers = false;
  std::vector<std::string> summary_lines;
  std::vector<double> quantities;
  std::vector<std::string> exbcon_records, sibcon_records, fixing_records;
  std::vector<std::string> reference_pairs;
  std::string system_name;
  // Why the floor system file's connection and fixing records cannot be trusted (a damaged file,
  // named with its damage); empty when they can. c:job then draws no summary.
  std::string system_refusal;
  int widest_description = 0;

  // A member as the rules read it.
  struct member {
    sds_name ent = {0, 0};
    std::string record, level, connection;
    sds_point first = {0, 0, 0}, second = {0, 0, 0};
    sds_point c1 = {0, 0, 0}, c2 = {0, 0, 0}, c3 = {0, 0, 0}, c4 = {0, 0, 0};
    int support_kind = 0;
  };
  // End bearers, side bearers, internal bearers, joists.
  std::vector<member> kinds[4];

 private:
  void init_bracket_options();
  int select_members();
  void sort_members_by_kind();
  void read_system_records();
  void process(int kind);
  void apply_end_fixings(const member& m);
  void apply_pier_fixings(const member& m);
  void apply_doubled_members(const member& m, int kind);
  void apply_crossing_fixings(const member& m);
  void apply_splice_fixings(const member& m, int kind);
  // R6 to R8 of an end of a side bearer or joist on the bearers of one kind selection.
  void apply_support_fixings(const member& m, int bearer_kind, int rule);
  void finish_summary_lines();
  void draw_table();
  void collect_fixing_parts(const std::string& part_code, std::vector<std::string>& parts) const;
};

// The service of the bracket plan: the bracket marks recalculated on every member of the set and
// the summary lines into `lines`.
void calculate_brackets(std::vector<std::string>& lines, const sds_name members);
