// Hotelling's forecast statistic: against R's predict.lm for one equation and
// numpy for two equations and for a lagged series forecast two steps ahead
// (hotelling_reference.R and hotelling_reference.py beside this file), its
// identities, its refusals, and the criterion form against the workbench form.

#include "models/ModelError.h"
#include "models/statistics/HotellingStat.h"
#include "tests/models/statistics/ModelFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace modeltest;

// The workbench form: the caller simulates n + tau rows and fits on n.
double Workbench(SEM& m, int n, int tau, bool byOls = true, int method = 0) {
    m.EstimateReducedForm(byOls, method, 0.0, 0.0, n);
    return HotellingStat().Compute(m, n, 0, 0, tau);
}

TEST(HotellingStatistic, AgreesWithRAndNumpy) {
    struct Case {
        const char* what;
        std::unique_ptr<SEM> model;
        int tau;
        std::vector<std::vector<double>> noise;
        double expected;
    };
    Case cases[] = {
        // R: ((y* - fit) / sqrt(se.fit^2 + residual.scale^2))^2.
        {"one equation, tau 1", OneEquation(), 1, {Noise1(31)}, 0.079646660429932473},
        {"one equation, tau 3", OneEquation(), 3, {Noise1(33)}, 0.28034169813489074},
        // numpy.
        {"two equations", TwoEquations(), 1, {Noise1(31), Noise2(31)}, 0.94571322264027724},
        {"series, tau 2", Series(), 2, {Noise1(32)}, 2.5284732203311724},
    };
    for (Case& c : cases) {
        Simulate(*c.model, 30 + c.tau, c.noise);
        EXPECT_NEAR(Workbench(*c.model, 30, c.tau), c.expected, 1e-10 * c.expected) << c.what;
        // Read only: the model keeps its rows and coefficients.
        EXPECT_EQ(c.model->SampleSize(), 30 + c.tau) << c.what;
    }
}

TEST(HotellingStatistic, ZeroWhenTheObservationIsTheForecast) {
    auto m = Series();
    Simulate(*m, 32, {Noise1(32)});
    m->EstimateReducedForm(true, 0, 0, 0, 30);
    // The forecasts of rows 31 and 32 from the fit on 30 rows, as the
    // statistic forms them: Pi x_t.
    const TMatrix fit = m->ReducedForm();
    TMatrix y = m->EndogenousSample();
    TMatrix x(3, 1);
    x.At(0, 0) = m->X().At(30, 0);
    x.At(1, 0) = m->X().At(30, 1);
    x.At(2, 0) = y.At(29, 0);
    const double forecast31 = fit.Multiply(x).At(0, 0);
    x.At(0, 0) = m->X().At(31, 0);
    x.At(1, 0) = m->X().At(31, 1);
    x.At(2, 0) = forecast31;
    const double forecast32 = fit.Multiply(x).At(0, 0);
    y.At(31, 0) = forecast32;
    m->RestoreSample(y, m->PredeterminedSample());
    EXPECT_EQ(HotellingStatistic(*m, 30, 2), 0.0);
    // Row 31 observed: the second step still takes the forecast of row 31.
    y.At(30, 0) += 5.0;
    m->RestoreSample(y, m->PredeterminedSample());
    EXPECT_EQ(HotellingStatistic(*m, 30, 2), 0.0);
}

TEST(HotellingStatistic, RefusesWhatHasNoLaw) {
    auto m = OneEquation();
    Simulate(*m, 6, {Noise1(6)});
    m->EstimateReducedForm(true, 0, 0, 0, 4);
    EXPECT_NO_THROW(HotellingStatistic(*m, 4, 1));
    EXPECT_THROW(HotellingStatistic(*m, 4, 0), ModelError);   // tau < 1
    EXPECT_THROW(HotellingStatistic(*m, 4, 3), ModelError);   // row n + tau beyond the data
    m->EstimateReducedForm(true, 0, 0, 0, 3);
    EXPECT_THROW(HotellingStatistic(*m, 3, 1), ModelError);   // n - K - G + 1 = 0
    // A reduced form that does not fit the model.
    auto other = TwoEquations();
    Simulate(*other, 10, {Noise1(10), Noise2(10)});
    EXPECT_THROW(HotellingStatistic(*other, 8, 1), ModelError);
}

// Klein's Model I (tests/data/klein): its three identities leave the 6 x 6
// covariance of the reduced-form residuals of rank 3, so the statistic has
// no value; it is refused, not formed from an inverse of rounding noise.
TEST(HotellingStatistic, KleinResidualCovarianceOfRankThreeIsRefused) {
    const std::filesystem::path folder = std::filesystem::path(VARKO_TEST_DATA) / "klein";
    SEM m((folder / "klein.mdl").string());
    std::vector<std::string> paths;
    for (int p = 1; p <= m.VariableCount(); ++p) paths.push_back((folder / (m.VariableNameOf(0, p) + ".dat")).string());
    m.LoadData(paths);
    const int n = m.SampleSize() - 1;
    m.EstimateReducedForm(true, 0, 0, 0, n);
    EXPECT_THROW(HotellingStatistic(m, n, 1), ModelError);
}

// The criterion simulates m observations and fits on m - tau: with formulas
// for the exogenous variables its data are those of the workbench form.
TEST(HotellingCriterion, EqualsTheWorkbenchFormOnTheSameData) {
    struct Case {
        const char* what;
        std::unique_ptr<SEM> model;
        int tau, estReduceForm;
        const char* method;
        int methodIndex;
    };
    Case cases[] = {
        {"(100), tau 1 fits on 99", OneEquation(), 1, 1, "M_OLS", 0},
        {"two equations by 2SLS", TwoEquations(), 1, 0, "M_2SLS", 1},
        {"two equations by LIML, tau 2", TwoEquations(), 2, 0, "M_LIML", 2},
        {"series, tau 3", Series(), 3, 1, "M_2SLS", 1},
    };
    for (Case& c : cases) {
        const int G = c.model->EndogenousCount();
        std::vector<std::vector<double>> noise = {Noise1(100), Noise2(100)};
        noise.resize(G);
        auto expectedModel = c.model->Copy();
        Simulate(*expectedModel, 100, noise);
        const double expected = Workbench(*expectedModel, 100 - c.tau, c.tau, c.estReduceForm != 0, c.methodIndex);

        CurrentModel current(std::move(c.model));
        auto request = Request({100}, noise);
        request->Set(NewParameterInt("tau", c.tau));
        request->Set(NewParameterString("method", c.method));
        request->Set(NewParameterDouble("xi1", 0.0));
        request->Set(NewParameterDouble("xi2", 0.0));
        request->Set(NewParameterInt("estreduceform", c.estReduceForm));
        Statistic_HotellingStat criterion;
        EXPECT_EQ(criterion.Statistic(request.get()), expected) << c.what;
        EXPECT_GT(expected, 0.0) << c.what;
    }
}

}  // namespace
