#include "truss/member_checks/analysis_report.h"

#include "host/sds.h"

void show_analysis_report() { sds_prompt("\nshow_analysis_report is not built yet...\n"); }
