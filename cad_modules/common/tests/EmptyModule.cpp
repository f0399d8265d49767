// The module definition of a test program that exercises the common helpers without a command table.
#include "common/module_frame.h"

const module_definition& this_module() {
  static const module_definition none{nullptr, 0, "", frame_variant::standard, nullptr};
  return none;
}
