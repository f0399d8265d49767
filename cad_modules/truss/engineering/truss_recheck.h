// The recheck of a truss drawn in a drawing of the current truss model ("zt_2010"): the truss
// in the border nearest to the view centre is read back from its border's data records and its
// entities (member outlines by their kind's application, supports, fixings, dimensions), analysed
// and checked as a generated truss is, and its engineering status written on its status text
// ("Engineering Status = " and the status; colour 1 failed, 5 a calculation error, 2 otherwise).
// Positions are taken in truss coordinates: the drawing point less the truss's reference point.
#pragma once

#include <functional>

#include <string>

#include "host/sds.h"
#include "truss/drawing/truss_details.h"
#include "truss/engineering/truss_engineering.h"
#include "truss/model/truss_points.h"

class truss_recheck {
 public:
  truss_recheck() = default;
  ~truss_recheck();
  truss_recheck(const truss_recheck&) = delete;
  truss_recheck& operator=(const truss_recheck&) = delete;

  // The handler of "c:tan" in such drawings: one recheck of a record of its own, then a redraw;
  // `analysed`, when given, is handed the record of a truss the recheck analysed (its model and
  // results), before the run fails on a truss that does not pass.
  static void run(const std::function<void(const truss_globals&)>& analysed = {});
  // The recheck proper, into the given record (empty on entry); the take-off calls it with its own.
  void recheck(truss_globals& t);

  truss_engineering engineering;
  truss_points points;
  truss_details details;

 private:
  int select_truss_entities();
  void erase_construction_lines(const sds_name after);
  void mark_status_unknown() const;
  void load_truss_records(truss_globals& t) const;
  void read_all_members(truss_globals& t);
  // Adds what the outlines read weigh (kg) to `mass`.
  void read_members(const char* app, int kind, member_table& members, segment_table& lines, double& mass);
  void add_chord_line(const sds_name ent, const sds_point (&c)[4], bool upper, const std::string& record,
                      segment_table& lines);
  bool add_web_line(const sds_point (&c)[4], const std::string& record, segment_table& lines);
  void extend_to_chords(const sds_name ent, double w, sds_point p, const sds_point q);
  void carry_to_heel(const sds_name ent, bool upper, const sds_point (&c)[4], sds_point p, const sds_point q);
  void read_supports(truss_globals& t) const;
  void read_fixings(truss_globals& t) const;
  void read_point_loads(truss_globals& t) const;
  // Each selected entity carrying the application, with its text and its point (group 10).
  void each_marked(const char* app, const std::function<void(const std::string&, truss_point)>& take) const;
  void read_dimensions(truss_globals& t) const;
  void write_engineering_status(const truss_globals& t) const;
  bool find_status_text(sds_name text) const;
  truss_point in_truss(const sds_point p) const;
  void release_selection();

  sds_name selection_ = {0, 0};
  long selection_length_ = 0;
};
