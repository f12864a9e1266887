/*
 * Checks the matrix class used by the models: element access and copying, refusal of misuse,
 * arithmetic, rounding, determinants, and the point at which an inverse is refused. Make() turns a
 * list written row by row into a matrix and Elements() turns a matrix back into such a list, so
 * that results can be compared as plain vectors. Results that doubles can hold exactly, or whose
 * rounding is itself the subject, are compared for equality. Larger matrices are compared with
 * reference values within a relative tolerance. The tests share no state; each one builds its own
 * operands.
 */
#include "models/ModelError.h"
#include "models/TMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Element (i, j) comes from place i * cols + j, so in a 2 x 3 matrix (1, 0) takes the fourth
// value. A list that is too short throws through at(); surplus values go unnoticed.
TMatrix Make(int rows, int cols, const std::vector<double>& values) {
    TMatrix m(rows, cols);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            m.At(i, j) = values.at(static_cast<std::size_t>(i * cols + j));
        }
    }
    return m;
}

// Reads in the same row order in which Make() writes. The shape is not part of the result, and a
// matrix without rows or without columns gives an empty list, so sizes need their own checks.
std::vector<double> Elements(const TMatrix& m) {
    std::vector<double> values;
    for (int i = 0; i < m.Rows(); ++i) {
        for (int j = 0; j < m.Cols(); ++j) {
            values.push_back(m.At(i, j));
        }
    }
    return values;
}

// Frobenius norm of the difference over the norm of the reference.
double RelativeDistance(const std::vector<double>& ours, const std::vector<double>& reference) {
    double diff = 0.0;
    double norm = 0.0;
    // Walks over the reference only: missing elements of ours throw through at(), surplus ones are
    // not seen.
    for (std::size_t e = 0; e < reference.size(); ++e) {
        diff += (ours.at(e) - reference[e]) * (ours.at(e) - reference[e]);
        norm += reference[e] * reference[e];
    }
    // One norm serves the whole matrix, so a tiny element is judged by the size of the matrix and
    // not by its own. The reference must not be all zeros; 0 / 0 would give NaN, for which a
    // less-than check fails.
    return std::sqrt(diff / norm);
}

}  // namespace

TEST(TMatrix, SizesAccessAndCopies) {
    TMatrix empty;
    EXPECT_EQ(0, empty.Rows());
    EXPECT_EQ(0, empty.Cols());

    TMatrix a(2, 3);
    // A matrix made from sizes alone starts out as zeros, which code that fills in only some
    // elements may rely on.
    EXPECT_EQ(std::vector<double>(6, 0.0), Elements(a));
    a.At(1, 2) = 7.5;
    EXPECT_EQ(7.5, a.At(1, 2));

    TMatrix copy(a);
    copy.At(0, 0) = 1.0;
    // The write went to the copy; a shared buffer would show 1 here.
    EXPECT_EQ(0.0, a.At(0, 0));
    // Starts with a larger shape on purpose: assignment has to take over the sizes along with the
    // elements.
    TMatrix assigned(5, 5);
    assigned = a;
    EXPECT_EQ(2, assigned.Rows());
    EXPECT_EQ(3, assigned.Cols());
    EXPECT_EQ(Elements(a), Elements(assigned));

    TMatrix moved(std::move(copy));
    EXPECT_EQ(1.0, moved.At(0, 0));
    // Moving must also reset the sizes of the source. If it kept 2 x 3 after giving its elements
    // away, the bounds check would let the access below through to storage it no longer has.
    EXPECT_EQ(0, copy.Rows());
    EXPECT_THROW(copy.At(0, 0), ModelError);

    EXPECT_EQ(Elements(Make(2, 2, {1, 0, 0, 1})), Elements(TMatrix::Identity(2)));
}

TEST(TMatrix, MisuseThrowsAndLeavesOperands) {
    const TMatrix a = Make(2, 3, {1, 2, 3, 4, 5, 6});
    const TMatrix b = Make(3, 2, {1, 2, 3, 4, 5, 6});
    // SubMatrix takes first row, last row, first column, last column, counted from 0 with both
    // ends included. The cases try reversed ranges, a negative start, and ends one past the 2 x 3
    // matrix. Add and Subtract get a 3 x 2 operand, which has as many elements but another shape.
    // The singular example has determinant 1 * 4 - 2 * 2 = 0.
    const std::vector<std::function<void()>> misuses = {
        [&] { (void)a.At(2, 0); },
        [&] { (void)a.At(0, -1); },
        [&] { (void)a.At(0, 3); },
        [&] { (void)a.SubMatrix(2, 1, 0, 0); },
        [&] { (void)a.SubMatrix(0, 0, 1, 0); },
        [&] { (void)a.SubMatrix(-1, 0, 0, 0); },
        [&] { (void)a.SubMatrix(0, 2, 0, 0); },
        [&] { (void)a.SubMatrix(0, 0, 0, 3); },
        [&] { (void)a.Multiply(a); },
        [&] { (void)a.Add(b); },
        [&] { (void)a.Subtract(b); },
        [&] { (void)a.Determinant(); },
        [&] { (void)a.Inverse(); },
        [&] { (void)Make(2, 2, {1, 2, 2, 4}).Inverse(); },
        [&] { TMatrix bad(-1, 2); },
    };
    for (std::size_t k = 0; k < misuses.size(); ++k) {
        // The exception is caught by hand because its text is checked as well as its type, and the
        // text is the same for each misuse. An exception of another type is not caught here and
        // fails the test.
        try {
            misuses[k]();
            ADD_FAILURE() << "misuse " << k << " did not throw";
        } catch (const ModelError& e) {
            EXPECT_STREQ("error", e.what());
        }
    }
    // Operands have to be checked before any element is written, so the matrix still holds its six
    // values after all the refused calls.
    EXPECT_EQ(6.0, a.At(1, 2));
    EXPECT_EQ(std::vector<double>({1, 2, 3, 4, 5, 6}), Elements(a));
}

TEST(TMatrix, SubMatricesSumsProductsTransposes) {
    const TMatrix a = Make(2, 3, {1, 2, 3, 4, 5, 6});
    // Both ends are included, so rows 0 to 1 and columns 0 to 2 are the whole matrix.
    EXPECT_EQ(Elements(a), Elements(a.SubMatrix(0, 1, 0, 2)));
    // Row 1, columns 1 to 2 of the second row 4, 5, 6. A range with equal ends is valid and gives
    // a single row.
    const TMatrix corner = a.SubMatrix(1, 1, 1, 2);
    EXPECT_EQ(1, corner.Rows());
    EXPECT_EQ(std::vector<double>({5, 6}), Elements(corner));

    EXPECT_EQ(std::vector<double>({2, 4, 6, 8, 10, 12}), Elements(a.Add(a)));
    EXPECT_EQ(std::vector<double>(6, 0.0), Elements(a.Subtract(a)));
    EXPECT_EQ(std::vector<double>({-0.5, -1, -1.5, -2, -2.5, -3}), Elements(a.MultiplyScalar(-0.5)));

    const TMatrix t = a.Transpose();
    EXPECT_EQ(3, t.Rows());
    EXPECT_EQ(std::vector<double>({1, 4, 2, 5, 3, 6}), Elements(t));
    // Row by row products of a with itself: 1 + 4 + 9 = 14, 4 + 10 + 18 = 32 and 16 + 25 + 36 =
    // 77. These are small integers, so equality holds without a tolerance.
    EXPECT_EQ(std::vector<double>({14, 32, 32, 77}), Elements(a.Multiply(t)));

    // Products with an empty inner dimension are sums without terms.
    const TMatrix zeroInner = TMatrix(2, 0).Multiply(TMatrix(0, 3));
    // The outer sizes 2 and 3 survive although neither operand has an element, and each of the six
    // sums is 0.
    EXPECT_EQ(2, zeroInner.Rows());
    EXPECT_EQ(std::vector<double>(6, 0.0), Elements(zeroInner));
}

// Each term of a product is formed in 80-bit precision and added to a running
// sum that is rounded to double after every step.
TEST(TMatrix, ProductRoundsTheRunningSumAfterEachTerm) {
    // The square of 1 + 2^-30 is 1 + 2^-29 + 2^-60, which takes 61 significant bits: too many for
    // the 53 of a double, few enough for the 64 of the 80-bit format.
    const double eps30 = std::ldexp(1.0, -30);
    // -(1 + 2^-29) + (1 + 2^-30)^2 = 2^-60: the 2^-60 of the square survives
    // only in an extended product.
    const TMatrix row1 = Make(1, 2, {-(1 + 2 * eps30), 1 + eps30});
    const TMatrix col1 = Make(2, 1, {1, 1 + eps30});
    // If the product were rounded to double first, it would become 1 + 2^-29 and cancel against
    // the first term to exactly 0. Changing the type of the product therefore shows up here as 0
    // in place of 2^-60.
    EXPECT_EQ(std::ldexp(1.0, -60), row1.Multiply(col1).At(0, 0));
    // 1e16 + 1 rounds back to 1e16 before -1e16 comes: the sum is 0, not 1.
    const TMatrix row2 = Make(1, 3, {1e16, 1, -1e16});
    const TMatrix col2 = Make(3, 1, {1, 1, 1});
    // This guards the other half of the rule. Near 1e16 neighbouring doubles are 2 apart, so the
    // added 1 is lost when the sum is rounded. A sum kept in 80 bits would hold 1e16 + 1 and end
    // at 1, so accumulating in long double changes results.
    EXPECT_EQ(0.0, row2.Multiply(col2).At(0, 0));
}

TEST(TMatrix, DeterminantCases) {
    struct Case {
        int n;
        std::vector<double> values;
        // Kept in long double, the type the determinant is compared in, so that a deviation too
        // small for a double still fails the test.
        long double expected;
    };
    // Order 0 gives 1, the value of a product without factors. The later cases cover an exchange
    // of rows, which flips the sign, a tie between pivots, and a column without a usable pivot,
    // which must give 0 and not a division by zero. For the tie, 7 * 30 - 1 * (-7) = 217.
    const std::vector<Case> cases = {
        {0, {}, 1.0L},
        {1, {2}, 2.0L},
        {2, {0, 1, 1, 0}, -1.0L},  // one exchange
        {2, {1, 2, 2, 4}, 0.0L},
        {2, {1, 5, -1, 7}, 12.0L},
        // Equal absolute values keep the upper row: the pivot 7 gives exactly
        // 217, the pivot -7 would give 217.0000000000000000139 in 80 bits.
        {2, {7, 1, -7, 30}, 217.0L},
        {3, {0, 0, 1, 0, 1, 0, 1, 0, 0}, -1.0L},
        {3, {0, 2, 3, 0, 5, 6, 0, 8, 9}, 0.0L},  // zero pivot column
    };
    for (const Case& c : cases) {
        // Equality without a tolerance is intended: the choice of the pivot row and the order of
        // the steps decide the last bits.
        EXPECT_EQ(c.expected, Make(c.n, c.n, c.values).Determinant()) << "order " << c.n;
    }
}

TEST(TMatrix, InverseCases) {
    EXPECT_EQ(std::vector<double>({0.25}), Elements(Make(1, 1, {4}).Inverse()));
    // The determinant is 1 * 4 - 2 * 3 = -2 and the adjugate is 4, -2, -3, 1; dividing gives -2,
    // 1, 1.5, -0.5, all exact in binary.
    EXPECT_EQ(std::vector<double>({-2, 1, 1.5, -0.5}), Elements(Make(2, 2, {1, 2, 3, 4}).Inverse()));
    // The empty matrix is its own inverse and is not treated as singular.
    const TMatrix none = TMatrix().Inverse();
    EXPECT_EQ(0, none.Rows());
    EXPECT_EQ(0, none.Cols());
    // Singular to working precision counts as singular, though the
    // determinant is not 0 (2^-52 here, -3 * 2^-49 for the second).
    EXPECT_THROW((void)Make(2, 2, {1, 1, 1, 1 + std::ldexp(1.0, -52)}).Inverse(), ModelError);
    // The last element is the double next above 9, so the determinant is the minor 1 * 5 - 2 * 4 =
    // -3 times 2^-49. A bound on the determinant could not do this job: the accepted matrix below
    // has a determinant of about 1e-200, far smaller than both of the refused ones.
    EXPECT_THROW((void)Make(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9.000000000000002}).Inverse(), ModelError);
    // Scale alone is no fault: the reciprocal condition of a multiple of the
    // identity is 1 however small the elements.
    EXPECT_EQ(std::vector<double>({1e100, 0, 0, 1e100}), Elements(Make(2, 2, {1e-100, 0, 0, 1e-100}).Inverse()));
}

// Hilbert matrices of the doubles 1 / (i + j + 1) straddle the threshold;
// their reciprocal condition numbers in the 1-norm, 1 / (|H| |H^-1|), by
// exact rational arithmetic (python3 fractions): 9.093788695493282e-13 for
// order 9, 2.8285144103339452e-14 for order 10.
TEST(TMatrix, InverseRefusesOnlyBelowTheConditionThreshold) {
    // Adjacent rows grow ever more alike with the order, so the condition worsens quickly: one
    // step from 9 to 10 takes the reciprocal from about 9.1e-13 to 2.8e-14, across the threshold
    // 1e-13.
    auto hilbert = [](int n) {
        TMatrix h(n, n);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                h.At(i, j) = 1.0 / (i + j + 1);
            }
        }
        return h;
    };
    // Accepted, and as good as the adjugate makes it: H H^-1 within 1e-2 of I.
    const TMatrix h9 = hilbert(9);
    // Multiplying back tests the inverse without needing reference values for it.
    const TMatrix product = h9.Multiply(h9.Inverse());
    for (int i = 0; i < 9; ++i) {
        for (int j = 0; j < 9; ++j) {
            // The bound is loose because of the matrix: a condition number near 1.1e12 can magnify
            // the relative rounding error of a double, about 2.2e-16, to the order of 1e-4.
            EXPECT_NEAR(product.At(i, j), i == j ? 1.0 : 0.0, 1e-2) << i << "," << j;
        }
    }
    EXPECT_THROW((void)hilbert(10).Inverse(), ModelError);
    EXPECT_THROW((void)hilbert(11).Inverse(), ModelError);
    // Pins the constant that the two sides above depend on. At 1e-12 order 9 would be refused, and
    // at 1e-14 order 10 would be accepted.
    EXPECT_EQ(TMatrix::kMinReciprocalCondition, 1e-13);
}

// numpy 1.24.2, numpy.linalg.det and numpy.linalg.inv of matrices drawn by
// numpy.random.default_rng(20261216).uniform(-5, 5, (n, n)) rounded to 2
// decimals, n = 1 .. 8 in turn; printed with repr.
TEST(TMatrix, DeterminantAndInverseAgainstNumpy) {
    struct Case {
        int n;
        std::vector<double> a;
        double det;
        std::vector<double> inv;
    };
    // Both matrices are listed row by row with n * n values. From order 5 on, a row of the inverse
    // is broken after four values, so a source line there is not a whole row: at order 5 the fifth
    // value stands on a line of its own.
    const std::vector<Case> cases = {
        {1,  // condition number 1
         {
             0.37,
         },
         0.37,
         {
             2.7027027027027026,
         }},
        {2,  // condition number 5.17
         {
             -4.53, 4.87,
             0.68, -2.92,
         },
         9.916,
         {
             -0.2944735780556676, -0.491125453812021,
             -0.06857603872529247, -0.45683743444937475,
         }},
        {3,  // condition number 4.66
         {
             1.43, -0.71, 4.86,
             -3.79, -2.09, 4.04,
             -4.70, -4.61, -3.21,
         },
         95.51954200000007,
         {
             0.2652158863994553, -0.25841518377464584, 0.07630899235258057,
             -0.326152108225142, 0.19107817748958636, -0.25331570371223094,
             0.08007680773846257, 0.10395045654636827, -0.05946008409462431,
         }},
        {4,  // condition number 13.5
         {
             -4.57, 3.24, 0.74, 4.70,
             -2.59, 0.64, 4.87, -3.97,
             -3.95, 3.41, -0.36, -1.11,
             4.88, -2.81, 1.65, -4.68,
         },
         204.49168812,
         {
             0.37575440208068245, -0.2308186138710038, 0.13267919224217323, 0.5416926674056155,
             0.5213604278010397, -0.2744994357279699, 0.39545908072578934, 0.6626489724143807,
             0.27440200878517745, 0.07972538712885462, -0.08727224643735801, 0.2286435572509078,
             0.17551752019836572, -0.047757378746216404, -0.12986426609386825, 0.03390565682029739,
         }},
        {5,  // condition number 15.6
         {
             0.02, -0.80, 1.60, 1.69, 3.62,
             0.41, 3.18, 2.81, 0.22, 0.80,
             -4.05, -4.13, -3.14, -2.57, 1.31,
             -1.25, -1.32, 2.17, -3.39, -1.48,
             -3.86, -2.73, 3.30, -2.27, 2.57,
         },
         330.0631682432,
         {
             0.5883011712380013, 0.07312665908307468, 0.14675864168009278, 0.5824028005401671,
             -0.5908362813033067,
             -0.1067373552690419, 0.3626393777502798, 0.13412659787407846, -0.07986704548196157,
             -0.07689935667495648,
             -0.06799194275280171, -0.12461525379800502, -0.23202374529584535, -0.025535378590893897,
             0.2381252069364127,
             -0.4281566235099347, -0.38533213874468786, -0.3921485663757231, -0.6164404097038836,
             0.567928211553371,
             0.47934140731941405, 0.31470847778284333, 0.3144572306944711, 0.2782042004830444,
             -0.38411651059042995,
         }},
        {6,  // condition number 7.4
         {
             -0.79, -3.21, 4.38, 4.28, -0.80, 1.85,
             4.96, 4.77, 2.75, -0.67, 2.49, 2.17,
             -4.36, 1.96, -3.67, -4.15, -0.18, 2.08,
             -0.24, -0.45, -2.24, 1.10, -2.83, 4.72,
             4.30, 0.70, -2.13, -4.07, 3.23, -0.49,
             -0.85, 1.27, -2.17, 0.64, 1.82, -4.93,
         },
         -16126.120213246008,
         {
             -0.11465685655989075, 0.0019394779096902671, -0.15557287539129114, 0.052605880874128874,
             0.04226305762322698, -0.06164447036412748,
             -0.1151638904621795, 0.13545352765872873, 0.016816535374481995, 0.00998235908031826,
             -0.15030593603192596, 0.04799715918013748,
             -0.026689682141905834, 0.02940121657032869, -0.013201283530773558, -0.18479172637006944,
             -0.09612352941873445, -0.17001021517250914,
             0.15432692830050249, 0.06108412467511434, -0.012528825298607448, 0.16551299867743854,
             0.0014408891806668377, 0.23783219662044788,
             0.37900393221809886, 0.07299125169309219, 0.19526925371996565, 0.030841321717692226,
             0.2370807343153953, 0.2626997600827557,
             0.16179983533187353, 0.05649385432438874, 0.10742643465500953, 0.10771200166162392,
             0.08401318998539782, 0.02284026938749083,
         }},
        {7,  // condition number 12.3
         {
             0.23, -1.76, 2.56, -1.98, -1.28, 3.44, 3.81,
             -4.51, -2.51, -1.33, 0.24, 1.13, 2.35, -3.45,
             -2.23, 4.74, 0.04, -4.47, 2.59, 3.81, 4.09,
             1.41, -3.91, 2.59, -4.69, -4.46, 1.64, -2.17,
             2.72, 1.41, 1.26, -0.93, 1.87, -1.41, 4.05,
             -2.23, -2.89, 3.39, 3.73, -0.14, -4.94, -4.30,
             3.18, -3.65, 2.31, 3.55, -4.28, 1.30, -2.18,
         },
         76582.64358594577,
         {
             -0.2029975351597612, 0.10956824100204722, 0.032875737786303136, 0.06691705520871284,
             0.2933187637550065, -0.0804937191710745, 0.17058931328931923,
             -0.12715230884012751, -0.14771660411775167, 0.19467493860415727, -0.019716238640319857,
             -0.12510319086964639, 0.041900122318600797, 0.0813478326944053,
             -0.05372742082955631, 0.030181799562343115, 0.2055138810449483, 0.0425891579698337,
             0.13886876054162606, 0.1519827294859012, 0.1597235606572552,
             0.047528617604619745, -0.018855662191096887, -0.002637652297086165, -0.13464432433874826,
             -0.060305150717051344, 0.018960849814055315, 0.09254988025155546,
             -0.19160489712706844, 0.3205542495696456, 0.08210397874231251, 0.02448269928930602,
             0.448828656831146, -0.0037266249276903217, 0.12868419444223161,
             -0.06737375732757692, 0.1491974300305385, 0.13459007244858298, -0.007962124356885406,
             0.09708527078455875, -0.054008856822415026, 0.19346765511906747,
             0.2732445371635561, -0.13194521169333068, -0.14545101606398858, -0.09632229564841605,
             -0.13701464770487362, -0.020539408556516755, -0.16339104294551676,
         }},
        {8,  // condition number 55.7
         {
             -0.92, 0.03, 3.94, 4.59, 3.80, 1.45, -4.07, -3.42,
             -3.82, 4.77, -3.45, 4.20, 1.95, 4.77, -2.45, -3.65,
             -0.12, -2.86, 4.18, 0.83, 2.99, -3.77, 1.35, -4.58,
             2.61, 0.85, -0.01, 0.49, 2.51, -1.45, -1.21, -4.34,
             -3.84, 1.44, 0.77, 0.55, 2.22, -1.85, -2.15, -3.04,
             -2.68, -1.07, 1.16, 4.24, -2.34, 4.93, 2.71, -4.40,
             2.92, 2.27, -1.41, -0.15, -3.10, 3.13, -0.29, -2.75,
             3.58, 3.59, -2.46, 0.86, -1.84, 2.65, -2.42, -3.15,
         },
         -25794.856192195697,
         {
             0.011031423106307517, 0.08026720242879341, 0.2217930584133239, -0.14745179346438733,
             -0.2193832090929728, -0.1211914795498769, -0.00017817009468470402, 0.15685182655118335,
             -0.09459708986709917, 0.784015368155037, 1.5211500614826652, -1.653952584912492,
             -0.5354457147932166, -0.810880371715068, 0.40117584544109236, 0.5604914044647233,
             0.09714470061677136, 0.34970622523128214, 0.8169788597278005, -0.9308843350663594,
             -0.27068091285541707, -0.46461247001789197, 0.4915808741312999, 0.06505704054896994,
             -0.0923037563984269, 0.2281865435538171, 0.6992535801600814, -0.8063353126970603,
             -0.3090315205975851, -0.10907529934583571, -0.6495251665666131, 0.94771211767612,
             0.06927768041703496, 0.15236796276261225, -0.07443824662415262, 0.2780852902950384,
             -0.13371225355599484, -0.11486072863803806, 0.29737041792772634, -0.49680378220168186,
             0.15718085861392914, -0.0979816759225242, -0.5550383661029529, 0.606634385697966,
             0.06806793556926753, 0.12697757318282257, 0.4878031826196717, -0.7548347729711627,
             -0.1421756075110936, 0.5207454063170488, 0.9487553699427117, -0.8663936763792559,
             -0.46182372095993846, -0.4149799518161824, 0.24404207693367763, 0.1774949187050368,
             0.004652400512445855, 0.20245158533137741, 0.38624274990603247, -0.5322105461269977,
             -0.24238415435728458, -0.2360947045763261, -0.055035593219085896, 0.22633488575997315,
         }},
    };
    for (const Case& c : cases) {
        const TMatrix a = Make(c.n, c.n, c.a);
        // The tolerance is relative to the reference, and fabs keeps it positive for the negative
        // determinants of orders 6 and 8. The long double result is narrowed first, since the
        // reference is only a double.
        EXPECT_NEAR(c.det, static_cast<double>(a.Determinant()), 1e-12 * std::fabs(c.det)) << "order " << c.n;
        // The condition numbers stay below 56, so rounding errors of about 2.2e-16 grow to roughly
        // 1.2e-14 and 1e-12 leaves room for a different order of operations. A new case with a
        // much worse condition number could fail without any fault in the inverse.
        EXPECT_LT(RelativeDistance(Elements(a.Inverse()), c.inv), 1e-12) << "order " << c.n;
    }
}
