// The keyword table of the wall output dispatcher and the writers built into this library.
#include "writer_registry.h"

#include "cnc_dmr.h"
#include "cnc_gorsen.h"
#include "cnc_kmsh.h"
#include "cnc_lanthorne.h"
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

template <class W>
writer_runner plain_writer() {
  return [](const std::string&) {
    W writer;
    writer.write_output();
  };
}

// A writer of this library adds a line here.
void register_built_writers(const std::function<void(const std::string&, writer_runner)>& add) {
  add("zf_zeltseries_cnc", plain_writer<zf_zeltseries_cnc>());
  add("cnc_kmsh", plain_writer<cnc_kmsh>());
  add("cnc_gorsen", plain_writer<cnc_gorsen>());
  add("zf_morvanta", [](const std::string& name) {
    zf_morvanta writer;
    writer.write_import_file(name);
  });
  add("zf_fallon", plain_writer<zf_fallon>());
  add("zf_rabeck", plain_writer<zf_rabeck>());
  add("zf_wendo", plain_writer<zf_wendo>());
  add("zf_fintrow", plain_writer<zf_fintrow>());
  add("zf_tavish", plain_writer<zf_tavish>());
  add("zf_bmoore", plain_writer<zf_bmoore>());
  add("zf_lonta", plain_writer<zf_lonta>());
  add("zf_ostermay", plain_writer<zf_ostermay>());
  add("zf_vandrel", plain_writer<zf_vandrel>());
  add("cnc_lanthorne", plain_writer<cnc_lanthorne>());
  add("cnc_dmr", plain_writer<cnc_dmr>());
  add("zf_pilo", plain_writer<zf_pilo>());
  add("zf_vorex", plain_writer<zf_vorex>());
  add("zf_pelmorn", plain_writer<zf_pelmorn>());
}

// The built-in writers are the registry's from the start: whatever links the table (c:pcnc, the
// module, a test) has them.
[[maybe_unused]] const bool kWritersBuiltIn = (set_built_in_writers(register_built_writers), true);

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
  return writer_for(writer_table(), system_name, "zf_zeltseries_cnc");
}
