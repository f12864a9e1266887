// The moment-condition, robust, U-statistic and characteristic-function
// criteria: their registration with texts, kinds and declared input, clones,
// and a failed result (never a verdict) for what cannot be computed. Then the
// whole normality category: seventy-four prototypes, each under its name.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/normality/NormalityShape.h"
#include "tests/criteria/normality/NormalityTestSupport.h"
#include "tests/criteria/normality/Samples.h"

namespace {

using namespace normtest;

// Drives the criteria through TestManager by registry name, from two tables: kMembers holds the
// texts, kind and weight behaviour expected of each class, and kSeventyFour is a plain list of
// names. Two tests walk kMembers, make a fresh criterion for each row, compare it and its clone
// with the row, and then feed it input that must leave its statistic uncomputed. The last test
// compares the names registered in the normality category with kSeventyFour in both directions.
// Requests and criteria are built inside each test, so the TestManager singleton is the state they
// share.
struct Member {
    // Registry key: it creates the criterion, and must also be what GetName() returns and what the
    // category lists.
    const char* name;
    // Expected CriticalRegionKind(), the same for the criterion and its clone.
    int kind;
    const char* shortName;
    // Compared with info.filename, which holds the long title here and not a path.
    const char* fullName;
    // Compared with info.note.
    const char* description;
    // True means that a sample with a weight above 1 must leave the statistic uncomputed; false
    // means that it must still be computed.
    bool unitWeights;  // reads the weighted mean or variance
};

// The texts are compared exactly, so a shortened title such as the one in the Frosini row has to
// stay as the class registers it. A new row is picked up by both tests that loop over this table.
const Member kMembers[] = {
    {"Criterion_NormalityBontempsMeddahiBM34", 0, "Критерий Бонтемпса-Меддахи BM_{3-4}",
     "Критерий нормальности Бонтемпса-Меддахи BM_{3-4}", "Проверка нормальности критерием Бонтемпса-Меддахи BM_{3-4}",
     true},
    {"Criterion_NormalityBontempsMeddahiBM36", 0, "Критерий Бонтемпса-Меддахи BM_{3-6}",
     "Критерий нормальности Бонтемпса-Меддахи BM_{3-6}", "Проверка нормальности критерием Бонтемпса-Меддахи BM_{3-6}",
     true},
    {"Criterion_NormalityDesgagneDeMicheauxRn", 0, "Критерий Десгань-Мишо Rn", "Критерий нормальности Десгань-Мишо Rn",
     "Проверка нормальности критерием Десгань-Мишо Rn", true},
    {"Criterion_NormalityDesgagneDeMicheauxXapd", 0, "Критерий Десгань-Мишо X_APD",
     "Критерий нормальности Десгань-Мишо X_APD", "Проверка нормальности критерием Десгань-Мишо X_APD", true},
    {"Criterion_NormalityDesgagneDeMicheauxZepd", 3, "Критерий Десгань-Мишо Z_EPD",
     "Критерий нормальности Десгань-Мишо Z_EPD", "Проверка нормальности критерием Десгань-Мишо Z_EPD", true},
    {"Criterion_NormalityBrys", 0, "Критерий Брис-Хьюберт-Стройфа", "Критерий нормальности Брис-Хьюберт-Стройфа",
     "Проверка нормальности критерием Брис-Хьюберт-Стройфа", false},
    {"Criterion_NormalityMartinezIglevicha", 0, "Критерий Мартинеса-Иглевича", "Критерий нормальности Мартинеса-Иглевича",
     "Проверка нормальности критерием Мартинеса-Иглевича", false},
    {"Criterion_NormalityLockeSpurrierT1n", 3, "Критерий Локка-Сперриера T1n", "Критерий нормальности Локка-Сперриера T1n",
     "Проверка нормальности критерием Локка-Сперриера T1n", true},
    {"Criterion_NormalityLockeSpurrierT2n", 3, "Критерий Локка-Сперриера T2n", "Критерий нормальности Локка-Сперриера T2n",
     "Проверка нормальности критерием Локка-Сперриера T2n", true},
    {"Criterion_NormalityNorLockeSpurrierT1n", 3, "Нормализ. критерий Локка-Сперриера T1n",
     "Нормализ. критерий нормальности Локка-Сперриера T1n", "Проверка нормальности нормализ. критерием Локка-Сперриера T1n",
     true},
    {"Criterion_NormalityNorLockeSpurrierT2n", 1, "Нормализ. критерий Локка-Сперриера T2n",
     "Нормализ. критерий нормальности Локка-Сперриера T2n", "Проверка нормальности нормализ. критерием Локка-Сперриера T2n",
     true},
    {"Criterion_NormalityLinMudholkar", 3, "Критерий Лина-Мудхолкара", "Критерий нормальности Лина-Мудхолкара",
     "Проверка нормальности критерием Лина-Мудхолкара", true},
    {"Criterion_NormalityEppsPalli", 0, "Критерий Эппса-Пулли", "Критерий Эппса-Пулли",
     "Проверка нормальности критерием Эппса-Пулли", false},
    {"Criterion_NormalityFrosiniBn", 0, "Критерий Фросини", "Крит.норм-ти Фросини", "Проверка нормальности критерием Фросини",
     true},
};

TEST(NormalityRegistry, MomentRobustAndUStatisticClassesAreRegistered) {
    std::vector<CriterionBase*> category;
    TestManager::Instance()->GetByCategory(category, kCategoryNormality);
    // A multiset keeps repeats, so a class registered twice under one name counts 2 and fails the
    // check for 1; a set would hide it.
    std::multiset<std::string> names;
    for (const CriterionBase* c : category) names.insert(c->GetName());
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(names.count(m.name), 1u);
        const std::unique_ptr<CriterionBase> c = Make(m.name);
        // Fatal, because the lines below dereference the pointer.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetName(), m.name);
        EXPECT_EQ(c->info.name, m.shortName);
        EXPECT_EQ(c->info.filename, m.fullName);
        EXPECT_EQ(c->info.note, m.description);
        EXPECT_EQ(c->info.group, 0);
        EXPECT_EQ(c->info.nonparametric, 0);
        EXPECT_EQ(c->CriticalRegionKind(), m.kind);
        // The cast must give null: these classes do not derive from the base that decides by a
        // limiting law.
        EXPECT_EQ(dynamic_cast<Criterion_StatisticDistributionBased*>(c.get()), nullptr);
        // The declared input is the sample list and nothing else. This check and the next are
        // fatal, so GetInt() is not reached through a null parameter.
        ASSERT_EQ(c->declaredParameters.Size(), 1u);
        ASSERT_NE(c->declaredParameters.Get("SamplesList"), nullptr);
        EXPECT_EQ(c->declaredParameters.Get("SamplesList")->GetInt(), 1);

        // The clone is a separate object owned here, and it is taken before the original has
        // computed anything.
        const std::unique_ptr<CriterionBase> twin(c->Clone());
        EXPECT_EQ(twin->GetName(), m.name);
        EXPECT_EQ(twin->info.name, m.shortName);
        EXPECT_EQ(twin->info.filename, m.fullName);
        EXPECT_EQ(twin->info.note, m.description);
        EXPECT_EQ(twin->CriticalRegionKind(), m.kind);
        EXPECT_EQ(twin->declaredParameters.Size(), 1u);
        // kA is put second and chosen by index 1. A class that ignored the index would compute on
        // kQ, and the last comparison of this loop would expose it.
        ParametersSet request = Request({kQ, kA});
        request.Set(NewParameterInt(ParamKey::SampleToTestIndex, 1));
        const double S = c->Statistic(&request);
        EXPECT_NE(S, kStatisticNotComputed);
        // Exact equality of doubles is intended: the same computation on the same input must give
        // the same bits.
        EXPECT_EQ(twin->Statistic(&request), S);
        // StatisticOf sends kA alone and without an index, so this also ties index 1 of the
        // two-sample request to the default first sample.
        EXPECT_EQ(S, StatisticOf(m.name, kA));
    }
}

// One record, equal values and a request without a sample leave nothing to
// compute for every class, and the decision fails with the framework's
// message. Then each class's own open cases, and records of weight above 1
// for the classes that read the weighted mean or variance beside the record
// count (the others count records, as their definitions do).
TEST(NormalityRegistry, UndefinedStatisticsFailInsteadOfDeciding) {
    // Twelve records of one value: the spread is zero although the sample is not short.
    const std::vector<double> equal(12, 2.5);
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        const std::unique_ptr<CriterionBase> c = Make(m.name);
        // The request named none stays empty, so it has no "SamplesList" at all.
        ParametersSet one = Request({{4.0}}), same = Request({equal}), none;
        EXPECT_EQ(c->Statistic(&one), kStatisticNotComputed);
        EXPECT_EQ(c->Statistic(&same), kStatisticNotComputed);
        EXPECT_EQ(c->Statistic(&none), kStatisticNotComputed);
        // Test() hands over a new result, which the unique_ptr deletes. An uncomputed statistic
        // has to end as a failed result with the message, since comparing the marker value with
        // critical values would give a verdict.
        const std::unique_ptr<TestingResult> result(c->Test(&same));
        EXPECT_TRUE(result->failed);
        EXPECT_EQ(result->message, kStatisticNotComputedMessage);

        // Six records with a total weight of 9. The weighted mean is 48/9 = 5.33 and the plain
        // mean of the records is 28/6 = 4.67, so weighted moments and a record count of 6 do not
        // describe the same sample.
        ParametersSet merged = RequestOf(NewSample({1, 2, 3, 5, 8, 9}, {1, 2, 1, 1, 1, 3}));
        // Checks both directions: a row with unitWeights must give the marker, and a row without
        // it must give a real statistic.
        EXPECT_EQ(c->Statistic(&merged) == kStatisticNotComputed, m.unitWeights);
    }
    // One sample that a single named class cannot compute, though other classes may.
    struct Case {
        const char* name;
        std::vector<double> x;
    };
    // The square of 1e-170 would be 1e-340, below the smallest positive double of about 4.9e-324.
    // The values differ from each other, yet their squared deviations are all 0.
    const double tiny = 1e-170;  // squares underflow to 0
    // Traces: {0, 0, 1, 1} without any one value is {0, 1, 1} or {0, 0, 1}, each with a sum of
    // squares of 2/3, so the spreads do not vary. {1, 1, 1, 5} has its median 1 at the minimum, so
    // no value lies below it. {1, 2, 2, 2, 5} has distances 1, 0, 0, 0, 3 from its median, whose
    // own median is 0. In the last row the median distance is tiny and not 0, so only the squares
    // vanish.
    const Case cases[] = {
        {"Criterion_NormalityDesgagneDeMicheauxXapd", {3, 7}},
        {"Criterion_NormalityDesgagneDeMicheauxZepd", {1, 2, 4}},
        {"Criterion_NormalityLockeSpurrierT1n", {3, 7}},
        {"Criterion_NormalityNorLockeSpurrierT2n", {3, 7}},
        {"Criterion_NormalityLinMudholkar", {3, 7}},
        // Equal spreads of every leave-one-out sample: r = 0/0.
        {"Criterion_NormalityLinMudholkar", {0, 0, 1, 1}},
        // Ties from the median to the top: no value above it.
        {"Criterion_NormalityBrys", {1, 2, 2, 2}},
        {"Criterion_NormalityBrys", {1, 1, 1, 5}},
        // Half the values at the median: MAD 0.
        {"Criterion_NormalityMartinezIglevicha", {1, 2, 2, 2, 5}},
        {"Criterion_NormalityMartinezIglevicha", {0, tiny, 2 * tiny, 3 * tiny, 5 * tiny}},
    };
    // Each case gets a fresh criterion through StatisticOf, so no case depends on the one before.
    for (const Case& c : cases) EXPECT_EQ(StatisticOf(c.name, c.x), kStatisticNotComputed) << c.name;
}

// Every normality class of the family, by the group of tests it belongs to.
const char* const kSeventyFour[] = {
    // moments
    "Criterion_NormalitySkewness", "Criterion_NormalityKurtosis", "Criterion_NormalityB1B2",
    "Criterion_NormalityDAgoustinoSkewnessToZ1", "Criterion_NormalityDAgoustinoKurtosisToZ2",
    "Criterion_NormalityZ1Z2", "Criterion_NormalityRobustB1B2", "Criterion_NormalityBonettSeier",
    // spread ratios
    "Criterion_NormalityGeary", "Criterion_NormalityDavidHartleyPearson", "Criterion_NormalitySpiegelhalterTshtrih",
    // Oya
    "Criterion_NormalityOyaT1T2", "Criterion_NormalityOyaT1T2Modified", "Criterion_NormalityOyaT3T4",
    // Shapiro-Wilk
    "Criterion_NormalityShapiroWilk", "Criterion_NormalityShapiroWilkModif", "Criterion_NormalityShapiroWilkRoyston",
    // normal scores
    "Criterion_NormalityShapiroFrancia", "Criterion_NormalityWeisbergBingham", "Criterion_NormalityFilliben",
    "Criterion_NormalityChenShapiro", "Criterion_NormalityChenShapiroQH2", "Criterion_NormalityZhangQ1",
    "Criterion_NormalityZhangQ2",
    // quantile distances, spread and outliers
    "Criterion_NormalityChenG", "Criterion_NormalityHegazyGreenT1", "Criterion_NormalityHegazyGreenT2",
    "Criterion_NormalityAliChergoRevesa", "Criterion_NormalityGastwirth", "Criterion_NormalityGrubbs",
    // spacing entropy
    "Criterion_NormalityVasicek", "Criterion_NormalityVasicek2m", "Criterion_NormalityVasicek3m",
    "Criterion_NormalityVasicek4m", "Criterion_NormalityVasicek5m", "Criterion_NormalityCorrea1m",
    "Criterion_NormalityCorrea2m", "Criterion_NormalityCorrea3m", "Criterion_NormalityCorrea4m",
    "Criterion_NormalityCorrea5m", "Criterion_NormalityEbrahimi1m", "Criterion_NormalityEbrahimi2m",
    "Criterion_NormalityEbrahimi3m", "Criterion_NormalityEbrahimi4m", "Criterion_NormalityEbrahimi5m",
    "Criterion_NormalityVanEs1m", "Criterion_NormalityVanEs2m", "Criterion_NormalityVanEs3m",
    "Criterion_NormalityVanEs4m", "Criterion_NormalityVanEs5m",
    // kernel-weighted entropy
    "Criterion_NormalityZamanzadeArghamiTZ1m1", "Criterion_NormalityZamanzadeArghamiTZ1m2",
    "Criterion_NormalityZamanzadeArghamiTZ1m3", "Criterion_NormalityZamanzadeArghamiTZ1m4",
    "Criterion_NormalityZamanzadeArghamiTZ1m5", "Criterion_NormalityZamanzadeArghamiTZ2m1",
    "Criterion_NormalityZamanzadeArghamiTZ2m2", "Criterion_NormalityZamanzadeArghamiTZ2m3",
    "Criterion_NormalityZamanzadeArghamiTZ2m4", "Criterion_NormalityZamanzadeArghamiTZ2m5",
    // moment conditions
    "Criterion_NormalityBontempsMeddahiBM34", "Criterion_NormalityBontempsMeddahiBM36",
    "Criterion_NormalityDesgagneDeMicheauxRn", "Criterion_NormalityDesgagneDeMicheauxXapd",
    "Criterion_NormalityDesgagneDeMicheauxZepd",
    // medcouple and biweight
    "Criterion_NormalityBrys", "Criterion_NormalityMartinezIglevicha",
    // U-statistics, correlation, characteristic function
    "Criterion_NormalityLockeSpurrierT1n", "Criterion_NormalityLockeSpurrierT2n",
    "Criterion_NormalityNorLockeSpurrierT1n", "Criterion_NormalityNorLockeSpurrierT2n",
    "Criterion_NormalityLinMudholkar", "Criterion_NormalityEppsPalli", "Criterion_NormalityFrosiniBn",
};

// Category 0 holds no prototype outside the seventy-four and none twice; with
// the entropy tests in the build it holds all seventy-four. Until they are,
// the count is skipped, and said so in the test's output.
TEST(NormalityRegistry, CategoryHoldsTheSeventyFourPrototypes) {
    // Fixes the length of the list at compile time. It cannot see a repeated name, which is why
    // the set built from the list is measured too.
    static_assert(std::size(kSeventyFour) == 74);
    const std::set<std::string> all(std::begin(kSeventyFour), std::end(kSeventyFour));
    // A name written twice in place of another would keep 74 entries but leave 73 in the set.
    ASSERT_EQ(all.size(), 74u);
    std::vector<CriterionBase*> category;
    TestManager::Instance()->GetByCategory(category, kCategoryNormality);
    std::multiset<std::string> names;
    for (const CriterionBase* c : category) {
        names.insert(c->GetName());
        // Catches a prototype whose name is not in the list. This loop runs before the possible
        // skip, so it holds for a partial build as well.
        EXPECT_EQ(all.count(c->GetName()), 1u) << c->GetName();
        EXPECT_EQ(c->info.group, 0) << c->GetName();
    }
    // Iterating a multiset visits each copy, so a name registered twice is reported twice.
    for (const std::string& name : names) EXPECT_EQ(names.count(name), 1u) << name;
    // Skips only when both entropy families are absent, each judged by one representative name.
    // With just one of them registered the test goes on and fails the count below. GTEST_SKIP
    // returns from the test here, but failures recorded above still stand.
    if (names.count("Criterion_NormalityVasicek") == 0 && names.count("Criterion_NormalityZamanzadeArghamiTZ1m1") == 0)
        GTEST_SKIP() << "the spacing and kernel entropy tests are not in this build yet";
    EXPECT_EQ(names.size(), 74u);
    // Repeats the comparison from the side of the list, so a wrong total is explained by the names
    // that are absent.
    for (const char* name : kSeventyFour) EXPECT_EQ(names.count(name), 1u) << name;
}

}  // namespace
