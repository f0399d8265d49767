// The writer registry of a module's output dispatcher.
#include "writer_registry.h"

#include <map>

#include "host/sds.h"

namespace {

struct registry {
  writer_registrar built_in;
  std::map<std::string, writer_runner> runners;
  std::map<std::string, writer_runner> area_writers;
  std::vector<std::string> stand_in;
  bool filled = false;
};

registry& the_registry() {
  static registry r;
  return r;
}

void register_built_writers(registry& r) {
  if (r.built_in) r.built_in([&r](const std::string& name, writer_runner run) { r.runners[name] = std::move(run); });
  for (const auto& [name, run] : r.area_writers) r.runners[name] = run;
  r.filled = true;
}

registry& filled_registry() {
  registry& r = the_registry();
  if (!r.filled) register_built_writers(r);
  return r;
}

}  // namespace

std::string writer_for(const std::vector<writer_row>& table, const std::string& system_name,
                       const std::string& fallback) {
  for (const writer_row& row : table) {
    const std::string keyword = row.keyword;
    if (row.whole ? system_name == keyword : system_name.compare(0, keyword.size(), keyword) == 0) return row.writer;
  }
  return fallback;
}

void set_built_in_writers(writer_registrar registrar) {
  registry& r = the_registry();
  r.built_in = std::move(registrar);
  r.filled = false;
}

void add_area_writer(const std::string& writer, writer_runner run) {
  registry& r = filled_registry();
  r.area_writers[writer] = run;
  r.runners[writer] = run;
}

void register_writer(const std::string& writer, writer_runner run) { filled_registry().runners[writer] = run; }

void run_writer(const std::string& writer, const std::string& system_name) {
  registry& r = filled_registry();
  auto found = r.runners.find(writer);
  if (found != r.runners.end()) {
    found->second(system_name);
    return;
  }
  r.stand_in.push_back(writer + " " + system_name);
  sds_prompt(("\nThe output of " + writer + " is not built yet...\n").c_str());
}

const std::vector<std::string>& stand_in_runs() { return the_registry().stand_in; }

void reset_writer_registry() {
  registry& r = the_registry();
  r.runners.clear();
  r.stand_in.clear();
  register_built_writers(r);
}
