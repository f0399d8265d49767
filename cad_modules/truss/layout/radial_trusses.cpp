// Radial, crown and boomerang trusses: the radial girder and half trusses of a radial end, the crown
// truss of a hip end and the fans of a boomerang end. The handlers call these generators in their
// places; they lay nothing yet.
#include "truss/layout/zt_full_detail.h"

void zt_full_detail::lay_radial_girder() {}
void zt_full_detail::lay_radial_half_truss(const sds_point, const sds_point) {}
void zt_full_detail::lay_left_crown_truss() {}
void zt_full_detail::lay_right_crown_truss() {}
void zt_full_detail::lay_left_radial_crown_truss() {}
void zt_full_detail::lay_boomerang_fan_b(const sds_point, const sds_point) {}
void zt_full_detail::lay_boomerang_fan_a(const sds_point, const sds_point) {}
void zt_full_detail::lay_boomerang_corner_truss(const sds_point, const sds_point) {}
