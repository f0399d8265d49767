// The current floor sheet and edge former: an FSHEET and an EDGE record of the floor system file
// (lines beginning "FSHEET" and "EDGE"), chosen in the sheet and edge settings and kept on the
// drawing's layer "0" record ("floor_sheet", "floor_edge") and in the registry (the same names
// under "Zeltfloor"). The drawing's record counts when it ends in its end word, else the built-in
// one; a record not found on the drawing is put there, so the first use fixes the choice in it.
#pragma once

#include <string>
#include <vector>

extern const char* const kBuiltInSheetRecord;  // 3600 x 900 sheets, pattern FSHEET1, kind "1"
extern const char* const kBuiltInEdgeRecord;   // "Zedizuvuz 1.20mm", 8000 long, 200 lap, 100 more

std::string get_floor_sheet_settings();
std::string get_floor_edge_settings();
// Stores the record on the drawing and in the registry.
void store_sheet_record(const std::string& record);
void store_edge_record(const std::string& record);

// The sheets and edge formers a system offers, in file order (names index for index with their
// records). A file that cannot be read gives empty lists.
struct sheet_lists {
  std::vector<std::string> sheet_names, sheet_records, edge_names, edge_records;
};
sheet_lists load_sheet_lists(const std::string& system);
// The last record whose name is the text; empty when none is.
std::string last_record_named(const std::vector<std::string>& names, const std::vector<std::string>& records,
                              const std::string& name);
