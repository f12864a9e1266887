// The percentage-point tables shipped in quantiles/, as the workbench loads them.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Log.h"
#include "engine/CompositeLimitDistribution.h"
#include "params/GlobalOptions.h"
#include "tools/tables/CompositeLaws.h"
#include "criteria/framework/CompositeLimitingLaw.h"
#include "distributions/Distribution.h"
#include "distributions/LawText.h"
#include "params/StatOpt.h"
#include "platform/TextEncoding.h"
#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/QuantilesTablesManager.h"
#include "criteria/framework/TestManager.h"
#include "tests/support/TestSupport.h"
#include "tools/tables/NullRules.h"
#include "tools/tables/TableRows.h"

namespace {

const std::string kFolder = std::string(VARKO_SOURCE_DIR) + "/quantiles";

std::size_t LogSize() {
    Logger::Instance();
    return varko::test::ReadFileBytes(varko::test::WorkDir() + "/main.log").size();
}

class ShippedTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        manager = new QuantilesTablesManager;
        for (const auto& entry : std::filesystem::directory_iterator(platform::ToOsPath(kFolder)))
            if (entry.path().extension() == ".qtx") files.push_back(platform::Utf8ToCp1251(entry.path().string()));
    }
    static void TearDownTestSuite() {
        delete manager;
        manager = nullptr;
    }
    static inline QuantilesTablesManager* manager = nullptr;
    static inline std::vector<std::string> files;
};

TEST_F(ShippedTables, EveryFileLoadsQuietlyWithMonotonePoints) {
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        const std::size_t before = LogSize();
        EXPECT_EQ(manager->LoadFile(file), 0) << file;
        EXPECT_EQ(LogSize(), before) << file;
    }
    std::vector<CriterionBase*> all;
    TestManager::Instance()->GetAll(all);
    std::size_t tables = 0;
    for (CriterionBase* c : all) {
        const QuantilesTable* table = manager->Get(c->GetName());
        if (table == nullptr) continue;
        ++tables;
        EXPECT_NE(dynamic_cast<Criterion_QuantilesTableBased*>(c), nullptr) << c->GetName();
        for (const auto& [k, levels] : table->AllLevels()) EXPECT_EQ(levels, tables::RowLevels(c->CriticalRegionKind()));
        for (const auto& [sizes, points] : table->AllRows())
            for (std::size_t i = 1; i < points.size(); ++i)
                EXPECT_LE(points[i - 1], points[i]) << c->GetName() << " row of " << sizes[0];
    }
    // No table under a name the registry does not know.
    EXPECT_EQ(tables, manager->Size());
}

TEST_F(ShippedTables, ShapiroWilkAgreesWithThePublishedTable) {
    for (const std::string& file : files) manager->LoadFile(file);
    // The published 5% points of W; 0.004 is within the Monte Carlo error.
    struct Case {
        std::int64_t n;
        double point;
    } cases[] = {{10, 0.842}, {20, 0.905}, {50, 0.947}};
    for (const Case& c : cases) {
        svector *levels = nullptr, *points = nullptr;
        ASSERT_EQ(manager->Find("Criterion_NormalityShapiroWilk", {c.n}, &levels, &points), 0) << c.n;
        const std::unique_ptr<svector> l(levels), p(points);
        ASSERT_EQ((*l)[4], 0.05);
        EXPECT_NEAR((*p)[4], c.point, 0.004) << c.n;
    }
}

TEST_F(ShippedTables, EveryCriterionGivenANullLawHasATable) {
    for (const std::string& file : files) manager->LoadFile(file);
    const std::string text = varko::test::ReadFileBytes(platform::ToOsPath(std::string(VARKO_SOURCE_DIR) + "/tools/tables/nulls.txt"));
    std::string message;
    std::vector<tables::NullRule> rules;
    ASSERT_TRUE(tables::ReadNullRules(text, rules, message)) << message;
    std::vector<CriterionBase*> all;
    TestManager::Instance()->GetAll(all);
    int tabulated = 0;
    for (CriterionBase* c : all) {
        if (dynamic_cast<Criterion_QuantilesTableBased*>(c) == nullptr) continue;
        const tables::NullRule* rule = tables::MatchRule(rules, c->GetName(), c->info.group);
        if (rule == nullptr || rule->law == "none") continue;
        ++tabulated;
        EXPECT_NE(manager->Get(c->GetName()), nullptr) << c->GetName();
    }
    EXPECT_GT(tabulated, 200);
}

// Two samples of n: Hartley's largest over smallest variance is the two-sided
// F ratio, Cochran's largest over the sum is F / (1 + F). Its upper 5% point
// is scipy.stats.f.ppf(0.975, n - 1, n - 1) (scipy 1.10.1).
TEST_F(ShippedTables, HartleyAndCochranForTwoSamplesFollowFisher) {
    for (const std::string& file : files) manager->LoadFile(file);
    struct Case {
        std::int64_t n;
        double f;
    } cases[] = {{5, 9.60452988472286}, {10, 4.025994158282978}, {20, 2.5264509335792606}, {30, 2.100995817284212}};
    for (const Case& c : cases) {
        const double cochran = c.f / (1 + c.f);
        for (auto [name, point] : {std::pair{"Criterion_HomogeneityHartleycriterion", c.f},
                                   std::pair{"Criterion_HomogeneityCochran", cochran}}) {
            svector *levels = nullptr, *points = nullptr;
            ASSERT_EQ(manager->Find(name, {c.n, c.n}, &levels, &points), 0) << name << " " << c.n;
            const std::unique_ptr<svector> l(levels), p(points);
            ASSERT_EQ((*l)[4], 0.95);
            // Within twice the 0.5% aimed at.
            EXPECT_NEAR((*p)[4], point, 0.01 * point) << name << " " << c.n;
        }
    }
}

// Siegel-Tukey's sum of the first sample's ranks is the Wilcoxon rank sum
// plus n1(n1 + 1)/2. Its exact 2.5% and 97.5% points from R 4.2:
// qwilcox(c(0.025, 0.975), n1, n2) + n1 * (n1 + 1) / 2. The law is a
// lattice of unit steps, and at 20 + 20 the CDF at the step below the point
// is 0.0245: the simulated point may sit one step off.
TEST_F(ShippedTables, SiegelTukeyFollowsTheWilcoxonLaw) {
    for (const std::string& file : files) manager->LoadFile(file);
    struct Case {
        std::int64_t n1, n2;
        double low, high;
    } cases[] = {{5, 5, 18, 37}, {4, 16, 22, 62}, {8, 12, 59, 109}, {10, 10, 79, 131}, {20, 20, 338, 482}};
    for (const Case& c : cases) {
        svector *levels = nullptr, *points = nullptr;
        ASSERT_EQ(manager->Find("Criterion_HomogeneitySiegelTukey", {c.n1, c.n2}, &levels, &points), 0) << c.n1;
        const std::unique_ptr<svector> l(levels), p(points);
        ASSERT_EQ((*l)[4], 0.025);
        ASSERT_EQ((*l)[13], 0.975);
        EXPECT_NEAR((*p)[4], c.low, 1.01) << c.n1 << " " << c.n2;
        EXPECT_NEAR((*p)[13], c.high, 1.01) << c.n1 << " " << c.n2;
    }
}

// The number of inversions of ten exchangeable values: the Mahonian numbers
// (the coefficients of the product of 1 + q + ... + q^(k-1), k = 1 ... 10),
// computed by a Python loop over that product; they sum to 10!.
TEST_F(ShippedTables, InversionCountOfTenFollowsTheMahonianNumbers) {
    for (const std::string& file : files) manager->LoadFile(file);
    const double counts[] = {1,      9,      44,     155,    440,    1068,   2298,   4489,   8095,   13640,
                             21670,  32683,  47043,  64889,  86054,  110010, 135853, 162337, 187959, 211089,
                             230131, 243694, 250749, 250749, 243694, 230131, 211089, 187959, 162337, 135853,
                             110010, 86054,  64889,  47043,  32683,  21670,  13640,  8095,   4489,   2298,
                             1068,   440,    155,    44,     9,      1};
    double total = 0;
    for (double c : counts) total += c;
    ASSERT_EQ(total, 3628800);
    svector *levels = nullptr, *points = nullptr;
    ASSERT_EQ(manager->Find("Criterion_Inversion", {10}, &levels, &points), 0);
    const std::unique_ptr<svector> l(levels), p(points);
    ASSERT_EQ(l->size(), p->size());
    for (std::size_t i = 0; i < l->size(); ++i) {
        // The smallest count whose probability of not being exceeded reaches the level.
        double below = 0;
        int quantile = 0;
        while ((below += counts[quantile]) / total < (*l)[i]) ++quantile;
        // The simulated point interpolates between neighbouring counts.
        EXPECT_NEAR((*p)[i], quantile, 1.0) << "level " << (*l)[i];
    }
}

// The upper q-point of a law, by bisection on its distribution function.
double UpperPoint(const Distribution& law, double q) {
    double a = -100, b = 100;
    for (int k = 0; k < 200; ++k) {
        const double m = (a + b) / 2;
        (law.Cdf(m) < q ? a : b) = m;
    }
    return (a + b) / 2;
}

TEST(ShippedCompositeLaws, NormalLawWithBothParametersEstimated) {
    SetCompositeLimitingLawsFolder(std::string(VARKO_SOURCE_DIR) + "/");
    StatOpt ml;
    ml.est_meth = 0;
    const std::unique_ptr<Distribution> normal(ParseDistribution("Normal(0?,1?)", nullptr));
    // The asymptotic 5% points of the statistics with the mean and the
    // deviation estimated. Kolmogorov's (6nD + 1) / (6 sqrt n) is still
    // above its limit 0.895 at n = 1000: numpy, 20000 samples of 1000 with
    // the deviation by maximum likelihood, np.quantile(S, 0.95) = 0.9068.
    struct Case {
        const char* criterion;
        double point;
    } cases[] = {
        {"Criterion_GoodnessOfFitOmegaBig", 0.752},
        {"Criterion_GoodnessOfFitOmegaSmall", 0.126},
        {"Criterion_GoodnessOfFitWatson", 0.117},
        {"Criterion_GoodnessOfFitKolmogorov", 0.9068},
    };
    for (const Case& c : cases) {
        const std::string text = FindCompositeLimitingLaw(normal.get(), c.criterion, &ml, nullptr);
        const std::unique_ptr<Distribution> law(ParseDistribution(text, nullptr));
        ASSERT_NE(law, nullptr) << c.criterion << ": \"" << text << "\"";
        EXPECT_NEAR(UpperPoint(*law, 0.95), c.point, 0.015 * c.point) << c.criterion;
    }
    SetCompositeLimitingLawsFolder("");
}

// The older engine's "NPCS.xml" holds, for every hypothesis of the rules
// and each of its four statistics, the law that "NPCD.xml" holds for the
// criterion of that statistic: both tables are made from the same entries.
TEST(ShippedCompositeLaws, TheEngineTableHoldsTheCriteriaLaws) {
    const std::string folder = std::string(VARKO_SOURCE_DIR) + "/";
    SetCompositeLimitingLawsFolder(folder);
    SetCompositeLimitDistributionFolder(folder);
    const int method = GlobalOptions.EstimateMethod;
    GlobalOptions.EstimateMethod = 0;
    tables::CompositeRules rules;
    std::string message;
    ASSERT_TRUE(tables::ReadCompositeRules(
        varko::test::ReadFileBytes(platform::ToOsPath(folder + "tools/tables/npcd.txt")), rules, message))
        << message;
    StatOpt ml;
    ml.est_meth = 0;
    int compared = 0;
    for (const tables::CompositeLaw& rule : rules.laws)
        for (std::size_t f = 0; f < rule.EntryCount(); ++f) {
            const std::unique_ptr<Distribution> law(ParseDistribution(rule.EntryText(f), nullptr));
            ASSERT_NE(law, nullptr);
            for (int statistic = 2; statistic <= 5; ++statistic) {
                const char* criteria[] = {"Criterion_GoodnessOfFitKolmogorov", "Criterion_GoodnessOfFitSmirnov",
                                          "Criterion_GoodnessOfFitOmegaSmall", "Criterion_GoodnessOfFitOmegaBig"};
                const std::string criterion = criteria[statistic - 2];
                ASSERT_STRNE(tables::EngineStatisticElement(criterion), "");
                const std::string expected = FindCompositeLimitingLaw(law.get(), criterion, &ml, nullptr);
                EXPECT_FALSE(expected.empty()) << criterion << " " << rule.EntryText(f);
                EXPECT_EQ(LookupCompositeLimitDistribution(*law, statistic, nullptr), expected)
                    << criterion << " " << rule.EntryText(f);
                ++compared;
            }
        }
    EXPECT_EQ(compared, 4 * 31);
    GlobalOptions.EstimateMethod = method;
    SetCompositeLimitingLawsFolder("");
    SetCompositeLimitDistributionFolder("");
}

}  // namespace
