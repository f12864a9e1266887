// Simulation of model data: X from the exogenous variables, U from the noise
// laws or given samples, Y row by row with the lags taken from earlier rows;
// the progress texts, the seeds, and what is refused before anything changes.

#include "core/Log.h"
#include "core/Parser.h"
#include "core/Random15.h"
#include "distributions/D9Normal.h"
#include "models/ModelError.h"
#include "models/SEM.h"
#include "models/TSM.h"
#include "samples/Sample.h"

#include <gtest/gtest.h>

#include <cmath>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

using Values = std::vector<double>;
using Noise = std::vector<std::span<const double>>;

// Copies column j, counted from 0, from the first row down, so that a test can compare a whole
// series in one expectation. A matrix without rows gives an empty vector.
Values Column(const TMatrix& a, int j) {
    Values values;
    for (int i = 0; i < a.Rows(); ++i) {
        values.push_back(a.At(i, j));
    }
    return values;
}

// A main window stand-in on the calling thread: status texts arrive at once.
class StatusRecorder : public UiSink {
public:
    // Registration lasts exactly as long as the object. The destructor sets the sink to null
    // instead of putting an earlier one back, so the lifetimes of two recorders must not overlap.
    StatusRecorder() { SetUiSink(this); }
    ~StatusRecorder() override { SetUiSink(nullptr); }
    void AppendMessageLine(const std::string&) override {}
    void SetStatusPanelText(const std::string& text) override { texts.push_back(text); }
    // Answering true here and running posted calls on the spot means that texts is complete, and
    // in order of arrival, as soon as a simulation call returns.
    bool IsGuiThread() const override { return true; }
    void PostToGuiThread(std::function<void()> call) override { call(); }

    std::vector<std::string> texts;
};

// y[1](t) = a y[1](t-lag) + e[1](t).
void BuildAutoregression(SEM& m, int lag, double a) {
    m.AddEndogenous();
    // The lag comes first, then the number of the endogenous variable.
    m.AddLaggedEndogenous(lag, 1);
    // Positions in an equation count the endogenous variables first: 1 is y[1] and 2 is the lagged
    // column, so this switches on the single coefficient that receives the value a.
    m.SetIncluded(1, 2, true);
    m.SetParameters({a});
}

TEST(SEMSimulation, FirstOrderRecursionStartsFromZeroLag) {
    SEM m;
    BuildAutoregression(m, 1, 0.5);
    // The values are short binary fractions, so every step is exact and EXPECT_EQ may be used on
    // doubles: y = 1, -1.5, 0, 3.5, 0.5.
    const Values u = {1.0, -2.0, 0.75, 3.5, -1.25};
    // This call fixes n and lays out X, even though the model has no exogenous variable. It has to
    // come before the endogenous step, which works on that n.
    m.SimulateExogenous(5);
    const Noise noise = {u};
    m.SimulateEndogenousFromSamples(noise);

    ASSERT_EQ(5, m.SampleSize());
    EXPECT_EQ(u, Column(m.U(), 0));
    Values y = {u[0]};
    for (int t = 1; t < 5; ++t) {
        y.push_back(0.5 * y[t - 1] + u[t]);
    }
    EXPECT_EQ(y, Column(m.Y(), 0));
    // The lagged column holds the earlier rows of Y, and 0 at the start.
    EXPECT_EQ(Values({0.0, y[0], y[1], y[2], y[3]}), Column(m.X(), 0));
}

// Builds a system sample whose records reproduce the given doubles exactly. Records are numbered
// from 1, each value is passed twice, and both sizes in the header are taken from the number of
// values. The caller owns the sample; the model is handed plain pointers, so the sample must
// outlive the call.
std::unique_ptr<Sample> ExactSample(const Values& values) {
    std::vector<Observation> records;
    for (std::size_t k = 0; k < values.size(); ++k) {
        records.emplace_back(static_cast<std::int32_t>(k + 1), values[k], values[k], 1);
    }
    const SampleHeader header("u", 0, static_cast<std::int32_t>(values.size()),
                              static_cast<std::int64_t>(values.size()), 0, 0, 0, 0);
    return std::make_unique<Sample>(header, records);
}

// The noise of a job comes as samples of the system: their exact values.
TEST(SEMSimulation, NoiseFromSamplesOfTheSystem) {
    SEM m;
    BuildAutoregression(m, 1, 0.5);
    const Values u = {1.0, -2.0, 0.75};
    const std::unique_ptr<Sample> sample = ExactSample(u);
    const std::unique_ptr<Sample> shorter = ExactSample({1.0, 2.0});
    m.SimulateExogenous(3);
    const std::vector<const Sample*> samples = {sample.get()};
    m.SimulateEndogenousFromSamples(samples);
    EXPECT_EQ(u, Column(m.U(), 0));
    // Traced with a = 0.5: 1, then 0.5 * 1 - 2 = -1.5, then 0.5 * -1.5 + 0.75 = 0.
    EXPECT_EQ(Values({1.0, -1.5, 0.0}), Column(m.Y(), 0));

    // Three lists that do not fit one equation with n = 3: a sample of two values, a null pointer,
    // and no sample at all. U must still hold the earlier noise after each, so the list has to be
    // checked before U is written.
    const std::vector<const Sample*> refused[] = {{shorter.get()}, {nullptr}, {}};
    for (const auto& list : refused) {
        EXPECT_THROW(m.SimulateEndogenousFromSamples(list), ModelError);
        EXPECT_EQ(u, Column(m.U(), 0));
    }
}

TEST(SEMSimulation, LagOfThreeLeavesThreeZeroRows) {
    SEM m;
    BuildAutoregression(m, 3, -0.5);
    const Values u = {1, 2, 3, 4, 5, 6, 7};
    m.SimulateExogenous(7);
    m.SimulateEndogenousFromSamples(Noise{u});
    const Values y = Column(m.Y(), 0);
    // The first three rows have no earlier row to reach, so y equals u there. From row 4 on, each
    // row uses the one three before it; the last uses y[3] = 3.5, itself already recursive, and
    // gives 7 - 1.75 = 5.25.
    EXPECT_EQ(Values({1, 2, 3, 4 - 0.5 * 1, 5 - 0.5 * 2, 6 - 0.5 * 3, 7 - 0.5 * y[3]}), y);
    EXPECT_EQ(Values({0, 0, 0, y[0], y[1], y[2], y[3]}), Column(m.X(), 0));
}

// Reference: R 4, u = c(0.5, -1.2, 0.3, 2.0, -0.7, 0.1, 1.4, -0.9), z = 1 + 0.9 * (1:8),
// sprintf("%.17g", stats::filter(u, c(0.6, -0.3), method = "recursive")) and
// the same of filter(u + 0.25 * z, ...): the recursion from zero start values.
TEST(SEMSimulation, AutoregressionMatchesRecursiveFilter) {
    const Values u = {0.5, -1.2, 0.3, 2.0, -0.7, 0.1, 1.4, -0.9};
    struct Case {
        bool trend;
        Values parameters;
        Values expected;
    };
    const Case cases[] = {
        {false,
         {0.6, -0.3},
         {0.5, -0.89999999999999991, -0.3899999999999999, 2.036, 0.63860000000000006, -0.12763999999999998,
          1.1318359999999998, -0.18260640000000017}},
        {true,
         {0.25, 0.6, -0.3},
         {0.97499999999999998, 0.084999999999999964, 0.98350000000000004, 3.7145999999999999, 2.6087100000000003,
          2.1508460000000005, 3.7328945999999994, 2.7444829599999991}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trend ? "with trend" : "without trend");
        TSM m;
        // Each call adds one more lag, so two calls give the second order recursion that the
        // coefficients 0.6 and -0.3 belong to.
        m.IncreaseOrder();
        m.IncreaseOrder();
        if (c.trend) {
            m.SetTrend("1+0.9*t");
        }
        // The trend's coefficient comes before those of the lags. With trend the first two rows
        // are 0.5 + 0.25 * 1.9 = 0.975 and -1.2 + 0.25 * 2.8 + 0.6 * 0.975 = 0.085.
        m.SetParameters(c.parameters);
        m.SimulateExogenous(8);
        m.SimulateEndogenousFromSamples(Noise{u});
        const Values y = Column(m.Y(), 0);
        ASSERT_EQ(c.expected.size(), y.size());
        for (std::size_t t = 0; t < y.size(); ++t) {
            // A tolerance is needed because the reference adds its terms in its own order, so the
            // last bits may differ.
            EXPECT_NEAR(c.expected[t], y[t], 1e-14) << "t = " << t + 1;
        }
        if (c.trend) {
            // The trend is column 0 of X. Row index 7 is t = 8, because t counts from 1, which
            // gives 8.2.
            EXPECT_DOUBLE_EQ(1 + 0.9 * 8, m.X().At(7, 0));
        }
    }
}

// y[1](t), y[2](t), z[1](t) = 1+0.5*t, z[2](t) = cos(t), y[2](t-1);
// equation 1: g(1,2) = 0.5, h(1,1) = 0.8; equation 2: g(2,1) = -0.4,
// h(2,2) = -1.5, h(2,3) = 0.3. So B = [[1, 0.5], [-0.4, 1]],
// Gamma = [[0.8, 0, 0], [0, -1.5, 0.3]].
// Reference: numpy 1.x, y_t = numpy.linalg.solve(B, Gamma @ x_t + u_t) for
// t = 1 .. 6, x_t = (1 + 0.5 t, cos t, y2(t-1) or 0 at t = 1),
// u1 = (0.3, -0.8, 1.1, 0.25, -0.6, 0.9), u2 = (-0.5, 0.4, 0.7, -1.3, 0.2, 0.05).
TEST(SEMSimulation, SimultaneousEquationsMatchRowByRowSolve) {
    SEM m;
    m.AddEndogenous();
    m.AddEndogenous();
    m.AddExogenousExpression("1+0.5*t");
    m.AddExogenousExpression("cos(t)");
    m.AddLaggedEndogenous(1, 2);
    // Positions run over y[1], y[2], z[1], z[2], y[2](t-1) as 1 to 5, so position 3 in equation 1
    // is h(1,1) and position 5 in equation 2 is h(2,3).
    m.SetIncluded(1, 2, true);
    m.SetIncluded(1, 3, true);
    m.SetIncluded(2, 1, true);
    m.SetIncluded(2, 4, true);
    m.SetIncluded(2, 5, true);
    // Values are taken equation by equation, and by position within an equation. The g
    // coefficients stand on the left-hand side with y: at t = 1 equation 1 reads y1 + 0.5 * y2 =
    // 0.8 * 1.5 + 0.3 = 1.5, which the expected 1.796 and -0.592 satisfy.
    m.SetParameters({0.5, 0.8, -0.4, -1.5, 0.3});
    // The seventh value lies beyond n = 6, and a third, empty sample is passed for a model of two
    // equations. Both surpluses must be ignored: a sample may be longer than n and a list longer
    // than the number of equations.
    const Values u1 = {0.3, -0.8, 1.1, 0.25, -0.6, 0.9, 99};
    const Values u2 = {-0.5, 0.4, 0.7, -1.3, 0.2, 0.05};
    const Values extra = {};
    m.SimulateExogenous(6);
    m.SimulateEndogenousFromSamples(Noise{u1, u2, extra});

    const double expected[6][2] = {
        {1.7960222745009209, -0.59204454900184111}, {0.31391379578326611, 0.97217240843346786},
        {1.5513998052372047, 3.0972003895255908},   {1.9543226882695439, 1.3913546234609129},
        {1.7533695379819023, 0.8932609240361955},   {3.8842821469852882, 0.43143570602942494},
    };
    for (int t = 0; t < 6; ++t) {
        EXPECT_NEAR(expected[t][0], m.Y().At(t, 0), 1e-14) << "t = " << t + 1;
        EXPECT_NEAR(expected[t][1], m.Y().At(t, 1), 1e-14) << "t = " << t + 1;
        // The lagged column is compared exactly, unlike Y itself, since it has to be the stored
        // value of the row before and not a recomputed one.
        EXPECT_EQ(t == 0 ? 0.0 : m.Y().At(t - 1, 1), m.X().At(t, 2));
    }
    EXPECT_EQ(4.0, m.X().At(5, 0));
}

// The rounding every simulated series and its pinned statistics rest on, to
// the bit: for each row, B^-1 Gamma x_t term by term with each product in
// long double rounded into a double sum, the same for B^-1 u_t, and the two
// added in long double and rounded once; the lagged columns of x_t from the
// rows before.
TEST(SEMSimulation, EachRowIsRoundedAsTheRowByRowRecursion) {
    SEM m;
    m.AddEndogenous();
    m.AddEndogenous();
    m.AddExogenousExpression("1+0.5*t");
    m.AddExogenousExpression("cos(t)");
    m.AddLaggedEndogenous(1, 2);
    // Adds the fourth column of X, y[1](t-2), at position 6. Two different lags on two different
    // variables show a mix-up of row or column that a single lag could hide.
    m.AddLaggedEndogenous(2, 1);
    m.SetIncluded(1, 2, true);
    m.SetIncluded(1, 3, true);
    m.SetIncluded(1, 6, true);
    m.SetIncluded(2, 1, true);
    m.SetIncluded(2, 4, true);
    m.SetIncluded(2, 5, true);
    m.SetIncluded(2, 6, true);
    m.SetParameters({0.5, 0.8, -0.35, -0.4, -1.5, 0.3, 0.45});
    const int n = 64;
    Values u1, u2;
    // Sines and cosines fill the whole mantissa, so a change in rounding shows in the last bits,
    // and 64 rows let the lags carry such a difference onward.
    for (int t = 1; t <= n; ++t) {
        u1.push_back(std::sin(0.37 * t * t) * 1.7);
        u2.push_back(std::cos(0.11 * t * t * t) / 3);
    }
    m.SimulateExogenous(n);
    m.SimulateEndogenousFromSamples(Noise{u1, u2});

    // The product B^-1 Gamma is formed once and then applied to each x_t. Working out Gamma x_t
    // first and multiplying by B^-1 afterwards is equal in algebra but rounds differently.
    const TMatrix Bi = m.B().Inverse();
    const TMatrix BiGamma = Bi.Multiply(m.Gamma());
    const int K = m.PredeterminedCount();
    ASSERT_EQ(K, 4);
    std::vector<Values> y(static_cast<std::size_t>(n), Values(2, 0.0));
    for (int t = 0; t < n; ++t) {
        // The two exogenous columns are read from the model, but the lagged entries come from this
        // loop's own y. The replay is therefore an independent recursion, and the model's lagged
        // columns are checked against it below.
        Values x = {m.X().At(t, 0), m.X().At(t, 1), t >= 1 ? y[t - 1][1] : 0.0, t >= 2 ? y[t - 2][0] : 0.0};
        const double u[2] = {u1[t], u2[t]};
        for (int i = 0; i < 2; ++i) {
            double fromX = 0.0, fromU = 0.0;
            // The cast back to double after every term is the point: keeping the running sum in
            // long double and rounding once at the end would give other last bits.
            for (int j = 0; j < K; ++j) fromX = static_cast<double>(fromX + static_cast<long double>(BiGamma.At(i, j)) * x[j]);
            for (int j = 0; j < 2; ++j) fromU = static_cast<double>(fromU + static_cast<long double>(Bi.At(i, j)) * u[j]);
            // The two partial sums are kept apart until here. Adding the noise terms into the
            // running sum of fromX would change the order of rounding.
            y[t][i] = static_cast<double>(static_cast<long double>(fromX) + fromU);
        }
        for (int j = 0; j < K; ++j) EXPECT_EQ(m.X().At(t, j), x[j]) << "t = " << t + 1 << ", column " << j;
        EXPECT_EQ(m.Y().At(t, 0), y[t][0]) << "t = " << t + 1;
        EXPECT_EQ(m.Y().At(t, 1), y[t][1]) << "t = " << t + 1;
    }
}

// Reference: numpy, numpy.linalg.solve([[1, 0.5], [-0.4, 1]], (u1, u2)) per row.
TEST(SEMSimulation, WithoutPredeterminedVariablesThereIsNoX) {
    SEM m;
    m.AddEndogenous();
    m.AddEndogenous();
    m.SetIncluded(1, 2, true);
    m.SetIncluded(2, 1, true);
    m.SetParameters({0.5, -0.4});
    // With no predetermined variable this call still sets n = 3, while X stays an empty 0 by 0
    // matrix.
    m.SimulateExogenous(3);
    // The spans view temporary vectors, which live until the end of this full expression. That is
    // long enough for the call, but the same list kept in a named Noise would dangle. Row 1 gives
    // y1 = (0.3 + 0.5 * 0.5) / 1.2 = 0.4583.
    m.SimulateEndogenousFromSamples(Noise{Values{0.3, -0.8, 1.1}, Values{-0.5, 0.4, 0.7}});
    EXPECT_EQ(0, m.X().Rows());
    EXPECT_EQ(0, m.X().Cols());
    const double expected[3][2] = {
        {0.45833333333333337, -0.31666666666666671},
        {-0.83333333333333337, 0.066666666666666638},
        {0.625, 0.95000000000000018},
    };
    for (int t = 0; t < 3; ++t) {
        EXPECT_NEAR(expected[t][0], m.Y().At(t, 0), 1e-15);
        EXPECT_NEAR(expected[t][1], m.Y().At(t, 1), 1e-15);
    }
}

TEST(SEMSimulation, OnlyEquationsWithAChosenLawGetNoise) {
    SEM m;
    for (int i = 0; i < 3; ++i) {
        m.AddEndogenous();
    }
    const D9 normal;
    std::vector<std::unique_ptr<Error>> items;
    // The last argument is the index of the chosen law, and -1 means that none is chosen. Item i
    // belongs to equation i, so the three items cover a chosen law, no law, and a law without a
    // choice.
    items.push_back(std::make_unique<Error>(normal, "N", 0));
    items.push_back(std::make_unique<Error>());                   // no law
    items.push_back(std::make_unique<Error>(normal, "N", -1));    // a law, but none chosen
    m.SetNoiseItems(std::move(items));
    m.SimulateExogenous(20);
    m.SimulateEndogenous();
    const Values zeros(20, 0.0);
    // The vectors are compared as a whole, so one nonzero draw among the 20 is enough.
    EXPECT_NE(zeros, Column(m.U(), 0));
    EXPECT_EQ(zeros, Column(m.U(), 1));
    EXPECT_EQ(zeros, Column(m.U(), 2));
    // No coefficient is included, so B is the identity and Y must repeat U bit for bit.
    EXPECT_EQ(Column(m.U(), 0), Column(m.Y(), 0));
}

TEST(SEMSimulation, ExogenousValues) {
    SEM m;
    m.AddEndogenous();
    m.AddExogenousRange(2.5, 2.5);
    m.AddExogenousRange(-1, 3);
    m.AddExogenousExpression("t*t");
    m.AddLaggedEndogenous(1, 1);
    Random15 generator(100);
    // Variables that are not exogenous have the value 0 and draw nothing.
    EXPECT_EQ(0.0, m.ExogenousValue(1, 4, generator));
    EXPECT_EQ(0.0, m.ExogenousValue(5, 4, generator));
    // Equal states show that the two calls above consumed nothing. The replay at the end of this
    // test depends on it, because it starts from a fresh generator with the same seed.
    EXPECT_EQ(Random15(100).State(), generator.State());
    EXPECT_EQ(16.0, m.ExogenousValue(4, 4, generator));
    // The model has five variables: y[1], three exogenous ones and one lag. Position 6 is the
    // first one out of range.
    EXPECT_THROW(m.ExogenousValue(6, 1, generator), ModelError);

    m.SimulateExogenous(200, &generator);
    EXPECT_EQ(Values(200, 2.5), Column(m.X(), 0));
    const Values wide = Column(m.X(), 1);
    for (double v : wide) {
        ASSERT_GE(v, -1.0);
        ASSERT_LE(v, 3.0);
    }
    // The bounds alone would also hold for a constant column, so two values of the wide range are
    // required to differ.
    EXPECT_NE(wide.front(), wide.back());
    // Rows outer, variables inner: the second draw of a fresh generator is
    // row 1's value of z[2], since z[1] draws first.
    Random15 replay(100);
    // This draw has to be repeated although its range is a single point, or the next one could be
    // taken from the wrong place in the sequence. The match also needs the formula and the refused
    // position above to have left the generator where it was.
    replay.Uniform(2.5, 2.5);
    EXPECT_EQ(replay.Uniform(-1, 3), wide.front());
    EXPECT_EQ(9.0, m.X().At(2, 2));
}

TEST(SEMSimulation, ProgressTextsEveryTenthOfTheRows) {
    const std::string exo = "Моделирование экзогенных переменных:выполнено ";
    const std::string noise = "Моделирование шума:выполнено ";
    const std::string endo = "Моделирование эндогенных переменных:выполнено ";
    struct Case {
        int n;
        std::vector<std::string> percents;
    };
    // A text is due where the share done is a whole number of tenths. Of 15 rows these are rows 3,
    // 6, 9, 12 and 15, hence steps of 20%; of 7 rows only the last one qualifies.
    const Case cases[] = {{15, {"20%", "40%", "60%", "80%", "100%"}}, {7, {"100%"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        SEM m;
        m.AddEndogenous();
        m.AddExogenousRange(0, 1);
        std::vector<std::unique_ptr<Error>> items;
        items.push_back(std::make_unique<Error>(D9(), "N", 0));
        m.SetNoiseItems(std::move(items));
        std::vector<std::string> expected;
        // The noise and the endogenous phase both belong to SimulateEndogenous. The expected order
        // means that the noise is finished for all rows before the first text about Y.
        for (const std::string* phase : {&exo, &noise, &endo}) {
            for (const std::string& p : c.percents) {
                expected.push_back(*phase + p);
            }
        }
        // One closing text is expected for the two calls together, after the endogenous phase, so
        // SimulateExogenous must not send one of its own.
        expected.push_back("");

        StatusRecorder window;
        m.SimulateExogenous(c.n);
        m.SimulateEndogenous();
        EXPECT_EQ(expected, window.texts);

        window.texts.clear();
        m.SimulateExogenous(c.n, nullptr, SEM::Progress::Silent);
        m.SimulateEndogenous(SEM::Progress::Silent);
        EXPECT_TRUE(window.texts.empty());
    }
}

// Two equations of one law: each noise item holds its own copy.
void BuildSharedLawModel(SEM& m, int ranges) {
    // No coefficients are included, so the equations do not influence each other. With ranges = 0
    // there is no X at all and only the noise remains to be compared.
    m.AddEndogenous();
    m.AddEndogenous();
    for (int j = 0; j < ranges; ++j) {
        m.AddExogenousRange(0, 10);
    }
    const D9 registered;
    std::vector<std::unique_ptr<Error>> items;
    items.push_back(std::make_unique<Error>(registered, "N", 0));
    items.push_back(std::make_unique<Error>(registered, "N", 0));
    m.SetNoiseItems(std::move(items));
}

TEST(SEMSimulation, OneSeedFixesTheSimulation) {
    auto run = [](std::uint32_t seed, TMatrix& x, TMatrix& u) {
        SEM m;
        BuildSharedLawModel(m, 2);
        // X and the noise are seeded separately, and both seeds must be set before the first draw.
        // Leaving one out would make only half of the data repeatable.
        m.ExogenousGenerator().Seed(static_cast<std::int32_t>(seed));
        m.SeedNoise(seed);
        m.SimulateExogenous(30, nullptr, SEM::Progress::Silent);
        m.SimulateEndogenous(SEM::Progress::Silent);
        // The matrices are handed out through the parameters because the model is destroyed when
        // the lambda returns.
        x = m.X();
        u = m.U();
    };
    TMatrix x1, u1, x2, u2, x3, u3;
    run(100, x1, u1);
    run(100, x2, u2);
    run(101, x3, u3);
    EXPECT_EQ(Column(x1, 0), Column(x2, 0));
    EXPECT_EQ(Column(x1, 1), Column(x2, 1));
    EXPECT_EQ(Column(u1, 0), Column(u2, 0));
    EXPECT_EQ(Column(u1, 1), Column(u2, 1));
    EXPECT_NE(Column(x1, 0), Column(x3, 0));
    EXPECT_NE(Column(u1, 0), Column(u3, 0));
    // Equations sharing one registered law draw apart, seeded or not.
    EXPECT_NE(Column(u1, 0), Column(u1, 1));
    SEM unseeded;
    BuildSharedLawModel(unseeded, 0);
    unseeded.SimulateExogenous(30, nullptr, SEM::Progress::Silent);
    unseeded.SimulateEndogenous(SEM::Progress::Silent);
    EXPECT_NE(Column(unseeded.U(), 0), Column(unseeded.U(), 1));
}

TEST(SEMSimulation, RefusedBeforeAnythingChanges) {
    const Values u = {1, 2, 3, 4};
    const Values shortU = {1, 2, 3};
    struct Case {
        const char* what;
        std::function<void(SEM&)> call;
    };
    const Case cases[] = {
        {"a noise sample shorter than n", [&](SEM& m) { m.SimulateEndogenousFromSamples(Noise{shortU, u}); }},
        {"fewer samples than equations", [&](SEM& m) { m.SimulateEndogenousFromSamples(Noise{u}); }},
        {"a negative size", [](SEM& m) { m.SimulateExogenous(-1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SEM m;
        m.AddEndogenous();
        m.AddEndogenous();
        m.AddExogenousExpression("t");
        // Position 3 is z[1] = t, after the two endogenous variables. With its coefficient 2, Y
        // column 0 becomes 2t + u = 3, 6, 9, 12, which differs from u, so the checks on Y and U
        // below are not the same check twice.
        m.SetIncluded(1, 3, true);
        m.SetParameters({2.0});
        m.SimulateExogenous(4);
        m.SimulateEndogenousFromSamples(Noise{u, u});
        // The state before the refused call is kept by value, so the comparison does not look at
        // the model's own matrices twice.
        const TMatrix x = m.X();
        const TMatrix y = m.Y();
        EXPECT_THROW(c.call(m), ModelError);
        EXPECT_EQ(4, m.SampleSize());
        EXPECT_EQ(Column(x, 0), Column(m.X(), 0));
        EXPECT_EQ(u, Column(m.U(), 0));
        EXPECT_EQ(Column(y, 0), Column(m.Y(), 0));
    }

    // A formula that fails to evaluate reaches the caller, and no data is made.
    SEM failing;
    failing.AddEndogenous();
    failing.AddExogenousExpression("x[1]");  // no data is ever bound to x
    EXPECT_THROW(failing.SimulateExogenous(3), TError);
    EXPECT_FALSE(failing.HasData());

    // With predetermined variables the noise needs the X of the same n.
    SEM fresh;
    fresh.AddEndogenous();
    fresh.AddExogenousRange(0, 1);
    // SimulateExogenous has not run, so there is no X to go with the noise. U must stay without
    // rows, which shows that the refusal comes before any noise is stored.
    EXPECT_THROW(fresh.SimulateEndogenous(), ModelError);
    EXPECT_EQ(0, fresh.U().Rows());
}

TEST(SEMSimulation, SingularBLeavesTheNewNoiseAndZeroY) {
    SEM m;
    m.AddEndogenous();
    m.AddEndogenous();
    m.SetIncluded(1, 2, true);
    m.SetIncluded(2, 1, true);
    m.SetParameters({1.0, 1.0});  // B = [[1, 1], [1, 1]]
    const Values u = {1, 2};
    m.SimulateExogenous(2);
    // B has determinant 1 * 1 - 1 * 1 = 0. SetParameters accepts such values, and the failure
    // appears only when the system has to be solved. Unlike the refusals in the previous test, it
    // comes after the new U is in place and Y has been set to zeros of the new size.
    EXPECT_THROW(m.SimulateEndogenousFromSamples(Noise{u, u}), ModelError);
    EXPECT_EQ(u, Column(m.U(), 1));
    EXPECT_EQ(Values({0, 0}), Column(m.Y(), 0));
    EXPECT_EQ(Values({0, 0}), Column(m.Y(), 1));
}

}  // namespace
