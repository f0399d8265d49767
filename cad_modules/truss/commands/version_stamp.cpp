#include "version_stamp.h"

#include <string>

#include "common/data_records.h"
#include "common/records/job_data.h"
#include "host/sds.h"

namespace zelttruss {

void stamp_module_versions() {
  const std::string version = read_release_version();
  sds_name layer;
  if (sds_tblobjname("LAYER", "0", layer) != RTNORM) return;
  for (const char* app : {"zeltfloor version", "zeltroof version", "zeltwall version", "zelttruss version"})
    set_xdata_text(layer, app, version);
}

}  // namespace zelttruss
