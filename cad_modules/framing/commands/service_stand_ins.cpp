#include "service_stand_ins.h"

void af_add_dwg::run_paneladddetail() { sds_prompt("\nDetail drawing library is not built yet...\n"); }

void zf_add_snx::run_paneladdsnx() { sds_prompt("\nSpecial noggin library is not built yet...\n"); }
