// The thirty randomness and trend criteria in the registry: their member
// records, clones, limiting laws, and the failures their decisions report.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/QuantilesTablesManager.h"
#include "criteria/randomness/RandomnessCriteria.h"
#include "distributions/D13Logistic.h"
#include "distributions/D9Normal.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "params/ParameterKeys.h"
#include "platform/TextEncoding.h"
#include "tests/criteria/randomness/RandomnessTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace randomness_test;

// Compares the registered trend and randomness criteria with a hand-written member table, then
// checks what their decisions report. The first two tests read the shared TestManager and work on
// clones. The decision tests load a small table file into the shared QuantilesTablesManager before
// each test and drop the manager afterwards, so a lookup there depends on that file alone. The
// constants say how a member is decided: by tables, by a limiting law, or on the law base with no
// law to offer.
constexpr int kTables = 0, kLaw = 1, kNoLaw = 2;

// The member table: name, display text, how it decides, tail kind,
// nonparametric flag.
const struct Member {
    // The registry key, which has to equal GetName() exactly.
    const char* name;
    // Expected in info.name, info.filename and info.note alike, so a changed title has to change
    // in all three.
    const char* title;
    int decidedBy;
    // Compared with CriticalRegionKind(); the rows use 0, 2 and 3. Cox-Stuart for means has kind 2
    // and is decided two-sided by |z| in the last test.
    int tail;
    // A 0 marks a parametric member. For a table-based one such as Ljung-Box this matters: its
    // tables are refused unless the request's laws are normal.
    int nonparametric;
} kMembers[] = {
    {"Criterion_FosterStuartMean", "Критерий Фостера-Стюарта для проверки тренда в средних", kTables, 2, 1},
    {"Criterion_FosterStuartDisp", "Критерий Фостера-Стюарта для проверки тренда в дисперсиях", kTables, 2, 1},
    {"Criterion_CoxStuartMean", "Критерий Кокса-Стюарта для проверки тренда в средних", kLaw, 2, 1},
    {"Criterion_CoxStuartDisp", "Критерий Кокса-Стюарта для проверки тренда в дисперсиях", kLaw, 2, 1},
    {"Criterion_HsuH", "Критерий Хсу с H-статистикой", kLaw, 0, 0},
    {"Criterion_HsuG", "Критерий Хсу с G-статистикой", kTables, 0, 0},
    {"Criterion_RankDispKlotz", "Ранговый критерий с метками Клотца", kLaw, 2, 1},
    {"Criterion_RankDispSavage", "Ранговый критерий с метками Сэвиджа", kLaw, 2, 1},
    {"Criterion_Autocorrelation", "Критерий автокорреляции", kLaw, 2, 0},
    {"Criterion_LjungBox", "Критерий Люнга-Бокса", kTables, 3, 0},
    {"Criterion_Moran", "Критерий Морана", kLaw, 3, 0},
    {"Criterion_DuforRoy", "Критерий Дюффа-Роя", kLaw, 2, 0},
    {"Criterion_AutocorrelationSum", "Критерий автокорреляции (сумма)", kTables, 2, 0},
    {"Criterion_WaldWolfowitzRank", "Критерий Вальда-Вольфовитца (ранговый)", kTables, 3, 1},
    {"Criterion_WaldWolfowitzParam", "Критерий Вальда-Вольфовитца", kLaw, 3, 1},
    {"Criterion_Bartels", "Критерий Бартелса", kLaw, 2, 1},
    {"Criterion_Cochran", "Критерий Кохрана", kTables, 0, 1},
    {"Criterion_WaldWolfowitzSerial", "Сериальный критерий Вальда-Вольфовитца", kLaw, 3, 1},
    {"Criterion_Inversion", "Критерий инверсий", kTables, 3, 1},
    {"Criterion_InversionT", "Критерий обратных инверсий", kTables, 3, 1},
    {"Criterion_InversionK", "K-критерий инверсий", kTables, 3, 1},
    {"Criterion_InversionNorm", "Критерий инверсий (Нормированный)", kLaw, 2, 1},
    {"Criterion_Runs", "Критерий числа серий знаков первых разностей", kTables, 3, 1},
    {"Criterion_RunsNorm", "Критерий числа серий знаков (Нормированный)", kTables, 3, 1},
    {"Criterion_RamachandranRanganathan", "Критерий Рамачандрана-Ранганатана", kTables, 0, 1},
    {"Criterion_CumulativeSum", "Критерий кумулятивной суммы", kTables, 3, 1},
    {"Criterion_Hollin", "Критерий Холлина знаково-ранговый", kTables, 3, 0},
    {"Criterion_HollinMod", "Критерий Холлина Mod знаково-ранговый", kTables, 3, 0},
    {"Criterion_Serial1", "Сериальный критерий 1", kNoLaw, 3, 1},
    {"Criterion_Serial2", "Сериальный критерий maxL", kNoLaw, 0, 1},
};

// The set carries its own walking position, which is why the criterion is taken by non-const
// reference. First() rewinds, and Next() both returns a parameter and advances, so the loop has no
// step of its own.
std::vector<std::string> DeclaredNames(CriterionBase& criterion) {
    std::vector<std::string> names;
    ParametersSet& declared = criterion.declaredParameters;
    for (declared.First(); !declared.AtEnd();) names.push_back(declared.Next()->GetName());
    return names;
}

// Names are compared as sets, so registration order does not matter, while a missing or an extra
// member fails.
TEST(RandomnessRegistry, ThirtyMembersOfCategoryTen) {
    std::vector<CriterionBase*> category;
    TestManager::Instance()->GetByCategory(category, kCategoryTrendAndRandomness);
    std::set<std::string> registered, expected;
    for (CriterionBase* c : category) registered.insert(c->GetName());
    for (const Member& m : kMembers) expected.insert(m.name);
    EXPECT_EQ(registered, expected);

    int byTables = 0, byLaw = 0, parametric = 0;
    for (const Member& m : kMembers) {
        const std::unique_ptr<CriterionBase> c = Registered(m.name);
        ASSERT_NE(c, nullptr) << m.name;
        EXPECT_EQ(c->info.name, m.title) << m.name;
        EXPECT_EQ(c->info.filename, m.title) << m.name;
        EXPECT_EQ(c->info.note, m.title) << m.name;
        EXPECT_EQ(c->info.group, 10) << m.name;
        EXPECT_EQ(c->info.nonparametric, m.nonparametric) << m.name;
        EXPECT_EQ(c->CriticalRegionKind(), m.tail) << m.name;
        EXPECT_EQ(DeclaredNames(*c), std::vector<std::string>{ParamKey::SamplesList}) << m.name;
        // The fallback of 0 differs from the expected 1, so a value that cannot be read fails too.
        EXPECT_EQ(ParametersSet::GetInt(c->declaredParameters, ParamKey::SamplesList, 0), 1) << m.name;
        const bool tables = dynamic_cast<Criterion_QuantilesTableBased*>(c.get()) != nullptr;
        // Members marked kNoLaw also pass this cast: they derive from the law base but return a
        // null law. They therefore count in byLaw.
        auto* law = dynamic_cast<Criterion_StatisticDistributionBased*>(c.get());
        EXPECT_EQ(tables, m.decidedBy == kTables) << m.name;
        byTables += tables;
        byLaw += law != nullptr;
        parametric += m.nonparametric == 0;
        if (law != nullptr) {
            // A new law at each call: the standard normal one, or none.
            const std::unique_ptr<Distribution> first(law->LimitingLaw(nullptr)), second(law->LimitingLaw(nullptr));
            // The counters are already updated here, so leaving early skips only the checks that
            // would dereference the law.
            if (m.decidedBy == kNoLaw) {
                EXPECT_EQ(first, nullptr) << m.name;
                continue;
            }
            ASSERT_NE(first, nullptr) << m.name;
            // Both laws are alive at this point, so different addresses prove different objects. A
            // shared one would be deleted twice by the two owners.
            EXPECT_NE(first.get(), second.get()) << m.name;
            EXPECT_EQ(first->GetName(0), "Нормальное") << m.name;
            // Two points of the distribution function fix both mean and deviation of a normal law,
            // so together with the next check this pins the standard one.
            EXPECT_NEAR(first->Cdf(1.959963984540054), 0.975, 1e-15) << m.name;
            EXPECT_NEAR(first->Cdf(-1), 0.15865525393145707, 1e-15) << m.name;
        }
    }
    // Sixteen by tables and fourteen on the law base make thirty; the fourteen are twelve with a
    // normal law and the two serial tests without one.
    EXPECT_EQ(byTables, 16);
    EXPECT_EQ(byLaw, 14);
    EXPECT_EQ(parametric, 9);
}

TEST(RandomnessRegistry, ClonesEqualTheirPrototypesAndTheFirstPrototypeStays) {
    for (const Member& m : kMembers) {
        std::vector<CriterionBase*> all;
        TestManager::Instance()->GetAll(all);
        CriterionBase* prototype = nullptr;
        for (CriterionBase* c : all)
            if (c->GetName() == m.name) prototype = c;
        ASSERT_NE(prototype, nullptr) << m.name;
        const std::unique_ptr<CriterionBase> clone(prototype->Clone());
        // Dereferencing gives the run-time type, so a class that merely inherited its parent's
        // Clone() would be caught here even if the names agreed.
        EXPECT_EQ(typeid(*clone), typeid(*prototype)) << m.name;
        EXPECT_EQ(clone->GetName(), prototype->GetName());
        EXPECT_EQ(clone->info.name, prototype->info.name);
        EXPECT_EQ(clone->info.filename, prototype->info.filename);
        EXPECT_EQ(clone->info.note, prototype->info.note);
        EXPECT_EQ(clone->info.group, prototype->info.group);
        EXPECT_EQ(clone->info.nonparametric, prototype->info.nonparametric);
        EXPECT_EQ(clone->CriticalRegionKind(), prototype->CriticalRegionKind());
        EXPECT_EQ(DeclaredNames(*clone), DeclaredNames(*prototype));

        // A second prototype of the name is refused and the first stays.
        std::unique_ptr<CriterionBase> again(prototype->Clone());
        // The manager is handed a raw pointer and must refuse it, so the clone stays owned by this
        // scope and is deleted at the end of the pass.
        EXPECT_FALSE(TestManager::Instance()->Add(again.get())) << m.name;
        TestManager::Instance()->GetAll(all);
        bool stays = false;
        // Matched by address, because the refused clone carries the same name as the prototype.
        for (CriterionBase* c : all) stays = stays || c == prototype;
        EXPECT_TRUE(stays) << m.name;
    }
}

// Percentage points for ten records under the names of two table-based
// criteria, so that a lookup can succeed.
class RandomnessDecision : public ::testing::Test {
protected:
    // Writes and loads one table per name, each with a single row for ten records: points 1, 2 and
    // 3 at probabilities 0.9, 0.95 and 0.99. One name is parametric and the other
    // distribution-free, so the tests can tell the two rules apart.
    void SetUp() override {
        std::string text;
        for (const char* name : {"Criterion_LjungBox", "Criterion_FosterStuartMean"})
            text += "<criterion name=\"" + std::string(name) +
                    "\"><table volumes_count=\"1\" probabilities=\"0.9 0.95 0.99\">"
                    "<row volumes=\"10\" data=\"1 2 3\"/></table></criterion>";
        const std::string path = varko::test::WorkDir() + "/randomness.qtx";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before LoadFile reads it.
        std::ofstream(platform::ToOsPath(path), std::ios::binary) << text;
        // Tables left by earlier tests would otherwise let lookups succeed that are expected to
        // fail.
        QuantilesTablesManager::Instance()->Clear();
        // A fatal failure in SetUp keeps the test body from running without its tables.
        ASSERT_EQ(QuantilesTablesManager::Instance()->LoadFile(path), 0);
    }
    void TearDown() override { QuantilesTablesManager::Destroy(); }

    // The criterion is a temporary that dies when this returns, so the result has to stand on its
    // own; the caller owns it.
    static std::unique_ptr<TestingResult> Test(const char* name, ParametersSet& request) {
        return std::unique_ptr<TestingResult>(Registered(name)->Test(&request));
    }
};

// The laws of a request's "DistributionsList", owned.
class LawsParameter : public Parameter {
public:
    // The argument has been moved from by the time the body runs, so the loop reads list_. That
    // list keeps plain pointers for callers while owned_ deletes the laws.
    explicit LawsParameter(std::vector<Distribution*> laws)
        : Parameter(ParamKey::DistributionsList, kParamDistributionsList), list_(std::move(laws)) {
        for (Distribution* law : list_) owned_.emplace_back(law);
    }
    void Reset() override {}
    // Points into this object, so the list is valid only as long as the parameter lives.
    DistributionsList* GetDistributions() override { return &list_; }

private:
    std::vector<std::unique_ptr<Distribution>> owned_;
    DistributionsList list_;
};

TEST_F(RandomnessDecision, ParametricTablesOnlyForNormalLaws) {
    const std::vector<double> x = {5, 1, 4, 2, 3, 8, 6, 9, 7, 10};
    ParametersSet absent = Request(Exact(x)), logistic = Request(Exact(x)), normal = Request(Exact(x));
    // One law that is not normal is enough for a refusal, even beside a normal one.
    logistic.Set(new LawsParameter({new D9, new D13}));
    // A normal law that is scaled and shifted still counts as normal.
    normal.Set(new LawsParameter({new DShift(new DScale(new D9, 2.0, 0), 1.0, 0)}));
    EXPECT_EQ(Test("Criterion_LjungBox", absent)->message, kOnlyNormalTablesMessage);
    EXPECT_EQ(Test("Criterion_LjungBox", logistic)->message, kOnlyNormalTablesMessage);
    EXPECT_FALSE(Test("Criterion_LjungBox", normal)->failed);
    // A distribution-free table is looked up whatever the laws.
    EXPECT_FALSE(Test("Criterion_FosterStuartMean", logistic)->failed);
    EXPECT_FALSE(Test("Criterion_FosterStuartMean", absent)->failed);
    // Inversion is distribution-free, so the absent laws do not matter; it fails because the
    // loaded file has no table under its name.
    EXPECT_EQ(Test("Criterion_Inversion", absent)->message, kNoQuantilesTableMessage);
    // Here the table exists but has a row only for ten records, so three records give the message
    // about sizes, not the one about a missing table.
    ParametersSet other = Request(Exact({1, 2, 3}));
    EXPECT_EQ(Test("Criterion_FosterStuartMean", other)->message, kNoQuantilesForSizesMessage);
}

TEST_F(RandomnessDecision, ByTheNormalLawOrNotAtAll) {
    ParametersSet up = Request(Exact({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Two-sided by |z|: scipy 1.10.1, 2 * stats.norm.sf(12.5 / sqrt(41.25)).
    const std::unique_ptr<TestingResult> cox = Test("Criterion_CoxStuartMean", up);
    EXPECT_FALSE(cox->failed);
    // A rising sample gives a negative statistic, -12.5 / sqrt(41.25) = -1.94625, and the p-value
    // doubles the tail beyond its absolute value.
    EXPECT_NEAR(cox->statistic.left, -1.9462473604038073, 1e-14);
    EXPECT_NEAR(cox->pValue, 0.05162503339423853, 1e-12);
    // The serial tests have no limiting law.
    for (const char* name : {"Criterion_Serial1", "Criterion_Serial2"}) {
        const std::unique_ptr<TestingResult> r = Test(name, up);
        EXPECT_TRUE(r->failed) << name;
        EXPECT_EQ(r->message, kNoLimitingLawMessage) << name;
    }
    // A statistic that could not be computed is not decided.
    ParametersSet constant = Request(Exact({2, 2, 2, 2}));
    const std::unique_ptr<TestingResult> hsu = Test("Criterion_HsuH", constant);
    EXPECT_TRUE(hsu->failed);
    EXPECT_EQ(hsu->message, kStatisticNotComputedMessage);
}

}  // namespace
