#include "model_choice.h"

#include "common/data_records.h"
#include "host/sds.h"
#include "truss/analysis/zj_line_dwg.h"
#include "truss/dialogs/truss_main.h"
#include "truss/engineering/truss_recheck.h"

namespace zelttruss {

namespace {

void choose(const char* current, const char* older) {
  branch_not_built(job_record_has(kCurrentModelMark) ? current : older);
}

// The current model's branch runs its work; the older one's is still to come.
void choose(void (*current)(), const char* older) {
  if (job_record_has(kCurrentModelMark))
    current();
  else
    branch_not_built(older);
}

}  // namespace

bool job_record_has(const std::string& app) {
  sds_name layer;
  return sds_tblobjname("LAYER", "0", layer) == RTNORM && has_xdata(layer, app);
}

void branch_not_built(const std::string& branch) { sds_prompt(("\n" + branch + " is not built yet...\n").c_str()); }

void run_twh() { choose("truss_hole", "zt_web_hole"); }
void run_taw() { choose("truss_web", "zt_add_web"); }
void run_tbp() { choose("truss_box", "zt_box_member 1"); }
void run_tbm() { choose("truss_box", "zt_box_member 2"); }
void run_tus() { choose("truss_onpage selected", "zt_onpage_list selected"); }
void run_tua() { choose("truss_onpage all", "zt_onpage_list all"); }
void run_tan() { choose(truss_recheck::run, "zt_analysis 0"); }
void run_tar() { choose(truss_main::run_ttd, "zt_analysis 1"); }
void run_tanb() { choose(truss_main::run_ttd, "zt_analysis 2"); }
void run_btx() { choose(truss_main::run_ttd, "zt_build_truss"); }

// With the 2007 mark the diagrams come from the analysis of c:tar; otherwise c:tan runs first and
// the diagrams are drawn from its results.
void run_tal() {
  if (job_record_has(kModel2007Mark)) {
    run_tar();
    return;
  }
  run_tan();
  show_result_diagram();
}

}  // namespace zelttruss
