// What the engineering says of each truss sheet before a machine file is written: the status text
// of the sheet (the builder's "engineer data" text, else the analysis's "zt_status" text) and the
// label of its truss. A truss that did not pass its engineering (failed, suspect, a support or
// calculation failure, a span too short to build, marked for engineering again, or never
// engineered at all: no status text) reaches no machine file unless the user says so. The
// output command names such trusses and asks; answered No (the default) nothing is written and the
// command fails, answered Yes the writers walk past those sheets and the command names what it left
// out.
#pragma once

#include <string>
#include <vector>

#include "common/records/kept_records.h"
#include "host/sds.h"

namespace truss_output {

struct sheet_engineering {
  int sheet = 0;
  std::string label;   // the truss label, "??" without one
  std::string status;  // the status as shown after "= ", "not engineered" without a status text
  bool cleared = false;
};

// The take-off record ("takeoff data": field 2 the truss's label, field 24 how many are built) of
// the first builder border in the window; not present when the window holds none. A border whose
// record is empty or given twice is refused naming the border and the record (record_error), so
// that a truss whose record was damaged is never taken for no truss at all.
kept_record read_sheet_takeoff(const sds_point a, const sds_point b);

// Every truss sheet of the drawing (views "1", "2", ... up to the first missing), in order. A view
// without a truss label, a builder border and a status text is no truss sheet and is not listed.
std::vector<sheet_engineering> survey_sheet_engineering();

// The sheets the writers of this run walk past (set by the output command for the run).
const std::vector<int>& held_sheets();
void set_held_sheets(std::vector<int> sheets);
bool is_held_sheet(int sheet);
// A member whose first corner lies in the window of a held sheet (for a writer that selects the
// whole drawing rather than walking the sheets).
bool on_held_sheet(const sds_name ent);

// The output command's gate: true when the writer may run (every truss cleared, or the user said
// to write the others, whose sheets are then held), false having said why and failed the command.
bool clear_sheets_for_output();
// After the writer: names the trusses left out, and forgets the held sheets.
void report_held_sheets();

}  // namespace truss_output
