// The command c:to_morvanta: every detailed item of the drawing (wall panels and members, truss
// members and lines, webbed joists) takes the system name "GWN", so that the next output command
// of each module writes the XML import file.
#pragma once

class zf_to_morvanta {
 public:
  static void run_to_morvanta();
  void retarget_entities();
};
