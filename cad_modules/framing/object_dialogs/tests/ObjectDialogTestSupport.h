// The object dialog tests' host session: entities made with their records, picks made into
// selection sets, the headless driver for the dialogs and what the command line was told.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/data_records.h"
#include "common/tests/output_records.h"
#include "framing/settings/tests/SettingsTestSupport.h"
#include "gui/Headless.h"
#include "host/sds.h"

// A record with the given fields (number, text) set.
inline std::string with(std::string record, std::initializer_list<std::pair<int, std::string>> fields) {
  for (const auto& [n, value] : fields) set_record_field(record, value, n);
  return record;
}

// Field n of a record.
inline std::string field(const std::string& record, int n) { return get_record_field(record, n); }

struct object {
  std::array<long, 2> name{};
  const long* n() const { return name.data(); }
  std::string record(const char* app) const { return text_of(name.data(), app); }
  // Points 10 to 13 as "(x,y)" each, to a thousandth.
  std::string points() const;
  int colour() const;
  bool erased() const;
  std::string handle() const;
};

class ObjectDialogSession : public LibrarySession {
 protected:
  using records = std::vector<std::pair<std::string, std::string>>;
  void SetUp() override;
  void TearDown() override;
  // A TRACE from (x1,y1) to (x2,y2), `width` wide, with its records: corners 10 and 11 across the
  // start, 12 and 13 across the end.
  object trace(double x1, double y1, double x2, double y2, double width, const records& recs,
               const char* layer = "walls");
  // A selection set of the objects, in this order; freed by TearDown.
  const long* pick(const std::vector<object>& objects);
  std::string said() { return h().transcript.text(); }
  // How many times the command line asked the amend question.
  int questions();
  gui::THeadlessDriver driver_;

 private:
  std::vector<std::array<long, 2>> sets_;
};
