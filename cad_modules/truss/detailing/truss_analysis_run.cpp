#include "truss_analysis_run.h"

#include "truss/analysis/zt_analysis.h"
#include "truss/editing/edit_helpers.h"
#include "truss/editing/zt_onpage_list.h"
#include "truss/engineering/truss_recheck.h"

namespace detailing {

void run_truss_analysis() {
  if (truss_edit::is_current_model_drawing())
    truss_recheck::run();
  else
    run_older_analysis(0);
}

void run_older_analysis(int mode, bool command) {
  zt_analysis::run_analysis(mode, command);
  zt_onpage_list::run_tus();
}

}  // namespace detailing
