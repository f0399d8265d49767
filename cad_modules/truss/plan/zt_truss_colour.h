// The colour the truss lines of a roof layout are drawn in: chosen once with the host's colour
// dialog (c:stc) and kept in the registry value "truss layout colour" of section "Zelttruss".
#pragma once

namespace zelttruss {

// The stored colour index: its leading integer, above 255 read as 256 (by layer) and below 1 as 1
// (a text that is no number too); 256 when nothing is stored.
int read_layout_colour();

}  // namespace zelttruss

// A plain holder for one run of c:stc.
class zt_truss_colour {
 public:
  // Shows the colour dialog on the stored colour; a chosen colour is stored, a cancel stores nothing.
  void choose_colour();
};
