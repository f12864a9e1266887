// The Johnson laws SU, SB and SL against independent values, their
// derivatives against finite differences, support guards, fault answers,
// names and parameters.

#include "distributions/DJ_Sb.h"
#include "distributions/DJ_Sl.h"
#include "distributions/DJ_Su.h"
#include "tests/core/NumericCheck.h"
#include "tests/distributions/DerivativeCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using varko::test::NearRel;
using varko::test::RelOnly;

namespace {

using Law = std::unique_ptr<DJ_Su>;

// Arguments go in as gamma, its estimated flag, delta, its flag. All three builders return the
// same pointer type, so the tests reach SB and SL through the DJ_Su interface.
Law Su(double gamma, double delta) { return std::make_unique<DJ_Su>(gamma, 0, delta, 0); }
Law Sb(double gamma, double delta) { return std::make_unique<DJ_Sb>(gamma, 0, delta, 0); }
Law Sl(double gamma, double delta) { return std::make_unique<DJ_Sl>(gamma, 0, delta, 0); }

constexpr double kPi = 3.14159265358979323846;

} // namespace

TEST(JohnsonLaws, DistributionFunctionAndDensityMatchReferences)
{
    struct Row {
        // A builder is stored instead of a law because a vector filled from a braced list copies
        // its elements, and a unique_ptr cannot be copied.
        std::function<Law()> make;
        double x;
        double cdf;
        double density;
    };
    const std::vector<Row> rows = {
        // /usr/bin/python3: scipy.stats.johnsonsu.cdf / .pdf (x, gamma, delta)
        {[] { return Su(0.5, 2); }, 1.3, 0.9960568831623463, 0.014262431287228174},
        {[] { return Su(-1, 0.7); }, -3, 0.011515726041639212, 0.006671092170534552},
        {[] { return Su(1, 1); }, 20, 0.9999986306587184, 3.341611365698399e-07},
        // Far left with a small delta, where ln(x + sqrt(x^2 + 1)) cancels to
        // ln 0 (scipy's johnsonsu answers 0 here): mpmath (40 digits)
        // ncdf(gamma + delta asinh(x)), delta / sqrt(1 + x^2) npdf(z).
        {[] { return Su(0, 0.1); }, -1e8, 0.027977703194503416, 6.420779727085217e-11},
        // scipy.stats.johnsonsb.cdf / .pdf (x, gamma, delta)
        {[] { return Sb(0.5, 1.2); }, 0.3, 0.3026627492833224, 1.9947358785045477},
        {[] { return Sb(-0.7, 2.0); }, 0.95, 0.9999998942175055, 2.3915278919699126e-05},
        {[] { return Sb(2, 0.5); }, 1e-3, 0.0730595003918948, 69.4437552292115},
        // scipy.stats.lognorm.cdf / .pdf (x, 1 / delta, scale = exp(-gamma / delta))
        {[] { return Sl(0.3, 1.5); }, 2.0, 0.909831928931798, 0.12196191226189225},
        {[] { return Sl(-1, 0.8); }, 0.05, 0.0003411607896513349, 0.019945585798768},
        {[] { return Sl(0, 1); }, 1, 0.5, 0.3989422804014327},
    };
    for (const Row& row : rows) {
        const Law law = row.make();
        const std::string at = std::string(law->GetCode()) + " at " + std::to_string(row.x);
        EXPECT_TRUE(RelOnly(law->Cdf(row.x), row.cdf, 1e-13)) << at;
        EXPECT_TRUE(RelOnly(law->Density(row.x), row.density, 1e-13)) << at;
    }
}

TEST(JohnsonLaws, EveryDerivativeMatchesFiniteDifferences)
{
    struct Case {
        std::function<Law()> make;
        // The points lie strictly inside the support, since SB and SL switch to constant answers
        // at its ends and a difference taken across that switch would mean nothing.
        std::vector<double> xs;
    };
    const std::vector<Case> cases = {
        {[] { return Su(0.5, 2); }, {-1.5, 0, 1.3, 4}},
        {[] { return Su(-1, 0.7); }, {-3, 2}},
        {[] { return Sb(0.5, 1.2); }, {0.1, 0.3, 0.9}},
        {[] { return Sb(-0.7, 2.0); }, {0.6}},
        {[] { return Sl(0.3, 1.5); }, {0.2, 2, 6}},
    };
    for (const Case& c : cases) {
        const Law law = c.make();
        for (double x : c.xs)
            lawtest::CheckDerivatives(*law, x);
    }
}

TEST(JohnsonLaws, TransformOperations)
{
    // Five-point central difference, whose error falls as h^4. The weights check out on f(t) = t:
    // (8 * 2h - 4h) / 12h = 1.
    auto diff = [](const std::function<double(double)>& f, double t, double h) {
        return (8 * (f(t + h) - f(t - h)) - (f(t + 2 * h) - f(t - 2 * h))) / (12 * h);
    };
    // With h = 1e-4 the outermost samples sit 2e-4 from x, so every sample stays inside the
    // support.
    const std::vector<std::pair<std::function<Law()>, double>> cases = {
        {[] { return Su(0, 1); }, -2.5}, {[] { return Su(0, 1); }, 0.7}, {[] { return Sb(0, 1); }, 0.2},
        {[] { return Sb(0, 1); }, 0.85}, {[] { return Sl(0, 1); }, 0.4}, {[] { return Sl(0, 1); }, 3},
    };
    for (const auto& [make, x] : cases) {
        const Law law = make();
        const DJ_Su& g = *law;
        const std::string at = std::string(law->GetCode()) + " at " + std::to_string(x);
        const double h = 1e-4;
        // Each order is compared with the difference of the order below it, so a mistake shows at
        // the first order that has it. Rounding adds roughly 1e-16 / 1e-4 = 1e-12 for values near
        // 1, well under the 1e-9 allowed.
        EXPECT_TRUE(NearRel(g.ArgTransformDx(x), diff([&](double t) { return g.ArgTransform(t); }, x, h), 1e-9)) << at;
        EXPECT_TRUE(NearRel(g.ArgTransformDx2(x), diff([&](double t) { return g.ArgTransformDx(t); }, x, h), 1e-9))
            << at;
        EXPECT_TRUE(NearRel(g.ArgTransformDx3(x), diff([&](double t) { return g.ArgTransformDx2(t); }, x, h), 1e-9))
            << at;
    }
    // The SU transform is asinh(x) = ln(x + sqrt(x^2 + 1)), which gives ln(2 + sqrt(5)) at 2.
    EXPECT_DOUBLE_EQ(Su(0, 1)->ArgTransform(2), std::log(2 + std::sqrt(5.0)));
    // The SB transform is ln(x / (1 - x)), so 0.8 gives ln(0.8 / 0.2) = ln 4.
    EXPECT_DOUBLE_EQ(Sb(0, 1)->ArgTransform(0.8), std::log(4.0));
    // Outside the support the transform and its derivatives answer 0 instead of evaluating the
    // formula: at 1.5 it would take the logarithm of -3, and the third derivative at 0 would
    // divide by zero.
    EXPECT_EQ(Sb(0, 1)->ArgTransform(1.5), 0);
    EXPECT_EQ(Sb(0, 1)->ArgTransformDx3(0), 0);
    EXPECT_EQ(Sl(0, 1)->ArgTransformDx(-1), 0);
}

TEST(JohnsonLaws, SupportGuardsAndFaults)
{
    const Law su = Su(0, 1);
    // With gamma = 0 and delta = 1, x = 0 maps to z = 0, so F is one half and the density is the
    // normal peak 1 / sqrt(2 pi).
    EXPECT_DOUBLE_EQ(su->Cdf(0), 0.5);
    EXPECT_DOUBLE_EQ(su->Density(0), 1 / std::sqrt(2 * kPi));

    const Law sb = Sb(0.5, 1.2);
    // The ends 0 and 1 themselves count as outside, so F is exactly 0 or 1 there and the density
    // is 0.
    EXPECT_EQ(sb->Cdf(1), 1);
    EXPECT_EQ(sb->Cdf(0), 0);
    EXPECT_EQ(sb->Cdf(-3), 0);
    EXPECT_EQ(sb->Cdf(7), 1);
    EXPECT_EQ(sb->Density(1), 0);
    // Beyond the support F does not depend on gamma or delta and the density stays 0, so
    // derivatives of every order are 0.
    EXPECT_EQ(sb->CdfDerivative(0, 1.5), 0);
    EXPECT_EQ(sb->CdfSecondDerivative(1, 1, -0.5), 0);
    EXPECT_EQ(sb->DensityDerivative(1, 0), 0);
    EXPECT_EQ(sb->DensitySecondDerivative(0, 1, 1), 0);
    EXPECT_EQ(sb->DensityDx(2), 0);
    EXPECT_EQ(sb->DensityDxDerivative(0, 2), 0);
    EXPECT_EQ(sb->DensityDx2(-2), 0);
    // The upper tail holds the same bounds as the distribution function.
    EXPECT_EQ(sb->Survival(7), 0);
    EXPECT_EQ(sb->Survival(1), 0);
    EXPECT_EQ(sb->Survival(-3), 1);
    // Inside the support the two tails must still add up to 1.
    EXPECT_NEAR(sb->Survival(0.3), 1 - sb->Cdf(0.3), 1e-15);

    const Law sl = Sl(0, 1);
    EXPECT_EQ(sl->Cdf(0), 0);
    EXPECT_EQ(sl->Cdf(-1), 0);
    // SL uses z = gamma + delta ln(x), which is 0 at x = 1 for these parameters, hence one half
    // here and in the survival function below.
    EXPECT_DOUBLE_EQ(sl->Cdf(1), 0.5);
    EXPECT_EQ(sl->Density(0), 0);
    EXPECT_EQ(sl->DensityDx2(-1), 0);
    EXPECT_EQ(sl->CdfDerivative(1, 0), 0);
    EXPECT_EQ(sl->Survival(-1), 1);
    EXPECT_DOUBLE_EQ(sl->Survival(1), 0.5);

    // A delta so large that z^2 overflows: a fault, answered by the fixed
    // values instead of the NaN of 0 * inf.
    const Law steep = Su(0, 1e300);
    // The side of the answer follows the sign of z: asinh(-2) is about -1.44, so z is near
    // -1.4e300 and F is 0, while x = 0.5 gives z near 4.8e299 and F is 1. The density and the
    // derivatives are 0 on both sides.
    EXPECT_EQ(steep->Cdf(-2), 0);
    EXPECT_EQ(steep->Cdf(0.5), 1);
    EXPECT_EQ(steep->Density(0.5), 0);
    EXPECT_EQ(steep->DensityDx2(0.5), 0);
    EXPECT_EQ(steep->DensityDxDerivative(1, 0.5), 0);
    EXPECT_EQ(steep->CdfSecondDerivative(1, 1, -0.5), 0);
}

TEST(JohnsonLaws, NamesParametersAndClones)
{
    struct Row {
        std::function<Law()> make;
        const char* code;
        const char* shortName;
        const char* fullName;
        // The domain kind goes with the bounds: 0 is the whole line, 1 the positive half-line and
        // 3 the interval from 0 to 1. An end without a limit is reported as 1e100 in size.
        int domain;
        double lower;
        double upper;
    };
    const std::vector<Row> rows = {
        {[] { return Su(0.5, 2); }, "D25", "Su-Дж", "Su-Джонсона", 0, -1e100, 1e100},
        {[] { return Sb(0.5, 2); }, "D23", "Sb-Дж", "Sb-Джонсона", 3, 0, 1},
        {[] { return Sl(0.5, 2); }, "D24", "Sl-Дж", "Sl-Джонсона", 1, 0, 1e100},
    };
    for (const Row& row : rows) {
        const Law law = row.make();
        EXPECT_STREQ(law->GetCode(), row.code);
        EXPECT_EQ(law->GetName(1), row.shortName);
        EXPECT_EQ(law->GetName(0), row.fullName);
        // The description is the name followed by both parameters with four decimals.
        EXPECT_EQ(law->GetDescription(1), std::string(row.shortName) + " (0.5000,2.0000)");
        EXPECT_EQ(law->GetParameterCount(), 2);
        EXPECT_EQ(law->GetDomainKind(), row.domain);
        EXPECT_EQ(law->GetLowerBound(), row.lower);
        EXPECT_EQ(law->GetUpperBound(), row.upper);
        EXPECT_EQ(law->GetParameterKind(0), 32);
        EXPECT_EQ(law->GetParameterKind(1), 32);
        EXPECT_EQ(law->GetParameterLowerBound(0), -1e100);
        EXPECT_EQ(law->GetParameterLowerBound(1), 0);
        EXPECT_EQ(law->GetParameterUpperBound(0), 1e100);
        EXPECT_EQ(law->GetParameterUpperBound(1), 1e100);

        // The law is changed before cloning, so a clone rebuilt from the original constructor
        // arguments would fail the checks on gamma and its flag.
        law->SetParameter(0, -0.25);
        law->SetEstimated(0, 1);
        // Clone returns a bare pointer that the caller has to release, so it goes straight into a
        // unique_ptr.
        std::unique_ptr<Distribution> copy(law->Clone());
        EXPECT_STREQ(copy->GetCode(), row.code);
        EXPECT_EQ(copy->GetName(0), row.fullName);
        EXPECT_EQ(copy->GetParameter(0), -0.25);
        EXPECT_EQ(copy->GetEstimated(0), 1);
        EXPECT_EQ(copy->GetParameter(1), 2);
        EXPECT_EQ(copy->GetEstimated(1), 0);
        // The point 0.4 lies inside all three supports, so equality here shows that the copy kept
        // its own law's transform and not just the parameters.
        EXPECT_EQ(copy->Cdf(0.4), law->Cdf(0.4)) << row.code;
    }

    // The lower bound of delta is exclusive, so 0 is invalid, and one invalid parameter makes the
    // whole set invalid. A gamma of -1e90 is still within its bounds of 1e100 either way.
    const Law law = Su(-1e90, 0);
    EXPECT_EQ(law->ParameterValid(0), 1);
    EXPECT_EQ(law->ParameterValid(1), 0);
    EXPECT_EQ(law->AreParametersValid(), 0);
    // Every non-zero index addresses delta.
    law->SetParameter(3, 0.5);
    EXPECT_EQ(law->GetParameter(1), 0.5);
    EXPECT_EQ(law->ParameterValid(2), 1);
    // A negative index counts as non-zero as well, so the flag lands on delta.
    law->SetEstimated(-1, 1);
    EXPECT_EQ(law->GetEstimated(1), 1);
    // The mixed second derivative for (0, 1) and (1, 0); (gamma, gamma) only
    // for (0, 0).
    const Law su = Su(0.5, 2);
    // Compared exactly, with no tolerance: both index orders must give the same number.
    EXPECT_EQ(su->CdfSecondDerivative(0, 1, 0.7), su->CdfSecondDerivative(1, 0, 0.7));
    EXPECT_EQ(su->DensitySecondDerivative(1, 0, 0.7), su->DensitySecondDerivative(0, 1, 0.7));
    // Indices above 1 fold onto delta, so (2, 2) is the second derivative by delta and index 4
    // below is the first.
    EXPECT_EQ(su->DensitySecondDerivative(2, 2, 0.7), su->DensitySecondDerivative(1, 1, 0.7));
    EXPECT_EQ(su->CdfDerivative(4, 0.7), su->CdfDerivative(1, 0.7));
}
