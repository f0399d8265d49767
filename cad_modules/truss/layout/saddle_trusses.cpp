// Saddle trusses: the small trusses laid between the valleys where the block's ridge runs on over
// another roof (girder-and-saddle, dropped, add-on, double and attached saddle ends). The passes call
// these generators in their places; they lay nothing yet.
#include "truss/layout/zt_full_detail.h"

void zt_full_detail::place_girder_end_saddles_right() {}
void zt_full_detail::place_dropped_saddles() {}
void zt_full_detail::place_add_on_end_truss() {}
void zt_full_detail::place_add_on_saddles() {}
void zt_full_detail::place_double_saddles_outer() {}
void zt_full_detail::place_double_saddle_at_end() {}
void zt_full_detail::place_attached_saddle(const std::string&) {}
