// The Anderson-Rubin statistic on Klein's Model I (tests/data/klein) against
// the F of R's anova(lm(r ~ 0 + Xi), lm(r ~ 0 + X)) at the stored
// coefficients 0 and at the 2SLS estimate (anderson_rubin_reference.R beside
// this file, R 4.2), its refusals, and the criterion form against the
// workbench form.

#include "models/ModelError.h"
#include "models/statistics/AndersonRubinStat.h"
#include "tests/models/statistics/ModelFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace modeltest;
namespace fs = std::filesystem;

std::unique_ptr<SEM> Klein() {
    const fs::path folder = fs::path(VARKO_TEST_DATA) / "klein";
    auto m = std::make_unique<SEM>((folder / "klein.mdl").string());
    std::vector<std::string> paths;
    for (int p = 1; p <= m->VariableCount(); ++p) paths.push_back((folder / (m->VariableNameOf(0, p) + ".dat")).string());
    m->LoadData(paths);
    return m;
}

TEST(AndersonRubinStatistic, KleinEquationsAgreeWithR) {
    auto m = Klein();
    const int n = m->SampleSize();
    const AndersonRubinStat ar;
    // Residual sums by normal equations, grouped as the statistic's
    // definition groups them, lose some digits on Klein's data (capital near
    // 200 beside a constant); R works by QR. 1e-8 relative.
    // The stored coefficients are 0: r = y_i. Equation 4 includes its own
    // variable only (m_i = 1, k_i = 0): r = y_4 whatever B holds.
    EXPECT_NEAR(ar.Compute(*m, n, 1, 0, 0), 18.014809084731386, 1e-8 * 18.01);
    EXPECT_NEAR(ar.Compute(*m, n, 2, 0, 0), 0.23898913542270478, 1e-8 * 0.239);
    EXPECT_NEAR(ar.Compute(*m, n, 3, 0, 0), 5.0836932970831734, 1e-8 * 5.08);
    EXPECT_NEAR(ar.Compute(*m, n, 4, 0, 0), 164.86838722503882, 1e-8 * 164.9);
    // At the 2SLS estimate.
    m->Estimate(1, 0.0, 0.0);
    EXPECT_NEAR(ar.Compute(*m, n, 1, 0, 0), 1.5541516459670663, 1e-8 * 1.55);
    EXPECT_NEAR(ar.Compute(*m, n, 2, 0, 0), 0.24596829521824701, 1e-8 * 0.246);
    EXPECT_NEAR(ar.Compute(*m, n, 3, 0, 0), 3.8199192299165809, 1e-8 * 3.82);
    EXPECT_NEAR(ar.Compute(*m, n, 4, 0, 0), 164.86838722503882, 1e-8 * 164.9);
    EXPECT_EQ(ar.LimitingLaw(*m, 1), "Shift(Scale(D21(3,6.5),2.166666666666667),0)");
}

TEST(AndersonRubinStatistic, RefusesWhatHasNoLaw) {
    auto m = OneEquation();  // includes every predetermined variable: k_i = K
    Simulate(*m, 10, {Noise1(10)});
    EXPECT_THROW(AndersonRubinStatistic(*m, 10, 1), ModelError);
    auto two = TwoEquations();  // K = 3, k_i = 2
    Simulate(*two, 10, {Noise1(10), Noise2(10)});
    EXPECT_NO_THROW(AndersonRubinStatistic(*two, 10, 1));
    EXPECT_THROW(AndersonRubinStatistic(*two, 9, 1), ModelError);  // not the sample size
    EXPECT_THROW(AndersonRubinStatistic(*two, 10, 0), ModelError);
    EXPECT_THROW(AndersonRubinStatistic(*two, 10, 3), ModelError);
    Simulate(*two, 3, {Noise1(3), Noise2(3)});  // n = K
    EXPECT_THROW(AndersonRubinStatistic(*two, 3, 1), ModelError);
}

// "sampleVolumeList" (50, 40): the criterion simulates 40 observations.
TEST(AndersonRubinCriterion, EqualsTheWorkbenchFormOnTheSameData) {
    auto model = TwoEquations();
    const std::vector<std::vector<double>> noise = {Noise1(50), Noise2(50)};
    auto expectedModel = model->Copy();
    Simulate(*expectedModel, 40, noise);
    const double expected1 = AndersonRubinStatistic(*expectedModel, 40, 1);
    const double expected2 = AndersonRubinStatistic(*expectedModel, 40, 2);
    EXPECT_NE(expected1, expected2);

    CurrentModel current(std::move(model));
    auto request = Request({50, 40}, noise);
    Statistic_AndersonRubinStat criterion;
    request->Set(NewParameterInt("num_eq", 1));
    EXPECT_EQ(criterion.Statistic(request.get()), expected1);
    request->Set(NewParameterInt("num_eq", 2));
    EXPECT_EQ(criterion.Statistic(request.get()), expected2);
}

}  // namespace
