// A module for the program's tests that loads its sibling while it is itself being loaded (as
// the roof module does), and hands a worker thread's result back to the host through its queue.
#include <string>
#include <thread>

#include "host/sds.h"

namespace {

void put(const char* symbol, const std::string& text) {
  sds_resbuf* v = sds_buildlist(RTSTR, text.c_str(), 0);
  sds_putsym(symbol, v);
  sds_relrb(v);
}

// Runs on the host's thread when it drains its queue: the host may be called here.
void report(void* data) {
  auto* answer = static_cast<std::string*>(data);
  put("post_result", *answer);
  sds_prompt(("\nThe worker answered " + *answer + ".\n").c_str());
  delete answer;
}

// A worker computes, is refused a direct call to the host, and posts its answer.
void start_worker() {
  std::thread worker([] {
    sds_resbuf rb;
    const bool refused = sds_getvar("CLAYER", &rb) == RTERROR;
    if (!refused && rb.restype == RTSTR) std::free(rb.resval.rstring);
    sds_post_to_host(report, new std::string(refused ? "42 (direct call refused)" : "42 (direct call allowed)"));
  });
  worker.join();
}

}  // namespace

extern "C" void SDS_EntryPoint() {
  for (int request = sds_link(SDS_RSRSLT);; request = sds_link(SDS_RSRSLT)) {
    if (request == SDS_RQXLOAD) {
      sds_defun("c:loaderpost", 1);
      // The sibling is loaded from inside this load; its functions are there when it returns.
      const int sibling = sds_xload("host_sibling_module.so");
      put("sibling_loaded", sibling == RTNORM ? "yes" : "no");
    } else if (request == SDS_RQSUBR && sds_getfuncode() == 1) {
      start_worker();
    }
  }
}
