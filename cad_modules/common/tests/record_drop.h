// Each record of a shipped system file dropped in turn, and a module's job run on every such
// file: what the job makes must stay as it is with the intact file, or the run must fail naming
// the file and the record it lacks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/tests/cadhost_runner.h"

inline constexpr const char* kRoot = "@root@";

struct record_drop_job {
  std::string file;    // the system file below each run's root ("c/zeltwall/library/Generic.da6")
  std::string intact;  // its text as shipped
  // The job: its folder, --root and environment are set for each run; the damaged file is laid
  // out before `prepare` (which may add what else the job needs below the run's root) is called.
  // An option that begins with kRoot ("@root@/support") is given with the run's root in its place.
  cadhost_request request;
  std::function<void(const std::string& root)> prepare = {};
  // What the job made, as one text that two runs compare (the files it wrote, read back).
  std::function<std::string(const std::string& root, const cadhost_run&)> outputs;
  int side_by_side = 3;  // runs at once
};

struct record_drop_result {
  std::string intact_outputs;
  int intact_exit_code = -1;
  std::vector<std::string> faults;  // one line per dropped record that changed the job untold
};

// Runs the intact file once (in <folder>/intact) and the file without each of its lines in turn
// (in <folder>/line<N>). A run without a line is sound when it ends 0 and makes the intact run's
// outputs, or when it ends 1 and its transcript names the file and the line's key word (field 0)
// or, for a product, its quoted name (field 1).
record_drop_result drop_each_record(const record_drop_job& job, const std::string& folder);
