#include "model_choice.h"

#include "common/data_records.h"
#include "common/files/report_line_files.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "host/sds.h"
#include "truss/analysis/zj_line_dwg.h"
#include "truss/detailing/truss_analysis_run.h"
#include "truss/detailing/zt_add_web.h"
#include "truss/detailing/zt_box_member.h"
#include "truss/detailing/zt_holes.h"
#include "truss/detailing/zt_splice_chord.h"
#include "truss/dialogs/truss_main.h"
#include "truss/dialogs/zt_build_truss.h"
#include "truss/dialogs/zt_preport.h"
#include "truss/editing/truss_box.h"
#include "truss/editing/truss_hole.h"
#include "truss/editing/truss_splice.h"
#include "truss/editing/truss_web.h"
#include "truss/editing/zt_onpage_list.h"
#include "truss/engineering/report/truss_ereport.h"
#include "truss/engineering/truss_recheck.h"
#include "truss/member_checks/zt_pframe.h"

namespace zelttruss {

namespace {

// Each model's branch runs its work.
void choose(void (*current)(), void (*older)()) {
  if (job_record_has(kCurrentModelMark))
    current();
  else
    older();
}

// The older model's analysis of the truss in view, then its on-page list.
template <int mode>
void older_analysis() {
  module_pframe().show_report = show_analysis_report;
  detailing::run_older_analysis(mode, true);
}

}  // namespace

bool job_record_has(const std::string& app) {
  sds_name layer;
  return sds_tblobjname("LAYER", "0", layer) == RTNORM && has_xdata(layer, app);
}

void branch_not_built(const std::string& branch) { sds_prompt(("\n" + branch + " is not built yet...\n").c_str()); }

void run_twh() {
  choose([] { truss_hole().reset_web_holes(); }, zt_web_hole::run_twh);
  sds_redraw(nullptr, 1);
}
void run_taw() {
  choose([] { truss_web().run(); }, zt_add_web::run_taw);
}
void run_tbp() {
  choose([] { truss_box().pick_point(); }, zt_box_member::run_tbp);
}
void run_tbm() {
  choose([] { truss_box().pick_point(); }, zt_box_member::run_tbm);
}
void run_tsc() {
  set_sysvar_integer("copymode", 1);
  choose([] { truss_splice().splice_chord(); }, zt_splice_chord::run_tsc);
}
void run_tus() { zt_onpage_list::run_tus(); }
void run_tua() { zt_onpage_list::run_tua(); }
// The recheck's model and results written out as the builder's printed report has them, so that
// the analysis c:tan made can be rebuilt and checked from what it wrote.
static void write_recheck_model(const truss_globals& t) {
  truss_ereport report;
  const std::string path = temp_file_path("trussmodel.txt");
  if (!write_report_lines(path, report.model_text(t))) {
    prompt_write_failure(path);
    return;
  }
  sds_printf("\nThe model of truss %s as analysed, with its results: %s\n", t.truss_label.c_str(), path.c_str());
}

void run_tan() {
  choose([] { truss_recheck::run(write_recheck_model); }, older_analysis<0>);
}
void run_tar() { choose(truss_main::run_ttd, older_analysis<1>); }
void run_tanb() { choose(truss_main::run_ttd, older_analysis<2>); }
void run_btx() { choose(truss_main::run_ttd, zt_build_truss::run_btx); }

// With the 2007 mark the diagrams come from the analysis of c:tar; otherwise c:tan runs first and
// the diagrams are drawn from its results.
void run_tal() {
  if (job_record_has(kModel2007Mark)) {
    run_tar();
    return;
  }
  if (job_record_has(kCurrentModelMark)) {
    // The diagrams are drawn from the older model's analysis files; a truss the builder drew is
    // rechecked without them, and a file left by another truss's run must not stand for it.
    run_tan();
    sds_prompt(
        "\nNo result diagrams: they are drawn from the older model's analysis, and this truss was drawn by the "
        "truss builder, whose engineering report (c:ttd, Print) holds its diagrams...\n");
    fail_command();
    return;
  }
  run_tan();
  if (!show_result_diagram()) fail_command();
}

}  // namespace zelttruss
