// The member checks of the analysis engine: lengths, effective lengths and capacities to AS/NZS
// 4600 or BS 5950, the span results and check percentages of every combination, the support and
// joint forces, the deflection checks and the marks of the failures in the drawing.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "host/sds.h"
#include "truss/analysis/analysis_helpers.h"
#include "truss/analysis/joint_listing.h"
#include "truss/analysis/zt_analise.h"
#include "truss/member_checks/combined_check.h"

using truss_analysis::kPi;

// Has to run before member_capacities, which divides by the effective length. An unknown family
// leaves the lengths untouched.
void zt_analise::member_lengths() {
  if (family() == design_family::unknown) return;
  const double factor = family() == design_family::bs ? 0.85 : 1.0;
  for (int i = 1; i <= member_count; ++i) {
    engine_member& m = members[i];
    // The sign of a node number marks a pinned end, so indexing needs the absolute value.
    const engine_node& a = nodes[std::abs(m.node_a)];
    const engine_node& b = nodes[std::abs(m.node_b)];
    const double dx = b.x - a.x, dy = b.y - a.y;
    m.length = std::sqrt(dx * dx + dy * dy);
    double le = m.length;
    const std::string g = m.group.substr(0, 2);
    if (g == "BC") le = std::min(le, bc_restraint);
    if (g == "TC") le = std::min(le, tc_restraint);
    if (g == "HC") le = std::min(le, hc_restraint);
    // A TC member 2400 long with restraints at 600 gets 600 * 0.85 = 510 here under BS, and 2040
    // in the plane.
    m.effective_length = le * factor;
    // Battens and ties hold a chord out of its plane; in the plane only its nodes hold it.
    m.in_plane_length = m.length * factor;
  }
}

void zt_analise::member_capacities() {
  for (int i = 1; i <= member_count; ++i) {
    engine_member& m = members[i];
    const double d1 = m.web_depth, tw = m.web_thickness, doubled = m.sections_text == "2" ? 2.0 : 1.0;
    if (family() == design_family::as_nzs) {
      m.nt = phi_t * std::min(0.85 * m.kt * m.effective_area * m.fu, m.gross_area * m.fy);
      m.mb = phi_b * m.fy * m.ixx / m.fibre;
      // Three shear ranges by web slenderness: yielding, inelastic buckling and elastic buckling.
      // With fy 550, e is about 44.1 and the second limit about 62.4, so a web 75 deep and 1 thick
      // takes the last range: 966540 / 75, about 12887, before the 0.9. The formulas practically
      // meet at the limits, so a changed constant in one would open a step.
      const double lambda = d1 / tw, e = std::sqrt(1068000.0 / m.fy);
      double v = 0;
      if (lambda <= e)
        v = 0.64 * m.fy * d1 * tw;
      else if (lambda <= 1.415 * e)
        v = 0.64 * tw * tw * std::sqrt(1068000.0 * m.fy);
      else
        v = 966540.0 * tw * tw * tw / d1;
      m.vv = 0.9 * v * doubled;
    } else if (family() == design_family::bs) {
      m.nt = m.fy * m.gross_area;
      // The bending stress falls as the web gets more slender. With fy 280 and d1 / tw of 100 it
      // is 0.94 of fu; below about 68 the factor passes 1 and fu itself is the cap.
      const double po = std::min(m.fu, m.fu * (1.13 - 0.0019 * (d1 / tw) * std::sqrt(m.fy / 280.0)));
      m.mb = po * m.ixx / m.fibre;
      m.vv = 0.7 * m.fy * d1 * tw * doubled;
    }
    // Section and member compression capacity, for every standard.
    m.ns = phi_c * m.fy * m.effective_area;
    const double slender = m.effective_length / m.rx;
    const double se = kPi * kPi * m.e / (slender * slender);
    const double le2 = m.effective_length * m.effective_length;
    const double st = (m.g * m.torsion + kPi * kPi * m.e * m.warping / le2) / (m.effective_area * m.ro * m.ro);
    // Combining the flexural and torsional stresses gives less than either: 200 and 300 make 120.
    // A k above 1 takes the flexural stress alone.
    const double soc = m.k > 1 ? se : se * st / (se + st);
    const double lc = std::sqrt(m.fy / soc);
    // The two curves meet at a slenderness of 1.5, at about 0.39 of fy. At 1 the first gives 0.658
    // of fy, at 2 the second gives about 0.219.
    const double fn = lc <= 1.5 ? std::pow(0.658, lc * lc) * m.fy : 0.877 * m.fy / (lc * lc);
    m.nc = phi_c * m.effective_area * fn;
  }
}

// The end moments of a frame in equilibrium sum to about 0; a large sum either way means the
// solution cannot be trusted.
void zt_analise::check_end_moment_sum() {
  // Needs column 3 with the solver's sign, so it belongs before check_members, which reverses that
  // column.
  double sum = 0;
  for (int m = 1; m <= member_count; ++m)
    sum += member_row(current_combination, m)[2] + member_row(current_combination, m)[3];
  if (std::fabs(sum) > 100) {
    internal_error();
    if (error.empty())
      error = "the end moments of combination " + std::to_string(current_combination) + " do not balance";
  }
}

// Bending with compression as the standard combines them, the moment amplified for the
// compression, asked of the section calculator with the member's capacities.
double zt_analise::bending_and_compression(const engine_member& m, double axial, const std::vector<double>& r) const {
  combined_check::member_actions actions;
  actions.axial = axial;
  const int order[5] = {2, 3, 4, 5, 6};  // start, end, quarter, middle, three quarters
  // Columns 4 to 6 must already hold the span moments that check_members works out. Magnitudes are
  // taken, so the sign of column 3 plays no part.
  for (int k = 0; k < 5; ++k) actions.moments[k] = std::fabs(r[static_cast<std::size_t>(order[k])]);
  actions.buckling_load = combined_check::elastic_buckling_load(m.e, m.ixx, m.in_plane_length);
  actions.coefficient = combined_check::moment_coefficient(m.node_a < 0, m.node_b < 0);
  const std::string code = family() == design_family::bs ? "BS5950" : "AS/NZS 4600:2005";
  return combined_check::bending_and_compression(code, {m.vv, m.nt, m.ns, m.nc, m.mb, m.mb, m.mb, m.mb}, actions);
}

void zt_analise::check_members() {
  const int c = current_combination;
  for (int i = 1; i <= member_count; ++i) {
    engine_member& m = members[i];
    const frame_member& f = frame_.members[i];
    std::vector<double>& r = member_row(c, i);
    const double l = m.length;
    const double q = load_across(frame_, f), ql2 = q * l * l;
    const double ma = r[2], mb = r[3];
    // The moments at the quarter, the middle and three quarters are those of a simple span plus a
    // straight line from ma to -mb, the solver's end moments having opposite senses. With no end
    // moments, q 1 and l 4000, they are 1500000, 2000000 and 1500000.
    r[4] = 3 * ql2 / 32 + (3 * ma - mb) / 4;
    r[5] = ql2 / 8 + (ma - mb) / 2;
    r[6] = 3 * ql2 / 32 + (ma - 3 * mb) / 4;
    // The factor 1/192 is 2/384, which lies between 1/384 for a span with fixed ends and 5/384 for
    // one with pinned ends.
    r[7] = q * l * l * l * l / (192 * m.e * m.ixx);
    // Shear at the two ends: with no end moments, q 1 and l 4000 give -2000 here and 2000 in
    // column 9.
    r[8] = (ma + mb - ql2 / 2) / l;
    r[9] = q * l + r[8];

    double mmax = 0;
    for (int k = 2; k <= 6; ++k) mmax = std::max(mmax, std::fabs(r[k]));
    const double n = r[1], ncmin = std::min(m.nc, m.ns);
    // Stores the percentage in its column in either case and records a failure only above 100, so
    // exactly 100 passes.
    auto check = [&](int column, double percentage, const char* prefix, bool service = false) {
      r[column] = percentage;
      if (percentage > 100) record_failure(i, prefix, percentage, service);
    };
    // A positive axial force is tension. The checks for the other sense write 0, so each column
    // gets a value on every pass.
    check(10, n > 0 ? 100 * n / m.nt : 0, "Tension Failure ");
    check(12, std::fabs(100 * mmax / m.mb), "Bending Failure ");
    check(13, std::fabs(100 * std::max(std::fabs(r[8]), std::fabs(r[9])) / m.vv), "Shear Failure ");
    check(11, n <= 0 ? std::fabs(100 * n / ncmin) : 0, "Compression Failure ");
    const double rmin = std::min(m.rx, m.ry);
    if (family() == design_family::as_nzs)
      check(18, n <= 0 ? 100 * slenderness_factor * m.effective_length / (200 * rmin) : 0, "Slender Ratio ");
    if (family() == design_family::bs) {
      slenderness_factor = 1.0;
      // With rmin 20 and an effective length of 2400, the limit of 180 gives 66.7 percent and 250
      // gives 48.
      const double limit = c == 3 ? 250 : 180;
      check(18, n <= 0 ? 100 * m.effective_length / (limit * rmin) : 0, "Slender Ratio ");
    }
    check(15, n <= 0 ? bending_and_compression(m, n, r) : 0, "Bending and Compression Failure ");
    check(14, n > 0 ? std::fabs(100 * (std::fabs(n / m.nt) + mmax / m.mb)) : 0, "Bending and Tension Failure ");
    const double v = r[9] > r[8] ? r[9] : r[8], rv = std::fabs(v / m.vv), rm = mmax / m.mb;
    double bs = 100 * (rm * rm + rv * rv);
    // When shear and bending are both high, a straight-line rule replaces the sum of squares: rv
    // 0.8 with rm 0.6 gives about 89.2 instead of 100.
    if (rv > 0.7 && rm > 0.5) bs = std::fabs(100 * (rv + 0.6 * rm) / 1.3);
    check(16, bs, "Bending and Shear Failure ");

    const member_node_forces ends = forces_on_nodes(frame_, node_rows, (c - 1) * node_count, i);
    // Column 4 gathers the end forces of all members meeting at a node, so a second pass without
    // clearing it would count them twice.
    node_row(c, std::abs(m.node_a))[4] += ends.a[1];
    node_row(c, std::abs(m.node_b))[4] += ends.b[1];

    const double d = std::fabs(r[7]);
    double deflection = 0;
    if (d != 0) {
      const double ratio = c == 2 ? 150 : 300;
      // The harder of the fixed limit and the span ratio governs. A deflection of 10 on a span of
      // 2400 is 125 percent at ratio 300 and 62.5 at 150.
      deflection = std::max(100 * d / deflection_limit, 100 * ratio * d / l);
    }
    r[17] = deflection;
    if (deflection > 100 && in_service()) record_failure(i, "Excess Deflection ", deflection, true);
    // Left to the end because the formulas above read the solver's sign; from here on column 3 has
    // the same sense as the span moments.
    r[3] = -r[3];
  }
  // A support carries what the members put on it and a load placed on it.
  for (int k = 1; k <= node_count; ++k) {
    std::vector<double>& row = node_row(c, k);
    if (!restraint_frees(frame_.nodes[k].code, 1)) row[4] += frame_.nodes[k].load_y;
    // Compared with its sign, so a large negative value does not replace a smaller positive one.
    nodes[k].largest_reaction = std::max(nodes[k].largest_reaction, row[4]);
  }
}

void zt_analise::compute_joint_forces() {
  const int c = current_combination;
  for (int n = 1; n <= node_count; ++n) {
    std::vector<double>& row = node_row(c, n);
    double best = 0;
    // Keeps the largest axial force of the members at the node, unless a web ends the search at a
    // free joint: chords of 5000 and a web of 2000 then give 2000, whatever came earlier.
    for (int i = 1; i <= member_count; ++i) {
      const engine_member& m = members[i];
      if (std::abs(m.node_a) != n && std::abs(m.node_b) != n) continue;
      const double force = member_row(c, i)[1];
      if (std::fabs(force) > std::fabs(best)) {
        row[5] = std::fabs(force);
        best = force;
      }
      // At a free joint the web's force is what its fasteners carry.
      if (m.group.substr(0, 2) == "WE" && nodes[n].code == "RRR") {
        row[5] = std::fabs(force);
        break;
      }
    }
    nodes[n].largest_joint_force = std::max(std::fabs(nodes[n].largest_joint_force), std::fabs(row[5]));
  }
}

void zt_analise::check_node_deflection(int row_index) {
  if (!in_service()) return;
  const std::vector<double>& row = node_rows.at(static_cast<std::size_t>(row_index));
  const double dx = std::fabs(row[1]), dy = std::fabs(row[2]);
  if (dx > deflection_limit || dx > 10 || dy > deflection_limit) {
    service_failure();
    // Turns the row back into a node number: with 12 nodes, row 17 of combination 2 is node 5. The
    // row has to belong to the current combination.
    const int n = row_index - (current_combination - 1) * node_count;
    draw_fail_circle(nodes[n], format_real(std::max(dx, dy), 2, 2));
  }
}

void zt_analise::draw_fail_circle(const engine_node& n, const std::string& text) {
  if (mode_ == 5) return;  // mode 5 leaves the drawing as it is
  sds_point centre = {static_cast<double>(n.x), static_cast<double>(n.y), 0};
  if (sds_command(RTSTR, "circle", RTPOINT, centre, RTREAL, 150.0, 0) != RTNORM) return;
  // Reached only after the circle was drawn, since the last entity would otherwise be an older
  // one.
  sds_name circle;
  if (sds_entlast(circle) != RTNORM) return;
  set_xdata_text(circle, "zt_fail_circle", text);
  set_entity_integer(circle, 1, 62);
}

void zt_analise::track_worst_displacements() {
  // Service combinations occupy the first numbers, so the loop can stop at service_count. The
  // largest magnitude wins, but its sign is kept.
  for (int c = 1; c <= service_count; ++c)
    for (int n = 1; n <= node_count; ++n)
      for (int k = 1; k <= 3; ++k) {
        const double v = node_row(c, n)[k];
        if (std::fabs(v) > std::fabs(nodes[n].worst[k])) nodes[n].worst[k] = v;
      }
}

void zt_analise::track_worst_percentages() {
  for (int c = 1; c <= combination_count; ++c)
    for (int m = 1; m <= member_count; ++m)
      for (int k = 10; k <= 18; ++k) {
        if (k == 17 && c > service_count) continue;
        const double v = member_row(c, m)[k];
        // The worst values are gathered in combination 1's row, ten columns further on: column 12
        // goes to 22. Rows must therefore reach column 28. Deflection, column 17, counts in
        // service combinations only.
        double& worst = member_row(1, m)[k + 10];
        if (std::fabs(v) > std::fabs(worst)) worst = v;
      }
}

// Excess deflection of pinned top-chord ends against the chord's span ratio; every member.
void zt_analise::mark_top_chord_deflection(bool end_a) {
  for (int i = 1; i <= member_count; ++i) {
    const engine_member& m = members[i];
    const int node = end_a ? m.node_a : m.node_b;
    if (node >= 0 || m.group != "TC") continue;
    // Relies on worst, so track_worst_displacements goes first. With a span ratio of 300, a 3000
    // chord may move 10; a 1200 chord may move 4, which is not above 5 and is never marked.
    const double allowed = m.length / tc_span_ratio;
    const engine_node& n = nodes[std::abs(node)];
    if (std::fabs(n.worst[2]) > std::fabs(allowed) && std::fabs(allowed) > 5) {
      service_failure();
      draw_fail_circle(n, "Excess Deflection " + format_real(allowed, 2, 2) + "mm");
    }
  }
}

void zt_analise::mark_failed_members() {
  // Entries come in pairs, a member's handle and then its text. A handle that no longer finds an
  // entity is passed over.
  for (std::size_t p = 0; p + 1 < failures.size(); p += 2) {
    sds_name ent;
    if (sds_handent(failures[p].c_str(), ent) != RTNORM) continue;
    set_xdata_text(ent, "zt_fail", failures[p + 1]);
    set_entity_integer(ent, 1, 62);
    sds_point first = {0, 0, 0}, fourth = {0, 0, 0}, mid = {0, 0, 0};
    get_entity_point(ent, first, 10);
    get_entity_point(ent, fourth, 13);
    mid_point(first, fourth, mid);
    mark_point(mid, 1);
  }
}

void zt_analise::write_uplift_texts() {
  for (int i = 1; i <= node_count; ++i) {
    const engine_node& n = nodes[i];
    sds_name ent;
    // "XXXX" stands for a node without an uplift text. The reaction is final only once
    // check_members has covered every combination.
    if (n.uplift_handle == "XXXX" || sds_handent(n.uplift_handle.c_str(), ent) != RTNORM) continue;
    set_xdata_text(ent, "zt_uplift", format_real(n.largest_reaction, 2, 0));
  }
}

// Passes on the largest force over the combinations, so compute_joint_forces must have run for
// each of them. Nodes with an empty handle are ignored by the callee.
void zt_analise::list_joints() {
  zt_list_joint listing;
  for (int i = 1; i <= node_count; ++i)
    listing.update_joint_fixings(nodes[i].largest_joint_force, nodes[i].joint_handle);
}
