// Dense matrices of the beam and frame analyses.
//
// Every routine counts from 1: row 0 and column 0 exist in storage but no routine reads or
// writes them. A matrix that holds n x m values is made with n + 1 rows and m + 1 columns, and
// the routines take their sizes as such bounds (usable count + 1). A column vector of n values
// is a matrix of n + 1 rows and 2 columns, its values in column 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

template <typename T>
class dense_table {
public:
    dense_table() = default;
    dense_table(int rows, int cols);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    T *operator[](int r) { return data_.data() + static_cast<std::size_t>(r) * cols_; }
    const T *operator[](int r) const { return data_.data() + static_cast<std::size_t>(r) * cols_; }

private:
    int rows_ = 0;
    int cols_ = 0;
    std::vector<T> data_;
};

using real_matrix = dense_table<double>;
using int_matrix = dense_table<std::int32_t>;

extern template class dense_table<double>;
extern template class dense_table<std::int32_t>;

// Zeroed matrices; sizes are given columns first, as bounds (usable count + 1).
real_matrix alloc_matrix(int cols, int rows);
int_matrix alloc_int_matrix(int cols, int rows);

// C[i][j] = sum over k = 1 .. inner_bound-1 of A[i][k] * B[k][j], for i = 1 .. row_bound-1 and
// j = 1 .. col_bound-1. Other entries of C stay as they were. C must not be A or B.
real_matrix &multiply_matrices(const real_matrix &a, const real_matrix &b, int row_bound, int inner_bound,
                               int col_bound, real_matrix &c);

// T[i][j] = A[j][i] for i = 1 .. col_bound-1 and j = 1 .. row_bound-1. T must not be A.
real_matrix &transpose_matrix(const real_matrix &a, int row_bound, int col_bound, real_matrix &t);

// Gauss-Jordan inverse with partial pivoting of the (bound-1) square matrix A into R; A is left
// unchanged. Returns false, with R undefined, when A is singular: a pivot that is zero, not a
// number, or negligible against the largest entry of its column in A (a mechanism in a
// stiffness matrix leaves only round-off there).
bool invert_matrix(const real_matrix &a, int bound, real_matrix &r);
