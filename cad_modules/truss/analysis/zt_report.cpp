#include "truss/analysis/zt_report.h"

#include "host/sds.h"

void zt_report::run_report() { sds_prompt("\nzt_report::run_report is not built yet...\n"); }
