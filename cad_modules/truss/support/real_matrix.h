// Dense real matrices of the truss analysis. A matrix used as r by c is allocated with r + 1 rows
// of c + 1 entries and indices 1 .. r and 1 .. c; row 0 and column 0 are zero and never read. Every
// routine takes its sizes in that plus-one form: a size s means indices 1 .. s - 1. The caller
// owns every matrix; a matrix smaller than the sizes given throws std::out_of_range.
#pragma once

#include <vector>

using real_matrix = std::vector<std::vector<double>>;
using int_matrix = std::vector<std::vector<int>>;

real_matrix alloc_matrix(int rows, int cols);  // every entry 0
int_matrix alloc_int_matrix(int rows, int cols);

// b[i][j] = a[j][i] for i < s_cols, j < s_rows; returns b.
real_matrix& transpose_matrix(const real_matrix& a, int s_rows, int s_cols, real_matrix& b);
// c[i][j] = sum over k < s_inner of a[i][k] b[k][j], summed in extended precision; returns c.
real_matrix& multiply_matrices(const real_matrix& a, const real_matrix& b, int s_rows, int s_inner, int s_cols,
                               real_matrix& c);
// The inverse of the (s - 1) square matrix a into ainv by Gauss-Jordan elimination with partial
// pivoting (of equal candidates the earlier row). False for a singular matrix: a pivot that is
// zero, not a number, or below 1e-10 of the largest entry of its column of a; ainv then holds
// zeros, never infinities. a is not changed.
bool invert_matrix(const real_matrix& a, int s, real_matrix& ainv);

// A growable matrix kept as a list of rows, with the shape kind of its counts: 0 empty, 1 columns
// only, 2 rows only, 3 one by one, 4 one row, 5 one column, 6 square, 7 any other shape.
class row_matrix {
 public:
  void set_size(int rows, int cols);  // every element 0
  void reset(int rows, int cols);     // emptied first, then as set_size
  void fill(double value);
  void update_kind();
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  int kind() const { return kind_; }
  std::vector<double>& operator[](int row) { return data_.at(static_cast<std::size_t>(row)); }

 private:
  int rows_ = 0, cols_ = 0, kind_ = 0;
  std::vector<std::vector<double>> data_;
};
