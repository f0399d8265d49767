// An independent thin-walled cross-section integrator for the tests: the
// wall's centre line is traced as straight runs and circular bends, each
// path with its own thickness, cut into short chords and integrated
// exactly chord by chord. It knows nothing of any shape's formulas.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace thin_wall {

struct point {
    double x, y;
};

// One run of the centre line with one thickness: open, or a closed cell
// when its last point meets its first.
class path {
public:
    path(double x, double y, double heading_degrees, double t);

    path &run(double length);
    // Positive degrees turn left (counter-clockwise), negative right.
    path &bend(double radius, double degrees);
    // A square corner: the heading changes in place.
    path &turn(double degrees);
    // The same path mapped through f (thickness kept).
    path mapped(const std::function<point(point)> &f) const;
    path with_thickness(double t) const;
    // The chords traced from here on have thickness t.
    path &thickness(double t);

    const std::vector<point> &points() const { return points_; }
    // Thickness of the chord that ends at point i (i >= 1).
    double thickness_at(std::size_t i) const { return thick_[i]; }
    bool closed() const;

private:
    double heading_;
    double t_;
    std::vector<point> points_;
    std::vector<double> thick_;
};

struct properties {
    double area = 0;
    double cx = 0, cy = 0;                          // centroid
    double ix = 0, iy = 0, ixy = 0;                 // about axes through the centroid, parallel to x and y
    double i1 = 0, i2 = 0;                          // principal second moments, i1 >= i2
    double principal_angle = 0;                     // of the i1 axis from x, radians
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;  // extreme centre-line coordinates
    double outer_x = 0, outer_y = 0;                // farthest wall face from the centroid, along x and along y
    double j = 0;                                   // open walls b·t³/3, closed cells by Bredt
    // Shear centre relative to the centroid, warping constant and the
    // monosymmetry constants (1/I)∫y(x²+y²)dA − 2·y0 and likewise for x;
    // only for sections without a closed cell.
    bool open = true;
    double x0 = 0, y0 = 0, iw = 0;
    double beta_x = 0, beta_y = 0;
};

// Several paths integrate as one section; unconnected open paths warp each
// about its own mean (each gets its own sectorial constant).
properties integrate(const std::vector<path> &paths);

}  // namespace thin_wall
