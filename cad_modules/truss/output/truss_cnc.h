// The truss module's output command c:tcnc: the roll-forming system named on the drawing's first
// truss entity (a TRACE or LINE carrying "zt_sy", in database order), upper-cased, chooses the
// writer by the key table (each key matched as a prefix, rows tried in order, any other name
// the generic machine CSV writer). A row whose writer is not built here runs the registry's
// recording stand-in. Writers that take an argument are registered once per argument under
// "<writer> <argument>".
#pragma once

#include <string>
#include <vector>

#include "common/output/writer_registry.h"

// The rows in the order they are tried.
const std::vector<writer_row>& truss_writer_table();
// The writer (with its argument) for an upper-cased system name.
std::string truss_writer_for(const std::string& system_name);

class truss_cnc {
 public:
  // c:tcnc: dispatches, then redraws the whole drawing whether or not anything was written.
  static void run_tcnc();
  // The system name of the first truss entity, upper-cased; false without any.
  static bool read_system_name(std::string& name);
  void run_writer_for_system();
};
