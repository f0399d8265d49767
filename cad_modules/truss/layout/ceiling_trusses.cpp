// Ceiling joists along the roof and the ceiling lines across a hip region. The second pass and the
// hip and dutch end handlers call these generators in their places; they lay nothing yet.
#include "truss/layout/zt_full_detail.h"

void zt_full_detail::lay_ceiling_joists() {}
void zt_full_detail::lay_left_hip_ceiling_lines() {}
void zt_full_detail::lay_right_hip_ceiling_lines() {}
