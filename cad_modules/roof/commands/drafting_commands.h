// The general drafting commands of the roofing module: each works on the current drawing and its
// host settings and keeps nothing between runs.
#pragma once

namespace zeltroof {

void run_pvert();      // c:pvert: the vertices of a picked polyline into "c:\downloads\Pvert.txt"
void run_ep();         // c:ep: snaps to end point and intersection
void run_re();         // c:re: snaps, snap angle, aperture and pick box reset
void run_about();      // c:zabout, c:about: the about dialog
void run_brandflip();  // c:brandflip: swaps the family's dialog title and restarts the host
void run_v();          // c:v: restores a named view
void run_q();          // c:q: steps the snap angle by 30 degrees
void run_x();          // c:x: the previous view
void run_ze();         // c:ze: the drawing's extents with a margin
void run_pu();         // c:pu: purges the drawing
void run_n();          // c:n: changes the text of a picked entity
void run_sdm();        // c:sdm: toggles model and paper space
void run_vm();         // c:vm: a named view from a window
void run_ul();         // c:ul: unlocks all layers
void run_show();       // c:show: marks the base points of chosen items
void run_vdmark();     // c:vdmark: marks all items and locks all layers

}  // namespace zeltroof
