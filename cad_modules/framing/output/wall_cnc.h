// The command c:pcnc: one writer, chosen by the system name of the drawing's first detailed
// frame, writes the machine output of every detailed frame of the drawing.
#pragma once

#include <string>

class wall_cnc {
 public:
  // Creates the cnc folder (its last level only), runs the writer and redraws the drawing.
  static void run_pcnc();
  // Field 0 of the first "detail tdata" text, upper-cased and trimmed, chooses the writer; a
  // drawing without such a text writes nothing.
  void dispatch_output();
  // The system name of the first "detail tdata" text; false when the drawing has none.
  static bool read_system_name(std::string& name);
};
