#include "zt_onpage_list.h"

#include "host/sds.h"

namespace zt_onpage_list {

void run_tus() { sds_prompt("\nThe on-page truss summary is not built yet...\n"); }

}  // namespace zt_onpage_list
