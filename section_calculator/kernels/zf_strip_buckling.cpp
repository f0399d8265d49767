#include "zf_strip_buckling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <tuple>
#include <utility>

#include "zf_member_state.h"
#include "zf_recent.h"

namespace zf_strip {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double e_modulus = 200000.0, poisson = 0.3;
// Strips to a flat, chosen against the tests' finer strips on the round
// corners: with three the model's loads lie 1.8 % below to 1.1 % above
// them (with four 2.2 % below to 0.9 % above), at three quarters of the
// cost.
constexpr int strips_per_flat = 3;
constexpr int dofs = 4;  // at a node: x, y, along the member, rotation
// A strip joins neighbouring nodes: a row of the stiffness reaches the
// columns of its own node and the next, at most 2·dofs − 1 to the right.
constexpr std::size_t band = 2 * dofs - 1;

// Four-point Gauss rule on [0, 1], exact to degree 7 (two cubics and a
// linear stress).
constexpr double g4x[4] = {0.0694318442029737, 0.3300094782075719, 0.6699905217924281, 0.9305681557970263};
constexpr double g4w[4] = {0.1739274225687269, 0.3260725774312731, 0.3260725774312731, 0.1739274225687269};

struct mesh {
    std::vector<point> nodes;  // along the wall, each strip joining node i and i + 1
    std::vector<double> stress;
    double t = 0;
    std::vector<double> sheets;  // of each strip
    bool mirrored = false;
};

mesh cut(const outline &o)
{
    mesh m;
    m.t = o.t;
    m.mirrored = o.mirrored;
    m.nodes.push_back(o.corners.front());
    for (std::size_t i = 1; i < o.corners.size(); ++i) {
        const point a = o.corners[i - 1], b = o.corners[i];
        const int strips = i - 1 < o.bend.size() && o.bend[i - 1] ? 1 : strips_per_flat;
        const double sheets = i - 1 < o.sheets.size() ? o.sheets[i - 1] : 1.0;
        for (int k = 1; k <= strips; ++k) {
            const double f = static_cast<double>(k) / strips;
            m.nodes.push_back({a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)});
            m.sheets.push_back(sheets);
        }
    }
    return m;
}

// Symmetric band matrices of the whole wall: row r holds columns r .. r + band.
// The stiffness by the powers of the wave number k = π/length it holds,
// K = K0 + k·K1 + k²·K2 + k⁴·K4, and the work of the stress G = k²·G2: a
// section's strips are integrated once, and a half-wavelength costs the
// sum. Every loading of a section shares the stiffness.
struct stiffness {
    std::size_t n = 0;
    std::vector<double> k0, k1, k2, k4;
};

constexpr std::size_t width = band + 1;

inline std::size_t at(std::size_t r, std::size_t c)
{
    return r * width + (c - r);
}

// How far right of the diagonal row r's entries can be other than 0: to the
// last freedom of the next node (a strip joins a node to the next alone).
inline std::size_t reach_of(std::size_t r)
{
    return band - r % dofs;
}

// Rᵀ·K·R of a strip's 8 × 8 matrix over the entries of R that can be other
// than 0 (one or two a column, in order: the sums are those over all of
// them), added to the band from its first node's row `out`. Each entry's
// loops of fixed length, worked out as the code is compiled.
constexpr int rotated_rows[8][2] = {{0, 2}, {0, 2}, {1, -1}, {3, -1}, {4, 6}, {4, 6}, {5, -1}, {7, -1}};

template <int i, int j>
inline void add_rotated_entry(const double (&k)[8][8], const double (&r)[8][8], double *out)
{
    double sum = 0;
#pragma GCC unroll 2
    for (int ai = 0; ai < 2; ++ai) {
        const int a = rotated_rows[i][ai];
        if (a < 0)
            break;
#pragma GCC unroll 2
        for (int di = 0; di < 2; ++di) {
            const int d = rotated_rows[j][di];
            if (d < 0)
                break;
            sum += r[a][i] * k[a][d] * r[d][j];
        }
    }
    out[i * width + (j - i)] += sum;
}

template <int i, int... j>
inline void add_rotated_row(const double (&k)[8][8], const double (&r)[8][8], double *out,
                            std::integer_sequence<int, j...>)
{
    (add_rotated_entry<i, i + j>(k, r, out), ...);
}

template <int... i>
inline void add_rotated_rows(const double (&k)[8][8], const double (&r)[8][8], double *out,
                             std::integer_sequence<int, i...>)
{
    (add_rotated_row<i>(k, r, out, std::make_integer_sequence<int, 8 - i>{}), ...);
}

inline void add_rotated(const double (&k)[8][8], const double (&r)[8][8], double *out)
{
    add_rotated_rows(k, r, out, std::make_integer_sequence<int, 8>{});
}

// The strips' stiffness, and with `stress` (one value a node) the work G2
// of that stress; `g` untouched without one.
void assemble(const mesh &m, const std::vector<double> *stress, stiffness *k, std::vector<double> *g)
{
    const std::size_t n = dofs * m.nodes.size();
    if (k) {
        k->n = n;
        for (std::vector<double> *v : {&k->k0, &k->k1, &k->k2, &k->k4})
            v->assign(n * width, 0.0);
    }
    if (g)
        g->assign(n * width, 0.0);
    for (std::size_t s = 0; s + 1 < m.nodes.size(); ++s) {
        // Sheets on each other stretch together and bend each on its own.
        const double sheets = m.sheets[s], t = m.t * sheets;
        const double dm = e_modulus * t / (1 - poisson * poisson);
        // They shear as one sheet: joined at intervals, the shear along the
        // member does not pass from one to the other between the joints (a
        // box whose overlapping walls sheared together stood up to 1.1 times
        // the strips of its sheets tied along their joints).
        const double ds = e_modulus * m.t / (1 - poisson * poisson);
        const double db = e_modulus * m.t * m.t * m.t / (12 * (1 - poisson * poisson)) * sheets;
        const point p = m.nodes[s], q = m.nodes[s + 1];
        const double b = std::hypot(q.x - p.x, q.y - p.y), c = (q.x - p.x) / b, sn = (q.y - p.y) / b;
        // Local order per end: u across, v along, w out of plane, θ. One
        // matrix a power of k: 0, 1, 2, 4, then G2.
        // Without a stiffness only the stress's work is summed and read.
        double kl[5][8][8];
        std::fill(&kl[k ? 0 : 4][0][0], &kl[4][0][0] + 64, 0.0);
        for (int i = 0; i < 4; ++i) {
            const double xi = g4x[i], w = g4w[i] * b;
            const double nn[2] = {1 - xi, xi}, dn[2] = {-1 / b, 1 / b};
            const double h[4] = {1 - 3 * xi * xi + 2 * xi * xi * xi, b * (xi - 2 * xi * xi + xi * xi * xi),
                                 3 * xi * xi - 2 * xi * xi * xi, b * (xi * xi * xi - xi * xi)};
            const double dh[4] = {6 * (xi * xi - xi) / b, 1 - 4 * xi + 3 * xi * xi, 6 * (xi - xi * xi) / b,
                                  3 * xi * xi - 2 * xi};
            const double ddh[4] = {(12 * xi - 6) / (b * b), (6 * xi - 4) / b, (6 - 12 * xi) / (b * b),
                                   (6 * xi - 2) / b};
            const double sigma = stress ? (*stress)[s] * (1 - xi) + (*stress)[s + 1] * xi : 0.0;
            const int um[2] = {0, 4}, vm[2] = {1, 5}, wb[4] = {2, 3, 6, 7};
            // Without a stiffness to assemble (another loading's stress on
            // the same strips), the stress's work alone.
            if (!k) {
                for (int a = 0; a < 2; ++a)
                    for (int d = 0; d < 2; ++d) {
                        kl[4][um[a]][um[d]] += w * sigma * t * nn[a] * nn[d];
                        kl[4][vm[a]][vm[d]] += w * sigma * t * nn[a] * nn[d];
                    }
                for (int a = 0; a < 4; ++a)
                    for (int d = 0; d < 4; ++d)
                        kl[4][wb[a]][wb[d]] += w * sigma * t * h[a] * h[d];
                continue;
            }
            for (int a = 0; a < 2; ++a)
                for (int d = 0; d < 2; ++d) {
                    kl[0][um[a]][um[d]] += w * dm * dn[a] * dn[d];
                    kl[2][um[a]][um[d]] += w * ds * (1 - poisson) / 2 * nn[a] * nn[d];
                    kl[2][vm[a]][vm[d]] += w * dm * nn[a] * nn[d];
                    kl[0][vm[a]][vm[d]] += w * ds * (1 - poisson) / 2 * dn[a] * dn[d];
                    const double uv = sheets > 1
                                          ? w * (-dm * poisson * dn[a] * nn[d] + ds * (1 - poisson) / 2 * nn[a] * dn[d])
                                          : w * dm * (-poisson * dn[a] * nn[d] + (1 - poisson) / 2 * nn[a] * dn[d]);
                    kl[1][um[a]][vm[d]] += uv;
                    kl[1][vm[d]][um[a]] += uv;
                    kl[4][um[a]][um[d]] += w * sigma * t * nn[a] * nn[d];
                    kl[4][vm[a]][vm[d]] += w * sigma * t * nn[a] * nn[d];
                }
            for (int a = 0; a < 4; ++a)
                for (int d = 0; d < 4; ++d) {
                    kl[0][wb[a]][wb[d]] += w * db * ddh[a] * ddh[d];
                    kl[3][wb[a]][wb[d]] += w * db * h[a] * h[d];
                    kl[2][wb[a]][wb[d]] +=
                        w * db * (-poisson * (ddh[a] * h[d] + h[a] * ddh[d]) + 2 * (1 - poisson) * dh[a] * dh[d]);
                    kl[4][wb[a]][wb[d]] += w * sigma * t * h[a] * h[d];
                }
        }
        // Global (x, y, along, rotation) to local (u, v, w, θ) at each end.
        double r[8][8] = {};
        for (int e = 0; e < 2; ++e) {
            const int o = 4 * e;
            r[o][o] = c, r[o][o + 1] = sn;
            r[o + 1][o + 2] = 1;
            r[o + 2][o] = -sn, r[o + 2][o + 1] = c;
            r[o + 3][o + 3] = 1;
        }
        std::vector<double> *targets[5] = {k ? &k->k0 : nullptr, k ? &k->k1 : nullptr, k ? &k->k2 : nullptr,
                                           k ? &k->k4 : nullptr, g};
        const std::size_t first = dofs * s;
        for (int part = 0; part < 5; ++part)
            if (targets[part])
                add_rotated(kl[part], r, targets[part]->data() + first * width);
    }
    if (!m.mirrored)
        return;
    // On the plane of symmetry: no displacement along y or the member. The
    // rows and columns of those freedoms are cleared, the stiffness's
    // diagonal made 1 and the stress's 0, so that they carry no mode.
    for (const std::size_t node : {std::size_t{0}, m.nodes.size() - 1})
        for (const std::size_t d : {std::size_t{1}, std::size_t{2}}) {
            const std::size_t r = dofs * node + d;
            std::vector<double> *targets[5] = {k ? &k->k0 : nullptr, k ? &k->k1 : nullptr, k ? &k->k2 : nullptr,
                                               k ? &k->k4 : nullptr, g};
            for (std::vector<double> *v : targets) {
                if (!v)
                    continue;
                for (std::size_t c = r; c < std::min(n, r + band + 1); ++c)
                    (*v)[at(r, c)] = 0;
                for (std::size_t c = r >= band ? r - band : 0; c < r; ++c)
                    (*v)[at(c, r)] = 0;
            }
            if (k)
                k->k0[at(r, r)] = 1;
        }
}

// K and G at one wave number, and the work space of the searches.
struct pencil {
    std::size_t n = 0;
    std::vector<double> k, g, work, factor, inverse, x, y, z;
    std::vector<double> spare_work, spare_factor, spare_inverse;
    // The elimination in place exchanged with the spare one.
    void swap_factors()
    {
        work.swap(spare_work);
        factor.swap(spare_factor);
        inverse.swap(spare_inverse);
    }
    // The mode of the last load found along a curve, which the next point's
    // iteration starts from (empty: none to start from).
    std::vector<double> start;
};

void set_wave(const stiffness &s, const std::vector<double> &g2, double km, pencil &p)
{
    const double k2 = km * km, k4 = k2 * k2;
    p.n = s.n;
    p.k.resize(s.k0.size());
    p.g.resize(s.k0.size());
    // Each row up to its reach: the entries beyond are 0, and no step reads
    // them.
    for (std::size_t r = 0; r < s.n; ++r) {
        const std::size_t end = r * width + reach_of(r) + 1;
        for (std::size_t i = r * width; i < end; ++i) {
            p.k[i] = s.k0[i] + km * s.k1[i] + k2 * s.k2[i] + k4 * s.k4[i];
            p.g[i] = k2 * g2[i];
        }
    }
}

// The rows under a pivot row that reaches `reach` columns right of its
// diagonal, with a whole band under it: its multipliers into `factor` (those
// beyond the reach would be 0: they are neither written nor read), each row
// less its multiple of the pivot row. Loops of fixed length, one kind of
// pivot row each.
template <std::size_t reach>
inline void update_rows(const double *row, double inverse, double *factor, double *rows)
{
#pragma GCC unroll 8
    for (std::size_t i = 1; i <= reach; ++i) {
        const double f = row[i] * inverse;
        factor[i] = f;
        double *const under = rows + i * width;
#pragma GCC unroll 8
        for (std::size_t j = 0; j <= reach - i; ++j)
            under[j] -= f * row[i + j];
    }
}

// A row of K − λ·G up to its reach.
template <std::size_t reach>
inline void form_row(const double *__restrict k, const double *__restrict g, double lambda, double *__restrict a)
{
#pragma GCC unroll 8
    for (std::size_t j = 0; j <= reach; ++j)
        a[j] = k[j] - lambda * g[j];
}

// K − λ·G eliminated in place into p.work (upper band, pivots on the
// diagonal), each row's multipliers of the rows under it kept in p.factor
// and its pivot's reciprocal in p.inverse for solve() (a product in place
// of each division: the divisions were most of the time): false at the
// negative pivot that makes more than `most` of them (the pivots before it
// are the same either way), else after every row, with their number in
// `negative` (the modes under λ: Sylvester's law of inertia). A row of
// K − λ·G is formed as the elimination first reaches it, so a search that
// stops at a negative pivot forms no more; the rows with a whole band under
// them take loops of fixed length.
bool eliminate(pencil &p, double lambda, int most, int *negative = nullptr)
{
    const std::size_t n = p.n;
    constexpr std::size_t w = width;
    p.work.resize(p.k.size());
    p.factor.resize(p.k.size());
    p.inverse.resize(n);
    double *const a = p.work.data();
    double *const factor = p.factor.data();
    const double *const k = p.k.data(), *const g = p.g.data();
    // Only the entries up to the row's reach: those beyond are 0 in K and G,
    // and no step reads them.
    const auto form = [&](std::size_t r) {
        switch (reach_of(r)) {
            case band: form_row<band>(k + r * w, g + r * w, lambda, a + r * w); break;
            case band - 1: form_row<band - 1>(k + r * w, g + r * w, lambda, a + r * w); break;
            case band - 2: form_row<band - 2>(k + r * w, g + r * w, lambda, a + r * w); break;
            default: form_row<band - 3>(k + r * w, g + r * w, lambda, a + r * w); break;
        }
    };
    int count = 0;
    // Row q's pivot (its reciprocal into `inverse`): false where the search
    // stops at it.
    const auto pivot = [&](std::size_t q, double &inverse) {
        double *const row = a + q * w;
        double d = row[0];
        if (std::fabs(d) < 1e-300)
            d = row[0] = 1e-300;
        if (d < 0) {
            ++count;
            if (count > most) {
                if (negative)
                    *negative = count;
                return false;
            }
        }
        inverse = 1.0 / d;
        p.inverse[q] = inverse;
        return true;
    };
    for (std::size_t r = 0; r < std::min(n, w - 1); ++r)
        form(r);
    std::size_t q = 0;
    // A node at a time while each of its rows has a whole band under it: the
    // rows that its four pivots reach formed (as one row at a time would
    // form them, each the last its pivot reaches), then its pivots, each with
    // the loops of its kind of row.
    const auto form_at = [&]<std::size_t reach>(std::size_t r) {
        form_row<reach>(k + r * w, g + r * w, lambda, a + r * w);
    };
    for (; q + dofs - 1 + w <= n; q += dofs) {
        form_at.operator()<band - 3>(q + w - 1);
        form_at.operator()<band>(q + w);
        form_at.operator()<band - 1>(q + w + 1);
        form_at.operator()<band - 2>(q + w + 2);
        double inverse;
        if (!pivot(q, inverse))
            return false;
        update_rows<band>(a + q * w, inverse, factor + q * w, a + q * w);
        if (!pivot(q + 1, inverse))
            return false;
        update_rows<band - 1>(a + (q + 1) * w, inverse, factor + (q + 1) * w, a + (q + 1) * w);
        if (!pivot(q + 2, inverse))
            return false;
        update_rows<band - 2>(a + (q + 2) * w, inverse, factor + (q + 2) * w, a + (q + 2) * w);
        if (!pivot(q + 3, inverse))
            return false;
        update_rows<band - 3>(a + (q + 3) * w, inverse, factor + (q + 3) * w, a + (q + 3) * w);
    }
    for (; q < n; ++q) {
        if (q + w - 1 < n)
            form(q + w - 1);
        double *const row = a + q * w;
        double inverse;
        if (!pivot(q, inverse))
            return false;
        if (q + w <= n) {
            // The row reaches no further than its node's neighbour: the
            // entries beyond are 0 and stay 0 (none of the rows above reaches
            // them either), so they are left out of the updates.
            switch (reach_of(q)) {
                case band: update_rows<band>(row, inverse, factor + q * w, a + q * w); break;
                case band - 1: update_rows<band - 1>(row, inverse, factor + q * w, a + q * w); break;
                case band - 2: update_rows<band - 2>(row, inverse, factor + q * w, a + q * w); break;
                default: update_rows<band - 3>(row, inverse, factor + q * w, a + q * w); break;
            }
            continue;
        }
        const std::size_t end = n;
        for (std::size_t i = q + 1; i < end; ++i) {
            const double f = row[i - q] * inverse;
            factor[q * w + (i - q)] = f;
            if (f == 0)
                continue;
            for (std::size_t j = i; j < end; ++j)
                a[i * w + (j - i)] -= f * row[j - q];
        }
    }
    if (negative)
        *negative = count;
    return count == 0;
}

bool has_negative_pivot(pencil &p, double lambda)
{
    return !eliminate(p, lambda, 0);
}

// The steps of solve() for a row of `reach`: the multiples of x[q] off the
// rows under it, and x[q] less the row's products with those solved.
template <std::size_t reach>
inline void forward_row(const double *__restrict f, double *__restrict x)
{
    const double bq = x[0];
#pragma GCC unroll 8
    for (std::size_t i = 1; i <= reach; ++i)
        x[i] -= f[i] * bq;
}

template <std::size_t reach>
inline double backward_row(const double *__restrict row, const double *__restrict x)
{
    double sum = x[0];
#pragma GCC unroll 8
    for (std::size_t j = 1; j <= reach; ++j)
        sum -= row[j] * x[j];
    return sum;
}

// y = A⁻¹·b with A as eliminate() left it in p.work and p.factor. A row's
// entries and multipliers beyond its reach are 0 and left out.
void solve(const pencil &p, std::vector<double> &b)
{
    const std::size_t n = p.n;
    constexpr std::size_t w = width;
    const double *const a = p.work.data(), *const factor = p.factor.data();
    double *const x = b.data();
    // A node at a time while each of its rows has a whole band under it.
    std::size_t nodes_end = 0;
    for (; nodes_end + dofs - 1 + w <= n; nodes_end += dofs) {
        const std::size_t q = nodes_end;
        forward_row<band>(factor + q * w, x + q);
        forward_row<band - 1>(factor + (q + 1) * w, x + q + 1);
        forward_row<band - 2>(factor + (q + 2) * w, x + q + 2);
        forward_row<band - 3>(factor + (q + 3) * w, x + q + 3);
    }
    for (std::size_t q = nodes_end; q < n; ++q) {
        const double *const f = factor + q * w;
        if (q + w <= n) {
            switch (reach_of(q)) {
                case band: forward_row<band>(f, x + q); break;
                case band - 1: forward_row<band - 1>(f, x + q); break;
                case band - 2: forward_row<band - 2>(f, x + q); break;
                default: forward_row<band - 3>(f, x + q); break;
            }
        } else {
            const double bq = x[q];
            for (std::size_t i = q + 1; i < n; ++i)
                x[i] -= f[i - q] * bq;
        }
    }
    for (std::size_t q = n; q-- > nodes_end;) {
        const double *const row = a + q * w;
        double sum;
        if (q + w <= n) {
            switch (reach_of(q)) {
                case band: sum = backward_row<band>(row, x + q); break;
                case band - 1: sum = backward_row<band - 1>(row, x + q); break;
                case band - 2: sum = backward_row<band - 2>(row, x + q); break;
                default: sum = backward_row<band - 3>(row, x + q); break;
            }
        } else {
            sum = x[q];
            for (std::size_t j = q + 1; j < n; ++j)
                sum -= row[j - q] * x[j];
        }
        x[q] = sum * p.inverse[q];
    }
    const double *const inverse = p.inverse.data();
    for (std::size_t q = nodes_end; q > 0;) {
        q -= dofs;
        x[q + 3] = backward_row<band - 3>(a + (q + 3) * w, x + q + 3) * inverse[q + 3];
        x[q + 2] = backward_row<band - 2>(a + (q + 2) * w, x + q + 2) * inverse[q + 2];
        x[q + 1] = backward_row<band - 1>(a + (q + 1) * w, x + q + 1) * inverse[q + 1];
        x[q] = backward_row<band>(a + q * w, x + q) * inverse[q];
    }
}

// One row's part of G·v: its diagonal and the columns `c` right of it, the
// row's sum kept in a register (the same sums in the same order).
template <std::size_t... c>
inline void stress_row(const double *__restrict row, const double *__restrict x, double *__restrict y)
{
    double sum = y[0] + row[0] * x[0];
    ((sum += row[c] * x[c], y[c] += row[c] * x[0]), ...);
    y[0] = sum;
}

// out = G·v for the work of a stress G (a symmetric band matrix). The stress
// works on the displacements across and out of each strip and its turning,
// and on those along the member alone, so the freedom along a node's member
// axis is coupled to that of its neighbours only: of the columns right of
// the diagonal, a row across (x) holds 1, 3, 4, 5, 7, one along y 2, 3, 4, 6,
// one along the member 4 and one of rotation 1, 2, 4 (the others are 0 and
// are left out).
void multiply_stress(const std::vector<double> &m, std::size_t n, const std::vector<double> &v,
                     std::vector<double> &out)
{
    out.resize(n);
    std::fill(out.begin(), out.end(), 0.0);
    const double *const a = m.data(), *const x = v.data();
    double *const y = out.data();
    std::size_t r = 0;
    // A node at a time while each of its rows has a whole band under it.
    for (; r + dofs - 1 + width <= n; r += dofs) {
        stress_row<1, 3, 4, 5, 7>(a + r * width, x + r, y + r);
        stress_row<2, 3, 4, 6>(a + (r + 1) * width, x + r + 1, y + r + 1);
        stress_row<4>(a + (r + 2) * width, x + r + 2, y + r + 2);
        stress_row<1, 2, 4>(a + (r + 3) * width, x + r + 3, y + r + 3);
    }
    for (; r < n; ++r) {
        const double *const row = a + r * width;
        if (r + width <= n) {
            switch (r % dofs) {
                case 0: stress_row<1, 3, 4, 5, 7>(row, x + r, y + r); break;
                case 1: stress_row<2, 3, 4, 6>(row, x + r, y + r); break;
                case 2: stress_row<4>(row, x + r, y + r); break;
                default: stress_row<1, 2, 4>(row, x + r, y + r); break;
            }
            continue;
        }
        y[r] += row[0] * x[r];
        for (std::size_t c = r + 1; c < n; ++c) {
            const double e = row[c - r];
            y[r] += e * x[c];
            y[c] += e * x[r];
        }
    }
}

double dot(const std::vector<double> &a, const std::vector<double> &b)
{
    double s = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        s += a[i] * b[i];
    return s;
}

// [lo, hi] halved until at most `within`·hi wide, hi kept where K − λ·G has
// a negative pivot and lo where it has none.
void narrow(pencil &p, double within, double &lo, double &hi)
{
    while (hi - lo > within * hi) {
        const double mid = (lo + hi) / 2;
        (has_negative_pivot(p, mid) ? hi : lo) = mid;
    }
}

// Halving from 1 (upwards by fours first, to 1e9 at most) to the band
// [lo, hi], at most `within`·hi wide, in which K − λ·G first has a negative
// pivot; false when none is found.
bool halving(pencil &p, double within, double &lo, double &hi)
{
    hi = 1.0;
    while (!has_negative_pivot(p, hi)) {
        hi *= 4;
        if (hi > 1e9)
            return false;
    }
    while (hi > 1e-9 && has_negative_pivot(p, hi / 4))
        hi /= 4;
    lo = hi / 4;
    narrow(p, within, lo, hi);
    return true;
}

// The smallest load factor by halving to within 1e-6 of it.
double halved(pencil &p)
{
    double lo, hi;
    return halving(p, 1e-6, lo, hi) ? (lo + hi) / 2 : 0;
}

// A load factor at most 2 % above the smallest, by the halving above carried
// only so far (0 where none is found): a start for the iteration below,
// which then closes in from close under it.
double bracketed(pencil &p)
{
    double lo, hi;
    return halving(p, 0.02, lo, hi) ? hi : 0;
}

// The smallest load factor near `guess`: inverse iteration from a shift
// below it (K − σ·G positive definite) converges on the mode nearest the
// shift, which is the lowest one when the shift lies close under it; as
// the quotient settles the shift moves up under it (a few times, while
// K − σ·G stays positive definite), and the Rayleigh quotient settles
// within a few steps more (to 1e-9: a mode's load). It is taken as found
// only when K − λ·G has no negative pivot 1e-6 below it (so no mode lies
// under it). Otherwise, and without a guess, by halving; a negative `guess`
// asks for a start found by halving partly.
double load_factor(pencil &p, double guess)
{
    if (guess < 0 && !((guess = bracketed(p)) > 0))
        return 0;
    if (!(guess > 0) || !std::isfinite(guess))
        return halved(p);
    double shift = 0.97 * guess;
    bool definite = eliminate(p, shift, 0);
    for (int tries = 0; !definite && tries < 3; ++tries) {
        shift *= 0.85;
        definite = eliminate(p, shift, 0);
    }
    if (!definite)
        return halved(p);
    const std::size_t n = p.n;
    const bool warm = p.start.size() == n;
    if (warm) {
        p.x = p.start;
    } else {
        // The same vector every time: worked out once a thread, as long as
        // the longest asked for.
        thread_local std::vector<double> cold;
        for (std::size_t i = cold.size(); i < n; ++i)
            cold.push_back(1.0 + 0.5 * std::sin(0.7 * static_cast<double>(i)));
        p.x.assign(cold.begin(), cold.begin() + static_cast<std::ptrdiff_t>(n));
    }
    multiply_stress(p.g, n, p.x, p.z);  // z = G·x
    double rho = 0, previous = 0;
    int moves = 0;
    bool settled = false;
    for (int it = 0; it < 16; ++it) {
        // y = (K − σ·G)⁻¹·G·x; yᵀ·K·y = σ·yᵀ·G·y + yᵀ·G·x gives the quotient.
        p.y = p.z;
        solve(p, p.y);
        const double across = dot(p.y, p.z);
        multiply_stress(p.g, n, p.y, p.z);
        // yᵀ·G·y and yᵀ·y in one pass, each summed in order.
        double den = 0, squares = 0;
        for (std::size_t i = 0; i < n; ++i) {
            den += p.y[i] * p.z[i];
            squares += p.y[i] * p.y[i];
        }
        const double scale = 1.0 / std::sqrt(squares);
        for (std::size_t i = 0; i < n; ++i)
            p.z[i] *= scale;
        if (!(den > 0))
            continue;
        previous = rho;
        rho = shift + across / den;
        const double change = std::fabs(rho - previous);
        if (it > 0 && change <= 1e-9 * rho) {
            settled = true;
            p.start.resize(n);
            for (std::size_t i = 0; i < n; ++i)
                p.start[i] = p.y[i] * scale;
            break;
        }
        // A shift still positive definite lies under the lowest mode: moved
        // up under the quotient, the steps close in faster.
        if (moves < 6 && it > 0 && change <= 1e-2 * rho && rho > shift) {
            ++moves;
            const double closer = std::max(shift, rho - 4 * change - 1e-7 * rho);
            // Tried in the spare buffers: where it is not definite the
            // elimination at the shift is still there, not worked out again.
            p.swap_factors();
            if (eliminate(p, closer, 0))
                shift = closer;
            else
                p.swap_factors();
        }
    }
    if (settled && rho > 0 && !has_negative_pivot(p, rho * (1 - 1e-6)))
        return rho;
    p.start.clear();  // not the lowest mode: no start for the next point
    // From the last point's mode the iteration may settle on it while a
    // lower one has come under it: once more from no mode.
    if (warm && settled)
        return load_factor(p, guess);
    // Unsettled (modes close together): the lowest lies between the shift,
    // under it, and the quotient, never below it.
    if (rho > shift && has_negative_pivot(p, rho * (1 + 1e-6))) {
        double lo = shift, hi = rho * (1 + 1e-6);
        narrow(p, 1e-6, lo, hi);
        return (lo + hi) / 2;
    }
    return halved(p);
}

}  // namespace

namespace {

// Each inner corner of a square-corner centre line cut off by the chord of
// its bend of centre-line radius r (none where r is 0): the flats end where
// the bends start, and a bend is one strip.
outline with_bends(const std::vector<point> &square, const std::vector<double> &radii, double t)
{
    outline o;
    o.corners = {square.front()};
    o.t = t;
    for (std::size_t i = 1; i + 1 < square.size(); ++i) {
        const point a = square[i - 1], c = square[i], b = square[i + 1];
        const double r = radii[i - 1], la = std::hypot(c.x - a.x, c.y - a.y), lb = std::hypot(b.x - c.x, b.y - c.y);
        if (!(r > 0)) {
            o.corners.push_back(c);
            o.bend.push_back(false);
            continue;
        }
        // Two bends that take a flat between them whole (the fold's) meet
        // at its middle.
        const double fa = std::min(r / la, 0.5), fb = std::min(r / lb, 0.5);
        const point in{c.x + fa * (a.x - c.x), c.y + fa * (a.y - c.y)};
        if (std::hypot(in.x - o.corners.back().x, in.y - o.corners.back().y) > 1e-9 * la) {
            o.corners.push_back(in);
            o.bend.push_back(false);
        }
        o.corners.push_back({c.x + fb * (b.x - c.x), c.y + fb * (b.y - c.y)});
        o.bend.push_back(true);
    }
    o.corners.push_back(square.back());
    o.bend.push_back(false);
    return o;
}

}  // namespace

outline top_hat(double depth, double width, double brim, double ri, double t)
{
    const double x = (width - t) / 2, h = depth - t, b = brim - t / 2, r = ri + t / 2;
    return with_bends({{-x - b, h}, {-x, h}, {-x, 0}, {x, 0}, {x, h}, {x + b, h}}, {r, r, r, r}, t);
}

outline lipped_top_hat(double depth, double width, double brim, double ri, double t)
{
    // The brim's width and the lip's depth are both `brim`, the lips hanging
    // from the brims' outer edges towards the top plate.
    const double x = (width - t) / 2, h = depth - t, b = brim - t, l = brim - t / 2, r = ri + t / 2;
    return with_bends({{-x - b, h - l}, {-x - b, h}, {-x, h}, {-x, 0}, {x, 0}, {x, h}, {x + b, h}, {x + b, h - l}},
                      {r, r, r, r, r, r}, t);
}

outline lipped_channel_on_side(double depth, double width, double lip, double ri, double t)
{
    // The web (of width `depth`) along y = 0, the flanges standing up from
    // its ends and the lips turned in at their tops.
    const double x = (depth - t) / 2, h = width - t, l = lip - t / 2, r = ri + t / 2;
    return with_bends({{-x + l, h}, {-x, h}, {-x, 0}, {x, 0}, {x, h}, {x - l, h}}, {r, r, r, r}, t);
}

outline lipped_channel(double depth, double width, double lip, double ri, double t)
{
    const double x = width - t, h = (depth - t) / 2, l = lip - t / 2, r = ri + t / 2;
    return with_bends({{x, h - l}, {x, h}, {0, h}, {0, -h}, {x, -h}, {x, -h + l}}, {r, r, r, r}, t);
}

outline lipped_z(double depth, double width, double lip, double ri, double t)
{
    const double x = width - t, h = (depth - t) / 2, l = lip - t / 2, r = ri + t / 2;
    return with_bends({{x, h - l}, {x, h}, {0, h}, {0, -h}, {-x, -h}, {-x, -h + l}}, {r, r, r, r}, t);
}

outline boxed_pair_half(char shape, double depth, double width, double lip, double ri, double t)
{
    const bool lipped_pair = shape == 'B';
    const double y = lipped_pair ? (depth - 2 * t) / 2 : depth / 2, x = lipped_pair ? (width - t) / 2 : width / 2;
    const double r = ri + t / 2;
    // The boxed lipped pair's webs each have the other channel's lips on
    // them, from the flanges to the lips' tips.
    const double lap = lipped_pair ? lip - t : 0;
    const bool lapped = lap > r && 2 * lap < 2 * y;
    outline o = lapped ? with_bends({{0, y}, {x, y}, {x, y - lap}, {x, lap - y}, {x, -y}, {0, -y}}, {r, 0, 0, r}, t)
                       : with_bends({{0, y}, {x, y}, {x, -y}, {0, -y}}, {r, r}, t);
    o.mirrored = true;
    // The flats along the flanges are both channels' flanges on each other,
    // and so are the webs' flats along the lips.
    for (std::size_t i = 0; i + 1 < o.corners.size(); ++i) {
        const point a = o.corners[i], b = o.corners[i + 1];
        const bool flange = a.y == b.y, on_lip = lapped && a.x == b.x && std::fabs(a.y + b.y) / 2 > y - lap;
        o.sheets.push_back(!o.bend[i] && (flange || on_lip) ? 2.0 : 1.0);
    }
    return o;
}

outline hemmed_u(double depth, double width, double fold, double ri, double t)
{
    // The walls run from the web's centre line to the folds' tops; each
    // fold, of centre-line radius t, crosses 2t outwards and its return
    // hangs back down.
    const double x = (width + t) / 2, h = depth - t, f = fold - t / 2, r = ri + t / 2;
    return with_bends(
        {{-x - 2 * t, h - f}, {-x - 2 * t, h}, {-x, h}, {-x, 0}, {x, 0}, {x, h}, {x + 2 * t, h}, {x + 2 * t, h - f}},
        {t, t, r, r, t, t}, t);
}

namespace {

enum class loading { column, near, far };

// One section's strips: the stiffness, and for each loading the work of
// its stress and what a load factor of it is (a stress, or a moment).
struct section_model {
    stiffness k;
    std::vector<double> g[3];
    double per_factor[3] = {1, 1, 1};
    double longest = 0;  // the longest flat
    std::vector<point> nodes;
    std::vector<std::size_t> bends;  // the first node of each bend's strip, in order along the wall
};

// With `near` and `far` false the work of that bending stress is left out
// (its loading then has none).
section_model model_of(const outline &o, bool near = true, bool far = true)
{
    section_model s;
    const mesh m = cut(o);
    std::size_t node = 0;
    for (std::size_t i = 1; i < o.corners.size(); ++i) {
        s.longest =
            std::max(s.longest, std::hypot(o.corners[i].x - o.corners[i - 1].x, o.corners[i].y - o.corners[i - 1].y));
        const bool bend = i - 1 < o.bend.size() && o.bend[i - 1];
        if (bend)
            s.bends.push_back(node);
        node += bend ? 1 : strips_per_flat;
    }
    s.nodes = m.nodes;
    const std::vector<double> uniform(m.nodes.size(), 1.0);
    assemble(m, &uniform, &s.k, &s.g[0]);
    double area = 0, first = 0;
    for (std::size_t i = 0; i + 1 < m.nodes.size(); ++i) {
        const double l = std::hypot(m.nodes[i + 1].x - m.nodes[i].x, m.nodes[i + 1].y - m.nodes[i].y);
        area += l;
        first += l * (m.nodes[i].y + m.nodes[i + 1].y) / 2;
    }
    const double yc = first / area;
    double second = 0;
    for (std::size_t i = 0; i + 1 < m.nodes.size(); ++i) {
        const double l = std::hypot(m.nodes[i + 1].x - m.nodes[i].x, m.nodes[i + 1].y - m.nodes[i].y);
        const double y0 = m.nodes[i].y - yc, y1 = m.nodes[i + 1].y - yc;
        second += m.t * m.sheets[i] * l * (y0 * y0 + y0 * y1 + y1 * y1) / 3;
    }
    if (o.mirrored)
        second *= 2;  // the moments are the whole section's
    // Stress 1 MPa at the most compressed centre line, compression positive.
    for (const int l : {1, 2}) {
        if (!(l == 1 ? near : far))
            continue;
        const double sign = l == 2 ? 1.0 : -1.0;
        double c = 0;
        for (const point &p : m.nodes)
            c = std::max(c, sign * (p.y - yc));
        std::vector<double> stress;
        for (const point &p : m.nodes)
            stress.push_back(sign * (p.y - yc) / c);
        assemble(m, &stress, nullptr, &s.g[l]);
        s.per_factor[l] = second / c;
    }
    return s;
}

// The load of a loading at a half-wavelength (0 where none is found), the
// search started near `guess` when it is positive.
double load_at(const section_model &s, loading l, double length, double guess, pencil &p)
{
    if (!(length > 0) || !std::isfinite(length) || s.k.n < 2 * dofs)
        return 0;
    const int i = static_cast<int>(l);
    set_wave(s.k, s.g[i], pi / length, p);
    return load_factor(p, guess / s.per_factor[i]) * s.per_factor[i];
}

// The modes under λ: the negative pivots of K − λ·G, counted to most + 1 at
// most.
int modes_under(pencil &p, double lambda, int most)
{
    int n = 0;
    eliminate(p, lambda, most, &n);
    return n;
}

// A load at which the modes under it were counted: exactly, or (where the
// count stopped) at least that many.
struct count_at {
    double load;
    int modes;
    bool exact;
};

// The k-th mode (k from 1) of the band [lo, hi] that holds it (fewer than k
// modes under lo, at least k under hi; `counts` the loads counted so far,
// which narrow it, and those it counts are added): its load, and its shape
// into `shape`. The band is halved, counting the modes under its middle,
// until it holds that mode alone and is at most 2 % of its load wide; the
// shape then comes from inverse iteration about the band's middle, which
// that mode dominates, and the load from its Rayleigh quotient. A quotient
// that does not settle within the band (another mode about as near) is
// tried again from a band 1e-4 wide; two modes closer than 1e-10 of their
// load are taken as one, its shape some mix of theirs. `top` is left at the
// band's top: no other mode lies between the load and it.
double mode_in(pencil &p, int k, std::vector<count_at> &counts, std::vector<double> &shape, double &top)
{
    double lo = 0, hi = 0;
    int below = 0, above = 0;
    for (const count_at &c : counts) {
        if (c.modes >= k && (above == 0 || c.load < hi))
            hi = c.load, above = c.modes;
        if (c.exact && c.modes < k && c.load > lo)
            lo = c.load, below = c.modes;
    }
    const std::size_t n = p.n;
    thread_local std::vector<double> cold;
    for (std::size_t i = cold.size(); i < n; ++i)
        cold.push_back(1.0 + 0.5 * std::sin(0.7 * static_cast<double>(i)));
    double shift = 0;
    for (const double width : {2e-2, 1e-4}) {
        for (int step = 0; step < 200; ++step) {
            if ((below == k - 1 && above == k && hi - lo <= width * hi) || hi - lo <= 1e-10 * hi)
                break;
            const double mid = (lo + hi) / 2;
            const int under = modes_under(p, mid, k);
            counts.push_back({mid, under, under <= k});
            if (under >= k)
                hi = mid, above = under;
            else
                lo = mid, below = under;
        }
        top = hi;
        shift = (lo + hi) / 2;
        eliminate(p, shift, static_cast<int>(n));
        p.x.assign(cold.begin(), cold.begin() + static_cast<std::ptrdiff_t>(n));
        multiply_stress(p.g, n, p.x, p.z);  // z = G·x
        double rho = shift;
        bool settled = false;
        for (int it = 0; it < 40 && !settled; ++it) {
            // y = (K − σ·G)⁻¹·G·x; yᵀ·K·y = σ·yᵀ·G·y + yᵀ·G·x gives the
            // quotient.
            p.y = p.z;
            solve(p, p.y);
            const double across = dot(p.y, p.z);
            multiply_stress(p.g, n, p.y, p.z);
            const double den = dot(p.y, p.z), scale = 1.0 / std::sqrt(dot(p.y, p.y));
            if (!(den != 0) || !std::isfinite(scale))
                break;
            for (std::size_t i = 0; i < n; ++i) {
                p.y[i] *= scale;
                p.z[i] *= scale;
            }
            const double previous = rho;
            rho = shift + across / den;
            settled = it > 0 && std::fabs(rho - previous) <= 1e-10 * std::fabs(rho);
        }
        shape = p.y;
        if (settled && rho >= lo && rho <= hi)
            return rho;
    }
    // No settled mode within the band: the band's middle.
    return shift;
}

// Where a mode of a lipped C or Z counts as the flanges' distortion, by the
// shape of its cross-section, as constrained finite strips classify modes by
// what the fold lines (the bends) do:
// - local: the fold lines stay in place while the plates bend between them;
// - distortional: the flange-lip junctions move, the flange and lip turning
//   about the web's corner, which itself moves little;
// - global: the web's corners move with the whole section.
// Measured on the mode: a fold line's displacement is its bend's middle, the
// junction's that relative to its corner (the larger of the two flanges),
// the corners' the larger of theirs, and a plate's bending the largest
// displacement out of its plane, between its ends, off the line through its
// ends. The share is 1 where the junction moves at least 0.6 times as much
// as the plates bend and the corners at most half as much as the junction,
// 0 where the junction moves 0.4 times as much as the plates bend or less (a
// local mode: a deep thin web buckling, its flanges turning along with its
// edges, moves its junctions a third as much as it bends) or the corners as
// much as the junction or more (global), linear between: no stress jumps as
// a mode turns from one kind into the other. Modes of local and distortional
// parts alike (a junction moving as much as the web bends) count whole.
constexpr double local_up_to = 0.4, distortional_from = 0.6;
constexpr double corners_distortional_to = 0.5, corners_global_from = 1.0;

double distortional_share(const section_model &s, const std::vector<double> &mode)
{
    // Without the four bends of a lipped C or Z the mode counts whole.
    if (s.bends.size() != 4 || mode.size() != dofs * s.nodes.size())
        return 1;
    const auto moved = [&](std::size_t i) { return point{mode[dofs * i], mode[dofs * i + 1]}; };
    const auto fold = [&](std::size_t bend) {
        const point a = moved(bend), b = moved(bend + 1);
        return point{(a.x + b.x) / 2, (a.y + b.y) / 2};
    };
    const point j0 = fold(s.bends[0]), c0 = fold(s.bends[1]), c1 = fold(s.bends[2]), j1 = fold(s.bends[3]);
    const double junction = std::max(std::hypot(j0.x - c0.x, j0.y - c0.y), std::hypot(j1.x - c1.x, j1.y - c1.y));
    const double corner = std::max(std::hypot(c0.x, c0.y), std::hypot(c1.x, c1.y));
    double bending = 0;
    const std::size_t last = s.nodes.size() - 1;
    const std::size_t plates[5][2] = {{0, s.bends[0]},
                                      {s.bends[0] + 1, s.bends[1]},
                                      {s.bends[1] + 1, s.bends[2]},
                                      {s.bends[2] + 1, s.bends[3]},
                                      {s.bends[3] + 1, last}};
    for (const auto &plate : plates) {
        const std::size_t a = plate[0], e = plate[1];
        if (!(e > a && e <= last))
            continue;
        const point pa = s.nodes[a], pe = s.nodes[e];
        const double length = std::hypot(pe.x - pa.x, pe.y - pa.y);
        if (!(length > 0))
            continue;
        const double ux = (pe.x - pa.x) / length, uy = (pe.y - pa.y) / length;
        const auto out = [&](std::size_t i) { return -uy * mode[dofs * i] + ux * mode[dofs * i + 1]; };
        const double wa = out(a), we = out(e);
        for (std::size_t i = a; i < e; ++i) {
            const point p = s.nodes[i], q = s.nodes[i + 1];
            const double b = std::hypot(q.x - p.x, q.y - p.y);
            const double s0 = ((p.x - pa.x) * ux + (p.y - pa.y) * uy) / length;
            const double s1 = ((q.x - pa.x) * ux + (q.y - pa.y) * uy) / length;
            const double w1 = out(i), w2 = out(i + 1), r1 = b * mode[dofs * i + 3], r2 = b * mode[dofs * i + 3 + dofs];
            // The strip's cubic less the plate's line, f(ξ) = Σ a_m·ξ^m.
            const double a0 = w1 - (wa + s0 * (we - wa)), a1 = r1 - (s1 - s0) * (we - wa);
            const double a2 = -3 * w1 - 2 * r1 + 3 * w2 - r2, a3 = 2 * w1 + r1 - 2 * w2 + r2;
            const auto f = [&](double x) { return std::fabs(a0 + x * (a1 + x * (a2 + x * a3))); };
            bending = std::max({bending, f(0), f(1)});
            // Where f' = a1 + 2·a2·ξ + 3·a3·ξ² is 0 within the strip.
            const double qa = 3 * a3, qb = 2 * a2, qc = a1;
            if (std::fabs(qa) > 1e-14 * (std::fabs(qb) + std::fabs(qc))) {
                const double disc = qb * qb - 4 * qa * qc;
                if (disc >= 0)
                    for (const double sign : {-1.0, 1.0}) {
                        const double x = (-qb + sign * std::sqrt(disc)) / (2 * qa);
                        if (x > 0 && x < 1)
                            bending = std::max(bending, f(x));
                    }
            } else if (qb != 0) {
                const double x = -qc / qb;
                if (x > 0 && x < 1)
                    bending = std::max(bending, f(x));
            }
        }
    }
    const auto ramp = [](double v) { return std::clamp(v, 0.0, 1.0); };
    const double distorted =
        bending > 0 ? ramp((junction - local_up_to * bending) / ((distortional_from - local_up_to) * bending))
                    : (junction > 0 ? 1.0 : 0.0);
    const double not_global = junction > 0 ? ramp((corners_global_from * junction - corner) /
                                                  ((corners_global_from - corners_distortional_to) * junction))
                                           : 0.0;
    return distorted * not_global;
}

}  // namespace

double column_stress(const outline &o, double length)
{
    pencil p;
    return load_at(model_of(o), loading::column, length, 0, p);
}

double beam_moment(const outline &o, double length, bool far_side_compressed)
{
    pencil p;
    return load_at(model_of(o), far_side_compressed ? loading::far : loading::near, length, 0, p);
}

namespace {

// The outline of a shape's words.
outline outline_of(char shape, double depth, double width, double edge, double ri, double t)
{
    if (shape == 'T')
        return top_hat(depth, width, edge, ri, t);
    if (shape == 'M')
        return lipped_top_hat(depth, width, edge, ri, t);
    if (shape == 'E')
        return lipped_channel_on_side(depth, width, edge, ri, t);
    if (shape == 'B' || shape == 'O')
        return boxed_pair_half(shape, depth, width, edge, ri, t);
    if (shape == 'C')
        return lipped_channel(depth, width, edge, ri, t);
    if (shape == 'Z')
        return lipped_z(depth, width, edge, ri, t);
    return hemmed_u(depth, width, edge, ri, t);
}

// A section's signature curves: the loads of each loading at
// half-wavelengths from 1.5 times the longest flat (local buckling of the
// flats lies below) rising by 20 % a step to 99 times it, over the member
// lengths of the section and the distortional modes. A member's load is read
// from them (a cubic through the four nearest points on logarithms of both,
// within a few tenths of a per cent of the solution at its length); one
// outside them, or next to a point with no load, is solved at its length.
// The points of a curve are worked out in order, each from the two before it,
// as far as a member or a distortional mode first needs them: a section's
// short members cost the short half of its curves, and a point is the same
// whenever it is reached.
constexpr int curve_points = 24;
constexpr double curve_step = 1.2;

struct section_curves {
    section_model model;
    double first = 0;  // the first half-wavelength
    double load[3][curve_points] = {};
    int known[3] = {};             // points of each curve worked out
    std::vector<double> start[3];  // the mode a curve's next point starts from
    // The distortional minimum of each loading: found (or known to be none)
    // once `settled`; before, none lies among the first `searched` points.
    bool settled[3] = {};
    int searched[3] = {};
    double minimum[3] = {}, minimum_length[3] = {};
    // The highest load of the curve's points before its minimum, from the
    // first (0: none known).
    double crest[3] = {};
    // Where the curve of the far loading rises from its first point, its
    // least load may lie below it: looked for down to this half-wavelength
    // (0: not looked for).
    double below = 0;
    // The least loads between neighbouring points of each curve: `dip` of
    // the point i where its load is below the one before and not above the
    // one after, closed in on once (`dip_known`), at `dip_at`.
    // The points below the first of the far loading, down to `below`: the
    // point j of the combined curve (j from −under_count) at first·1.2^j.
    int under_count = 0, under_known = 0;
    double under[curve_points] = {};  // under[i]: the point −(i + 1)
    std::vector<double> under_start;
    double dip[3][2 * curve_points] = {}, dip_at[3][2 * curve_points] = {};
    bool dip_known[3][2 * curve_points] = {};
    pencil work;
};

// The points of curve l up to `last` (at most the curve's last).
void extend(section_curves &c, int l, int last)
{
    last = std::min(last, curve_points - 1);
    if (c.known[l] > last)
        return;
    pencil &p = c.work;
    p.start.swap(c.start[l]);
    double *f = c.load[l];
    for (int i = c.known[l]; i <= last; ++i) {
        // The next load guessed from the last two on logarithms; the first
        // from a coarse halving.
        const double guess = i >= 2 && f[i - 2] > 0 ? f[i - 1] * (f[i - 1] / f[i - 2]) : i >= 1 ? f[i - 1] : -1;
        f[i] = load_at(c.model, static_cast<loading>(l), c.first * std::pow(curve_step, i), guess, p);
    }
    c.known[l] = last + 1;
    p.start.swap(c.start[l]);
}

// The least load of loading l between the half-wavelengths lo and lo·1.2²,
// whose middle `middle_at` has the load `middle`, by six golden-section
// steps: {load, half-wavelength}.
std::pair<double, double> close_in(section_curves &c, loading l, double lo, double middle, double middle_at)
{
    pencil &p = c.work;
    std::vector<double> kept;
    kept.swap(p.start);  // the search starts from no mode of the curves
    double hi = lo * curve_step * curve_step;
    constexpr double golden = 0.6180339887498949;
    double a1 = hi - golden * (hi - lo), a2 = lo + golden * (hi - lo);
    double f1 = load_at(c.model, l, a1, middle, p), f2 = load_at(c.model, l, a2, middle, p);
    for (int step = 0; step < 6; ++step) {
        if (f1 < f2) {
            hi = a2, a2 = a1, f2 = f1;
            a1 = hi - golden * (hi - lo);
            f1 = load_at(c.model, l, a1, f2, p);
        } else {
            lo = a1, a1 = a2, f1 = f2;
            a2 = lo + golden * (hi - lo);
            f2 = load_at(c.model, l, a2, f1, p);
        }
    }
    double best = middle, at = middle_at;
    if (f1 < best)
        best = f1, at = a1;
    if (f2 < best)
        best = f2, at = a2;
    p.start.swap(kept);
    return {best, at};
}

// The distortional minimum of one loading from its curve: the first least
// load the curve rises from again, closed in on between its neighbours:
// {load, half-wavelength}; {0, 0} where the loads only fall or one is not
// found before it. Only minima whose half-wavelength may be `length` or
// less are looked for (all of them where it is infinite): a member shorter
// than a mode's half-wavelength does not buckle in it.
std::pair<double, double> distortional_minimum(section_curves &c, loading l, double length)
{
    const int k = static_cast<int>(l);
    const double *f = c.load[k];
    for (int i = c.searched[k]; i < curve_points && !c.settled[k]; ++i) {
        // A minimum closed in on at i lies at or beyond the point i − 2.
        if (i >= 2 && !(c.first * std::pow(curve_step, i - 2) <= length))
            break;
        extend(c, k, i);
        c.searched[k] = i + 1;
        if (!(f[i] > 0)) {
            c.settled[k] = true;
            break;
        }
        if (i == 1 && l == loading::far && c.below > 0 && f[1] >= f[0]) {
            // Rising from its first point: the least load lies below it, the
            // first load that the loads rise from again going down (none
            // where they fall to the bottom of the search).
            pencil &p = c.work;
            std::vector<double> kept;
            kept.swap(p.start);
            double upper = f[0], lo = c.first / curve_step;
            double load = load_at(c.model, l, lo, upper, p);
            while (load > 0 && load < upper && lo / curve_step >= c.below) {
                upper = load;
                lo /= curve_step;
                load = load_at(c.model, l, lo, upper, p);
            }
            p.start.swap(kept);
            if (load > 0 && load >= upper) {
                std::tie(c.minimum[k], c.minimum_length[k]) = close_in(c, l, lo, upper, lo * curve_step);
                c.settled[k] = true;
            }
            continue;
        }
        if (i >= 2 && f[i - 1] < f[i - 2] && f[i - 1] <= f[i]) {
            std::tie(c.minimum[k], c.minimum_length[k]) =
                close_in(c, l, c.first * std::pow(curve_step, i - 2), f[i - 1], c.first * std::pow(curve_step, i - 1));
            c.crest[k] = *std::max_element(f, f + i - 1);
            c.settled[k] = true;
        }
    }
    if (c.searched[k] >= curve_points)
        c.settled[k] = true;
    if (!c.settled[k])
        return {0, 0};
    return {c.minimum[k], c.minimum_length[k]};
}

// Where the curve of loading l, falling, flattens out without rising again
// (a minimum that has flattened out into a falling curve, or nearly formed):
// the load of each such shoulder counted as a minimum of that share of one
// (its load divided by the share), the least of them, at its half-wavelength
// ({load, half-wavelength}; {0, 0} where there is none). The slope from one
// point to the next (on logarithms) has a local maximum there; its vertex
// (the parabola through three slopes) gives the shoulder's place, its slope
// and its load. The share is 1 for a level shoulder, falling linearly to 0
// where the curve still falls by 5 % a point (0.05 on logarithms), and as
// much less where the shoulder's slope stands less than 0.01 above the
// steepest fall before it (so that a shoulder forming or going counts from nothing). A
// minimum flattening out so hands its load on to its shoulder.
struct shoulder_load {
    double load = 0, at = 0, share = 1;
};

shoulder_load shoulder(section_curves &c, loading l)
{
    const int k = static_cast<int>(l);
    const double *f = c.load[k];
    const auto slope = [&](int j) { return std::log(f[j + 1] / f[j]); };
    shoulder_load best;
    double steepest = 0;  // the steepest fall since the crest or the last shoulder
    bool falling = false;
    for (int j = 0; j + 2 < curve_points; ++j) {
        extend(c, k, j + 2);
        if (!(f[j] > 0 && f[j + 1] > 0 && f[j + 2] > 0))
            break;
        const double here = slope(j), next = slope(j + 1);
        if (here >= 0) {
            falling = false;
            continue;
        }
        if (!falling) {
            falling = true;
            steepest = here;
            continue;
        }
        const double before = slope(j - 1);
        steepest = std::min(steepest, here);
        if (!(before < here && here >= next))
            continue;
        const double curvature = before - 2.0 * here + next;
        const double offset = curvature < 0 ? std::clamp(0.5 * (before - next) / curvature, -0.5, 0.5) : 0.0;
        const double top = curvature < 0 ? here - (before - next) * (before - next) / (8.0 * curvature) : here;
        // How far the shoulder stands above the steepest fall before it is
        // measured on the slope itself, not on the parabola's vertex: the
        // vertex overshoots where the curve drops off a ledge right after
        // the shoulder, so a local maximum only a hair above its neighbour
        // (one about to vanish) counted in full.
        const double share =
            std::clamp(1.0 + std::min(top, 0.0) / 0.05, 0.0, 1.0) * std::clamp((here - steepest) / 0.01, 0.0, 1.0);
        steepest = here;
        if (!(share > 0))
            continue;
        // The shoulder lies between the points j and j + 1 at u.
        const double u = j + 0.5 + offset;
        const double load = f[j] * std::exp(here * (u - j)) / share;
        if (!(best.load > 0) || load < best.load)
            best = {load, c.first * std::pow(curve_step, u), share};
    }
    return best;
}

// The far loading's points below the first, down to i (each from the one
// above it).
void extend_under(section_curves &c, int last)
{
    last = std::min(last, c.under_count - 1);
    if (c.under_known > last)
        return;
    extend(c, static_cast<int>(loading::far), 1);
    pencil &p = c.work;
    p.start.swap(c.under_start);
    const double *f = c.load[static_cast<int>(loading::far)];
    for (int i = c.under_known; i <= last; ++i) {
        const double before = i >= 1 ? c.under[i - 1] : f[0], two = i >= 2 ? c.under[i - 2] : i == 1 ? f[0] : f[1];
        const double guess = before > 0 && two > 0 ? before * (before / two) : before;
        c.under[i] = load_at(c.model, loading::far, c.first / std::pow(curve_step, i + 1), guess, p);
    }
    c.under_known = last + 1;
    p.start.swap(c.under_start);
}

// The least load of loading l over the half-wavelengths of its curve from
// the first point (the far loading of the channel on its side: from its
// flanges' 1.5 times) up to `length`: the points within it and the least
// loads closed in on between them whose half-wavelengths lie within it.
// +inf where none lies within.
double least_up_to(section_curves &c, loading l, double length)
{
    const int k = static_cast<int>(l);
    const int from = l == loading::far ? -c.under_count : 0;
    const auto at_point = [&](int j) { return c.first * std::pow(curve_step, j); };
    const auto load = [&](int j) {
        if (j >= 0) {
            extend(c, k, j);
            return c.load[k][j];
        }
        extend_under(c, -j - 1);
        return c.under[-j - 1];
    };
    double least = HUGE_VAL;
    for (int j = from; j < curve_points; ++j) {
        // A least load closed in on at j − 1 lies beyond the point j − 2.
        if (j >= from + 2 && !(at_point(j - 2) <= length))
            break;
        const double here = load(j);
        if (at_point(j) <= length && here > 0)
            least = std::min(least, here);
        const int m = j - 1;
        if (m < from + 1)
            continue;
        const double before = load(m - 1), middle = load(m);
        if (!(before > 0 && middle > 0 && here > 0) || !(middle < before && middle <= here))
            continue;
        const int slot = m + curve_points;
        if (!c.dip_known[k][slot]) {
            std::tie(c.dip[k][slot], c.dip_at[k][slot]) = close_in(c, l, at_point(m - 1), middle, at_point(m));
            c.dip_known[k][slot] = true;
        }
        if (c.dip_at[k][slot] <= length)
            least = std::min(least, c.dip[k][slot]);
    }
    return least;
}

// The load of a curve at `length` by the cubic through its four nearest
// points (its first or last four at its ends) on logarithms; 0 outside the
// curve or where a point has no load.
double read_curve(section_curves &c, int l, double length)
{
    if (!(length >= c.first))
        return 0;
    const double u = std::log(length / c.first) / std::log(curve_step);
    if (!(u <= curve_points - 1))
        return 0;
    int i = static_cast<int>(u);
    if (i > curve_points - 2)
        i = curve_points - 2;
    const int from = std::clamp(i - 1, 0, curve_points - 4);
    extend(c, l, from + 3);
    double y[4];
    for (int k = 0; k < 4; ++k) {
        const double f = c.load[l][from + k];
        if (!(f > 0))
            return 0;
        y[k] = std::log(f);
    }
    // Lagrange through the points from, .., from + 3 at x = u.
    const double x = u - from;
    double sum = 0;
    for (int k = 0; k < 4; ++k) {
        double w = 1;
        for (int m = 0; m < 4; ++m)
            if (m != k)
                w *= (x - m) / (k - m);
        sum += w * y[k];
    }
    return std::exp(sum);
}

// The curves of a thread's last four sections (nullptr for no section).
section_curves *curves(char shape, double depth, double width, double edge, double ri, double t)
{
    struct kept {
        section_curves value;
        bool sound = false;
    };
    thread_local zf_recent<std::array<double, 6>, kept> kept_sections;
    const std::array<double, 6> key = {static_cast<double>(shape), depth, width, edge, ri, t};
    kept &k = kept_sections.find(key, [&](kept &k) {
        k.sound = t > 0 && depth > 2 * t && width > 0 && edge > t;
        if (!k.sound)
            return;
        section_curves &c = k.value;
        c.model = model_of(outline_of(shape, depth, width, edge, ri, t));
        c.first = 1.5 * c.model.longest;
        // The channel on its side bent with its lips compressed has its web in
        // tension: its flanges' distortion may lie below the web's 1.5 times,
        // its flanges' local buckling below theirs.
        c.below = shape == 'E' ? 1.5 * width : 0;
        c.under_count = c.under_known = 0;
        c.under_start.clear();
        while (c.under_count < curve_points && c.first / std::pow(curve_step, c.under_count + 1) >= c.below)
            ++c.under_count;
        for (int l = 0; l < 3; ++l) {
            for (int i = 0; i < 2 * curve_points; ++i)
                c.dip_known[l][i] = false;
            c.known[l] = c.searched[l] = 0;
            c.settled[l] = false;
            c.minimum[l] = c.minimum_length[l] = c.crest[l] = 0;
            c.start[l].clear();  // each loading's first point from the stiffness alone
        }
        k.sound = c.model.k.n >= 2 * dofs;
    });
    return k.sound ? &k.value : nullptr;
}

// The distortional modes of a section whose half-wavelengths may be `length`
// or less.
section_distortion distortion_within(char shape, double depth, double width, double edge, double ri, double t,
                                     double length)
{
    section_distortion d;
    section_curves *c = curves(shape, depth, width, edge, ri, t);
    if (!c)
        return d;
    std::tie(d.column, d.column_length) = distortional_minimum(*c, loading::column, length);
    std::tie(d.near, d.near_length) = distortional_minimum(*c, loading::near, length);
    std::tie(d.far, d.far_length) = distortional_minimum(*c, loading::far, length);
    return d;
}

}  // namespace

section_distortion distortion(char shape, double depth, double width, double edge, double ri, double t, double e)
{
    section_distortion d = distortion_within(shape, depth, width, edge, ri, t, HUGE_VAL);
    d.column *= e / e_modulus;
    d.near *= e / e_modulus;
    d.far *= e / e_modulus;
    return d;
}

member_loads distortional_loads(char shape, double depth, double width, double edge, double ri, double t, double length,
                                double e)
{
    if (!(length > 0))
        return {};
    section_curves *c = curves(shape, depth, width, edge, ri, t);
    if (!c)
        return {};
    // The far side (the brims, folds or lips compressed): one rule for every
    // length and section, the least load of the signature curve over the
    // half-wavelengths from its first point up to the member's length, the
    // member's own of one half-wave over it among them. A member buckles in
    // any of those half-wavelengths (in as many half-waves as it takes) and
    // in none longer than itself, so the least moves with the length and
    // the section without a step where a minimum of the curve passes the
    // length or flattens out into a falling curve (a shallow minimum of the
    // top hat's brims that the brim a hair longer no longer has). A member
    // shorter than the first point (the channel on its side's: its flanges'
    // 1.5 times) takes its own load, which meets the first point's there.
    const member_loads own = loads(shape, depth, width, edge, ri, t, length, e_modulus);
    const double to_e = e / e_modulus;
    double far = least_up_to(*c, loading::far, length);
    if (own.far > 0)
        far = std::min(far, own.far);
    // The column and the top plate's or web's sense: their modes' least
    // loads where the member reaches the half-wavelength, and a shorter
    // member's own load of one half-wave over it, on the same branch of the
    // curve (it falls to the least as the length reaches the
    // half-wavelength, so that nothing steps there). Beyond the least the
    // curves rise into the member modes, which the member's own loads hold
    // with their moment factor. A least load beyond the member is looked for
    // to the curve's end: one looked for only up to some multiple of the
    // length would step in as the length reached it.
    const auto taken = [&](double least, double at, double member_load) {
        return least > 0 ? (at <= length ? least : std::max(least, member_load)) : HUGE_VAL;
    };
    // The column's minimum counts by how deep it dips below the curve's
    // crest before it: one forming at the curve's first point (where the
    // brims' or walls' local buckling runs into it, the top hat 40 60 45.64 t
    // 1 as its brims widen) comes in from nothing, whole once it lies 5 %
    // (on logarithms) below the crest, its load divided by its share, so
    // that the column's strength does not step as it forms.
    const auto held = [&](loading l, double member_load) {
        double least = 0, at = 0;
        std::tie(least, at) = distortional_minimum(*c, l, HUGE_VAL);
        const int k = static_cast<int>(l);
        const double share =
            least > 0 && c->crest[k] > 0 ? std::clamp(std::log(c->crest[k] / least) / 0.05, 0.0, 1.0) : 1.0;
        if (!(share > 0))
            return 0.0;
        const double load = taken(least / share, at, member_load);
        return std::isfinite(load) ? load * to_e : 0.0;
    };
    // The top plate's or web's curve has a shallow minimum where its
    // distortional mode runs into the lateral one, and it flattens out into a
    // falling curve as the section changes (TH 72 95.08673 34 t 2.97: a least
    // moment 1.59e8 N mm at 890 mm, none 0.00001 mm wider): taken only where
    // the curve has a minimum, the member moment stepped by 5 to 6 % there.
    // The shoulder it leaves counts as a minimum too, fading out as the
    // curve falls more steeply through it.
    double near_share = 1;
    const auto near = [&] {
        double least = 0, at = 0;
        std::tie(least, at) = distortional_minimum(*c, loading::near, HUGE_VAL);
        const shoulder_load flat = shoulder(*c, loading::near);
        const double minimum = taken(least, at, own.near), flattening = taken(flat.load, flat.at, own.near);
        if (flattening < minimum)
            near_share = flat.share;
        const double load = std::min(minimum, flattening);
        return std::isfinite(load) ? load * to_e : 0.0;
    };
    const double near_load = near();
    return {held(loading::column, own.column), near_load, std::isfinite(far) && far > 0 ? far * to_e : 0.0,
            near_load > 0 ? near_share : 1.0};
}

member_loads distortional_loads(const zf_member_state &s, char shape)
{
    return distortional_loads(shape, zf_dimension(s, 0), zf_dimension(s, 1), zf_dimension(s, 2), zf_dimension(s, 3),
                              s.t, length_of(s.foy, s.ry, s.E), s.E);
}

member_loads least_moments(const zf_member_state &s, char shape)
{
    // The distortional moment as the codes with a distortional curve take
    // it, that of a member shorter than its half-wavelength of one half-wave
    // over the member without Cb: with the distortional mode's own (which
    // has none) it meets the least moment where the member reaches the
    // half-wavelength, whatever Cb.
    member_loads l = loads(s, shape);
    const member_loads d = distortional_loads(s, shape);
    l.near = lower(l.near, d.near);
    l.far = lower(l.far, d.far);
    return l;
}

member_loads loads(char shape, double depth, double width, double edge, double ri, double t, double length, double e)
{
    thread_local zf_recent<std::array<double, 7>, member_loads> kept_loads;
    const std::array<double, 7> key = {static_cast<double>(shape), depth, width, edge, ri, t, length};
    const member_loads &l = kept_loads.find(key, [&](member_loads &value) {
        value = {};
        if (!(length > 0 && std::isfinite(length) && t > 0))
            return;
        section_curves *c = curves(shape, depth, width, edge, ri, t);
        double got[3] = {0, 0, 0};
        bool solve = false;
        for (int i = 0; i < 3; ++i)
            solve = !((got[i] = c ? read_curve(*c, i, length) : 0) > 0) || solve;
        if (solve) {
            // Off the curves: the strips solved at the member's length.
            const section_model s = model_of(outline_of(shape, depth, width, edge, ri, t));
            pencil p;
            for (int i = 0; i < 3; ++i)
                if (!(got[i] > 0))
                    got[i] = load_at(s, static_cast<loading>(i), length, 0, p);
        }
        value = {got[0], got[1], got[2]};
    });
    return {l.column * e / e_modulus, l.near * e / e_modulus, l.far * e / e_modulus};
}

double box_moment(char box, double depth, double width, double lip, double ri, double t, double length, double e,
                  double cb)
{
    thread_local zf_recent<std::array<double, 7>, double> kept_moments;
    const std::array<double, 7> key = {static_cast<double>(box), depth, width, lip, ri, t, length};
    const double &m = kept_moments.find(key, [&](double &value) {
        value = 0;
        if (!(length > 0 && std::isfinite(length) && t > 0))
            return;
        const int near = static_cast<int>(loading::near);
        section_curves *c = curves(box, depth, width, lip, ri, t);
        // Beyond 450 times the longest flat the strips lose their digits
        // (the member's bending and torsion a vanishing part of the walls'
        // own stiffnesses), and the box no longer racks: the moment falls as
        // the closed section's, as 1/length, from there (the moment times
        // the length still rises a per cent or two further out, so it stays
        // below the strips').
        const double reliable = c ? 300 * c->first : length;
        const double at = std::min(length, reliable);
        value = c ? read_curve(*c, near, at) : 0;
        if (!(value > 0)) {
            // Off the curve: the strips solved at the member's length.
            const section_model s = model_of(outline_of(box, depth, width, lip, ri, t));
            pencil p;
            value = load_at(s, loading::near, at, 0, p);
        }
        value *= at / length;
    });
    return m * e / e_modulus * cb;
}

double box_moment(const zf_member_state &s)
{
    return box_moment(s.box, zf_dimension(s, 0), zf_dimension(s, 1), zf_dimension(s, 2), zf_dimension(s, 3), s.t,
                      s.le_x, s.E, s.cb);
}

lipped_stresses stresses_within(char shape, double depth, double width, double lip, double ri, double t,
                                const lipped_stresses &lengths, const lipped_stresses &limits)
{
    thread_local zf_recent<std::array<double, 10>, lipped_stresses> kept_stresses;
    const std::array<double, 10> key = {
        static_cast<double>(shape), depth, width, lip, ri, t, lengths.column, lengths.beam, limits.column, limits.beam};
    return kept_stresses.find(key, [&](lipped_stresses &value) {
        value = limits;
        if (!(t > 0 && depth > 2 * t && width > t && lip > t))
            return;
        const section_model s = model_of(outline_of(shape, depth, width, lip, ri, t), false, true);
        if (s.k.n < 2 * dofs)
            return;
        pencil p;
        std::vector<count_at> counts;
        std::vector<double> shape_of_mode;
        // The compressed flange's centre line is the most compressed: the
        // load factor is the stress there. The modes under the limit in
        // order, each counted at its load where it is distortional, at the
        // limit where it is local or global, and in between by its share
        // where it is partly so (on the logarithms: the share's ramp moves
        // the stress by the same fraction whatever the gap); those above a
        // load already counted cannot lower it.
        const auto within = [&](loading l, double length, double limit) {
            if (!(limit > 0) || !(length > 0) || !std::isfinite(length))
                return limit;
            set_wave(s.k, s.g[static_cast<int>(l)], pi / length, p);
            // One elimination counts the modes under the limit: with none
            // the limit stands and no mode is solved for.
            constexpr int most_modes = 8;
            const int under = modes_under(p, limit, most_modes);
            if (under == 0)
                return limit;
            counts.clear();
            counts.push_back({limit, under, under <= most_modes});
            double taken = limit;
            for (int k = 1; k <= std::min(under, most_modes); ++k) {
                double top = limit;
                const double load = mode_in(p, k, counts, shape_of_mode, top);
                if (!(load > 0 && load < limit))
                    continue;
                const double share = distortional_share(s, shape_of_mode);
                taken = std::min(taken, load * std::pow(limit / load, 1 - share));
                if (taken <= top)
                    break;
            }
            return taken;
        };
        value.column = within(loading::column, lengths.column, limits.column);
        value.beam = within(loading::far, lengths.beam, limits.beam);
    });
}

member_loads loads(const zf_member_state &s, char shape)
{
    member_loads l = loads(shape, zf_dimension(s, 0), zf_dimension(s, 1), zf_dimension(s, 2), zf_dimension(s, 3), s.t,
                           length_of(s.foy, s.ry, s.E), s.E);
    l.near *= s.cb;
    l.far *= s.cb;
    return l;
}

double length_of(double fo, double r, double e)
{
    return pi * r * std::sqrt(e / fo);
}

double lower(double fo, double load)
{
    return load > 0 && load < fo ? load : fo;
}

}  // namespace zf_strip
