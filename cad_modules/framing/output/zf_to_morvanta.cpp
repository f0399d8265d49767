// Retargets the drawing's detailed items to the XML import file.
#include "zf_to_morvanta.h"

#include <memory>
#include <string>

#include "common/data_records.h"
#include "host/sds.h"
#include "writer_frame.h"

void zf_to_morvanta::run_to_morvanta() {
  zf_to_morvanta run;
  run.retarget_entities();
  sds_redraw(nullptr, 1);
}

void zf_to_morvanta::retarget_entities() {
  resbuf_owner filter(sds_buildlist(RTDXF0, "trace,text", -3, 1001, "zt_sy,zf_bdata,detail tdata,detail material", 0),
                      sds_relrb);
  sds_name found;
  if (sds_ssget("X", nullptr, nullptr, filter.get(), found) != RTNORM) return;
  long count = 0;
  sds_sslength(found, &count);
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(found, i, ent) != RTNORM) continue;
    std::string record;
    // Only the first record present changes; the entity's others stay as they are. A record given
    // twice is refused naming the entity, where its second copy was lost.
    if (machine_output::read_detail_record(ent, "zf_bdata", record)) {
      set_record_field(record, "GWN", 0);
      set_xdata_text(ent, "zf_bdata", record);
    } else if (machine_output::read_detail_record(ent, "zt_sy", record)) {
      set_xdata_text(ent, "zt_sy", "GWN");
      set_xdata_text(ent, "zt_mc", "C90");
    } else if (machine_output::read_detail_record(ent, "detail tdata", record)) {
      set_record_field(record, "GWN", 0);
      set_record_field(record, "GWN", 1);
      set_xdata_text(ent, "detail tdata", record);
    } else if (machine_output::read_detail_record(ent, "detail material", record)) {
      set_record_field(record, "GWN", 5);
      set_xdata_text(ent, "detail material", record);
    }
  }
  sds_ssfree(found);
}
