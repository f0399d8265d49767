// The truss analysis command (c:tan) as the detailing commands run it at their end: on drawings of
// the current model the recheck of the truss in view, otherwise the older model's analysis
// followed by the on-page lists.
#pragma once

namespace detailing {

void run_truss_analysis();
// The older model's analysis in the mode (0 c:tan, 1 c:tar, 2 c:tanb), then its on-page lists.
// `command`: run as c:tan, c:tar or c:tanb, which fail when the sheet cannot be analysed.
void run_older_analysis(int mode, bool command = false);

}  // namespace detailing
