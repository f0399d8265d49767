// The reader of a drawn truss's details: the border outline (carrying "border size") nearest to
// the view centre, or the first outline carrying "takeoff data", and what it keeps: the truss's
// six data records, its reference point (the drawing point of the truss's origin), its text size
// and the border's corners.
#pragma once

#include <string>

#include "host/sds.h"
#include "truss/model/truss_globals.h"

class truss_details {
 public:
  // The border nearest to the view centre (among the outlines a vertical from the view centre to
  // 24000 below it crosses); RTNORM when it and all its records were read, else RTERROR with
  // "\nSorry...No existing truss details were found..." on the command line.
  int read_selected_truss();
  // The records of the first outline of the drawing carrying "takeoff data"; RTNORM or RTERROR.
  int read_truss_records();

  // The six records appended to the record's lists (one more truss of the job).
  void append_records(truss_globals& t) const;

  std::string takeoff, shape, geometry, load, batten, engineer;
  sds_point reference = {0, 0, 0};
  double text_size = 0;
  sds_point lower_left = {0, 0, 0}, upper_right = {0, 0, 0};

 private:
  bool read_border(const sds_name border);
};

// The prompt of a drawing without truss details.
inline constexpr const char* kNoTrussDetails = "\nSorry...No existing truss details were found...";
