// The layout integrity check.
#include "zt_integrity.h"

#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "host/sds.h"
#include "truss/settings/truss_settings.h"

void zt_integrity::run_tic() { zt_integrity().run(); }

void zt_integrity::run() {
  double f = 1;
  int lunits = 2, luprec = 0;
  get_drawing_units(f, lunits, luprec);
  sds_prompt("\nIntegrity Check in Progress...Please Wait...\n");
  owned_selection set;
  if (set.select("X", "", "zt_prop,zt_brace") == RTNORM) {
    std::vector<std::string> lines;
    if (zelttruss::read_system_lines(
            kept_record_of(zelttruss::read_job_truss_settings(), zelttruss::kTrussSetApp, "the job's settings")
                .field(1, "system"),
            lines))
      for (const std::string& line : lines)
        if (line.rfind("IC_WARN", 0) == 0) {
          switches = kept_record_of(line, "IC_WARN", "the truss system").field(1, "switches");
          break;
        }
    sds_name e;
    for (long i = 0; set.at(i, e); ++i) {
      if (has_xdata(e, "zt_brace")) ++braces;
      // The plan keeps an empty record on a member it has no properties for: that one has none.
      const std::vector<std::string> texts = get_xdata_texts(e, "zt_prop");
      if (texts.size() == 1 && texts.front().empty()) continue;
      const kept_record record =
          read_kept_record(e, "zt_prop", describe_entity(e, "the roof member"), record_need::optional);
      if (!record.present) continue;
      // Field 35, the longest the member may be, which older records leave out; "0" sets none.
      const std::string most = record.field_count() > 35 ? record.field(35, "longest length") : std::string();
      if (most.empty() || most == "0" || record.number(35, "longest length", kNotNegative) * f >= get_member_length(e))
        continue;
      mark_entity(e, 2);
      ++over_length;
    }
    if (braces == 0 && switches.substr(0, 1) == "1") message += "\nNo Roof Bracing Found...Is It Required...";
    if (over_length > 0 && switches.substr(1, 1) == "1")
      message += "\nFound a Total of " + format_integer(over_length, 2, 0) + "Truss(s) Over Maximum Length...";
  }
  if (message.size() > 4)
    sds_alert(message.c_str());
  else
    sds_prompt("\nNo Obvious Problems Found...\n");
}
