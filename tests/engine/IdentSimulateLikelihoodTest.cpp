/*
 * Checks the samples of the likelihood ratio statistic that Ident::SimulateLikelihoodStatistic
 * writes, through their names, header and values. The third law passed generates the data and
 * decides whether the name says H0 or H1. Expected values are either known outright or rebuilt
 * from a clone seeded like the run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Rng.h"
#include "engine/Ident.h"
#include "tests/engine/SimulationTestUtil.h"

namespace {

TEST(SimulateLikelihoodStatistic, NamesByHypothesisAndSize) {
    simtest::OptionsScope options;
    simtest::Folder folder("lr-names");
    Ident ident;
    auto h0 = simtest::Law("Normal(0?,1)");
    auto h1 = simtest::Law("Normal(0?,2)");
    ident.SimulateLikelihoodStatistic(h0.get(), h1.get(), h0.get(), 2, 5, 3);
    // The size is padded to two digits, so 5 gives "05" while 150 stays as it is.
    ident.SimulateLikelihoodStatistic(h0.get(), h1.get(), h1.get(), 2, 150, 3);
    EXPECT_EQ(simtest::Folder::Files().size(), 2u);
    ASSERT_TRUE(simtest::Exists("G(КОП;H0)_05.dat"));
    ASSERT_TRUE(simtest::Exists("G(КОП;H1)_150.dat"));
    EXPECT_EQ(simtest::FirstLine("G(КОП;H1)_150.dat"),
              "G(КОП;H1) N=2 выб.; n=150 набл.; H0=N(0.0000,1.0000); H1=N(0.0000,2.0000); RND[3]");
    EXPECT_EQ(h0->GetText(), simtest::Law("Normal(0?,1)")->GetText());
    EXPECT_EQ(h1->GetText(), simtest::Law("Normal(0?,2)")->GetText());
}

TEST(SimulateLikelihoodStatistic, OneLawTwiceGivesZero) {
    simtest::OptionsScope options;
    simtest::Folder folder("lr-same");
    Ident ident;
    auto law = simtest::Law("Normal(0?,1?)");
    ident.SimulateLikelihoodStatistic(law.get(), law.get(), law.get(), 3, 10, 3);
    // Both fits are the same, so each observation adds ln 1 = 0. With one object in all three
    // roles the name says H0.
    EXPECT_EQ(simtest::Values("G(КОП;H0)_10.dat"), (std::vector<double>{0, 0, 0}));
}

// An observation impossible under one law moves S by 1e5 towards the other.
TEST(SimulateLikelihoodStatistic, ZeroDensitiesMoveByTheCap) {
    simtest::OptionsScope options;
    simtest::Folder folder("lr-zero");
    Ident ident;
    struct Case {
        const char* h1;
        bool fromH1;
        double h1Density;  // H0 is uniform on [0, 1]
        double h1Upper;
    };
    // Draws come from the wider law, so some can fall outside the narrower one. In the first case
    // x = 0.4 adds ln(0.5/1) = -0.693 and x = 1.5, impossible under H0, adds 1e5. In the second x
    // = 0.7 is impossible under H1 and adds -1e5.
    for (const Case c : {Case{"Scale(D0(),2)", true, 0.5, 2}, Case{"Scale(D0(),0.5)", false, 2, 0.5}}) {
        auto h0 = simtest::Law("D0()");
        auto h1 = simtest::Law(c.h1);
        Distribution* generating = c.fromH1 ? h1.get() : h0.get();
        std::unique_ptr<Distribution> clone(generating->Clone());
        ident.SimulateLikelihoodStatistic(h0.get(), h1.get(), generating, 2, 10, 4);
        const auto values = simtest::Values(c.fromH1 ? "G(КОП;H1)_10.dat" : "G(КОП;H0)_10.dat");
        ASSERT_EQ(values.size(), 2u);
        clone->GetRNG().SetSeed(4);
        for (int s = 0; s < 2; ++s) {
            double S = 0;
            for (int j = 0; j < 10; ++j) {
                const double x = clone->Random();
                const bool inH0 = x <= 1, inH1 = x <= c.h1Upper;
                S += inH0 && inH1 ? std::log(c.h1Density) : inH1 ? 1e5 : -1e5;
            }
            // The statistic is twice the log ratio. One capped draw already makes it about 2e5, so
            // this absolute tolerance needs the file to keep nearly full double precision.
            EXPECT_NEAR(values[static_cast<std::size_t>(s)], 2 * S, 1e-9) << c.h1 << " " << s;
        }
    }
}

}  // namespace
