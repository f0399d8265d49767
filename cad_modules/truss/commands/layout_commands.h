// The handlers of the layout commands, full roof (c:tdt, c:dt) and half roof (c:tht, c:dht): the
// layouts of the layout area, with the job truss settings dialog they open on Return at the first
// point.
#pragma once

namespace zelttruss {

void run_tdt();
void run_tht();

}  // namespace zelttruss
