// Piers and posts under the bearers: engaged piers (built into the perimeter brickwork), isolated
// piers and steel posts, each a TRACE on "zf_pier" stamped with its kind's application and size.
// A run command fills a line with evenly spaced items, one centred on every internal-bearer guide
// line it crosses; a single command places one item at a point and angle. The sizes come from the
// under-floor record, read afresh on every run; Return at the first question opens its form. The
// three kinds share every step and differ in the record fields, names and prompts of their row.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

struct pier_kind {
  const char* noun;     // "engaged piers", in messages
  int along, across;    // record fields of the size along and across a run
  int gap;              // the largest gap between items
  const char* run_app;  // stamped by runs, with the text of field `along`
  const char* single_app;
  int single_text;  // the record field a single item carries as its text
  double search_divisor;
  const char* search_apps;
  const char *run_first, *run_again, *run_finish, *run_side;
  const char *single_first, *single_again, *single_orient;
};

class zj_pier {
 public:
  explicit zj_pier(const pier_kind& kind) : kind_(kind) {}
  virtual ~zj_pier() = default;
  zj_pier(const zj_pier&) = delete;
  zj_pier& operator=(const zj_pier&) = delete;

  // The run command: two points and the side, then the run.
  void run_command();
  // The single command: a point and an angle, then one item centred on the point.
  void single_command();
  // Lays one run from start to end, the items reaching from the run line in the direction from the
  // foot point to the side point; the number of items drawn. A largest gap that is not more than 0
  // lays nothing and says so.
  int place_run(const sds_point start, const sds_point end, const sds_point side, const sds_point foot);
  // One item centred on `at`, its length along `angle`, unless one stands there already; false
  // when it could not be drawn.
  bool place_single(const sds_point at, double angle) const;
  // Why the record's largest gap of this kind lays no run ("" when it does).
  std::string gap_refusal(const std::string& record) const;
  // The distances along the run where guide lines cross it, with 0 and the run's length, sorted.
  static std::vector<double> crossing_distances(const sds_point start, const sds_point end);

  const pier_kind& kind() const { return kind_; }

 private:
  bool draw_item(const sds_point c10, const sds_point c11, const sds_point c12, const sds_point c13, const char* app,
                 const std::string& text) const;
  bool item_present(const sds_point centre, double w) const;
  bool draw_single(const std::string& record, const sds_point at, double angle) const;
  const pier_kind& kind_;
};

class zj_epeir : public zj_pier {
 public:
  static const pier_kind kKind;
  zj_epeir() : zj_pier(kKind) {}
  static void run_ule();
  static void run_use();
};

class zj_ipeir : public zj_pier {
 public:
  static const pier_kind kKind;
  zj_ipeir() : zj_pier(kKind) {}
  static void run_uli();
  static void run_usi();
};

class zj_upost : public zj_pier {
 public:
  static const pier_kind kKind;
  zj_upost() : zj_pier(kKind) {}
  static void run_ulp();
  static void run_usp();
};
