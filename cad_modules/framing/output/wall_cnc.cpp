// The output dispatcher of the wall-framing module.
#include "wall_cnc.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "common/data_records.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "design_gate.h"
#include "host/sds.h"
#include "writer_frame.h"
#include "writer_registry.h"

void wall_cnc::run_pcnc() {
  machine_output::make_cnc_folder();
  wall_cnc dispatcher;
  dispatcher.dispatch_output();
  sds_redraw(nullptr, 1);
}

bool wall_cnc::read_system_name(std::string& name) {
  resbuf_owner filter(sds_buildlist(RTDXF0, "text", -3, 1001, "detail tdata", 0), sds_relrb);
  sds_name found;
  if (sds_ssget("x", nullptr, nullptr, filter.get(), found) != RTNORM) return false;
  sds_name first;
  std::string record;
  // The record names the machine whose writer runs: one given twice is refused naming the member.
  // An empty one names none (the suite's own writer).
  const bool have = sds_ssname(found, 0, first) == RTNORM;
  sds_ssfree(found);
  if (have) {
    const std::vector<std::string> texts = get_xdata_texts(first, "detail tdata");
    if (!(texts.size() == 1 && texts.front().empty()) && !texts.empty())
      record = read_kept_record(first, "detail tdata", describe_entity(first, "the detailed member")).text;
  }
  std::transform(record.begin(), record.end(), record.begin(), [](unsigned char c) { return std::toupper(c); });
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  record.erase(record.begin(), std::find_if_not(record.begin(), record.end(), blank));
  record.erase(std::find_if_not(record.rbegin(), record.rend(), blank).base(), record.end());
  name =
      record.empty()
          ? std::string()
          : kept_record_of(record, "detail tdata", describe_entity(first, "the detailed member")).field(0, "machine");
  return true;
}

void wall_cnc::dispatch_output() {
  std::string name;
  if (read_system_name(name)) {
    // Every writer goes by the frames' design first: a failed frame is written only when asked.
    if (wall_output::clear_frames_for_output()) run_writer(writer_for(name), name);
  } else {
    // Machine files come from a panel sheet: without one nothing is written, and the run says so.
    sds_prompt("\nSorry...No Detailed Frames Found...No Machine Files Written...\n");
    fail_command();
  }
  sds_redraw(nullptr, 1);
}
