// Helpers of the 3D model (VRML 97) that plans, frames and frame drawings write.
#pragma once

#include <string>
#include <string_view>

// A node name for DEF made from any text: characters a VRML identifier cannot hold (blanks,
// control characters, quotes, '#', ',', '.', brackets and braces, backslash, DEL) become '_';
// a name that would start with a digit, '+' or '-', or that is a reserved word, gets a leading
// '_'; an empty text becomes "_". Letters, digits and all other characters stay, so names stay
// readable in a viewer.
std::string VRMLName(std::string_view Text);
