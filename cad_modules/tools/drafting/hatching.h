// Fixed hatches of plans through the host's own hatch commands, each new hatch put on the layer
// "arch_hatch" with its command's linetype and colour: line hatching of the last entity (c:ahp),
// roof-sheet (c:ahc), brick (c:ahb) and roof-tile (c:aht) hatching round a picked point.
#pragma once

namespace hatching {

void run_ahp();
void run_ahc();
void run_ahb();
void run_aht();

}  // namespace hatching
