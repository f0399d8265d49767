// What the floor module's machine-output writers share: the walk over the joist views (VIEW
// records "1", "2", ... until one is missing, each view's members selected in a crossing window
// and ordered by position), the records read from a member's extended data, the place a refused
// field names, and the prompt that ends a run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/drawing/owned_selection.h"
#include "common/output/machine_file.h"
#include "common/records/kept_records.h"
#include "host/sds.h"

class floor_writer : public machine_file {
 public:
  floor_writer() = default;
  floor_writer(const floor_writer&) = delete;
  floor_writer& operator=(const floor_writer&) = delete;

  // "dwgname" less its extension.
  void read_stem();
  // VIEW n's window; false when the drawing has no view of that name.
  bool read_view(int n);
  // The entities of `types` carrying one of `apps` that cross the current view's window, into
  // `set`, ordered by `sort_selection_by_position`. Answers the host's status.
  int select_in_view(owned_selection& set, const std::string& types, const std::string& apps) const;
  // The walk: for n = 1, 2, ... while VIEW n exists, the view's members (`types` carrying one of
  // `apps`) are selected into `members`; `visit` runs for each view whose selection succeeds.
  void for_each_view(const std::string& types, const std::string& apps, const std::function<void()>& visit);
  // After the walk: a refusal names no view or member any more.
  void end_walk() { view_number = 0, member_name.clear(); }
  bool member_at(long i, sds_name ent) const { return members.at(i, ent); }
  long member_count() const { return members.count(); }

  // The build data of the view's joist: the record of the first member carrying one (with
  // `nonzero`, the first whose quantity, field 20, is not 0); empty when there is none.
  kept_record find_build_data(bool nonzero) const;
  // The joist's mark (field 4) and quantity (field 20 as a whole number) from `find_build_data`;
  // false, the mark emptied, when the view holds none.
  bool read_joist(bool nonzero, std::string& mark, int& quantity) const;
  // Visits each member of the view carrying a record of `app` whose field 23 is "CNC" and a part
  // mark, in the view's order, turned first into the bottom order (left to right, corner 10
  // below) or with `top` into the top chords' order; `visit` gets the member, its record and its
  // mark.
  void for_each_cnc_member(const char* app, bool top,
                           const std::function<void(const sds_name, const kept_record&, const std::string&)>& visit);
  // Says that the current view is passed over for want of build data: written, it would carry the
  // mark and quantity of the joist of the view before it.
  void tell_no_build_data() const;
  // The component files of the profiles, one each: "<stem>.csv", then "<stem>(1).csv", ...: the
  // three header lines, then the lines of its profile. A profile met again in another letter case
  // is the listed one. True when every file was written.
  bool write_profile_files(const std::vector<std::string>& profiles,
                           const std::vector<std::pair<std::string, std::string>>& profile_lines);

  // Ends a run: `complete` when everything was written, else "CNC NOT Complete".
  // A run that found no member to make says so and fails, writing nothing: true when it did.
  static bool refuse_nothing_to_make(bool nothing);
  // A floor member of `members` longer than its MEMBER record's maximum length (field 4) cannot
  // be rolled in one piece: each is named, nothing is written and the run fails. True when it did.
  bool refuse_members_over_maximum() const;
  static void finish(bool written, const char* complete = "\nCNC in Now Complete...\n");

  std::string stem;
  int view_number = 0;
  sds_point view_lower_left = {0, 0, 0}, view_upper_right = {0, 0, 0};
  owned_selection members;
  // The member being written, named by a refusal.
  std::string member_name;

 protected:
  // "View 2, member B3"; "Member B3" for a writer that walks no views.
  std::string refusal_place() const override;
};

namespace floor_output {

// Machine blocks (a header line and its records), each distinct block once (blocks compared
// without letter case), with the quantities of its members summed.
struct summed_blocks {
  std::vector<std::vector<std::string>> blocks;
  std::vector<double> quantities;
  void add(const std::vector<std::string>& block, double quantity);
};

// The member as a refusal names it: "the floor member B3 (handle 2A)", by its machine mark, else
// its label.
std::string member_entity(const sds_name ent);
// The record the member keeps under `app` (or under the first application of a comma list that it
// carries), read by the one rule of kept records: a record given twice, or held empty, refuses the
// run naming the member and the record; not present when the member carries none.
kept_record kept(const sds_name ent, const std::string& app);
// The record's text; empty when the entity carries none.
std::string xdata(const sds_name ent, const std::string& app);
// The first word of a text (a section's name before any blank), empty for a blank text.
std::string first_word(const std::string& text);
// Field n of the job details record the writer built (build_job_details), by the strict rule.
std::string job_detail(const std::string& details, int n, const std::string& name);
// A record field read as a whole number the way the joist records hold counts ("3", "2.5" -> 2);
// a field that is no number, or one the record is cut before, is refused naming the record.
int whole_number(const kept_record& record, int n, const std::string& name);
// Field n of a kept record, refused when the record is cut before it; empty when the member
// carries no such record.
std::string field(const kept_record& record, int n, const std::string& name);
// The joist quantity (field 20) of the build data the member carries, at least 0; 0 when it
// carries none.
double build_quantity(const sds_name member);
std::string one_decimal(double value);
// The value as format_real_whole writes it (whole millimetres, a half rounded up whatever the
// arithmetic's noise), as a number again.
double written_whole(double value);
// The floor writers' cnc folder is the one machine_file names (common/output).
using ::make_cnc_folder;

}  // namespace floor_output
