// The label commands of the example module: "exlabel" asks for a point and a number and writes the
// numbered label there; "exprefix" lets the user choose the prefix of the labels in a dialog.
#pragma once

namespace example {

void place_label();
void choose_prefix();

}  // namespace example
