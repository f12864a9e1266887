// Laws fitted to simulated statistics, and the composite-hypothesis table
// written from them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "criteria/framework/CompositeLimitingLaw.h"
#include "distributions/Distribution.h"
#include "distributions/LawText.h"
#include "params/StatOpt.h"
#include "platform/TextEncoding.h"
#include "tests/support/TestSupport.h"
#include "tools/tables/CompositeLaws.h"
#include "tools/tables/LawFit.h"

using namespace tables;

namespace {

// A text that cannot be read is reported, but null is still returned: gtest's fatal checks work
// only in functions returning void.
std::unique_ptr<Distribution> Law(const std::string& text) {
    std::unique_ptr<Distribution> law(ParseDistribution(text, nullptr));
    EXPECT_NE(law, nullptr) << text;
    return law;
}

// The law's quantiles at (i + 1/2) / n, by bisection on its Cdf.
std::vector<double> QuantileGrid(const Distribution& law, int n, double lo, double hi) {
    // Comes out in ascending order, because p rises from step to step; for n = 1000 it runs from
    // 0.0005 to 0.9995.
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        const double p = (i + 0.5) / n;
        // The quantiles must lie between lo and hi. The bisection does not check this and would
        // settle at one of the ends.
        double a = lo, b = hi;
        // A hundred halvings bring a width of 60 far below what a double can tell apart, so the
        // grid carries no noticeable error of its own.
        for (int k = 0; k < 100; ++k) {
            const double m = (a + b) / 2;
            (law.Cdf(m) < p ? a : b) = m;
        }
        v.push_back((a + b) / 2);
    }
    return v;
}

TEST(LawFit, Distances) {
    // R goftest: ad.test(x, "pnorm")$statistic and ks.test(x, "pnorm")$statistic.
    const std::vector<double> x = {-1.2, -0.3, 0.1, 0.4, 1.5, 2.0};
    const auto normal = Law("D9()");
    EXPECT_NEAR(AndersonDarlingDistance(x, *normal), 0.717081676119996, 1e-12);
    // The largest gap is at 1.5: the normal Cdf is 0.933193 there, while the sample's step
    // function still stands at 4/6 = 0.666667 just before the point, which gives 0.266526.
    EXPECT_NEAR(KolmogorovDistance(x, *normal), 0.266526132064475, 1e-12);
    // A value the law cannot give: no distance.
    EXPECT_TRUE(std::isinf(AndersonDarlingDistance({0.5, 2.0}, *Law("D0()"))));
}

TEST(LawFit, NelderMeadFindsTheMinimum) {
    // Its minimum is 0 at (1, 1), at the bottom of a narrow bent valley. From the start below,
    // where the value is 19.36 + 4.84 = 24.2, the search has to follow that bend.
    auto rosenbrock = [](const std::vector<double>& p) {
        return 100 * std::pow(p[1] - p[0] * p[0], 2) + std::pow(1 - p[0], 2);
    };
    std::vector<double> p = {-1.2, 1};
    // p is both the starting point and the place where the minimum found is returned.
    const double value = NelderMead(rosenbrock, p, {0.5, 0.5}, 4000);
    EXPECT_LT(value, 1e-8);
    EXPECT_NEAR(p[0], 1, 1e-3);
    // Twice the tolerance of p[0]: along the valley p[1] follows the square of p[0], so near 1 an
    // error in p[0] comes back doubled.
    EXPECT_NEAR(p[1], 1, 2e-3);
}

TEST(LawFit, RecoversTheLawOfTheStatistics) {
    // Statistics with a known law, as a noiseless grid of its quantiles: the
    // fit comes back close everywhere.
    const char* laws[] = {"Shift(Scale(D23(1.5,1.2),2),0.3)", "Shift(Scale(D19(3),0.2),0.1)"};
    for (const char* text : laws) {
        const auto law = Law(text);
        const std::vector<double> grid = QuantileGrid(*law, 1000, -10, 50);
        LawFit fit;
        ASSERT_TRUE(FitStatisticLaw(grid, fit)) << text;
        // The grid itself lies 0.0005 from its own law, half a step of 1/1000, so the bound leaves
        // little room for the fit.
        EXPECT_LT(fit.kolmogorov, 0.003) << text << " -> " << fit.text;
        EXPECT_LT(fit.andersonDarling, 0.05) << text << " -> " << fit.text;
        const auto fitted = Law(fit.text);
        for (double p : {0.9, 0.95, 0.99}) {
            // The index gives the quantile half a step above p: for 0.9 it is grid[900], the
            // quantile at 0.9005. That shift of 0.0005 is well within the tolerance.
            const double q = grid[static_cast<std::size_t>(p * 1000)];
            EXPECT_NEAR(fitted->Cdf(q), p, 0.003) << text << " at " << p;
        }
    }
    // A long right tail whose largest value lies far out (as the
    // Anderson-Darling statistic's does under an estimated exponential
    // scale): a support as wide as the values cannot start the fit.
    const auto tailed = Law("Shift(Scale(D23(5.6,1.5),19.4),0.07)");
    std::vector<double> grid = QuantileGrid(*tailed, 2000, 0, 20);
    // One value of 2000 is moved, which changes the step function by at most 0.0005. So D is still
    // held tightly, while A2, which weighs the tails heavily, is allowed up to 1.
    grid.back() = 12;
    LawFit far;
    ASSERT_TRUE(FitStatisticLaw(grid, far));
    EXPECT_LT(far.andersonDarling, 1) << far.text;
    EXPECT_LT(far.kolmogorov, 0.005) << far.text;

    // A tail longer still on the scale of the bulk (as Cramer-von Mises has
    // with only a Cauchy scale estimated): no SB law of x follows it within
    // A2 2, an SB law of its logarithm does.
    const auto logTailed = Law("Shift(Ln(Shift(Scale(D23(0.5,0.9),8),-5)),0.01)");
    // A wider bracket than for the grid before; as there, it has to enclose all the quantiles.
    grid = QuantileGrid(*logTailed, 2000, -10, 50);
    LawFit longer;
    ASSERT_TRUE(FitStatisticLaw(grid, longer));
    EXPECT_LT(longer.andersonDarling, 0.05) << longer.text;
    EXPECT_LT(longer.kolmogorov, 0.003) << longer.text;

    LawFit none;
    // The first list is both short and constant. The second has ten times as many values, so its
    // refusal comes from their having no spread.
    EXPECT_FALSE(FitStatisticLaw(std::vector<double>(50, 1.0), none));
    EXPECT_FALSE(FitStatisticLaw(std::vector<double>(500, 1.0), none));
}

TEST(CompositeLaws, Rules) {
    // Covers a remark after a value, two criteria lines that add up to one list, and a law with a
    // place for its form.
    const std::string text =
        "size 500   # comment\n"
        "replications 1000\n"
        "criteria A B\n"
        "criteria C\n"
        "law Normal(0?,1?)\n"
        "law Scale(D19({form}?),1?) forms 0.5 2\n";
    CompositeRules rules;
    std::string message;
    ASSERT_TRUE(ReadCompositeRules(text, rules, message)) << message;
    EXPECT_EQ(rules.size, 500);
    EXPECT_EQ(rules.replications, 1000);
    EXPECT_EQ(rules.criteria, (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_EQ(rules.laws.size(), 2u);
    // Without forms a law stands for one entry; with them it gives one for each form, the number
    // put in place of {form}. So the second law's entries are D19(0.5?) and D19(2?).
    EXPECT_EQ(rules.laws[0].EntryCount(), 1u);
    EXPECT_EQ(rules.laws[0].EntryText(0), "Normal(0?,1?)");
    EXPECT_EQ(rules.laws[1].EntryCount(), 2u);
    EXPECT_EQ(rules.laws[1].EntryText(1), "Scale(D19(2?),1?)");

    struct Bad {
        const char* text;
        const char* message;
    } bad[] = {
        {"size x\n", "line 1: cannot read the size"},
        {"law\n", "line 1: no law text"},
        {"law Normal(0,1)\n", "line 1: nothing estimated in \"Normal(0,1)\""},
        {"law Nothing(\n", "line 1: cannot read the law \"Nothing(\""},
        {"\nlaw Scale(D19({form}?),1?)\n", "line 2: \"{form}\" and \"forms\" go together"},
        {"law Normal(0?,1?) forms 1 x\n", "line 1: cannot read the forms"},
        {"law Normal(0?,1?) other\n", "line 1: cannot read \"other\""},
        {"sizes 10\n", "line 1: cannot read \"sizes\""},
    };
    for (const Bad& b : bad) {
        // Fresh rules for each text, so nothing read from an earlier one can influence the result.
        CompositeRules r;
        EXPECT_FALSE(ReadCompositeRules(b.text, r, message)) << b.text;
        EXPECT_EQ(message, b.message);
    }
}

TEST(CompositeLaws, TheTableIsFoundByTheLookup) {
    // The numbers are the same for all entries, so the fitted law is what tells them apart when
    // one is looked up later.
    auto entry = [](std::string criterion, std::string law, bool form, std::string fitted) {
        CompositeEntry e;
        e.criterion = std::move(criterion);
        e.law = std::move(law);
        e.hasForm = form;
        e.seed = 7;
        e.replications = 20000;
        e.size = 1000;
        e.fit.text = std::move(fitted);
        e.fit.andersonDarling = 0.25;
        e.fit.kolmogorov = 0.004;
        return e;
    };
    std::vector<CompositeEntry> entries = {
        entry("Criterion_B", "Normal(0?,1?)", false, "D9()"),
        entry("Criterion_A", "Scale(D19(2?),1?)", true, "D1()"),
        entry("Criterion_A", "Scale(D19(0.5?),1?)", true, "D0()"),
        entry("Criterion_A", "Normal(0?,1)", false, "D8()"),
    };
    // Stored and read back.
    CompositeEntry back;
    ASSERT_TRUE(ReadStoredEntryText(StoredEntryText(entries[1]), back));
    // The entry read back started empty, so these values can only come from the stored text.
    EXPECT_EQ(back.law, entries[1].law);
    EXPECT_EQ(back.fit.text, "D1()");
    EXPECT_TRUE(back.hasForm);
    EXPECT_FALSE(ReadStoredEntryText("Criterion_A\nlaw\n1 2\nD1()\n", back));

    std::string text, reversed, message;
    ASSERT_TRUE(CompositeDocument(entries, text, message)) << message;
    // The same entries in reverse order must give the same text: the document puts them into an
    // order of its own. The entries stay reversed for the rest of the test.
    std::reverse(entries.begin(), entries.end());
    ASSERT_TRUE(CompositeDocument(entries, reversed, message));
    EXPECT_EQ(text, reversed);
    EXPECT_NE(text.find("<!-- Normal(0?,1?): seed 7, 20000 samples of 1000, fit A2 = 0.25, D = 0.004 -->"),
              std::string::npos);

    // A table made earlier reads back as its entries (in the table's order),
    // failures included, so a run counts them as made.
    entries[2].failures = 3;
    // After the reversal entries[2] is the D1() entry of Criterion_A, so that is the one with 3
    // failures.
    ASSERT_TRUE(CompositeDocument(entries, text, message));
    std::vector<CompositeEntry> read;
    ASSERT_TRUE(ReadCompositeDocument(text, read, message)) << message;
    ASSERT_EQ(read.size(), entries.size());
    for (const CompositeEntry& e : entries) {
        // Matched by criterion and law, since the table's order differs from that of entries.
        const auto same = std::find_if(read.begin(), read.end(), [&](const CompositeEntry& r) {
            return r.criterion == e.criterion && r.law == e.law;
        });
        ASSERT_NE(same, read.end()) << e.law;
        EXPECT_EQ(same->hasForm, e.hasForm);
        EXPECT_EQ(same->seed, e.seed);
        EXPECT_EQ(same->replications, e.replications);
        EXPECT_EQ(same->size, e.size);
        EXPECT_EQ(same->failures, e.failures);
        EXPECT_EQ(same->fit.text, e.fit.text);
        EXPECT_EQ(same->fit.andersonDarling, e.fit.andersonDarling);
    }
    std::string again;
    ASSERT_TRUE(CompositeDocument(read, again, message));
    // Writing what was read gives the same text again, so reading loses nothing that the table
    // holds.
    EXPECT_EQ(again, text);
    // This table has a law but no remark with its seed and samples, so it cannot be turned back
    // into an entry.
    EXPECT_FALSE(ReadCompositeDocument("<NPCD><A><OMP><L><Both>D9()</Both></L></OMP></A></NPCD>", read, message));
    EXPECT_FALSE(ReadCompositeDocument("not a table", read, message));

    const std::string folder = varko::test::WorkDir() + "/npcd/";
    std::filesystem::create_directories(folder);
    std::FILE* f = platform::OpenFile(folder + "NPCD.xml", "wb");
    ASSERT_NE(f, nullptr);
    // Written as bytes and closed before the lookup opens the file.
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    SetCompositeLimitingLawsFolder(folder);
    StatOpt ml;
    ml.est_meth = 0;
    // The estimated parameters belong to the key: Criterion_A has a law for Normal(0?,1) but none
    // for Normal(0?,1?), which only Criterion_B has. A form between the stored ones takes the
    // nearer: 1.9 finds the entry for 2, and 0.7 the one for 0.5.
    struct Lookup {
        const char* criterion;
        const char* law;
        const char* expected;
    } lookups[] = {
        {"Criterion_B", "Normal(0?,1?)", "D9()"},
        {"Criterion_A", "Normal(0?,1)", "D8()"},
        {"Criterion_A", "Normal(0?,1?)", ""},
        {"Criterion_A", "Scale(D19(1.9?),1?)", "D1()"},
        {"Criterion_A", "Scale(D19(0.7?),1?)", "D0()"},
    };
    for (const Lookup& l : lookups)
        EXPECT_EQ(FindCompositeLimitingLaw(Law(l.law).get(), l.criterion, &ml, nullptr), l.expected) << l.law;
    // The folder is a setting that outlives this test, so it is changed again before other tests
    // look laws up.
    SetCompositeLimitingLawsFolder("");
}

// The older engine's table from the same entries: its four statistics under
// their own element names, the other criteria left out.
TEST(CompositeLaws, TheEngineTableNamesItsFourStatistics) {
    std::vector<CompositeEntry> entries;
    for (const char* criterion : {"Criterion_GoodnessOfFitKolmogorov", "Criterion_GoodnessOfFitSmirnov",
                                  "Criterion_GoodnessOfFitOmegaSmall", "Criterion_GoodnessOfFitOmegaBig",
                                  "Criterion_GoodnessOfFitWatson"}) {
        CompositeEntry e;
        e.criterion = criterion;
        e.law = "Normal(0?,1?)";
        e.replications = 20000;
        e.size = 1000;
        // size() is read before the entry is added, so the laws are numbered from D9(0) to D9(4)
        // and each can be traced to its criterion.
        e.fit.text = std::string("D9(") + std::to_string(entries.size()) + ")";
        entries.push_back(e);
    }
    std::string text, message;
    ASSERT_TRUE(EngineCompositeDocument(entries, text, message)) << message;
    for (const char* expected : {"<NPCS>", "<Kolm>", "<Smirn>", "<KramMisSmir>", "<AndrDarl>", "<Both>D9(3)</Both>"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // D9(4) belongs to the fifth criterion, the one without a place in this table. Neither its law
    // nor its name may appear, so the entry is dropped whole and not written under another
    // element.
    EXPECT_EQ(text.find("D9(4)"), std::string::npos);
    EXPECT_EQ(text.find("Watson"), std::string::npos);
}

}  // namespace
