#include "service_stand_ins.h"

void zf_add_snx::run_paneladdsnx() { sds_prompt("\nSpecial noggin library is not built yet...\n"); }
