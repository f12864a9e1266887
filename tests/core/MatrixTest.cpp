/*
 * Exercises Matrix and Vector on small cases: copies, bad indexes, products, inverse and
 * determinant. Make builds a Matrix from nested lists, ExpectMatrix compares a result with such a
 * list, and Stderr runs a callable and returns what it printed. The code under test reports misuse
 * on stderr and still returns a value, so misuse cases look at the message, the fallback result or
 * both. Inverse writes into its argument, so its test also checks the matrix passed in.
 */
#include "core/Matrix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Expected inverses and determinants: numpy.linalg.inv / numpy.linalg.det.

namespace {

// The first row sets the width, and later rows must be at least as long because rows[i][j] is
// unchecked. An empty outer list throws at at(0), so a 0 x 0 matrix has to come from the
// constructor.
Matrix Make(const std::vector<std::vector<long double>>& rows) {
    Matrix m(static_cast<int>(rows.size()), static_cast<int>(rows.at(0).size()));
    for (int i = 0; i < m.Rows(); ++i) {
        for (int j = 0; j < m.Cols(); ++j) {
            m[i][j] = rows[i][j];
        }
    }
    return m;
}

void ExpectMatrix(const std::vector<std::vector<long double>>& expected, const Matrix& m,
                  long double tol = 1e-15L) {
    // A failed ASSERT leaves only this helper, not the calling test; it keeps the loops from
    // indexing past the end when sizes differ.
    ASSERT_EQ(static_cast<int>(expected.size()), m.Rows());
    for (int i = 0; i < m.Rows(); ++i) {
        ASSERT_EQ(static_cast<int>(expected[i].size()), m.Cols());
        for (int j = 0; j < m.Cols(); ++j) {
            EXPECT_NEAR(static_cast<double>(expected[i][j]), static_cast<double>(m[i][j]),
                        static_cast<double>(tol))
                << "element " << i << "," << j;
        }
    }
}

template <class F>
std::string Stderr(F f) {
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
}

}  // namespace

TEST(Matrix, ConstructionAndCopies) {
    Vector v(3);
    EXPECT_EQ(3, v.Size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0.0L, v[i]);
    }
    // The third argument fills the main diagonal, also when the matrix is not square.
    ExpectMatrix({{1, 0, 0}, {0, 1, 0}}, Matrix(2, 3, 1));
    ExpectMatrix({{2, 0}, {0, 2}, {0, 0}}, Matrix(3, 2, 2));

    Matrix a = Make({{1, 2}, {3, 4}});
    Matrix b(a);
    b[0][0] = 9;
    EXPECT_EQ(1.0L, a[0][0]);
    Matrix c(1, 1);
    c = a;
    c[1][1] = 7;
    ExpectMatrix({{1, 2}, {3, 4}}, a);
    ExpectMatrix({{1, 2}, {3, 7}}, c);

    Vector w(5);
    w[4] = 3;
    w = v;  // resizes
    EXPECT_EQ(3, w.Size());
    Vector u(v);
    u[0] = 1;
    EXPECT_EQ(0.0L, v[0]);

    const Vector col = a.Column(1);
    ASSERT_EQ(2, col.Size());
    EXPECT_EQ(2.0L, col[0]);
    EXPECT_EQ(4.0L, col[1]);
}

TEST(Matrix, BadIndexesReportAndStayInside) {
    Vector v(3);
    EXPECT_EQ("Vector: out of bound\n", Stderr([&] { v[3] = 5; }));
    EXPECT_EQ("Vector: out of bound\n", Stderr([&] { EXPECT_EQ(0.0L, v[-1]); }));
    EXPECT_EQ(0.0L, v[0] + v[1] + v[2]);

    Matrix m(2, 2, 1);
    EXPECT_EQ("Matrix: out of bound\n", Stderr([&] { EXPECT_EQ(0, m[2].Size()); }));
    // Writing a row through a bad index leaves nothing behind for the next one.
    Stderr([&] { m[-1] = Vector(4); });
    // Row 5 is bad, so an empty row comes back and its index 0 is bad too: two messages. Had the
    // 4-element row written through m[-1] been kept, index 0 would be valid and the second message
    // missing.
    EXPECT_EQ("Matrix: out of bound\nVector: out of bound\n",
              Stderr([&] { EXPECT_EQ(0.0L, m[5][0]); }));
}

TEST(Matrix, DotAndTimesMatrix) {
    Vector a(3), b(3);
    for (int i = 0; i < 3; ++i) {
        a[i] = i + 1;
        b[i] = i + 4;
    }
    EXPECT_EQ(32.0L, a.Dot(b));

    Vector shorter(2);
    shorter[0] = 1;
    shorter[1] = 1;
    // Only the common length is multiplied: 1*1 + 2*1 = 3. This check fixes just the start of the
    // output, while the reversed call must print exactly one message.
    std::string err = Stderr([&] { EXPECT_EQ(3.0L, a.Dot(shorter)); });
    EXPECT_EQ(0u, err.find("Vector: incompatible operand's dimension\n"));
    err = Stderr([&] { EXPECT_EQ(3.0L, shorter.Dot(a)); });
    EXPECT_EQ("Vector: incompatible operand's dimension\n", err);

    Vector r(2);
    r[0] = 1;
    r[1] = 2;
    const Vector p = r.TimesMatrix(Make({{1, 2}, {3, 4}}));
    ASSERT_EQ(2, p.Size());
    EXPECT_EQ(7.0L, p[0]);
    EXPECT_EQ(10.0L, p[1]);

    // A row of 2 times a 2 x 3 matrix has 3 elements.
    const Vector q = r.TimesMatrix(Make({{1, 0, 2}, {0, 1, 3}}));
    ASSERT_EQ(3, q.Size());
    EXPECT_EQ(1.0L, q[0]);
    EXPECT_EQ(2.0L, q[1]);
    EXPECT_EQ(8.0L, q[2]);

    err = Stderr([&] { r.TimesMatrix(Make({{1, 2}, {3, 4}, {5, 6}})); });
    EXPECT_EQ("Vector: incompatible operand's dimensions\n", err);
}

TEST(Matrix, Inverse) {
    Matrix a = Make({{4, 7}, {2, 6}});
    // The determinant is 4*6 - 7*2 = 10, so the inverse is {{6, -7}, {-2, 4}} / 10, both returned
    // and left in a.
    const Matrix r = Inverse(a);
    ExpectMatrix({{0.6L, -0.7L}, {-0.2L, 0.4L}}, r);
    ExpectMatrix({{0.6L, -0.7L}, {-0.2L, 0.4L}}, a);

    Matrix singular = Make({{1, 2}, {2, 4}});
    // Here 1*4 - 2*2 = 0: the result is all zeros and the argument must keep its values.
    ExpectMatrix({{0, 0}, {0, 0}}, Inverse(singular));
    ExpectMatrix({{1, 2}, {2, 4}}, singular);

    Matrix swap = Make({{0, 1}, {1, 0}});
    ExpectMatrix({{0, 1}, {1, 0}}, Inverse(swap));

    // numpy.linalg.inv([[2,-1,0,1],[1,3,2,0],[0,1,4,1],[3,0,1,5]]); needs pivoting.
    Matrix big = Make({{2, -1, 0, 1}, {1, 3, 2, 0}, {0, 1, 4, 1}, {3, 0, 1, 5}});
    // Taken before the call, since Inverse overwrites big and the product check below needs the
    // old values.
    const Matrix original(big);
    Inverse(big);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            long double s = 0;
            for (int k = 0; k < 4; ++k) {
                s += original[i][k] * big[k][j];
            }
            EXPECT_NEAR(i == j ? 1.0 : 0.0, static_cast<double>(s), 1e-15);
        }
    }
    EXPECT_NEAR(0.5340909090909092, static_cast<double>(big[0][0]), 1e-15);
    EXPECT_NEAR(-0.3522727272727273, static_cast<double>(big[3][0]), 1e-15);

    Matrix wide = Make({{1, 2, 3}, {4, 5, 6}});
    const std::string err = Stderr([&] { ExpectMatrix({{0, 0}, {0, 0}}, Inverse(wide)); });
    EXPECT_FALSE(err.empty());
    ExpectMatrix({{1, 2, 3}, {4, 5, 6}}, wide);
}

TEST(Matrix, Determinant) {
    EXPECT_NEAR(10.0, static_cast<double>(Determinant(Make({{4, 7}, {2, 6}}))), 1e-15);
    EXPECT_EQ(-1.0L, Determinant(Make({{0, 1}, {1, 0}})));
    EXPECT_EQ(0.0L, Determinant(Make({{1, 2}, {2, 4}})));
    EXPECT_EQ(0.0L, Determinant(Make({{0, 0, 1}, {0, 2, 3}, {0, 4, 5}})));
    EXPECT_EQ(5.0L, Determinant(Make({{5}})));
    // numpy.linalg.det([[2,-1,0,1],[1,3,2,0],[0,1,4,1],[3,0,1,5]]) = 88
    EXPECT_NEAR(88.0,
                static_cast<double>(Determinant(
                    Make({{2, -1, 0, 1}, {1, 3, 2, 0}, {0, 1, 4, 1}, {3, 0, 1, 5}}))),
                1e-12);

    long double det = 0;
    const std::string err = Stderr([&] { det = Determinant(Make({{4, 7, 9}, {2, 6, 9}})); });
    EXPECT_EQ("Matrix: determinant for non-square matrix\n", err);
    // Despite the message, the leading 2 x 2 block is evaluated: 4*6 - 7*2 = 10.
    EXPECT_NEAR(10.0, static_cast<double>(det), 1e-15);
    Stderr([&] { det = Determinant(Make({{1, 2}, {3, 4}, {5, 6}})); });
    // det still held 10 from the wide case, so 0 shows that the tall matrix really produced a new
    // value.
    EXPECT_EQ(0.0L, det);
    EXPECT_EQ(1.0L, Determinant(Matrix(0, 0)));
}
