#include "zf_brace_outputs.h"

brace_output_handlers& brace_outputs() {
  static brace_output_handlers handlers;
  return handlers;
}

void reset_brace_outputs() { brace_outputs() = brace_output_handlers{}; }
