// The Vandrel roof-truss job: the job file "<client>t.x1j" of comma-separated records (the job
// header, one block per distinct truss of an unattended take-off, the rafters, the wall beams and
// posts of Western Australian jobs, the accessories and the reference outlines) and the project
// file "<drawing>t.x1p" that names it, both in the cnc folder and each written whole.
//
// Texts are quoted fields, so a double quote in a value becomes an apostrophe and a comma a
// semicolon: either would end the field early for the machine's reader. Only the exchange files of
// this run's take-off are read; a take-off that found no truss leaves the truss and rafter
// sections empty rather than repeating an earlier job's.
#pragma once

#include <string>
#include <vector>

#include "common/output/machine_file.h"

class cnc_vandrel : public machine_file {
 public:
  void run();

  // The steps of run, in order; the records go to `lines`, written at the end.
  void open_job_file();
  void find_state();
  void sum_plan_area();
  void write_job_header();
  void write_project_file();
  void run_take_off();
  void fill_type_table();
  void write_trusses();
  void write_rafters();
  void write_panel_members();
  void write_accessories();
  void write_outline_references();

  // Drops the first and last characters and turns the parentheses of the inner lists into quotes.
  static void strip_brackets(std::string& text);
  // A text between double quotes, made safe for one comma-separated field.
  static std::string quoted(const std::string& text);
  // A bare field: the same replacements, no quotes.
  static std::string bare(std::string text);
  // A client text as a file-name part: no folder separators or drive colons, and none of the
  // characters the project file's field that names it could not hold.
  static std::string file_name_part(const std::string& text);

  std::string drawing_base, job_details, state = "SA", truss_settings, plan_area, cyclonic, settings_field_2, roof_kind,
                                         wind_speed, pitch, job_stem, job_path, project_path;
  std::vector<std::string> type_table, pending, lines, project_lines;
  bool taken_off = false;  // this run's take-off wrote its files

 private:
  void read_site_values();
  std::string batten_spacings() const;
  // "T" record; -5002 without writing when the type is not in the table, else 5100.
  int write_truss_record(const std::string& record);
  void write_parameters(std::string record);
  void write_girder_brackets(const std::string& record);
  void parameter(const std::string& name, const std::string& value, bool later = false);
  // The take-off data file's records of this run, brackets stripped.
  std::vector<std::string> takeoff_records() const;

  double left_ceiling_ = 0, right_ceiling_ = 0, ceiling_extension_ = 0;
};
