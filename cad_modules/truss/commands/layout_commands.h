// The handler of the full-roof layout commands c:tdt and c:dt: the layout of the layout area, with
// the job truss settings dialog it opens on Return at the first point.
#pragma once

namespace zelttruss {

void run_tdt();

}  // namespace zelttruss
