// The machine-output writers by the system name of the drawing's first detailed frame: the
// keyword table in the order it is tried, and the writer each row runs. A writer registers a
// runner under its class name; a row whose writer is not registered runs a stand-in that tells
// the user and records the run (tests read the record).
#pragma once

#include <functional>
#include <string>
#include <vector>

struct writer_row {
  const char* keyword;
  bool whole;  // the whole name must equal the keyword; else the name begins with it
  const char* writer;
};

// The rows in the order they are tried.
const std::vector<writer_row>& writer_table();
// The writer for a system name (upper-cased and trimmed already): the first matching row's, or
// the default CSV component writer "zf_zeltseries_cnc".
std::string writer_for(const std::string& system_name);

// A writer's run; the system name is handed to the writers that read it.
using writer_runner = std::function<void(const std::string& system_name)>;
void register_writer(const std::string& writer, writer_runner run);
void run_writer(const std::string& writer, const std::string& system_name);

// The runs of writers not registered, as "writer name" lines; cleared by reset.
const std::vector<std::string>& stand_in_runs();
// A writer built in an area above the output library (the module wires it at load, as it wires
// its other hooks); kept through reset_writer_registry as the writers built in here are.
void add_area_writer(const std::string& writer, writer_runner run);
// Forgets tests' registrations and the stand-in record, and registers the writers built in.
void reset_writer_registry();
