// Connects the bracing calculation to the drawing units: the dialog's outputs (markers, plans,
// brace placing) and the racking update of each brace c:ib draws. The module calls it once at
// load; the calculation and the drawing each build and test without the other.
#pragma once

void install_brace_outputs();
