// The records that a detailed panel sheet carries for the reports and machine-output writers: the
// applications registered before a sheet is drawn, and the panel label's records, taken from the
// member creation object after it has built the panel.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zf_panel_create;

// The applications a panel build registers before it draws, in that order.
const std::vector<std::string>& detail_applications();
void register_detail_applications();

struct detail_label_records {
  std::string cdata;          // code record (walls), beam record, ceiling record
  std::string tdata;          // trace record (walls), ceiling record; empty for beams
  std::string ldata;          // load record (walls); empty for beams and ceilings
  std::string mdata;          // the first 200 characters of the material text
  std::string mdata_b;        // the rest, from the 201st character; empty when there is none
  std::string bdata;          // the build setting line of the panel's wall system file
  sds_point corners[4] = {};  // the outline entity's corners, moved, in millimetres
  std::string failed;         // why the wall's design failed, as its design steps left it; empty when it did not
};

// The label records of the panel `panel` built last. The corners are those of its outline entity in
// the order of the entity corner reader, moved by the displacement and divided by the drawing's unit
// factor (1 in a millimetre drawing, 1/25.4 in an inch drawing).
detail_label_records label_records(const zf_panel_create& panel, const sds_point displacement, double unit_factor);
// Attaches the records to the label TEXT: "detail label" 1, the texts and "corner_a" to "corner_d",
// and "detail design failed" for a wall whose design failed, which the machine output goes by.
void write_label_records(const sds_name label, const detail_label_records& records);
