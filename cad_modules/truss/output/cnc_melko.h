// The Melko truss-system job file "<drawing>.job" in the cnc folder: a keyword file of the job
// block, the include block, then one line per truss and per girder truss of the take-off the
// writer runs first. Only this run's take-off is read: when it finds no truss nothing is written.
#pragma once

#include <string>
#include <vector>

#include "common/output/machine_file.h"

class cnc_melko : public machine_file {
 public:
  void run();

  // The steps of run; `takeoff_lines` and `output_lines` are filled in this order.
  void read_takeoff_data(const std::string& path);
  void fill_type_tables();
  void add_job_data();
  void add_trusses();
  void add_girders();

  // The name written after TYPE= (case ignored); empty for a type the system does not make.
  std::string type_name(const std::string& type) const;
  // "N2-C1" is written "C1-N2"; one character before the dash keeps the text as it stands.
  static std::string loading_text(const std::string& loading);

  std::vector<std::string> takeoff_lines, output_lines, truss_types, girder_types, type_names;

 private:
  // Parts 1 to 15 of a truss or girder line.
  std::string common_parts(const std::string& record) const;
  std::string add_height(const std::string& record) const;
  std::string add_x_positions(const std::string& record) const;
  void add_block(const char* title, const std::vector<std::string>& types, bool girders);
};
