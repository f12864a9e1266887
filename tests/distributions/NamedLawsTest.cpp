// The named location-scale laws: they behave as their wrapper chain, copy
// themselves as their own class with their own code, and answer the Fisher
// information in closed form.

#include "distributions/Cauchy.h"
#include "distributions/D9Normal.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "distributions/ExpClass.h"
#include "distributions/Exponential.h"
#include "distributions/Laplace.h"
#include "distributions/LnNormal.h"
#include "distributions/Logistic.h"
#include "distributions/LawText.h"
#include "distributions/Maxwell.h"
#include "distributions/Normal.h"
#include "distributions/Rayleigh.h"
#include "distributions/Seminormal.h"
#include "tests/core/NumericCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using varko::test::NearRel;

namespace {

using Law = std::unique_ptr<Distribution>;

// A named law with shift m and scale s, both estimated.
using Maker = std::function<Law(double m, double s)>;

struct Named {
    const char* code;
    Maker make;
};

const std::vector<Named>& TwoParameterLaws()
{
    static const std::vector<Named> laws = {
        {"Normal", [](double m, double s) { return std::make_unique<Normal>(m, 1, s, 1); }},
        {"Exp", [](double m, double s) { return std::make_unique<Exponential>(m, 1, s, 1); }},
        {"LnNormal", [](double m, double s) { return std::make_unique<LnNormal>(m, 1, s, 1); }},
        {"Cauchy", [](double m, double s) { return std::make_unique<Cauchy>(m, 1, s, 1); }},
        {"Laplace", [](double m, double s) { return std::make_unique<Laplace>(m, 1, s, 1); }},
        {"Logistic", [](double m, double s) { return std::make_unique<Logistic>(m, 1, s, 1); }},
        {"Maxwell", [](double m, double s) { return std::make_unique<Maxwell>(m, 1, s, 1); }},
        {"Rayleigh", [](double m, double s) { return std::make_unique<Rayleigh>(m, 1, s, 1); }},
        // The half-normal law keeps the shift wrapper's code.
        {"DShift", [](double m, double s) { return std::make_unique<Seminormal>(m, 1, s, 1); }},
    };
    return laws;
}

} // namespace

TEST(NamedLaws, ValuesAreThoseOfTheLocationScaleLaw)
{
    struct Row {
        std::function<Law()> make;
        double x, cdf, density;
    };
    const std::vector<Row> rows = {
        // /usr/bin/python3: scipy.stats.norm(loc=0.7, scale=1.5).cdf(x), .pdf(x)
        {[] { return std::make_unique<Normal>(0.7, 0, 1.5, 0); }, -0.4, 0.23167757463479827, 0.20325528464034479},
        // scipy.stats.expon(loc=0.7, scale=1.5)
        {[] { return std::make_unique<Exponential>(0.7, 0, 1.5, 0); }, 2.2, 0.6321205588285578, 0.2452529607809615},
        // scipy.stats.lognorm(s=1.5, scale=exp(0.7))
        {[] { return std::make_unique<LnNormal>(0.7, 0, 1.5, 0); }, 3.1, 0.6131740663847309, 0.0823182013118609},
        // scipy.stats.<law>(loc=0.7, scale=1.5).cdf(x), .pdf(x) for cauchy, laplace,
        // logistic, maxwell, rayleigh, halfnorm
        {[] { return std::make_unique<Cauchy>(0.7, 0, 1.5, 0); }, -0.4, 0.2985897903475289, 0.1379956153975971},
        {[] { return std::make_unique<Laplace>(0.7, 0, 1.5, 0); }, 2.2, 0.8160602794142788, 0.12262648039048075},
        {[] { return std::make_unique<Logistic>(0.7, 0, 1.5, 0); }, -0.4, 0.3244636770105458, 0.14612466620756132},
        {[] { return std::make_unique<Maxwell>(0.7, 0, 1.5, 0); }, 2.2, 0.19874804309879932, 0.32262763269219125},
        {[] { return std::make_unique<Rayleigh>(0.7, 0, 1.5, 0); }, 2.2, 0.3934693402873667, 0.40435377314175563},
        {[] { return std::make_unique<Seminormal>(0.7, 0, 1.5, 0); }, 2.2, 0.6826894921370861, 0.3226276326921911},
        // scipy.stats.gennorm(beta=1.5, loc=0.7, scale=2)
        {[] { return std::make_unique<ExpClass>(1.5, 0, 0.7, 0, 2, 0); }, -1.9, 0.06365673510347981,
         0.06290009651934492},
    };
    for (const Row& row : rows) {
        const Law law = row.make();
        EXPECT_TRUE(NearRel(law->Cdf(row.x), row.cdf, 1e-13)) << law->GetCode();
        EXPECT_TRUE(NearRel(law->Density(row.x), row.density, 1e-13)) << law->GetCode();
    }
    // The log-normal density at 1 with m = 0 and s = 1 is 1 / sqrt(2 pi).
    EXPECT_TRUE(NearRel(LnNormal(0, 1, 1, 1).Density(1), 0.3989422804014327, 1e-14));
}

TEST(NamedLaws, TextNamesAndParametersAreTheChains)
{
    const Normal normal(0, 1, 1, 1);
    EXPECT_STREQ(normal.GetCode(), "Normal");
    EXPECT_EQ(normal.GetText(), "Shift(Scale(D9(),1.000000000000000000?),0.000000000000000000?)");
    EXPECT_EQ(normal.GetDescription(1), "N(0.0000,1.0000)");
    EXPECT_EQ(Normal(0, 0, 1, 0).GetText(), "Shift(Scale(D9(),1.000000000000000000),0.000000000000000000)");
    EXPECT_EQ(normal.GetParameterCount(), 2);
    EXPECT_EQ(normal.GetParameterKind(0), 2);
    EXPECT_EQ(normal.GetParameterKind(1), 1);

    const LnNormal ln(0.5, 0, 2, 1);
    EXPECT_STREQ(ln.GetCode(), "LnNormal");
    EXPECT_EQ(ln.GetText(), "Ln(Shift(Scale(D9(),2.000000000000000000?),0.500000000000000000))");
    EXPECT_EQ(ln.GetParameter(0), 2);
    EXPECT_EQ(ln.GetParameter(1), 0.5);

    const ExpClass expClass(1.5, 1, 0.5, 0, 2, 1);
    EXPECT_STREQ(expClass.GetCode(), "ExpClass");
    EXPECT_EQ(expClass.GetParameterCount(), 3);
    EXPECT_EQ(expClass.GetParameter(0), 1.5);
    EXPECT_EQ(expClass.GetParameter(1), 2);
    EXPECT_EQ(expClass.GetParameter(2), 0.5);
    EXPECT_EQ(expClass.GetEstimated(0), 1);
    EXPECT_EQ(expClass.GetEstimated(1), 1);
    EXPECT_EQ(expClass.GetEstimated(2), 0);
    EXPECT_EQ(expClass.GetText(),
              "Shift(Scale(D26(1.500000000000000000?),2.000000000000000000?),0.500000000000000000)");
    EXPECT_STREQ(Exponential(0, 0, 1, 0).GetCode(), "Exp");
    EXPECT_STREQ(Cauchy(0, 0, 1, 0).GetCode(), "Cauchy");
    EXPECT_STREQ(Laplace(0, 0, 1, 0).GetCode(), "Laplace");
    EXPECT_STREQ(Logistic(0, 0, 1, 0).GetCode(), "Logistic");
    EXPECT_STREQ(Maxwell(0, 0, 1, 0).GetCode(), "Maxwell");
    EXPECT_STREQ(Rayleigh(0, 0, 1, 0).GetCode(), "Rayleigh");
    EXPECT_STREQ(Seminormal(0, 0, 1, 0).GetCode(), "DShift");
}

TEST(NamedLaws, CopiesAreTheNamedClassWithValuesAsTheyAre)
{
    for (const Named& named : TwoParameterLaws()) {
        Law law = named.make(0.7, -1);
        // A scale not above 0 becomes 0.9 when the law is made...
        EXPECT_EQ(law->GetParameter(0), 0.9) << named.code;
        law->SetCode("Renamed");
        law->SetEstimated(1, 0);
        Law copy(law->Clone());
        EXPECT_STREQ(copy->GetCode(), named.code);
        EXPECT_EQ(copy->GetParameter(1), 0.7) << named.code;
        EXPECT_EQ(copy->GetEstimated(1), 0) << named.code;
        EXPECT_EQ(copy->GetEstimated(0), 1) << named.code;
        // ...but a copy keeps the values it is given, valid or not.
        law->SetParameter(0, -1);
        copy.reset(law->Clone());
        EXPECT_EQ(copy->GetParameter(0), -1) << named.code;
        EXPECT_EQ(copy->ParameterValid(0), 0) << named.code;
        // The copy is a named law of its own: its closed forms answer.
        copy->SetParameter(0, 2);
        EXPECT_EQ(copy->FisherInformation(0, 0), named.make(0, 2)->FisherInformation(0, 0)) << named.code;
    }
    const ExpClass expClass(1.5, 1, 0.7, 0, 2, 1);
    const Law copy(expClass.Clone());
    EXPECT_STREQ(copy->GetCode(), "ExpClass");
    EXPECT_EQ(copy->GetText(), expClass.GetText());
    EXPECT_NE(dynamic_cast<ExpClass*>(copy.get()), nullptr);
}

TEST(NamedLaws, FisherInformationMatchesIntegration)
{
    // Entries at (scale, scale), (shift, shift) and (scale, shift) with
    // m = 0.7 and s = 1.5. mpmath (30 digits): quad over the support of
    // mp.diff(log f, p) mp.diff(log f, q) f, f written out with loc and
    // scale. The shift of the one-sided laws is a threshold of the support
    // and has no entry, except Maxwell's, whose density vanishes with its
    // slope there: its whole matrix is regular. The location entries of
    // Laplace (1/s^2) and of the logistic law (1/(3 s^2)) are the integrals,
    // not 0.
    struct Row {
        const char* code;
        double scale, shift, cross = 0;
    };
    const std::vector<Row> rows = {
        {"Normal", 0.88888888888888889, 0.44444444444444444},
        {"Exp", 0.44444444444444444, 0},
        {"LnNormal", 0.88888888888888889, 0.44444444444444444},
        {"Cauchy", 0.22222222222222222, 0.22222222222222222},
        {"Laplace", 0.44444444444444444, 0.44444444444444444},
        {"Logistic", 0.63553601980688191, 0.14814814814814815},
        {"Maxwell", 2.6666666666666667, 1.3333333333333333, 1.4184614414273161882},
        {"Rayleigh", 1.7777777777777778, 0},
        {"DShift", 0.88888888888888889, 0},
    };
    for (const Row& row : rows) {
        Law law;
        for (const Named& named : TwoParameterLaws())
            if (std::string(named.code) == row.code)
                law = named.make(0.7, 1.5);
        ASSERT_TRUE(law) << row.code;
        EXPECT_TRUE(NearRel(law->FisherInformation(0, 0), row.scale, 1e-15)) << row.code;
        EXPECT_TRUE(NearRel(law->FisherInformation(1, 1), row.shift, 1e-15)) << row.code;
        EXPECT_NEAR(law->FisherInformation(0, 1), row.cross, 1e-15 * row.cross) << row.code;
        EXPECT_NEAR(law->FisherInformation(1, 0), row.cross, 1e-15 * row.cross) << row.code;
    }
    // The closed forms read the scale as it is now.
    Normal normal(0, 1, 1, 1);
    normal.SetParameter(0, 2);
    EXPECT_DOUBLE_EQ(normal.FisherInformation(1, 1), 0.25);
    EXPECT_DOUBLE_EQ(normal.FisherInformation(0, 0), 0.5);
    EXPECT_EQ(normal.FisherInformation(2, 2), 0);
    const Maxwell maxwell(0, 1, 1, 1);
    EXPECT_DOUBLE_EQ(maxwell.FisherInformation(0, 0), 6);
    EXPECT_DOUBLE_EQ(maxwell.FisherInformation(1, 1), 3);
    EXPECT_DOUBLE_EQ(maxwell.FisherInformation(0, 1), 4 * std::sqrt(2 / 3.14159265358979323846));
    EXPECT_EQ(maxwell.FisherInformation(2, 2), 0);
    EXPECT_EQ(Cauchy(0, 1, 1, 1).FisherInformation(0, 1), 0);
}

TEST(NamedLaws, MaxwellFisherMatrixMatchesTheNumericOne)
{
    // The plain chain the text form reads back has no closed form: the
    // base integrates the products of its scores numerically. Its parameters
    // are in the same order (scale, then shift). Its integration starts a
    // little above the threshold, which costs the shift entry about 1e-4.
    const Maxwell named(0.7, 1, 1.5, 1);
    const std::unique_ptr<Distribution> chain(ParseDistribution(named.GetText(), nullptr));
    ASSERT_TRUE(chain);
    ASSERT_STREQ(chain->GetCode(), "DShift");
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_NEAR(chain->FisherInformation(i, j), named.FisherInformation(i, j),
                        5e-4 * named.FisherInformation(i, j))
                << i << " " << j;
}

TEST(NamedLaws, ExpClassFisherMatrix)
{
    // Indices: 0 shape, 1 scale, 2 shift. mpmath (30 digits): quad over the
    // line of the products of the scores of
    // log(theta) - |(x - m) / sigma|^theta - log(2 sigma Gamma(1/theta)), m = 0.7.
    struct Row {
        double theta, sigma;
        double tt, ss, mm, ts;
    };
    for (const Row& r : {Row{2, 1, 0.18456434587189115, 2, 2, -0.51824498698928826},
                         Row{1.5, 2, 0.51941597381603799, 0.375, 0.37094329868377315, -0.39392186140447051}}) {
        const ExpClass law(r.theta, 1, 0.7, 1, r.sigma, 1);
        const std::string at = "theta " + std::to_string(r.theta);
        EXPECT_TRUE(NearRel(law.FisherInformation(0, 0), r.tt, 1e-13)) << at;
        EXPECT_TRUE(NearRel(law.FisherInformation(1, 1), r.ss, 1e-13)) << at;
        EXPECT_TRUE(NearRel(law.FisherInformation(2, 2), r.mm, 1e-13)) << at;
        EXPECT_TRUE(NearRel(law.FisherInformation(0, 1), r.ts, 1e-13)) << at;
        EXPECT_TRUE(NearRel(law.FisherInformation(1, 0), r.ts, 1e-13)) << at;
        // The shift is uncorrelated with the others by symmetry.
        for (int i : {0, 1}) {
            EXPECT_EQ(law.FisherInformation(i, 2), 0) << at;
            EXPECT_EQ(law.FisherInformation(2, i), 0) << at;
        }
    }
    // theta = 1 is the Laplace law: shift entry 1 / sigma^2.
    EXPECT_DOUBLE_EQ(ExpClass(1, 0, 0, 1, 2, 1).FisherInformation(2, 2), 0.25);
}
