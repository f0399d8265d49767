// The matrix routines; the inverse of a larger matrix is checked against numpy.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <unistd.h>

#include "testing/RunCommand.h"
#include "truss/support/real_matrix.h"

namespace {

// An n by n matrix in the plus-one layout from its rows.
real_matrix from_rows(const std::vector<std::vector<double>>& rows) {
  const int n = static_cast<int>(rows.size());
  real_matrix m = alloc_matrix(n + 1, n + 1);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) m[i + 1][j + 1] = rows[i][j];
  return m;
}

}  // namespace

TEST(RealMatrix, SmallInversesKeepThePivotRule) {
  real_matrix a = from_rows({{4}}), inv = alloc_matrix(2, 2);
  ASSERT_TRUE(invert_matrix(a, 2, inv));
  EXPECT_DOUBLE_EQ(inv[1][1], 0.25);

  // The rows are exchanged at the first pivot; the inverse of the exchange is itself.
  a = from_rows({{0, 1}, {1, 0}});
  inv = alloc_matrix(3, 3);
  ASSERT_TRUE(invert_matrix(a, 3, inv));
  EXPECT_EQ(inv, from_rows({{0, 1}, {1, 0}}));
  EXPECT_EQ(a, from_rows({{0, 1}, {1, 0}}));  // the input is left alone

  // Two candidates of equal magnitude in the first column: the earlier row is taken and the
  // exchange is not made, so the identity's rows stay in place.
  a = from_rows({{2, 1}, {-2, 3}});
  ASSERT_TRUE(invert_matrix(a, 3, inv));
  EXPECT_DOUBLE_EQ(inv[1][1], 0.375);
  EXPECT_DOUBLE_EQ(inv[1][2], -0.125);
  EXPECT_DOUBLE_EQ(inv[2][1], 0.25);
  EXPECT_DOUBLE_EQ(inv[2][2], 0.25);
}

// A singular matrix, or one holding a value that is not a number, is reported and hands out no
// infinities.
TEST(RealMatrix, ASingularMatrixIsReported) {
  const std::vector<std::vector<double>> cases[] = {
      {{0}},
      {{1, 2}, {2, 4}},
      {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}},
      {{1, 0}, {0, std::numeric_limits<double>::quiet_NaN()}},
      {{1e12, 1}, {1, 1e-12}},  // the second pivot is round-off of a dependent row
  };
  for (const auto& rows : cases) {
    const int s = static_cast<int>(rows.size()) + 1;
    real_matrix a = from_rows(rows), inv = alloc_matrix(s, s);
    EXPECT_FALSE(invert_matrix(a, s, inv)) << rows.size();
    for (int i = 1; i < s; ++i)
      for (int j = 1; j < s; ++j) EXPECT_TRUE(std::isfinite(inv[i][j]));
  }
}

TEST(RealMatrix, AnEightByEightMatchesNumpy) {
  // Diagonally dominant with varied off-diagonal entries: well conditioned, no exact values.
  std::vector<std::vector<double>> rows(8, std::vector<double>(8));
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) rows[i][j] = i == j ? 20.0 + i : std::sin(1.7 * i + 0.3 * j + 0.1) * 3.0;
  const std::string file = ::testing::TempDir() + "/matrix-" + std::to_string(::getpid()) + ".txt";
  {
    std::ofstream out(file);
    out.precision(17);
    for (const auto& row : rows) {
      for (double v : row) out << v << " ";
      out << "\n";
    }
  }
  std::istringstream numpy(
      testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/invert.py '" + file + "' 2>&1"));
  real_matrix a = from_rows(rows), inv = alloc_matrix(9, 9);
  ASSERT_TRUE(invert_matrix(a, 9, inv));
  for (int i = 1; i <= 8; ++i)
    for (int j = 1; j <= 8; ++j) {
      double expected = std::numeric_limits<double>::quiet_NaN();
      ASSERT_TRUE(numpy >> expected) << numpy.str();
      EXPECT_NEAR(inv[i][j], expected, 1e-12) << i << " " << j;
    }
}

TEST(RealMatrix, ProductTransposeAndAllocation) {
  real_matrix z = alloc_matrix(3, 3);
  EXPECT_EQ(z, real_matrix(3, std::vector<double>(3, 0.0)));
  EXPECT_EQ(alloc_int_matrix(2, 4), int_matrix(2, std::vector<int>(4, 0)));

  // 2 x 3 times 3 x 2.
  real_matrix a = alloc_matrix(3, 4), b = alloc_matrix(4, 3), c = alloc_matrix(3, 3);
  const double av[2][3] = {{1, 2, 3}, {4, 5, 6}}, bv[3][2] = {{7, 8}, {9, 10}, {11, 12}};
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 3; ++k) a[i + 1][k + 1] = av[i][k], b[k + 1][i + 1] = bv[k][i];
  multiply_matrices(a, b, 3, 4, 3, c);
  EXPECT_EQ(c[1][1], 58);
  EXPECT_EQ(c[1][2], 64);
  EXPECT_EQ(c[2][1], 139);
  EXPECT_EQ(c[2][2], 154);
  // An inner size of 1 sums nothing: every element becomes 0.
  multiply_matrices(a, b, 3, 1, 3, c);
  EXPECT_EQ(c, alloc_matrix(3, 3));

  real_matrix t = alloc_matrix(4, 3);
  transpose_matrix(a, 3, 4, t);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j) EXPECT_EQ(t[i][j], a[j][i]);
  // Sizes beyond the matrices are refused, never read past.
  EXPECT_THROW(multiply_matrices(a, b, 4, 4, 3, c), std::out_of_range);
}

TEST(RowMatrix, KindFollowsTheShape) {
  struct Case {
    int rows, cols, kind;
  } cases[] = {{0, 0, 0}, {0, 3, 1}, {3, 0, 2}, {1, 1, 3}, {1, 5, 4}, {5, 1, 5}, {4, 4, 6}, {2, 3, 7}};
  for (const Case& c : cases) {
    row_matrix m;
    m.set_size(c.rows, c.cols);
    EXPECT_EQ(m.kind(), c.kind) << c.rows << "x" << c.cols;
  }
  row_matrix m;
  m.set_size(2, 3);
  m.fill(1.5);
  EXPECT_EQ(m[1], (std::vector<double>{1.5, 1.5, 1.5}));
  m.reset(1, 2);
  EXPECT_EQ(m[0], (std::vector<double>{0, 0}));
  EXPECT_EQ(m.kind(), 4);
}
