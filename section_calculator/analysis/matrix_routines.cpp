#include "matrix_routines.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

// Below this fraction of the largest entry of its column a pivot is taken as round-off left by a
// dependent row. Stiffness matrices of real members stay many orders of magnitude above it.
constexpr double singular_pivot_fraction = 1e-10;

void require_bounds(bool ok)
{
    if (!ok)
        throw std::out_of_range("matrix bound beyond the matrix");
}

bool fits(const real_matrix &m, int row_bound, int col_bound)
{
    return row_bound >= 1 && col_bound >= 1 && row_bound <= m.rows() && col_bound <= m.cols();
}

// Subtracts f times row `from` of m from row `to`, columns first .. last.
void subtract_row(real_matrix &m, int to, int from, double f, int first, int last)
{
    double *dst = m[to];
    const double *src = m[from];
    for (int k = first; k <= last; ++k)
        dst[k] -= f * src[k];
}

void swap_rows(real_matrix &m, int p, int q, int n)
{
    double *a = m[p];
    double *b = m[q];
    for (int k = 1; k <= n; ++k)
        std::swap(a[k], b[k]);
}

}  // namespace

template <typename T>
dense_table<T>::dense_table(int rows, int cols) : rows_(rows), cols_(cols)
{
    if (rows < 0 || cols < 0)
        throw std::invalid_argument("negative matrix size");
    data_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), T{});
}

template class dense_table<double>;
template class dense_table<std::int32_t>;

real_matrix alloc_matrix(int cols, int rows)
{
    return real_matrix(rows, cols);
}

int_matrix alloc_int_matrix(int cols, int rows)
{
    return int_matrix(rows, cols);
}

real_matrix &multiply_matrices(const real_matrix &a, const real_matrix &b, int row_bound, int inner_bound,
                               int col_bound, real_matrix &c)
{
    require_bounds(fits(a, row_bound, inner_bound) && fits(b, inner_bound, col_bound) && fits(c, row_bound, col_bound));
    for (int i = 1; i < row_bound; ++i) {
        double *ci = c[i];
        for (int j = 1; j < col_bound; ++j)
            ci[j] = 0.0;
        const double *ai = a[i];
        for (int k = 1; k < inner_bound; ++k) {
            const double aik = ai[k];
            const double *bk = b[k];
            for (int j = 1; j < col_bound; ++j)
                ci[j] += aik * bk[j];
        }
    }
    return c;
}

real_matrix &transpose_matrix(const real_matrix &a, int row_bound, int col_bound, real_matrix &t)
{
    require_bounds(fits(a, row_bound, col_bound) && fits(t, col_bound, row_bound));
    for (int i = 1; i < col_bound; ++i)
        for (int j = 1; j < row_bound; ++j)
            t[i][j] = a[j][i];
    return t;
}

bool invert_matrix(const real_matrix &a, int bound, real_matrix &r)
{
    require_bounds(fits(a, bound, bound) && fits(r, bound, bound));
    const int n = bound - 1;
    real_matrix w(bound, bound);
    std::vector<double> column_size(static_cast<std::size_t>(bound), 0.0);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            const double v = a[i][j];
            if (!std::isfinite(v))
                return false;
            w[i][j] = v;
            column_size[j] = std::max(column_size[j], std::fabs(v));
            r[i][j] = i == j ? 1.0 : 0.0;
        }
    }
    for (int c = 1; c <= n; ++c) {
        int p = c;
        for (int row = c + 1; row <= n; ++row)
            if (std::fabs(w[row][c]) > std::fabs(w[p][c]))
                p = row;
        if (!(std::fabs(w[p][c]) > singular_pivot_fraction * column_size[c]))
            return false;
        if (p != c) {
            swap_rows(w, p, c, n);
            swap_rows(r, p, c, n);
        }
        const double pivot = w[c][c];
        for (int k = 1; k <= n; ++k) {
            w[c][k] /= pivot;
            r[c][k] /= pivot;
        }
        // Rows whose factor is 0 would not change: the sparse rows of a stiffness matrix skip
        // most of the work. Entries of W left of column c are already 0 in row c.
        for (int row = c + 1; row <= n; ++row) {
            const double f = w[row][c];
            if (f == 0.0)
                continue;
            subtract_row(w, row, c, f, c, n);
            subtract_row(r, row, c, f, 1, n);
        }
    }
    for (int c = n; c >= 2; --c) {
        for (int row = c - 1; row >= 1; --row) {
            const double f = w[row][c];
            if (f == 0.0)
                continue;
            subtract_row(w, row, c, f, c, n);
            subtract_row(r, row, c, f, 1, n);
        }
    }
    return true;
}
