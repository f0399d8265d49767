// The floor output dispatcher, its key table and the writers built into the output library.
#include "zj_cnc.h"

#include "cnc_bmoore.h"
#include "cnc_dmr.h"
#include "cnc_dolv.h"
#include "cnc_fintrow.h"
#include "cnc_kelmarsh.h"
#include "cnc_pelmorn.h"
#include "cnc_wendo.h"
#include "common/data_records.h"
#include "common/drawing/owned_selection.h"
#include "common/module_frame.h"
#include "common/text/text_helpers.h"
#include "floor_writer.h"
#include "gorsen_cnc.h"
#include "zj_brx.h"
#include "zj_csv_one.h"
#include "zj_morvanta.h"
#include "zj_tesk.h"
#include "zj_vandrel.h"
#include "zj_zeltseries_cnc.h"

namespace {

template <class W>
writer_runner mode_writer(int mode) {
  return [mode](const std::string&) {
    W writer;
    writer.run(mode);
  };
}

// A writer of this library adds a line here.
void register_built_writers(const std::function<void(const std::string&, writer_runner)>& add) {
  add("cnc_fintrow", run_once_writer<cnc_fintrow>());
  add("zj_tesk", mode_writer<zj_tesk>(1));
  add("zj_csv_one", run_once_writer<zj_csv_one>());
  add("cnc_bmoore", run_once_writer<cnc_bmoore>());
  add("zj_morvanta", run_once_writer<zj_morvanta>());
  add("cnc_wendo", run_once_writer<cnc_wendo>());
  add("cnc_dmr", run_once_writer<cnc_dmr>());
  add("gorsen_cnc", run_once_writer<gorsen_cnc>());
  add("cnc_kelmarsh", run_once_writer<cnc_kelmarsh>());
  add("zj_brx", run_once_writer<zj_brx>());
  add("cnc_pelmorn", run_once_writer<cnc_pelmorn>());
  add("zj_vandrel", run_once_writer<zj_vandrel>());
  add("cnc_dolv", run_once_writer<cnc_dolv>());
  add("zj_zeltseries_cnc", mode_writer<zj_zeltseries_cnc>(1));
}

[[maybe_unused]] const bool kWritersBuiltIn = (set_built_in_writers(register_built_writers), true);

}  // namespace

// One row per key word, in the order the rows are tried; the comments number the rows.
const std::vector<writer_row>& zj_cnc::key_rows() {
  static const std::vector<writer_row> rows = {
      // 1
      {"FINTROW", false, "cnc_fintrow"},
      // 2
      {"TESK", false, "zj_tesk"},
      {"TR815", false, "zj_tesk"},
      {"KTL2-", false, "zj_tesk"},
      {"FALLON", false, "zj_tesk"},
      // 3
      {"GELLOW", false, "zj_csv_one"},
      {"K19T", false, "zj_csv_one"},
      {"MORROWFOLD", false, "zj_csv_one"},
      {"KGARAGE", false, "zj_csv_one"},
      {"PALGRAVE", false, "zj_csv_one"},
      // 4
      {"BRACKMOORE", false, "cnc_bmoore"},
      // 5
      {"OSTERMAY", false, "cnc_bmoore"},
      // 6
      {"MORVANTA", false, "zj_morvanta"},
      {"MVP", false, "zj_morvanta"},
      {"GWN", false, "zj_morvanta"},
      // 7
      {"WENDO", false, "cnc_wendo"},
      {"KTL-", false, "cnc_wendo"},
      // 8
      {"DMR", false, "cnc_dmr"},
      {"GORSENS-75", false, "cnc_dmr"},
      // 9 (after 8: never "GORSENS-75")
      {"GORSENS", false, "gorsen_cnc"},
      // 10
      {"LRVANE", false, "cnc_kelmarsh"},
      {"PLW", false, "cnc_kelmarsh"},
      {"LORVANE", false, "cnc_kelmarsh"},
      {"DURNIK", false, "cnc_kelmarsh"},
      {"KELMARSH", false, "cnc_kelmarsh"},
      {"CALVERBAY", false, "cnc_kelmarsh"},
      {"CALVSTEEL", false, "cnc_kelmarsh"},
      // 11
      {"BRX", false, "zj_brx"},
      {"LSTEEL", false, "zj_brx"},
      // 12
      {"PELMORN", false, "cnc_pelmorn"},
  };
  return rows;
}

const std::vector<writer_row>& zj_cnc::floor_rows() {
  static const std::vector<writer_row> rows = {
      // 13
      {"VANDREL", false, "zj_vandrel"},
      // 14
      {"WENDO", false, "cnc_dolv"},
      {"KTL-", false, "cnc_dolv"},
  };
  return rows;
}

std::string zj_cnc::writer_for(const std::string& key, const std::string& floor_system) {
  const std::string by_key = ::writer_for(key_rows(), key, "");
  if (!by_key.empty()) return by_key;
  return ::writer_for(floor_rows(), floor_system, "zj_zeltseries_cnc");  // 15: none matched
}

void zj_cnc::choose_writer() {
  owned_selection traces;
  sds_name first;
  if (traces.select("x", "trace", "zf_bdata,zeltfloor") != RTNORM || !traces.at(0, first)) {
    sds_prompt("\nNo floor members in the drawing: no machine file was written...\n");
    fail_command();
    return;
  }
  // The key is the system a joist was built for: on the built joists' members, which the drawing
  // may hold after the layout's own joists (those carry no build data). The floor system is the
  // first floor record's.
  std::string key, floor_system;
  sds_name member;
  for (long i = 0; traces.at(i, member) && (key.empty() || floor_system.empty()); ++i) {
    if (key.empty()) key = upper(floor_output::field(floor_output::kept(member, "zf_bdata"), 0, "key"));
    if (floor_system.empty())
      floor_system = upper(floor_output::field(floor_output::kept(member, "zeltfloor"), 1, "floor system"));
  }
  traces.release();
  run_writer(writer_for(key, floor_system), key);
}

void zj_cnc::run_jcnc() {
  floor_output::make_cnc_folder();
  zj_cnc dispatcher;
  dispatcher.choose_writer();
  sds_redraw(nullptr, 1);
}
