// The floor sheeting hatch patterns FSHEET1 to FSHEET7, which the sheet records name: c:addhatch
// appends to the host's pattern files "icad.pat" and "icadiso.pat" those not defined there yet,
// so the host's hatch knows them. Each draws one sheet layout at scale 1 in millimetres.
#pragma once

#include <string>
#include <vector>

// One pattern's definition: its header line and its line families.
struct sheeting_pattern {
  const char* name;
  std::vector<const char*> lines;  // the header first
  bool blank_before, blank_after;
};
const std::vector<sheeting_pattern>& sheeting_patterns();

// The text to append to a pattern file holding `text`: the definitions of the patterns it does not
// define yet (names compared without letter case), with the file's own line ends; empty when it
// defines them all.
std::string missing_pattern_text(const std::string& text);

// c:addhatch.
void run_addhatch();
