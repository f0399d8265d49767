// The key table of the truss output command and the writers built into this library.
#include "truss_cnc.h"

#include "cnc_bmoore.h"
#include "cnc_brx.h"
#include "cnc_btorn.h"
#include "cnc_cardwelly.h"
#include "cnc_dmr.h"
#include "cnc_dolv.h"
#include "cnc_fintrow.h"
#include "cnc_gorsen.h"
#include "cnc_kmsh.h"
#include "cnc_melko.h"
#include "cnc_vandrel.h"
#include "cnc_wendo.h"
#include "common/data_records.h"
#include "common/drawing/owned_selection.h"
#include "common/module_frame.h"
#include "common/output/machine_file.h"
#include "common/records/kept_records.h"
#include "common/text/text_helpers.h"
#include "engineering_gate.h"
#include "host/sds.h"
#include "zf_plwt.h"
#include "zf_tavish.h"
#include "zt_morvanta.h"
#include "zt_pelmorn.h"
#include "zt_rabeck.h"
#include "zt_tesk.h"
#include "zt_zeltseries_cnc.h"

namespace {

// A writer of this library adds a line here; the others run the registry's stand-in.
void register_built_writers(const std::function<void(const std::string&, writer_runner)>& add) {
  add("cnc_vandrel", run_once_writer<cnc_vandrel>());
  add("cnc_melko", run_once_writer<cnc_melko>());
  add("zt_morvanta", run_once_writer<zt_morvanta>());
  add("cnc_bmoore", run_once_writer<cnc_bmoore>());
  add("cnc_brx", run_once_writer<cnc_brx>());
  add("cnc_btorn", run_once_writer<cnc_btorn>());
  add("cnc_cardwelly", run_once_writer<cnc_cardwelly>());
  add("cnc_wendo", run_once_writer<cnc_wendo>());
  add("cnc_dolv", run_once_writer<cnc_dolv>());
  add("cnc_fintrow", run_once_writer<cnc_fintrow>());
  add("cnc_gorsen", run_once_writer<cnc_gorsen>());
  add("cnc_dmr", run_once_writer<cnc_dmr>());
  add("cnc_kmsh 27.5", [](const std::string&) {
    cnc_kmsh writer;
    writer.run(27.5);
  });
  add("zt_pelmorn", run_once_writer<zt_pelmorn>());
  add("zf_tavish", run_once_writer<zf_tavish>());
  add("zt_tesk 1", [](const std::string&) {
    zt_tesk writer;
    writer.run(1);
  });
  add("zt_rabeck 0", [](const std::string&) {
    zt_rabeck writer;
    writer.run(0);
  });
  for (double gauge : {47.5, 50.0}) {
    add(gauge == 50.0 ? "zf_plwt 50.0" : "zf_plwt 47.5", [gauge](const std::string&) {
      zf_plwt writer;
      writer.run(gauge);
    });
  }
  add("zt_zeltseries_cnc", [](const std::string& name) {
    zt_zeltseries_cnc writer;
    writer.run(name);
  });
}

[[maybe_unused]] const bool kWritersBuiltIn = (set_built_in_writers(register_built_writers), true);

}  // namespace

const std::vector<writer_row>& truss_writer_table() {
  // The Dolv keys come before the Wendo keys, so that "KTL-" shadows none of them; the third Dolv
  // key is met spelled both ways. A name beginning "GORSENS-75" belongs to the DMR writer, not to
  // the Gorsens row before it.
  static const std::vector<writer_row> rows = {
      {"VANDREL", false, "cnc_vandrel"},
      {"WENDO-DOLV", false, "cnc_dolv"},
      {"KTL-DOLV", false, "cnc_dolv"},
      {"WENDO-ROSKE", false, "cnc_dolv"},
      {"WENDO-PARGA", false, "cnc_dolv"},
      {"WENDO-U", false, "cnc_wendo"},
      {"WENDO-A", false, "cnc_wendo"},
      {"KTL-", false, "cnc_wendo"},
      {"WENDO-M", false, "cnc_wendo"},
      {"WENDO-P", false, "cnc_wendo"},
      {"WENDO-V", false, "cnc_wendo"},
      {"WENDO-C", false, "cnc_wendo"},
      {"WENDO-H", false, "cnc_wendo"},
      {"GWN", false, "zt_morvanta"},
      {"MVP", false, "zt_morvanta"},
      {"MORVANTA", false, "zt_morvanta"},
      {"BTORN", false, "cnc_btorn"},
      {"GELLOW", false, "zt_rabeck 0"},
      {"K19T", false, "zt_rabeck 0"},
      {"MORROWFOLD", false, "zt_rabeck 0"},
      {"PALGRAVE", false, "zt_rabeck 0"},
      {"TESK", false, "zt_tesk 1"},
      {"KTL2-", false, "zt_tesk 1"},
      {"FALLON", false, "zt_tesk 1"},
      {"BRX", false, "cnc_brx"},
      {"LONTA", false, "cnc_brx"},
      {"LSTEEL", false, "cnc_brx"},
      {"GORSENS-75", false, "cnc_dmr"},
      {"GORSENS", false, "cnc_gorsen"},
      {"LRVANE", false, "zf_plwt 47.5"},
      {"LORVANE", false, "zf_plwt 47.5"},
      {"KELMARSH", false, "zf_plwt 47.5"},
      {"PLW", false, "zf_plwt 50.0"},
      {"DURNIK", false, "zf_plwt 50.0"},
      {"TAVISH", false, "zf_tavish"},
      {"CALVERBAY", false, "cnc_kmsh 27.5"},
      {"CALVSTEEL", false, "cnc_kmsh 27.5"},
      {"DMR-", false, "cnc_dmr"},
      {"MELKO", false, "cnc_melko"},
      {"FINTROW", false, "cnc_fintrow"},
      {"BRACKMOORE", false, "cnc_bmoore"},
      {"BMOORE", false, "cnc_bmoore"},
      {"OSTERMAY", false, "cnc_cardwelly"},
      {"PELMORN-75", false, "zt_pelmorn"},
  };
  return rows;
}

std::string truss_writer_for(const std::string& system_name) {
  return writer_for(truss_writer_table(), system_name, "zt_zeltseries_cnc");
}

bool truss_cnc::read_system_name(std::string& name) {
  owned_selection trusses;
  sds_name first;
  if (trusses.select("x", "trace,line", "zt_sy") != RTNORM || !trusses.at(0, first)) return false;
  // The system given twice would choose the writer by whichever copy came first: refused.
  name = upper(read_kept_record(first, "zt_sy", describe_entity(first, "the truss line")).text);
  return true;
}

void truss_cnc::run_writer_for_system() {
  std::string name;
  if (!read_system_name(name)) {
    // The writer is chosen by the system of the drawing's plan trusses: without one there is
    // nothing to write and no writer to write it.
    sds_prompt(
        "\nSorry...No truss of a roll-forming system was found in the drawing; no machine file was written...\n");
    fail_command();
    return;
  }
  const std::string writer = truss_writer_for(name);
  // The job writers hand the plan's take-off to the truss system's own software, which designs the
  // trusses itself; every other writer makes members of the drawn trusses.
  if (writer != "cnc_vandrel" && writer != "cnc_melko" && !truss_output::clear_sheets_for_output()) return;
  run_writer(writer, name);
  truss_output::report_held_sheets();
}

void truss_cnc::run_tcnc() {
  make_cnc_folder();
  {
    truss_cnc dispatcher;
    dispatcher.run_writer_for_system();
  }
  sds_redraw(nullptr, 1);
}
