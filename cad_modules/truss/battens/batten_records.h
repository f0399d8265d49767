// What the batten commands (c:tbe, c:tbh) read of the job's system data file, by one rule: the
// file as every truss command reads it, and the AVAILABLE_BATTEN record of a batten with the
// file and the line it stands on, so that a refusal names them.
#pragma once

#include <string>

#include "common/files/record_file.h"
#include "common/records/kept_records.h"

namespace batten_records {

// The AVAILABLE_BATTEN record as the strict record reader takes it, named by its file and line.
kept_record batten_record_of(const library_record& record);

// Why the system file cannot be used ("<path>, line 5: the Ixx of the batten ..."), as the truss
// commands read it (a number field that is no number, a record given twice, a file cut short);
// empty when it is sound.
std::string system_refusal(const std::string& system);

// The AVAILABLE_BATTEN record of the batten `name` (field 1, as written), the last one when the
// file gives several. False, with the refusal in `error`, naming the file when it holds none, and
// the file and the line when the record is cut: short of its section (field 8) or its first
// fastener and quantity (fields 10 and 11), or without its closing "ENDB".
bool find_batten(const std::string& system, const std::string& name, library_record& record, std::string& error);

// A batten's section values (field 8: shape, height, top width, centroid distance, thickness, yield
// stress, Ixx, area).
struct batten_section {
  std::string shape;
  double height = 0, top = 0, centroid = 0, thickness = 0, fy = 0, ixx = 0, area = 0;
};
// False, with the refusal naming the file, the line and the batten, when the section lacks its
// thickness or yield stress or gives either as 0 or less.
bool read_section(const library_record& record, batten_section& section, std::string& error);

}  // namespace batten_records
