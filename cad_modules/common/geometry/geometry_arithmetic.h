// Small geometry and section arithmetic of the modules: orientation and parallelism of
// wall entities, an entity's centre and vertices, the parallel-axis sum of rectangles for
// built-up sections, and a mean over record fields.
#pragma once

#include <string>

#include "host/sds.h"

double* divide_point(sds_point point, double divisor);  // answers the point
double* swap_points(sds_point a, sds_point b);          // answers a
void swap_values(double& a, double& b);
double sqr(double x);
// Adds b d^3 / 12 + a^2 b d: a b by d rectangle about an axis at distance a from its own.
void add_rectangle_inertia(double& total, double a, double b, double d);
int points_anticlockwise(const sds_point a, const sds_point b, const sds_point c);  // c on or left of a->b
// 1 when p-q and r-s run the same or the opposite way, to the whole degree.
int lines_parallel(const sds_point p, const sds_point q, const sds_point r, const sds_point s);
int get_entity_centre(const sds_name ent, sds_point centre);  // 5100
// Copies the entity's group-10 points in list order, at most capacity of them; count receives
// how many were copied. 5100.
int get_entity_points(const sds_name ent, sds_point points[], int capacity, int& count);
int average_three_fields(const std::string& record, double& mean);  // (f1 + 2 f2) / 3; 5100
