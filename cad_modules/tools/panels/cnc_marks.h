// c:acnc: one machine operation marked on a member of a detailed frame. The chosen tool's line
// crosses the member 10 units beyond each edge on the layer "tool_action", carrying the tool's
// extended-data application (which the framing module's output writers read), with its label.
#pragma once

#include <string>

#include "host/sds.h"

namespace cnc_marks {

void run_acnc();

std::string application_of(const std::string& tool);  // "Lip" -> "detail lip"
std::string label_of(const std::string& tool);        // "Li", "Sw", else the first letter
// The text height of the numbered view round the view centre ("detail text", then "text size"),
// else DIMTXT.
double view_text_height();
// The mark between the feet a and b on the member's edges.
void draw_tool_action(const std::string& tool, const sds_point a, const sds_point b);
void place_tool_action(const std::string& tool);

}  // namespace cnc_marks
