// The half trusses of a dutch end of construction "0". The dutch end handlers call these generators
// in their places; they lay nothing yet.
#include "truss/layout/zt_full_detail.h"

void zt_full_detail::place_dutch_half_girders_left() {}
void zt_full_detail::place_dutch_end_half_jacks_a() {}
void zt_full_detail::place_dutch_end_half_jacks_b() {}
void zt_full_detail::place_dutch_half_centre_left() {}
void zt_full_detail::place_dutch_side_half_jacks_a() {}
void zt_full_detail::place_dutch_side_half_jacks_b() {}
void zt_full_detail::place_dutch_half_girders_right() {}
void zt_full_detail::place_dutch_end_half_jacks_c() {}
void zt_full_detail::place_dutch_end_half_jacks_d() {}
void zt_full_detail::place_dutch_half_centre_right() {}
void zt_full_detail::place_dutch_side_half_jacks_c() {}
void zt_full_detail::place_dutch_side_half_jacks_d() {}
