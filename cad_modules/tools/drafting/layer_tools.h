// Layer commands that take their layers from picked entities: thaw and turn on every layer
// (c:ta, c:sl), freeze (c:fl) or isolate (c:il) the layers of selected entities, make a picked
// entity's layer current (c:cl), and erase by layer (c:se, c:ea) in the scope chosen in a dialog.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

namespace layer_tools {

void run_ta();
void run_fl();
void run_il();
void run_cl();
void run_se();

// "A,B,A," : each layer followed by a comma, repeats kept.
std::string layer_list(const std::vector<std::string>& layers);
// Deletes the entities of the set on one of the layers (letter case ignored); the number deleted.
int erase_on_layers(const sds_name ss, const std::vector<std::string>& layers);

}  // namespace layer_tools
