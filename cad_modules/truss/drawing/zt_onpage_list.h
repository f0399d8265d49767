// The on-page truss summary's command, as the recheck calls it after it has written a truss's
// status: until the on-page lists come it says that it was called and changes nothing.
#pragma once

namespace zt_onpage_list {

void run_tus();

}  // namespace zt_onpage_list
