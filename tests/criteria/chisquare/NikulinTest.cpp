// The Nikulin and Japaridze-Nikulin corrections, their limiting laws, and
// what the Nikulin test puts back into the request.

#include <gtest/gtest.h>

#include "criteria/gof/ChiSquareJaparidzeNikulin.h"
#include "criteria/gof/ChiSquareJaparidzeNikulinUngrouped.h"
#include "criteria/gof/ChiSquareNikulin.h"
#include "criteria/gof/ChiSquarePearsonUngrouped.h"
#include "distributions/D0Uniform.h"
#include "distributions/D9Normal.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "tests/criteria/chisquare/ChiSquareFixtures.h"

using namespace chitest;

namespace {

// N(0.1, 1.2) with both parameters flagged as estimated.
Distribution* Normal() { return new DShift(new DScale(new D9(), 1.2, 1), 0.1, 1); }

const std::vector<double> kValues = {-1.9, -1.2, -0.8, -0.5, -0.3, -0.1, 0.0, 0.2, 0.3,
                                     0.45, 0.6,  0.8,  1.1,  1.3,  1.7,  2.4, -0.6, 0.9};
const std::vector<double> kPoints = {-1.0, -0.3, 0.4, 1.0, 1.6};

// The statistics at the law as given (no estimation), counts [2 3 5 4 2 2].
// /usr/bin/python3 with numpy and scipy.stats.norm: X² = sum (n - Np)²/(Np);
// D the derivatives of the cell probabilities by mu and sigma, J = diag(1/s²,
// 2/s²), Jg = D diag(1/p) D^T, a = D (n/p), v = D (n/(N p)):
// Nikulin X² + a^T (J - Jg)^-1 a / N, Japaridze-Nikulin X² - N v^T Jg^-1 v.
TEST(ChiSquareCorrections, MatchAnIndependentComputation) {
    struct Row {
        const char* name;
        double value;
    };
    for (const Row& r : {Row{"Criterion_ChiSquarePearson", 0.9588548633077486},
                         Row{"Criterion_ChiSquareNikulin", 5.472564799462585},
                         Row{"Criterion_ChiSquareJaparidzeNikulin", 0.23500447215793907},
                         Row{"Criterion_ChiSquareJaparidzeNikulinUngrouped", 0.23500447215793907}}) {
        SCOPED_TRACE(r.name);
        auto request = Request(Exact(kValues), Normal(), new GroupingSettings(kPoints));
        auto* criterion = dynamic_cast<Criterion_ChiSquareBase*>(Create(r.name).release());
        ASSERT_NE(criterion, nullptr);
        const Observation s = criterion->StatisticObservation(request.get());
        EXPECT_NEAR(s.left, r.value, 1e-7);
        EXPECT_EQ(s.left, s.right);
        delete criterion;
    }
}

// Nothing estimated: every correction vanishes. The Nikulin test groups by
// the law's optimal points, so it is compared with the ungrouped Pearson test
// under that grouping.
TEST(ChiSquareCorrections, NothingEstimatedGivesPearson) {
    const std::vector<double> values = {0.05, 0.12, 0.31, 0.36, 0.44, 0.52, 0.58, 0.67, 0.71, 0.9, 0.93};
    auto own = Request(Exact(values), new D0(), new GroupingSettings(std::vector<double>{0.3, 0.5, 0.7}));
    const double pearson = Criterion_ChiSquarePearsonUngrouped().Statistic(own.get());
    EXPECT_DOUBLE_EQ(Criterion_ChiSquareJaparidzeNikulin().Statistic(own.get()), pearson);
    EXPECT_DOUBLE_EQ(Criterion_ChiSquareJaparidzeNikulinUngrouped().Statistic(own.get()), pearson);

    auto optimal = Request(Exact(values), new D0(), new GroupingSettings(GR_AOG, 4));
    const double nikulin = Criterion_ChiSquareNikulin().Statistic(optimal.get());
    EXPECT_GT(nikulin, 0);
    EXPECT_DOUBLE_EQ(nikulin, Criterion_ChiSquarePearsonUngrouped().Statistic(optimal.get()));
}

// Seven intervals, two estimated parameters: Japaridze-Nikulin 4 degrees of
// freedom, Nikulin 6. /usr/bin/python3: scipy.stats.chi2(4).cdf(3.0),
// chi2(6).cdf(3.0).
TEST(ChiSquareCorrections, LimitingLawsCountEstimatedParameters) {
    auto request = Request(Exact(kValues), Normal(), new GroupingSettings(GR_EFG, 7));
    std::unique_ptr<Distribution> jn(Criterion_ChiSquareJaparidzeNikulin().LimitingLaw(request.get()));
    std::unique_ptr<Distribution> nikulin(Criterion_ChiSquareNikulin().LimitingLaw(request.get()));
    ASSERT_NE(jn, nullptr);
    ASSERT_NE(nikulin, nullptr);
    EXPECT_NEAR(jn->Cdf(3.0), 0.4421745996289252, 1e-9);
    EXPECT_NEAR(nikulin->Cdf(3.0), 0.19115316946194183, 1e-9);
    // Three intervals leave no degree of freedom for two estimates.
    auto few = Request(Exact(kValues), Normal(), new GroupingSettings(GR_EFG, 3));
    EXPECT_EQ(Criterion_ChiSquareJaparidzeNikulin().LimitingLaw(few.get()), nullptr);
}

TEST(ChiSquareCorrections, NikulinPutsBackMethodAndGrouping) {
    for (GroupingSettings* grouping : {new GroupingSettings(GR_EG0, 5, -3, 3), new GroupingSettings(GR_EG1, 6, -2, 2),
                                       new GroupingSettings(kPoints), new GroupingSettings(GR_EFG, 7)}) {
        const GroupingSettings before = *grouping;
        SCOPED_TRACE(before.Type());
        auto request = Request(Exact(kValues), Normal(), grouping);
        request->GetStatisticOptions(ParamKey::StatisticOptions)->est_meth = 6;
        Criterion_ChiSquareNikulin().Statistic(request.get());
        const GroupingSettings* after = request->GetGroupingSettings(ParamKey::GroupingSettings);
        EXPECT_EQ(after->Type(), before.Type());
        EXPECT_EQ(after->Intervals(), before.Intervals());
        EXPECT_EQ(after->OwnPoints(), before.OwnPoints());
        EXPECT_EQ(request->GetStatisticOptions(ParamKey::StatisticOptions)->est_meth, 6);
    }
}

// A law whose estimated parameter does not move the interval probabilities
// has a singular grouped information: the statistic is not computed.
TEST(ChiSquareCorrections, SingularInformationIsNotComputed) {
    // All points far out in the left tail: every derivative is practically 0.
    auto request = Request(Exact(kValues), Normal(), new GroupingSettings(std::vector<double>{-1e6, -9e5}));
    EXPECT_EQ(Criterion_ChiSquareJaparidzeNikulin().StatisticObservation(request.get()).left, kStatisticNotComputed);
}

}  // namespace
