#include "real_matrix.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

constexpr double kSingularFraction = 1e-10;

template <class M>
M allocate(int rows, int cols) {
  if (rows < 0 || cols < 0) throw std::out_of_range("a matrix of negative size");
  return M(static_cast<std::size_t>(rows), typename M::value_type(static_cast<std::size_t>(cols)));
}

// Throws unless indices 0 .. rows - 1 and 0 .. cols - 1 lie inside m.
void require(const real_matrix& m, int rows, int cols) {
  if (rows < 0 || cols < 0 || m.size() < static_cast<std::size_t>(rows))
    throw std::out_of_range("a matrix smaller than its sizes");
  for (int i = 0; i < rows; ++i)
    if (m[static_cast<std::size_t>(i)].size() < static_cast<std::size_t>(cols))
      throw std::out_of_range("a matrix row shorter than its sizes");
}

}  // namespace

real_matrix alloc_matrix(int rows, int cols) { return allocate<real_matrix>(rows, cols); }

int_matrix alloc_int_matrix(int rows, int cols) { return allocate<int_matrix>(rows, cols); }

real_matrix& transpose_matrix(const real_matrix& a, int s_rows, int s_cols, real_matrix& b) {
  require(a, s_rows, s_cols);
  require(b, s_cols, s_rows);
  for (int i = 1; i < s_cols; ++i)
    for (int j = 1; j < s_rows; ++j) b[i][j] = a[j][i];
  return b;
}

real_matrix& multiply_matrices(const real_matrix& a, const real_matrix& b, int s_rows, int s_inner, int s_cols,
                               real_matrix& c) {
  require(a, s_rows, std::max(s_inner, 1));
  require(b, std::max(s_inner, 1), s_cols);
  require(c, s_rows, s_cols);
  for (int i = 1; i < s_rows; ++i) {
    const std::vector<double>& ai = a[i];
    std::vector<double>& ci = c[i];
    for (int j = 1; j < s_cols; ++j) {
      long double sum = 0;
      for (int k = 1; k < s_inner; ++k) sum += static_cast<long double>(ai[k]) * b[k][j];
      ci[j] = static_cast<double>(sum);
    }
  }
  return c;
}

bool invert_matrix(const real_matrix& a, int s, real_matrix& ainv) {
  require(a, s, s);
  require(ainv, s, s);
  const int n = s - 1;
  real_matrix w = alloc_matrix(s, s);
  std::vector<double> largest(static_cast<std::size_t>(std::max(s, 0)), 0.0);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      ainv[i][j] = i == j ? 1.0 : 0.0;
      w[i][j] = a[i][j];
      largest[j] = std::max(largest[j], std::fabs(a[i][j]));
    }
  auto singular = [&] {
    for (int i = 1; i <= n; ++i) std::fill(ainv[i].begin() + 1, ainv[i].begin() + s, 0.0);
    return false;
  };
  for (int p = 1; p <= n; ++p) {
    int best = p;
    for (int r = p + 1; r <= n; ++r)
      if (std::fabs(w[r][p]) > std::fabs(w[best][p])) best = r;
    const double pivot = w[best][p];
    if (!std::isfinite(pivot) || !(std::fabs(pivot) > kSingularFraction * largest[p])) return singular();
    if (best != p) {
      std::swap(w[best], w[p]);
      std::swap(ainv[best], ainv[p]);
    }
    for (int k = 1; k <= n; ++k) {
      w[p][k] /= pivot;
      ainv[p][k] /= pivot;
    }
    for (int r = p + 1; r <= n; ++r) {
      const double f = w[r][p];
      for (int k = 1; k <= n; ++k) {
        w[r][k] -= f * w[p][k];
        ainv[r][k] -= f * ainv[p][k];
      }
    }
  }
  for (int p = n; p >= 2; --p)
    for (int r = p - 1; r >= 1; --r) {
      const double f = w[r][p];
      for (int k = 1; k <= n; ++k) {
        w[r][k] -= f * w[p][k];
        ainv[r][k] -= f * ainv[p][k];
      }
    }
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      if (!std::isfinite(ainv[i][j])) return singular();
  return true;
}

void row_matrix::set_size(int rows, int cols) {
  if (rows < 0 || cols < 0) throw std::out_of_range("a matrix of negative size");
  rows_ = rows;
  cols_ = cols;
  data_.resize(static_cast<std::size_t>(rows));
  for (std::vector<double>& row : data_) row.assign(static_cast<std::size_t>(cols), 0.0);
  update_kind();
}

void row_matrix::reset(int rows, int cols) {
  data_.clear();
  set_size(rows, cols);
}

void row_matrix::fill(double value) {
  for (std::vector<double>& row : data_) std::fill(row.begin(), row.end(), value);
}

void row_matrix::update_kind() {
  if (rows_ == 0)
    kind_ = cols_ == 0 ? 0 : 1;
  else if (cols_ == 0)
    kind_ = 2;
  else if (rows_ == 1)
    kind_ = cols_ == 1 ? 3 : 4;
  else if (cols_ == 1)
    kind_ = 5;
  else
    kind_ = rows_ == cols_ ? 6 : 7;
}
