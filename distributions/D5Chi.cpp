/*
 * Expresses the chi law through the generalized gamma base, which holds λ = m/2, by supplying the
 * transform T(x) = x²/2 with its derivatives. The parameter accessors ignore the index, and
 * reading or writing the value converts between λ and m. Optimal grouping takes a separate path:
 * TableDimension turns m, the row and the mask into a whole dimension or 0, and both grouping
 * methods then ask another law for dimensions 1 to 3 or use the local tables for 4 to 9.
 */
#include "distributions/D5Chi.h"

#include "core/TextUtils.h"
#include "distributions/D2HalfNormal.h"
#include "distributions/D3Rayleigh.h"
#include "distributions/D4Maxwell.h"
#include "distributions/GroupingTable.h"

#include <cmath>

namespace {

// Boundaries of the asymptotically optimal grouping of the standard chi law
// for dimensions 4 to 9, rows k = 1..9, as points x of the law. One table
// serves nothing, the scale or both estimated.
// clang-format off
constexpr double kDimension4[] = {
    2.2759,
    1.9011, 2.7621,
    1.6877, 2.3523, 3.0619,
    1.5409, 2.1027, 2.6375, 3.2731,
    1.432, 1.932, 2.3793, 2.8479, 3.4371,
    1.3441, 1.7985, 2.1899, 2.5797, 3.0076, 3.5655,
    1.2773, 1.6988, 2.0537, 2.3944, 2.7499, 3.1553, 3.6866,
    1.2376, 1.6331, 1.9559, 2.2567, 2.5594, 2.8931, 3.2773, 3.7885,
    1.1957, 1.5742, 1.8805, 2.1615, 2.4364, 2.7194, 3.0318, 3.3999, 3.8922,
};
constexpr double kDimension5[] = {
    2.4855,
    2.099, 2.9633,
    1.8849, 2.5514, 3.2615,
    1.7375, 2.3077, 2.847, 3.4794,
    1.622, 2.1352, 2.5909, 3.0711, 3.6541,
    1.5314, 1.9969, 2.4037, 2.8041, 3.2476, 3.7965,
    1.4637, 1.8918, 2.2491, 2.5891, 2.9431, 3.3374, 3.8698,
    1.405, 1.8092, 2.1433, 2.4591, 2.7781, 3.1229, 3.5169, 4.0201,
    1.3533, 1.7345, 2.0452, 2.3312, 2.6162, 2.9134, 3.2401, 3.6204, 4.108,
};
constexpr double kDimension6[] = {
    2.6788,
    2.2937, 3.1562,
    2.069, 2.7373, 3.4474,
    1.9209, 2.4937, 3.0329, 3.6644,
    1.8077, 2.3206, 2.7794, 3.256, 3.8376,
    1.7052, 2.1822, 2.5885, 2.9928, 3.4297, 3.9772,
    1.6448, 2.082, 2.4474, 2.7948, 3.1545, 3.562, 4.0856,
    1.5655, 1.9772, 2.3189, 2.6446, 2.9689, 3.3159, 3.7061, 4.2064,
    1.5219, 1.9135, 2.2322, 2.5258, 2.8116, 3.1058, 3.4252, 3.7974, 4.2833,
};
constexpr double kDimension7[] = {
    2.8592,
    2.4702, 3.3335,
    2.2424, 2.913, 3.6227,
    2.0892, 2.6637, 3.2017, 3.8338,
    1.9753, 2.4906, 2.9522, 3.4307, 4.0111,
    1.8697, 2.3537, 2.7638, 3.1754, 3.618, 4.1618,
    1.8095, 2.2496, 2.614, 2.9589, 3.3148, 3.7168, 4.242,
    1.7284, 2.1442, 2.4877, 2.8152, 3.1416, 3.4897, 3.881, 4.3795,
    1.6738, 2.0692, 2.3912, 2.6935, 2.9861, 3.291, 3.6147, 3.9779, 4.467,
};
constexpr double kDimension8[] = {
    3.0289,
    2.6345, 3.4992,
    2.4103, 3.0825, 3.7907,
    2.2556, 2.8342, 3.3745, 4.0004,
    2.1318, 2.6542, 3.112, 3.5661, 4.1522,
    2.0383, 2.5119, 2.9189, 3.3178, 3.756, 4.3031,
    1.9612, 2.4048, 2.7742, 3.1251, 3.4917, 3.8964, 4.4313,
    1.8989, 2.3089, 2.6432, 2.9523, 3.2672, 3.6044, 3.99, 4.4952,
    1.8477, 2.2411, 2.5569, 2.8434, 3.1248, 3.4169, 3.7366, 4.1059, 4.5926,
};
constexpr double kDimension9[] = {
    3.1896,
    2.7889, 3.6556,
    2.5681, 3.2422, 3.9494,
    2.4156, 2.9987, 3.5397, 4.1663,
    2.2791, 2.7928, 3.2466, 3.7175, 4.2994,
    2.1972, 2.6754, 3.0764, 3.4674, 3.8929, 4.4386,
    2.12, 2.5657, 2.9302, 3.2748, 3.6274, 4.0259, 4.5434,
    2.0507, 2.4729, 2.8164, 3.1248, 3.4271, 3.7451, 4.1148, 4.6058,
    2.0025, 2.3997, 2.7147, 2.9993, 3.2763, 3.5582, 3.8621, 4.2153, 4.6964,
};

// Entry d - 4 belongs to dimension d, so the order matters: entry 0 is dimension 4 and entry 5 is
// dimension 9. Each array is a triangle in which row k has k boundaries, 45 numbers for rows 1 to
// 9.
constexpr GroupingTable kTables[] = {
    GroupingTable(kDimension4, 1, 9), GroupingTable(kDimension5, 1, 9), GroupingTable(kDimension6, 1, 9),
    GroupingTable(kDimension7, 1, 9), GroupingTable(kDimension8, 1, 9), GroupingTable(kDimension9, 1, 9),
};
// clang-format on

// Dimensions 1, 2 and 3 are the half-normal, Rayleigh and Maxwell laws,
// whose own tables answer (for the same masks and rows).
const Distribution& LowDimensionLaw(int d) {
    static const D2 halfNormal;
    static const D3 rayleigh;
    static const D4 maxwell;
    if (d == 1) return halfNormal;
    if (d == 2) return rayleigh;
    return maxwell;
}

// ArgFromLogTransform gets s = ln t and adds ln 2 before halving, so t itself never has to fit a
// double: at s = 1000, where exp(s) overflows, it still returns about exp(500.3).
constexpr double kLn2 = 0.69314718055994530942;

// The dimension as a whole number, truncated toward zero; a value no int
// holds is shown as it is.
std::string DimensionText(double value) {
    // Converting an out-of-range double to int is undefined, so the range is tested first; NaN
    // fails the comparison and takes the other return. 4.7 is shown as 4.
    if (std::fabs(value) < 2147483647.0) return ToString(static_cast<int>(value));
    return ToString(value);
}

}  // namespace

// The second base parameter is fixed at 1 and not estimated. SetCode runs after the base
// constructor, so D5 is the code that stays.
D5::D5(double m, int mEstimated) : D28(m * 0.5, mEstimated, 1, 0) { SetCode("D5"); }

// The constructor halves its argument, so λ is doubled first: λ = 2.5 is passed as 5 and becomes
// 2.5 again.
Distribution* D5::Clone() const { return new D5(2 * lambda_, lambdaEstimated_); }

std::string D5::GetName(int shortForm) const {
    return shortForm ? "Хи" : "Модуль многомерного нормального распределения";
}

std::string D5::GetDescription(int shortForm) const {
    const std::string m = DimensionText(GetParameter(0));
    if (shortForm) return "Хи(" + m + ")";
    return "Модуль " + m + "-мерного нормального распределения";
}

double D5::GetParameter(int) const { return 2 * lambda_; }
void D5::SetParameter(int, double value) { SetShape(value * 0.5); }
int D5::GetParameterKind(int) const { return D28::GetParameterKind(0); }
int D5::GetEstimated(int) const { return D28::GetEstimated(0); }
void D5::SetEstimated(int, int flag) { D28::SetEstimated(0, flag); }
int D5::ParameterValid(int) const { return D28::ParameterValid(0); }
int D5::GetParameterCount() const { return 1; }
double D5::GetParameterLowerBound(int) const { return D28::GetParameterLowerBound(0); }
double D5::GetParameterUpperBound(int) const { return D28::GetParameterUpperBound(0); }

int D5::TableDimension(int boundaryCount, int estimatedMask) const {
    // An estimated m adds 32, turning 0, 2 or 3 into 32, 34 or 35, which the next test refuses:
    // the tables hold only for a known dimension.
    const int mask = GetEstimated(0) != 0 ? estimatedMask + 32 : estimatedMask;
    if (boundaryCount < 1 || boundaryCount > 9 || (mask != 0 && mask != 2 && mask != 3)) return 0;
    const double m = 2 * lambda_;
    // Written as a negation so that NaN is refused too. The cast below truncates, so m = 4.9 uses
    // dimension 4.
    if (!(m >= 1 && m < 10)) return 0;
    return static_cast<int>(m);
}

int D5::HasOptimalGrouping(int boundaryCount, int estimatedMask) const {
    const int d = TableDimension(boundaryCount, estimatedMask);
    if (d == 0) return 0;
    if (d < 4) return LowDimensionLaw(d).HasOptimalGrouping(boundaryCount, estimatedMask);
    return 1;
}

double D5::OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const {
    const int d = TableDimension(boundaryCount, estimatedMask);
    if (d == 0) return 0;
    if (d < 4) return LowDimensionLaw(d).OptimalGroupingPoint(k, boundaryCount, estimatedMask);
    // TableDimension has already limited d to 9 and the row to 1 to 9, so the index stays within 0
    // to 5.
    return kTables[d - 4].Point(k, boundaryCount);
}

// At or below 0 the transform is held at 0, and its derivatives by x are 0 there to match.
double D5::ArgTransform(double x) const { return x > 0 ? x * x * 0.5 : 0; }
double D5::ArgTransformDx(double x) const { return x > 0 ? x : 0; }
double D5::ArgTransformDx2(double x) const { return x > 0 ? 1 : 0; }
double D5::ArgTransformDx3(double) const { return 0; }
// T does not depend on θ, so this derivative and the mixed and second ones below are 0.
double D5::ArgTransformDTheta(double) const { return 0; }
double D5::ArgTransformDxDTheta(double) const { return 0; }
double D5::ArgTransformDTheta2(double) const { return 0; }
double D5::ArgTransformDxDTheta2(double) const { return 0; }
double D5::ArgTransformDx2DTheta(double) const { return 0; }

// x = sqrt(2t).
double D5::ArgFromLogTransform(double s) const { return std::exp(0.5 * (s + kLn2)); }
