/*
 * Runs Ident::SimulateEstimates in a folder of its own and judges it by what it leaves there: the
 * samples of estimates, the report gendistr.res and, at trace level 3, the censored copies cr and
 * cl. Draws repeats the generator's stream, so expected means and record counts come from the same
 * numbers as the run. The simulation tests open an OptionsScope and a Folder first, because they
 * change program-wide options and look files up by bare name. The last test covers the cleaning of
 * law descriptions for use in file names.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Rng.h"
#include "engine/Ident.h"
#include "tests/engine/SimulationTestUtil.h"

namespace {

using simtest::Bytes;
using simtest::CountOf;
using simtest::Exists;

// The text of the law from NormalShift, with four decimals. It ends both the file names and the
// header lines, so a change in that format breaks both kinds of check.
constexpr char kDescription[] = "N(0.0000,1.0000)";
constexpr char kMle[] = "Метод максимального правдоподобия";

// The standard normal law with only its shift estimated.
std::unique_ptr<Distribution> NormalShift() { return simtest::Law("Normal(0?,1)"); }

// The n draws of every simulated sample, drawn again from a clone seeded the
// same way.
std::vector<std::vector<double>> Draws(const Distribution& law, int N, int n, int seed) {
    // Seeded once, before the first sample: the stream runs on from sample to sample. With N=3 and
    // n=20 the last sample holds draws 40 to 59, so reseeding inside the loop would repeat the
    // first sample.
    std::unique_ptr<Distribution> clone(law.Clone());
    clone->GetRNG().SetSeed(static_cast<std::uint32_t>(seed));
    std::vector<std::vector<double>> out(static_cast<std::size_t>(N));
    for (auto& sample : out)
        for (int j = 0; j < n; ++j) sample.push_back(clone->Random());
    return out;
}

TEST(SimulateEstimates, UncensoredFiveMethodsWithLikelihoodEstimateTheMean) {
    simtest::OptionsScope options;
    simtest::Folder folder("estimates-full");
    GlobalOptions.EstimateMethod = 0;
    Ident ident;
    auto law = NormalShift();
    GlobalOptions.Echo = 0;
    // After the law come the number of samples, the draws in each, the percentage left uncensored,
    // the seed and the kind of censoring (0 for type one, 1 for type two). At 100 percent nothing
    // is censored.
    ident.SimulateEstimates(law.get(), 20, 10, 100, 7, 0);

    // File names put n before N, the reverse of the argument order: 10 draws, 20 samples.
    const std::string tail = std::string("_10_20_") + kDescription + ".dat";
    for (const char* prefix : {"omp", "kol", "oms", "omb", "L"}) EXPECT_TRUE(Exists(prefix + tail)) << prefix;
    EXPECT_EQ(simtest::Folder::Files().size(), 6u);  // the five and the report
    EXPECT_EQ(simtest::FirstLine("omp" + tail),
              std::string(kMle) + "; N=20 выб.; n=10 набл.; " + kDescription);

    const std::string report = Bytes("gendistr.res");
    EXPECT_EQ(report.find("\nРаспределение:           N\nОцениваемый параметр:    сдвига\n"
                          "Количество выборок (N):  20\nОбъемы выборок (n):      10\n"),
              0u);
    EXPECT_EQ(CountOf(report, "Выборочная дисперсия (неценз.) "), 5);
    EXPECT_EQ(CountOf(report, "ценз.слева"), 0);

    // The likelihood estimate of a normal shift is the sample mean.
    const auto values = simtest::Values("omp" + tail);
    // Drawing from the law after the run matches only because the run gives it back with its
    // starting shift.
    const auto draws = Draws(*law, 20, 10, 7);
    ASSERT_EQ(values.size(), 20u);
    for (std::size_t s = 0; s < 20; ++s) {
        double mean = 0;
        for (double x : draws[s]) mean += x / 10;
        EXPECT_NEAR(values[s], mean, 1e-5) << s;
    }
    // The law comes back as it was; "Echo" as it was.
    EXPECT_EQ(law->GetText(), NormalShift()->GetText());
    EXPECT_EQ(GlobalOptions.Echo, 0);
}

TEST(SimulateEstimates, TypeOneCensoringAtEightyPercent) {
    simtest::OptionsScope options;
    simtest::Folder folder("estimates-type1");
    SetTraceLevel(3);  // the censored copies are saved too
    Ident ident;
    auto law = NormalShift();
    ident.SimulateEstimates(law.get(), 3, 20, 80, 11, 0);

    const std::string left = std::string("ompcl(1)_20_3_") + kDescription + ".dat";
    const std::string right = std::string("ompcr(1)_20_3_") + kDescription + ".dat";
    ASSERT_TRUE(Exists(left));
    ASSERT_TRUE(Exists(right));
    EXPECT_EQ(simtest::FirstLine(left), std::string(kMle) + "; N=3 выб.(ценз.слева20%); n=20 набл.; " + kDescription);
    EXPECT_EQ(simtest::FirstLine(right),
              std::string(kMle) + "; N=3 выб.(ценз.справа20%); n=20 набл.; " + kDescription);

    // cR and cL are the 0.8 and 0.2 quantiles of N(0,1):
    // scipy.stats.norm.ppf(0.8) = 0.8416212335729143.
    const double cR = 0.8416212335729143, cL = -0.8416212335729143;
    const auto draws = Draws(*law, 3, 20, 11);
    for (int s = 0; s < 3; ++s) {
        int below = 0, above = 0;
        for (double x : draws[static_cast<std::size_t>(s)]) {
            // Type one censors at a fixed point, so the number of censored draws varies by sample.
            // They collapse into one record that carries their weight: with 16 draws below cR the
            // right copy has 16 + 1 = 17 records and a volume still of 20. If no draw is beyond
            // the point, the copy stays a complete sample of type 0 with 20 records.
            below += x < cR;
            above += x > cL;
        }
        Sample r("cr" + std::to_string(s) + ".dat", true), l("cl" + std::to_string(s) + ".dat", true);
        ASSERT_TRUE(r.IsLoaded());
        ASSERT_TRUE(l.IsLoaded());
        EXPECT_EQ(r.Type(), below < 20 ? 5 : 0) << s;
        EXPECT_EQ(r.Count(), below < 20 ? below + 1 : 20) << s;
        EXPECT_EQ(l.Type(), above < 20 ? 4 : 0) << s;
        EXPECT_EQ(l.Count(), above < 20 ? above + 1 : 20) << s;
        EXPECT_EQ(r.Volume(), 20);
    }
    const std::string report = Bytes("gendistr.res");
    EXPECT_EQ(CountOf(report, "Выборочная дисперсия (неценз.) "), 5);
    EXPECT_EQ(CountOf(report, "Выборочная дисперсия (ценз.слева 20%) "), 1);
    EXPECT_EQ(CountOf(report, "Выборочная дисперсия (ценз.справа 20%) "), 1);
    EXPECT_EQ(CountOf(report, "Отношение = "), 2);
    EXPECT_EQ(GlobalOptions.Echo, 1);
}

TEST(SimulateEstimates, TypeTwoCensorsFourOfTwenty) {
    simtest::OptionsScope options;
    simtest::Folder folder("estimates-type2");
    SetTraceLevel(3);
    Ident ident;
    auto law = NormalShift();
    ident.SimulateEstimates(law.get(), 2, 20, 80, 5, 1);
    EXPECT_TRUE(Exists(std::string("ompcl(2)_20_2_") + kDescription + ".dat"));
    EXPECT_TRUE(Exists(std::string("ompcr(2)_20_2_") + kDescription + ".dat"));
    for (int s = 0; s < 2; ++s) {
        Sample r("cr" + std::to_string(s) + ".dat", true), l("cl" + std::to_string(s) + ".dat", true);
        // Type two fixes the number censored instead of the point: 20 percent of 20 is 4, leaving
        // 16 exact records and one for the censored group. The counts therefore need no redrawn
        // sample to compare with.
        EXPECT_EQ(r.Type(), 8);
        EXPECT_EQ(r.Count(), 17);
        EXPECT_EQ(l.Type(), 7);
        EXPECT_EQ(l.Count(), 17);
        EXPECT_EQ(l.Volume(), 20);
    }
}

// Without a "?" in the law text there is nothing to estimate, and not even the report is created.
TEST(SimulateEstimates, NoEstimatedParameterTouchesNoFile) {
    simtest::OptionsScope options;
    simtest::Folder folder("estimates-none");
    Ident ident;
    auto law = simtest::Law("Normal(0,1)");
    ident.SimulateEstimates(law.get(), 5, 10, 100, 3, 0);
    EXPECT_TRUE(simtest::Folder::Files().empty());
}

TEST(SimulateEstimates, ZeroCensoredVarianceHasNoRatio) {
    simtest::OptionsScope options;
    simtest::Folder folder("estimates-zero");
    Ident ident;
    auto law = NormalShift();
    // One sample: every variance is 0.
    ident.SimulateEstimates(law.get(), 1, 20, 80, 3, 0);
    const std::string report = Bytes("gendistr.res");
    EXPECT_EQ(CountOf(report, "Выборочная дисперсия (ценз.слева 20%) 0\n"), 1);
    // The ratio line is left out when the censored variance is 0, while the variance line itself
    // is still written.
    EXPECT_EQ(CountOf(report, "Отношение"), 0);
}

TEST(SimulateEstimates, EarlyStopGivesLawAndEchoBack) {
    simtest::OptionsScope options;
    simtest::Folder folder("estimates-stop");
    Ident ident;
    auto law = NormalShift();
    // A start other than 0, so that neither a reset to the default nor a leftover estimate could
    // pass for the restored law.
    law->SetParameter(1, 0.25);
    const std::string before = law->GetText();
    GlobalOptions.Echo = 1;
    simtest::StopAtCall(2);  // in the sample of index 50, after estimates
    // The 60 samples matter: a run of 50 or fewer would end before index 50 and throw nothing.
    EXPECT_THROW(ident.SimulateEstimates(law.get(), 60, 10, 100, 3, 0), simtest::Stop);
    EXPECT_EQ(law->GetText(), before);
    EXPECT_EQ(GlobalOptions.Echo, 1);
    // Neither the report nor a statistic sample.
    EXPECT_EQ(simtest::Folder::Files(), std::vector<std::string>{});
}

}  // namespace

namespace {

TEST(SimulationFileNames, LawDescriptionsLoseWhatAFileNameCannotHold) {
    // The slash, backslash, tab and delete character each become one underscore, while spaces,
    // dots and Cyrillic letters stay. The C++ escapes hide this: "\\x" is a backslash and an x,
    // "\ty" a tab and a y.
    EXPECT_EQ(simulation::FileNamePart("Рав с масш. 1/2\\x\ty\x7f"), "Рав с масш. 1_2_x_y_");
    EXPECT_EQ(simulation::FileNamePart("N(0.0000,1.0000)"), "N(0.0000,1.0000)");
}

}  // namespace
