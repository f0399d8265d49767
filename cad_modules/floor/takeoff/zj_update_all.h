// The sheet updates: c:jus rebuilds the parts summary and cutting list of the sheet nearest the
// centre of the current view; c:jua those of every page ("1", "2", ... until one is missing or
// cannot be updated), each restored in turn. A sheet's tables are made from the joist drawn
// inside its border and the quantity of its webbed beam record (field 20).
#pragma once

#include "host/sds.h"

class zj_update_all {
 public:
  zj_update_all() = default;
  zj_update_all(const zj_update_all&) = delete;
  zj_update_all& operator=(const zj_update_all&) = delete;
  ~zj_update_all();

  // Every page in turn; stops at the first that is missing or cannot be updated.
  void run();
  static void run_jua();

  // The sheet's joist and tables inside the border corners into table_entities; 5100 when any.
  int select_tables();
  // 1.0, else field 20 of the first webbed beam record of the set.
  void read_joist_quantity();
  // The parts summary, then the cutting list, of the selected sheet.
  void update_sheet();
  // The sheet whose border holds the point, else (no such border) the one nearest the view
  // centre; false when there is neither or nothing to update inside it.
  bool update_sheet_at(const sds_point point);
  void release();

  sds_name table_entities = {0, 0};
  double joist_quantity = 1.0;
  sds_point border_lower_left = {0, 0, 0}, border_upper_right = {0, 0, 0};
};

class zj_update_single : public zj_update_all {
 public:
  // The sheet nearest the centre of the current view.
  void run();
  static void run_jus();
};
