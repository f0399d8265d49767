#include "version_stamp.h"

#include "common/records/job_data.h"

namespace zelttruss {

void stamp_module_versions() { ::stamp_module_versions(); }

}  // namespace zelttruss
