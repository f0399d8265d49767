// The keyword table of the output dispatcher and the writers registered under it.
#include "writer_registry.h"

#include <map>

#include "cnc_dmr.h"
#include "cnc_gorsen.h"
#include "cnc_kmsh.h"
#include "cnc_lanthorne.h"
#include "host/sds.h"
#include "zf_bmoore.h"
#include "zf_fallon.h"
#include "zf_fintrow.h"
#include "zf_lonta.h"
#include "zf_morvanta.h"
#include "zf_ostermay.h"
#include "zf_pelmorn.h"
#include "zf_pilo.h"
#include "zf_rabeck.h"
#include "zf_tavish.h"
#include "zf_vandrel.h"
#include "zf_vorex.h"
#include "zf_wendo.h"
#include "zf_zeltseries_cnc.h"

namespace {

struct registry {
  std::map<std::string, writer_runner> runners;
  std::map<std::string, writer_runner> area_writers;
  std::vector<std::string> stand_in;
  bool filled = false;
};

registry& the_registry() {
  static registry r;
  return r;
}

template <class W>
writer_runner plain_writer() {
  return [](const std::string&) {
    W writer;
    writer.write_output();
  };
}

void register_built_writers(registry& r) {
  r.runners["zf_zeltseries_cnc"] = plain_writer<zf_zeltseries_cnc>();
  r.runners["cnc_kmsh"] = plain_writer<cnc_kmsh>();
  r.runners["cnc_gorsen"] = plain_writer<cnc_gorsen>();
  r.runners["zf_morvanta"] = [](const std::string& name) {
    zf_morvanta writer;
    writer.write_import_file(name);
  };
  r.runners["zf_fallon"] = plain_writer<zf_fallon>();
  r.runners["zf_rabeck"] = plain_writer<zf_rabeck>();
  r.runners["zf_wendo"] = plain_writer<zf_wendo>();
  r.runners["zf_fintrow"] = plain_writer<zf_fintrow>();
  r.runners["zf_tavish"] = plain_writer<zf_tavish>();
  r.runners["zf_bmoore"] = plain_writer<zf_bmoore>();
  r.runners["zf_lonta"] = plain_writer<zf_lonta>();
  r.runners["zf_ostermay"] = plain_writer<zf_ostermay>();
  r.runners["zf_vandrel"] = plain_writer<zf_vandrel>();
  r.runners["cnc_lanthorne"] = plain_writer<cnc_lanthorne>();
  r.runners["cnc_dmr"] = plain_writer<cnc_dmr>();
  r.runners["zf_pilo"] = plain_writer<zf_pilo>();
  r.runners["zf_vorex"] = plain_writer<zf_vorex>();
  r.runners["zf_pelmorn"] = plain_writer<zf_pelmorn>();
  for (const auto& [name, run] : r.area_writers) r.runners[name] = run;
  r.filled = true;
}

registry& filled_registry() {
  registry& r = the_registry();
  if (!r.filled) register_built_writers(r);
  return r;
}

}  // namespace

const std::vector<writer_row>& writer_table() {
  static const std::vector<writer_row> rows = {
      {"FINTROW", false, "zf_fintrow"},   {"TAVISH", false, "zf_tavish"},
      {"K19T", false, "zf_rabeck"},       {"MORROWFOLD", false, "zf_rabeck"},
      {"PALGRAVE", false, "zf_rabeck"},   {"GELLOW", false, "zf_rabeck"},
      {"TESK", false, "zf_fallon"},       {"TR815", false, "zf_fallon"},
      {"KTL2-", false, "zf_fallon"},      {"FALLON", false, "zf_fallon"},
      {"BRACKMOORE", false, "zf_bmoore"}, {"OSTERMAY", false, "zf_ostermay"},
      {"PILO", true, "zf_pilo"},          {"GWN", false, "zf_morvanta"},
      {"MVP", false, "zf_morvanta"},      {"MORVANTA", false, "zf_morvanta"},
      {"WENDO", false, "zf_wendo"},       {"KTL", true, "zf_wendo"},
      {"KTL-", false, "zf_wendo"},        {"VOREX90", false, "zf_vorex"},
      {"VOREX150", false, "zf_vorex"},    {"PELMORN-75", false, "zf_pelmorn"},
      {"VANDREL", false, "zf_vandrel"},   {"BRX", false, "zf_brx"},
      {"LONTA", false, "zf_lonta"},       {"LANTHORNE", false, "cnc_lanthorne"},
      {"GORS", false, "cnc_gorsen"},      {"LRVANE", false, "cnc_kmsh"},
      {"PLW", false, "cnc_kmsh"},         {"LORVANE", false, "cnc_kmsh"},
      {"DURNIK", false, "cnc_kmsh"},      {"KELMARSH", false, "cnc_kmsh"},
      {"CALVERBAY", false, "cnc_kmsh"},   {"CALVSTEEL", false, "cnc_kmsh"},
      {"DMR-", false, "cnc_dmr"},
  };
  return rows;
}

std::string writer_for(const std::string& system_name) {
  for (const writer_row& row : writer_table()) {
    const std::string keyword = row.keyword;
    if (row.whole ? system_name == keyword : system_name.compare(0, keyword.size(), keyword) == 0) return row.writer;
  }
  return "zf_zeltseries_cnc";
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
