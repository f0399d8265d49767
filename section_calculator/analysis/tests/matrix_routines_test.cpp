// The dense matrix routines of the analyses.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/matrix_routines.h"

namespace {

// The routines count from 1, so the values go to indices 1 to n and row 0 and column 0 stay zero.
// {{4.0}} becomes a 2 x 2 matrix with 4 at [1][1].
real_matrix square(const std::vector<std::vector<double>> &rows)
{
    const int n = static_cast<int>(rows.size());
    real_matrix m = alloc_matrix(n + 1, n + 1);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m[i + 1][j + 1] = rows[i][j];
    return m;
}

TEST(MatrixRoutines, AllocationIsZeroedAndColumnsComeFirst)
{
    // The first argument is the number of columns: 3, 5 gives 5 rows of 3. Swapped arguments go
    // unnoticed with square matrices.
    const real_matrix m = alloc_matrix(3, 5);
    EXPECT_EQ(m.rows(), 5);
    EXPECT_EQ(m.cols(), 3);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(m[i][j], 0.0);
    const int_matrix k = alloc_int_matrix(4, 2);
    EXPECT_EQ(k.rows(), 2);
    EXPECT_EQ(k.cols(), 4);
    EXPECT_EQ(k[1][3], 0);
}

TEST(MatrixRoutines, ProductAndTransposeTouchOnlyTheirRanges)
{
    real_matrix a = alloc_matrix(4, 3);  // 2 x 3
    real_matrix b = alloc_matrix(3, 4);  // 3 x 2
    double v = 1.0;
    // v runs on through both loops, so a holds 1 to 6 and b holds 7 to 12.
    for (int i = 1; i <= 2; ++i)
        for (int k = 1; k <= 3; ++k)
            a[i][k] = v++;
    for (int k = 1; k <= 3; ++k)
        for (int j = 1; j <= 2; ++j)
            b[k][j] = v++;
    real_matrix c = alloc_matrix(4, 4);
    // Marks just outside the range 1 to 2 that the product may write. They show up a loop that
    // starts at 0 or runs one too far.
    c[0][0] = c[3][3] = c[1][3] = 99.0;
    // Each bound is one past the last index: 2 rows, 3 inner terms and 2 columns. Element [1][1]
    // is 1·7 + 2·9 + 3·11 = 58.
    multiply_matrices(a, b, 3, 4, 3, c);
    // [1 2 3; 4 5 6] x [7 8; 9 10; 11 12]
    EXPECT_EQ(c[1][1], 58.0);
    EXPECT_EQ(c[1][2], 64.0);
    EXPECT_EQ(c[2][1], 139.0);
    EXPECT_EQ(c[2][2], 154.0);
    EXPECT_EQ(c[0][0], 99.0);
    EXPECT_EQ(c[3][3], 99.0);
    EXPECT_EQ(c[1][3], 99.0);

    real_matrix t = alloc_matrix(3, 4);
    transpose_matrix(a, 3, 4, t);
    EXPECT_EQ(t[3][1], 3.0);
    EXPECT_EQ(t[1][2], 4.0);
    EXPECT_EQ(t[0][0], 0.0);
}

TEST(MatrixRoutines, BoundOneChangesNothingAndInnerBoundOneZeroes)
{
    real_matrix a = square({{2.0}});
    real_matrix c = square({{5.0}});
    // A bound of 1 leaves the range from 1 empty, so the 5 in c must survive all three calls, and
    // inverting nothing counts as success.
    multiply_matrices(a, a, 1, 2, 1, c);
    transpose_matrix(a, 1, 1, c);
    EXPECT_TRUE(invert_matrix(a, 1, c));
    EXPECT_EQ(c[1][1], 5.0);
    // One element is written here, but its sum has no terms, so the old 5 must be replaced by 0.
    multiply_matrices(a, a, 2, 1, 2, c);
    EXPECT_EQ(c[1][1], 0.0);
}

TEST(MatrixRoutines, InverseOfSmallMatrices)
{
    real_matrix r = alloc_matrix(2, 2);
    ASSERT_TRUE(invert_matrix(square({{4.0}}), 2, r));
    EXPECT_EQ(r[1][1], 0.25);

    // The zero on the diagonal makes elimination without row exchanges divide by 0. The matrix is
    // its own inverse.
    const real_matrix exchange = square({{0.0, 1.0}, {1.0, 0.0}});
    real_matrix e = alloc_matrix(3, 3);
    ASSERT_TRUE(invert_matrix(exchange, 3, e));
    EXPECT_EQ(e[1][1], 0.0);
    EXPECT_EQ(e[1][2], 1.0);
    EXPECT_EQ(e[2][1], 1.0);
    EXPECT_EQ(e[2][2], 0.0);
    EXPECT_EQ(exchange[1][2], 1.0) << "the operand is left unchanged";
}

TEST(MatrixRoutines, InverseTimesMatrixIsIdentity)
{
    // A member-like stiffness pattern with entries many orders of magnitude apart.
    const real_matrix a = square({{29913.0, 0.0, 0.0, -29913.0},
                                  {0.0, 21.9, 32886.0, 0.0},
                                  {0.0, 32886.0, 6.58e7, 0.0},
                                  {-29913.0, 0.0, 0.0, 29935.0}});
    real_matrix inv = alloc_matrix(5, 5);
    // Rows 1 and 4 nearly cancel: adding them leaves 22 out of 29935, so lost digits would show in
    // the product.
    ASSERT_TRUE(invert_matrix(a, 5, inv));
    real_matrix product = alloc_matrix(5, 5);
    multiply_matrices(a, inv, 5, 5, 5, product);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            EXPECT_NEAR(product[i][j], i == j ? 1.0 : 0.0, 1e-9) << i << ',' << j;
}

TEST(MatrixRoutines, SingularMatricesAreReported)
{
    // The rows of the chain add up to 0, but 1/3 has no exact binary form, so a test for a pivot
    // of exactly 0 may miss it. NaN makes every ordered comparison false, so a plain "smaller
    // than" test would let it through.
    const std::vector<std::vector<std::vector<double>>> singular = {
        {{0.0}},
        {{1.0, 2.0}, {2.0, 4.0}},
        {{1.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 3.0}},  // a freedom nothing holds
        // A pinned chain: dependent rows that leave only round-off behind.
        {{1.0 / 3.0, -1.0 / 3.0, 0.0}, {-1.0 / 3.0, 2.0 / 3.0, -1.0 / 3.0}, {0.0, -1.0 / 3.0, 1.0 / 3.0}},
        {{NAN, 1.0}, {1.0, 1.0}},
        {{INFINITY, 1.0}, {1.0, 1.0}},
    };
    for (std::size_t i = 0; i < singular.size(); ++i) {
        const int bound = static_cast<int>(singular[i].size()) + 1;
        real_matrix r = alloc_matrix(bound, bound);
        EXPECT_FALSE(invert_matrix(square(singular[i]), bound, r)) << "matrix " << i;
    }
}

TEST(MatrixRoutines, BoundsBeyondTheMatrixAreRefused)
{
    real_matrix a = alloc_matrix(3, 3);
    real_matrix c = alloc_matrix(2, 2);
    // The operands allow a bound of 3, but the result has indices 0 and 1 only, so writing to
    // index 2 must throw.
    EXPECT_THROW(multiply_matrices(a, a, 3, 3, 3, c), std::out_of_range);
    EXPECT_THROW(invert_matrix(a, 3, c), std::out_of_range);
}

}  // namespace
