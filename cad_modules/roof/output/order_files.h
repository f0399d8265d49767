// The order files of the customer systems (c:rcnc): the drawing's roof system name chooses the
// writer. Systems beginning "SANDLE" or "GORSEN" get the gutter and fascia order file
// "<drawing>.rof", one item per single length; systems beginning "VANDREL" or "ZELTROOF" get the
// customer job file "<client>R.x1j" from the rows of the on-page Materials Summary table and the
// pick file "<drawing>R.x1p" pointing to it. All go to the cnc folder through temporary files.
#pragma once

#include <string>
#include <vector>

namespace zeltroof {

struct order_writers {
  bool gutters_and_fascias = false;
  bool job_and_pick = false;
};
// The writers a roof system name runs: its leading characters, in upper case, against each key.
order_writers writers_for_system(const std::string& system);

// ---- gutter and fascia order file ----
// One entry per whole length of the run ("<name>"  "<colour>" <length>); none for a count that is
// no positive number.
void add_order_entries(const std::string& record, const std::string& colour, std::vector<std::string>& entries);
// The file's lines from the sorted entries; a group without entries writes no heading.
std::vector<std::string> rof_lines(const std::string& dwgname, std::vector<std::string> fascias,
                                   std::vector<std::string> gutters);

// ---- customer job and pick files ----
// "SA" unless the job details hold "NT", "WA", "NSW", "VIC", "QLD" or "NZ" after their first
// character (a later code in that list wins).
std::string state_code(const std::string& job_details);
// A text field: in double quotes, inner quotes doubled.
std::string quoted_field(const std::string& text);
std::string summary_line(const std::string& summary_record);
// The job line (trailing comma), the frame line and the summary lines.
std::vector<std::string> job_file_lines(const std::string& job_details, const std::string& plan_area,
                                        const std::vector<std::string>& summary_lines);
std::vector<std::string> pick_file_lines(const std::string& drawing, const std::string& client);

class cnc_zeltroof {
 public:
  static void run_rcnc();
  static void choose_writer();
};

class zr_sandle {
 public:
  static void run();
};

class zr_vandrel {
 public:
  static void run();
};

}  // namespace zeltroof
