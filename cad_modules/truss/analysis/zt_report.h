// The truss check report command the result diagrams hand over to ("Show Calculations"). It
// comes with the truss reports; until then it says so.
#pragma once

class zt_report {
 public:
  static void run_report();
};
