// The job lock's state.
#include <gtest/gtest.h>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "framing/commands/zf_lock_job.h"

// The commands run outside the module here: the frame the common objects bring needs a table.
const module_definition& this_module() {
  static const module_definition d{nullptr, 0, "", frame_variant::standard, nullptr};
  return d;
}

using Commands = HostSession;

TEST_F(Commands, TheJobIsLockedOnlyByTheLockedFlagWords) {
  EXPECT_FALSE(zf_lock_job::is_locked());  // no layer "w_label"
  sds_command(RTSTR, "layer", RTSTR, "n", RTSTR, "w_label", RTSTR, "", 0);
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "w_label", layer), RTNORM);
  for (int flags : {0, 1, 4, 5, 6, 64, 68, 69, 70}) {
    set_entity_integer(layer, flags, 70);
    bool locked = flags == 4 || flags == 5 || flags == 68 || flags == 69;
    EXPECT_EQ(zf_lock_job::is_locked(), locked) << flags;
  }
}
