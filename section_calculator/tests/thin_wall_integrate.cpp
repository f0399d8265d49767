// The thin-walled integrator as a program, for tests outside this folder that may not link it:
// reads centre-line paths from standard input and prints the integrated properties.
//
//   path X Y HEADING T      starts a path (heading in degrees, thickness T)
//   run L | bend R DEG | turn DEG | thickness T    continue the current path
//   copy MAP                a copy of the current path, mapped, becomes the current path
//   map MAP                 every path so far mapped (MAP: swap, mirror_x, mirror_y, half_turn)
//   shift DX DY             the current path moved
//
// Output, one "name value" line each: area cx cy ix iy ixy xmin xmax ymin ymax outer_x outer_y
// j x0 y0 iw beta_x beta_y (x0, y0, iw and the betas only for sections without a closed cell).
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "thin_wall_section.h"

namespace {

bool mapping(const std::string &name, thin_wall::point (*&f)(thin_wall::point))
{
    static const struct {
        const char *name;
        thin_wall::point (*f)(thin_wall::point);
    } maps[] = {{"swap",
                 [](thin_wall::point p) {
                     return thin_wall::point{p.y, p.x};
                 }},
                {"mirror_x",
                 [](thin_wall::point p) {
                     return thin_wall::point{-p.x, p.y};
                 }},
                {"mirror_y",
                 [](thin_wall::point p) {
                     return thin_wall::point{p.x, -p.y};
                 }},
                {"half_turn", [](thin_wall::point p) {
                     return thin_wall::point{-p.x, -p.y};
                 }}};
    for (const auto &m : maps)
        if (name == m.name) {
            f = m.f;
            return true;
        }
    return false;
}

}  // namespace

int main()
{
    std::vector<thin_wall::path> paths;
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream in(line);
        std::string word;
        if (!(in >> word))
            continue;
        double a = 0, b = 0, c = 0, d = 0;
        std::string name;
        thin_wall::point (*f)(thin_wall::point) = nullptr;
        if (word == "copy" && !paths.empty() && in >> name && mapping(name, f)) {
            paths.push_back(paths.back().mapped(f));
        } else if (word == "map" && in >> name && mapping(name, f)) {
            for (thin_wall::path &p : paths)
                p = p.mapped(f);
        } else if (word == "shift" && !paths.empty() && in >> a >> b) {
            paths.back() = paths.back().mapped([a, b](thin_wall::point p) {
                return thin_wall::point{p.x + a, p.y + b};
            });
        } else if (word == "path" && in >> a >> b >> c >> d) {
            paths.emplace_back(a, b, c, d);
        } else if (!paths.empty() && word == "run" && in >> a) {
            paths.back().run(a);
        } else if (!paths.empty() && word == "bend" && in >> a >> b) {
            paths.back().bend(a, b);
        } else if (!paths.empty() && word == "turn" && in >> a) {
            paths.back().turn(a);
        } else if (!paths.empty() && word == "thickness" && in >> a) {
            paths.back().thickness(a);
        } else {
            std::fprintf(stderr, "thin_wall_integrate: cannot read \"%s\"\n", line.c_str());
            return 2;
        }
    }
    const thin_wall::properties g = thin_wall::integrate(paths);
    const struct {
        const char *name;
        double value;
    } out[] = {{"area", g.area},       {"cx", g.cx},           {"cy", g.cy},        {"ix", g.ix},     {"iy", g.iy},
               {"ixy", g.ixy},         {"xmin", g.xmin},       {"xmax", g.xmax},    {"ymin", g.ymin}, {"ymax", g.ymax},
               {"outer_x", g.outer_x}, {"outer_y", g.outer_y}, {"j", g.j},          {"x0", g.x0},     {"y0", g.y0},
               {"iw", g.iw},           {"beta_x", g.beta_x},   {"beta_y", g.beta_y}};
    for (const auto &o : out)
        std::printf("%s %.12g\n", o.name, o.value);
    return 0;
}
