// The wall module's machine-output writers by the system name of the drawing's first detailed
// frame: c:pcnc's keyword table in the order it is tried. The registry (`register_writer`,
// `run_writer`, the recorded stand-in runs, `add_area_writer`, `reset_writer_registry`) is the
// one of cad_modules/common/output; the writers of this library are its built-in writers.
#pragma once

#include <string>
#include <vector>

#include "common/output/writer_registry.h"

// The rows in the order they are tried.
const std::vector<writer_row>& writer_table();
// The writer for a system name (upper-cased and trimmed already): the first matching row's, or
// the default CSV component writer "zf_zeltseries_cnc".
std::string writer_for(const std::string& system_name);
