// The sibling the loader test module loads during its own load: one function that leaves a mark.
#include "host/sds.h"

extern "C" void SDS_EntryPoint() {
  for (int request = sds_link(SDS_RSRSLT);; request = sds_link(SDS_RSRSLT)) {
    if (request == SDS_RQXLOAD) {
      sds_defun("sibling_mark", 1);
    } else if (request == SDS_RQSUBR && sds_getfuncode() == 1) {
      sds_resbuf* v = sds_buildlist(RTSTR, "sibling ran", 0);
      sds_putsym("sibling_seen", v);
      sds_relrb(v);
    }
  }
}
