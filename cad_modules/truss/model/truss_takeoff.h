// The roof take-off: what the drawing holds turned into the take-off records of a truss record,
// one per distinct truss of the job with the number of identical trusses. Its sources, in order:
// the roof plan's truss lines with their support, girder and eave lines; trusses already drawn
// (re-read and rechecked, or their records appended); the last truss taken off ("last truss" in
// the registry) or the built-in default record.
//
// A take-off record holds 25 blank-separated fields: 0 the sort key (the type's letter and the
// label key), 1 the system name, 2 the label, 3 the loading set, 4 the type, 5 the spacing, 6 and 7
// the roof and ceiling pitches (each twice), 8 the overall length, 9 and 10 the start and end
// offsets, 11 the height, 12 and 13 the start and end eaves (-1 for an end a girder carries), 14
// and 15 their drop-offs, 16 the toe height (twice), 17 the rail height, 18 the support positions,
// 19 the girder load, 20 the load positions on a girder, 21 to 23 "0", 24 the count.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/sds.h"
#include "truss/model/truss_globals.h"

class truss_takeoff {
 public:
  // The readers of drawn trusses, given by the owner (the drawing and engineering routines):
  // re-reading and rechecking the drawn truss at the view centre into the record, and appending
  // the six records of the first drawn truss to the record's lists; each answers RTNORM.
  std::function<int(truss_globals&)> recheck_selected_truss, append_drawn_truss;

  // Fills the record's take-off records (and for drawn trusses its other record lists) and sets its
  // build mode: 1 plan take-off, 2 last truss or default, 3 and 4 drawn trusses, 9 nothing found.
  // Answers 1 with records, 0 without (build mode 9). The lists are expected empty.
  int take_off(truss_globals& t);
  // Whether the last take_off found no take-off, no drawn truss and no last truss, and gave the
  // built-in record: the builder refuses to open on it.
  bool took_built_in = false;

  // The built-in record, and the letter a type takes in the sort key.
  static const char* const kDefaultRecord;
  static std::string type_letter(const std::string& type);
  // The type keywords, each followed by its sort letter: "STD A  GABLE D  DUTCH C ... VER I ".
  static std::string letter_table();
  static std::string label_key(const std::string& label);

  // The distinct take-off lines of the run and how many truss lines gave each.
  std::vector<std::string> unique_lines;
  std::vector<double> line_counts;
  int girder_on_girder = 0;

 private:
  struct plan_line;
  void plan_take_off(truss_globals& t);
  bool take_off_line(const truss_globals& t, const sds_name ent, std::string& line);
  void eave_of_end(const truss_globals& t, const sds_name ent, const sds_point end, const sds_point other, double& eave,
                   std::string& drop_off, double& girder);
  std::string supports_of(const truss_globals& t, const sds_name ent, const std::string& type, double start_eave,
                          double end_eave, double start_girder, double end_girder);
  std::string girder_loads_of(const truss_globals& t, const sds_name ent);
  double rail_height_of_frame(const truss_globals& t, const sds_name ent) const;
  void tally(const std::string& line);
  void free_sets();

  sds_name plan_lines_ = {0, 0}, eave_lines_ = {0, 0}, support_lines_ = {0, 0};
  long plan_line_count_ = 0, eave_line_count_ = 0, support_line_count_ = 0;
  sds_point line_start_ = {0, 0, 0}, line_end_ = {0, 0, 0};
  double overall_length_ = 0, spacing_ = 0, pitch_ = 0, toe_height_ = 0, start_offset_ = 0, end_offset_ = 0;
};
