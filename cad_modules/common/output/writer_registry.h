// The machine-output writers of a module by the system name on the drawing: the module's keyword
// table in the order it is tried, and the writer each row runs. A module registers a runner per
// writer under its class name; a row whose writer is not registered runs a stand-in that tells
// the user and records the run (tests read the record). Each module keeps its own key table and
// its own registry (every module carries its own copy of the common objects).
#pragma once

#include <functional>
#include <string>
#include <vector>

struct writer_row {
  const char* keyword;
  bool whole;  // the whole name must equal the keyword; else the name begins with it
  const char* writer;
};

// The writer for a system name (upper-cased and trimmed already): the first matching row's, or
// `fallback` when no row matches.
std::string writer_for(const std::vector<writer_row>& table, const std::string& system_name,
                       const std::string& fallback);

// A writer's run; the system name is handed to the writers that read it.
using writer_runner = std::function<void(const std::string& system_name)>;

// The runner of a writer built for the run and run once with no argument (`W().run()`).
template <class W>
writer_runner run_once_writer() {
  return [](const std::string&) {
    W writer;
    writer.run();
  };
}

// The module's writers built into its output library, registered on first use and again by
// every reset: `add` registers one writer.
using writer_registrar = std::function<void(const std::function<void(const std::string&, writer_runner)>& add)>;
void set_built_in_writers(writer_registrar registrar);

void register_writer(const std::string& writer, writer_runner run);
void run_writer(const std::string& writer, const std::string& system_name);

// The runs of writers not registered, as "writer system-name" lines; cleared by reset.
const std::vector<std::string>& stand_in_runs();
// A writer built in an area above the output library (the module wires it at load, as it wires
// its other hooks); kept through reset_writer_registry as the built-in writers are.
void add_area_writer(const std::string& writer, writer_runner run);
// Forgets tests' registrations and the stand-in record, and registers the built-in writers.
void reset_writer_registry();
