#include "model_choice.h"

#include "common/data_records.h"
#include "host/sds.h"
#include "truss/analysis/zj_line_dwg.h"
#include "truss/analysis/zt_analysis.h"

namespace zelttruss {

namespace {

// The main truss dialog, the handler of c:ttd; the branches that open it share its name.
constexpr const char* kMainDialog = "truss_main";

void choose(const char* current, const char* older) {
  branch_not_built(job_record_has(kCurrentModelMark) ? current : older);
}

void choose(const char* current, void (*older)()) {
  if (job_record_has(kCurrentModelMark))
    branch_not_built(current);
  else
    older();
}

// The older model's analysis of the truss in view, then its on-page list.
template <int mode>
void older_analysis() {
  zt_analysis::run_analysis(mode);
  run_tus();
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
void run_tan() { choose("truss_recheck", older_analysis<0>); }
void run_tar() { choose(kMainDialog, older_analysis<1>); }
void run_tanb() { choose(kMainDialog, older_analysis<2>); }
void run_btx() { choose(kMainDialog, "zt_build_truss"); }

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
