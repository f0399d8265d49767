#include "truss_print.h"

#include "common/data_records.h"
#include "common/registry_key.h"
#include "host/sds.h"

namespace {

std::string labels_of(const truss_globals& t, const std::vector<int>& trusses) {
  std::string labels;
  for (int i : trusses) labels += " " + get_record_field(string_list_get(t.takeoff_records, i), 2);
  return labels;
}

void say(const std::string& what, const truss_globals& t, const std::vector<int>& trusses) {
  sds_printf("\n%s of%s: not built yet...\n", what.c_str(), labels_of(t, trusses).c_str());
}

}  // namespace

void truss_print::print_sheets(const truss_globals& t, const std::vector<int>& trusses) const {
  say("Truss sheets", t, trusses);
}

void truss_ereport::print_materials(const truss_globals& t, const std::vector<int>& trusses) const {
  say("Materials usage", t, trusses);
}

void truss_ereport::print_tables(const truss_globals& t, const std::vector<int>& trusses, const std::string&,
                                 int load_case) const {
  say("Engineering report tables (load case " + std::to_string(load_case) + ")", t, trusses);
}

void truss_eprint::print_diagrams(const truss_globals& t, const std::vector<int>& trusses, const std::string&,
                                  int load_case) const {
  say("Engineering summary and diagrams (load case " + std::to_string(load_case) + ")", t, trusses);
}
