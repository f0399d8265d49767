// The failure markers of c:tsf: every truss label ("zt_status") or status text of a drawn truss
// ("engineer data") whose status record begins "F" (failed) or "S" (suspect, support failure) is
// marked on screen in red, and the user told whether any were found.
#pragma once

class truss_failure {
 public:
  // c:tsf: the screen redrawn first (which clears the markers of an earlier run), then marked.
  static void run_tsf();
  // Answers the number of trusses marked.
  int mark_failures();
  static void report_failures(int count);
};
