// The sheet and edge records: the current choice and the lists of a floor system.
#include "sheet_records.h"

#include "common/data_records.h"
#include "common/settings/settings_store.h"
#include "common/text/text_helpers.h"
#include "floor/library/floor_system_file.h"
#include "floor/library/record_fields.h"

const char* const kBuiltInSheetRecord =
    "FSHEET FSHEET1 3600 900 7 5 40 40 \"22mm Red Tounge Sheet\" 50 1 48.46 \"XXX XXX\" NA 1 \"#14x45 Tek\" NA 50 "
    "\"300g Adhesive\" NA 320 NONE sheet ea tube ZF01 X ENDFS";
const char* const kBuiltInEdgeRecord = "EDGE \"Zedizuvuz 1.20mm\" NA 8000 200 125 100 ENDEF";

namespace {

constexpr const char* kSection = "Zeltfloor";

record_test end_word_at(int field, const char* word) {
  // A record is one of the kind only when it runs to its end word; any other text is none.
  return [field, word](const std::string& record) {
    return record_field_count(record) > field &&
           floor_record(record, "the floor settings").field(field, "end word") == word;
  };
}

}  // namespace

std::string get_floor_sheet_settings() {
  return load_settings_record("floor_sheet", kBuiltInSheetRecord, end_word_at(sheet_field::end_word, "ENDFS"), kSection)
      .text;
}

std::string get_floor_edge_settings() {
  return load_settings_record("floor_edge", kBuiltInEdgeRecord, end_word_at(edge_field::end_word, "ENDEF"), kSection)
      .text;
}

void store_sheet_record(const std::string& record) { save_settings_record("floor_sheet", record, kSection); }

void store_edge_record(const std::string& record) { save_settings_record("floor_edge", record, kSection); }

sheet_lists load_sheet_lists(const std::string& system) {
  sheet_lists lists;
  for (const std::string& line : read_system_file(system).lines) {
    if (starts_with(line, "FSHEET")) {
      lists.sheet_names.push_back(
          floor_record(line, "the floor system \"" + system + "\"").field(sheet_field::name, "name"));
      lists.sheet_records.push_back(line);
    } else if (starts_with(line, "EDGE")) {
      lists.edge_names.push_back(
          floor_record(line, "the floor system \"" + system + "\"").field(edge_field::name, "name"));
      lists.edge_records.push_back(line);
    }
  }
  return lists;
}

std::string last_record_named(const std::vector<std::string>& names, const std::vector<std::string>& records,
                              const std::string& name) {
  std::string found;
  for (std::size_t i = 0; i < names.size() && i < records.size(); ++i)
    if (names[i] == name) found = records[i];
  return found;
}
