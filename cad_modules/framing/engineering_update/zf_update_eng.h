// The wall engineering update: brings the engineering of the drawn wall panels up to date after
// edits by running the regeneration steps in a fixed order (panel materials, imposed loads,
// window heads, stud spacings, stud positions), skipping the steps that the job status record
// "panel Status" on layer "0" marks as current, and leaving the stud positions alone while
// "stud lock" is "1".
//
// A step run over only part of the drawing (a caller's selection that misses some of the
// drawing's panels or openings) leaves its job status flag as it found it: the panels outside
// the selection are still stale, and the next update must not skip them.
#pragma once

#include <string>

#include "host/sds.h"

class zf_update_eng {
 public:
  zf_update_eng() = default;
  ~zf_update_eng() { free_panels(); }
  zf_update_eng(const zf_update_eng&) = delete;
  zf_update_eng& operator=(const zf_update_eng&) = delete;

  static void run_pue();  // c:pue

  // The whole drawing, steps chosen by the job status.
  void update_drawing();
  // The steps the job status does not mark current, each over the caller's selection, which the
  // caller keeps and frees (the stud position step adds the studs it draws to it).
  void update_panels(sds_name selection);
  // Every step over the whole drawing regardless of the job status (stud positions only when
  // unlocked); window heads come last here.
  void update_all();

  // Every wall-framing entity of the drawing into the object's own selection; the host's status.
  int select_panels();

 private:
  void free_panels();

  sds_name panels_ = {0, 0};
  bool panels_made_ = false;
};
