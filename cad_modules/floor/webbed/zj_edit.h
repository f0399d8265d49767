// c:jem, the edit of a built webbed joist: the picked chords and webs take one section of the
// floor system, chosen from its list (the first picked member's section offered first). A web is
// widened or narrowed about its centre line, a chord from its c1-c3 edge; each is recoloured and
// carries the new PROPERTIES record. The parts and member tables of the picked joist's sheet are
// then rebuilt. Lengths, positions, quantities and the joist's record stay.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zj_edit {
 public:
  zj_edit() = default;
  zj_edit(const zj_edit&) = delete;
  zj_edit& operator=(const zj_edit&) = delete;
  ~zj_edit();

  static void run_jem();
  void run();

  // The floor system and current section of the first picked member, and the system's sections.
  void read_sections();
  // Each picked member redrawn at the width of the section line, with its record and colour.
  void apply_section(const std::string& line);

  sds_name members = {0, 0};
  std::string system, current_section, chosen_section, chosen_line;
  std::vector<std::string> section_names, section_lines;
};
