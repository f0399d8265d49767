// The half trusses of a hip end of construction "0" (half girders, end and side half jacks and the
// half crown in place of hips and jacks). The hip end handlers call these generators in their
// places; they lay nothing yet.
#include "truss/layout/zt_full_detail.h"

void zt_full_detail::place_hip_half_girders_left() {}
void zt_full_detail::place_hip_end_half_jacks_a() {}
void zt_full_detail::place_hip_end_half_jacks_b() {}
void zt_full_detail::place_hip_half_crown_left() {}
void zt_full_detail::place_hip_side_half_jacks_a() {}
void zt_full_detail::place_hip_side_half_jacks_b() {}
void zt_full_detail::place_hip_half_girders_right() {}
void zt_full_detail::place_hip_end_half_jacks_c() {}
void zt_full_detail::place_hip_end_half_jacks_d() {}
void zt_full_detail::place_hip_half_crown_right() {}
void zt_full_detail::place_hip_side_half_jacks_c() {}
void zt_full_detail::place_hip_side_half_jacks_d() {}
