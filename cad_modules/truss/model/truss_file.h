// The system data file of a roll-forming system, "<library folder><system>.da6": its materials,
// fixings, shapes, geometries and the loads, wind and batten data on offer. truss_file reads it for
// the trusses of a job into the truss record's lists, and looks up each truss's loading and batten
// records; it keeps the lines of the last file read and the last records looked up, so that the
// trusses of one job that share a system or a set name cause one read or one look-up.
#pragma once

#include <string>
#include <vector>

#include "common/files/record_file.h"
#include "truss/model/truss_globals.h"

// The file of a system: false, with the reason, for a name that cannot name a file of the library
// folder (it comes from drawing data or the registry). Every reader and writer of the file takes
// its path from here.
bool truss_system_path(const std::string& system, std::string& path, std::string& error);

class truss_file {
 public:
  // Loads the records of every take-off record of the truss record; 1 when every truss has its
  // shape, geometry, loading, engineer and batten record, else 0.
  int load_truss_data(truss_globals& t);
  void read_system_file(truss_globals& t, const std::string& system);
  void read_shapes(truss_globals& t, const std::string& shape);
  void read_geometry(truss_globals& t, const std::string& geometry);
  // Field 3 of a take-off record names the loading set: the job's record of its roof type.
  void read_job_loads(truss_globals& t, const std::string& text);
  void read_job_battens(truss_globals& t, const std::string& text);

  std::vector<std::string> line_cache;
  std::string system_name, set_name, loads_record, battens_record;
  // Why the last system file read cannot be used, naming the file and the line: a file cut short,
  // garbled or empty, a MATERIAL_, SHAPE_ or GEOMETRY_ record short of fields, a section dimension
  // or a shape's spacing or length that is no number or lies outside its sane range. Empty when
  // every file read so far is sound; load_truss_data then answers 0.
  std::string refusal;
  // Whether a SHAPE_ record has its fields and its spacings and lengths in their sane range;
  // false with the refusal set when not (a shape loaded by the property window is checked too).
  bool check_shape(const library_record& record);

 private:
  bool check_material(const library_record& record);
  // False, with the refusal naming the file, both lines and the record, when the system file gives
  // a record twice for the same thing.
  bool records_given_once(std::string& error) const;
  // The number fields of an AVAILABLE_LOAD, MATERIAL_, SHAPE_, FIXING_, GEOMETRY_, <load>_TRUSS,
  // SCREW, BATTEN_DEFAULT or AVAILABLE_BATTEN record are numbers as a whole ("O.12", "0.2S",
  // "x1.77", "15OO" and "12k" are none): false with the refusal naming the file, the line, the
  // record and the field, for the first that is not.
  bool check_numbers(const library_record& record);
  bool check_batten_section(const library_record& record);
  bool check_named_records(const library_record& shape);
  bool has_record(const std::string& key) const;  // a line of the file whose field 0 is the key
  record_file_text file_;                         // the last system file read
};
