// The shape of the uniformity criteria: the registry's category 12 holds the
// thirty-three and nothing else, each with its display texts, its kind of
// critical region and its one declared input; clones answer like their
// prototypes; the decision goes by the table stored under the class name.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/QuantilesTablesManager.h"
#include "params/ScalarParameters.h"
#include "platform/TextEncoding.h"
#include "tests/criteria/uniformity/UniformityFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace unitest;

// A u8 literal has its own character type in C++20, hence the cast before conversion. The result
// has one byte per Cyrillic letter, so it can be compared byte for byte with the texts the
// criteria store.
std::string Cp1251(const char8_t* utf8) { return platform::Utf8ToCp1251(reinterpret_cast<const char*>(utf8)); }

// One expected row per criterion. The texts are written in UTF-8 and converted only when compared.
struct Shape {
    const char* name;
    // The critical region: most rows are right-tailed, Sarkadi-Kosik and Hermans-Rasson use the
    // absolute tail, Cheng-Spiring and Yang two tails.
    int kind;
    const char8_t* title;
    // Compared with info.filename, which for these criteria holds a display title and not a path.
    const char8_t* fullTitle;
    const char8_t* note;
};

// The texts as the windows show them, typos and all.
const Shape kShapes[] = {
        {"Criterion_UniformityKolSm", kRightTail, u8"Критерий рав-ти Колмогорова-Смирнова D+", u8"Критерий Колмогорова-Смирнова D+", u8"Критерий Колмогорова-Смирнова D+"},
        {"Criterion_UniformityKolmogorovSmirnov", kRightTail, u8"Критерий рав-ти Колмогорова-Смирнова D", u8"Критерий Колмогорова-Смирнова D", u8"Критерий Колмогорова-Смирнова D"},
        {"Criterion_UniformityKolmogorovSmirnov2", kRightTail, u8"Критерий рав-ти Колмогорова-Смирнова D-", u8"Критерий Колмогорова-Смирнова D-", u8"Критерий Колмогорова-Смирнова D-"},
        {"Criterion_UniformityKolmogorovSmirnovKuper", kRightTail, u8"Критерий рав-ти Колмогорова-Смирнова-Купера V", u8"Критерий Колмогорова-Смирнова-Купера V", u8"Критерий Колмогорова-Смирнова-Купера V"},
        {"Criterion_UniformityAndersonDarlingMod", kRightTail, u8"Критерий Андерсона-Дарлинга модифицированный", u8"Критерий Андерсона-Дарлинга модифицированный", u8"Критерий Андерсона-Дарлинга модифицированный"},
        {"Criterion_UniformityFrocini", kRightTail, u8"Критерий равномерности Фроцини", u8"Критерий Фроцини", u8"Критерий равномерности Фроцини"},
        {"Criterion_UniformityHegaziGreen01", kRightTail, u8"Критерий равномерности Хегази-Грина T1*", u8"Критерий Хезаги-Грина 01", u8"Критерий рав-ти Хегази-Грина T1*"},
        {"Criterion_UniformityHegaziGreen02", kRightTail, u8"Критерий равномерности Хегази-Грина T2*", u8"Критерий Хезаги-Грина 02", u8"Критерий рав-ти Хегази-Грина T2*"},
        {"Criterion_UniformityHegaziGreen1", kRightTail, u8"Критерий равномерности Хегази-Грина T1", u8"Критерий Хезаги-Грина T1", u8"Критерий рав-ти Хезаги-Грина T1"},
        {"Criterion_UniformityHegaziGreen2", kRightTail, u8"Критерий равномерности Хегази-Грина T2", u8"Критерий Хезаги-Грина 2", u8"ритерий рав-ти Хегази-Грина T2"},
        {"Criterion_UniformityNamemanBartonN2", kRightTail, u8"Критерий равномерности Неймана-Бартона N2", u8"Критерий Неймана-Бартона N2", u8"Критерий Неймана-Бартона N2"},
        {"Criterion_UniformityNamemanBartonN3", kRightTail, u8"Критерий равномерности Неймана-Бартона N3", u8"Критерий Неймана-Бартона N3", u8"Критерий Неймана-Бартона N3"},
        {"Criterion_UniformityNamemanBartonN4", kRightTail, u8"Критерий равномерности Неймана-Бартона N4", u8"Критерий Неймана-Бартона N4", u8"Критерий Неймана-Бартона N4"},
        {"Criterion_UniformitySarkadiKosik", kAbsoluteTail, u8"Критерий равномерности Саркади-Косика", u8"Критерий Саркади-Косика", u8"Данный критерий возвращает значение ---"},
        {"Criterion_UniformityHermansRasson", kAbsoluteTail, u8"Критерий Херманса-Рэйсона", u8"Критерий Херманса-Рэйсона", u8"Данный критерий возвращает значение ---"},
        {"Criterion_UniformityChengSpiring", kTwoTails, u8"Критерий равномерности Ченга-Спиринга", u8"Критерий Ченга-Спиринга", u8"Критерий равномерности Ченга-Спиринга"},
        {"Criterion_UniformityYang", kTwoTails, u8"Критерий равномерности Янга", u8"Критерий Янга", u8"Критерий равномерности Янга"},
        {"Criterion_UniformityGreenwood", kRightTail, u8"Критерий равномерности Гринвуда", u8"Критерий Гринвуда", u8"Критерий равномерности Гринвуда"},
        {"Criterion_UniformityGreenwoodQuesenberryMiller", kRightTail, u8"Критерий равномерности Гринвуда-Кэсенбери-Миллера", u8"Критерий Гринвуда-Кэсенбери-Миллера", u8"Критерий Гринвуда-Кэсенбери-Миллера"},
        {"Criterion_UniformityMoran1", kRightTail, u8"Критерий равномерности Морана 1", u8"Критерий Морана 1", u8"Критерий равномерности Морана 1"},
        {"Criterion_UniformityMoran", kRightTail, u8"Критерий равномерности Морана 2", u8"Критерий Морана 2", u8"Критерий равномерности Морана 2"},
        {"Criterion_UniformityKimball", kRightTail, u8"Критерий равномерности Кимбелла", u8"Критерий равномерности Кимбелла", u8"Критерий равномерности Кимбелла"},
        {"Criterion_UniformitySherman", kRightTail, u8"Критерий равномерности Шермана", u8"Критерий равномерности Шермана", u8"Критерий равномерности Шермана"},
        {"Criterion_UniformitySwartz", kRightTail, u8"Критерий равномерности Шварца", u8"Критерий равномерности Шварца", u8"Критерий равномерности Шварца"},
        {"Criterion_UniformityDudewiczMeulen1", kRightTail, u8"Критерий Дудевича-ван дер Мюлена(m=1)", u8"Критерий Дудевича-ван дер Мюлена(m=1)", u8"Критерий (m=1) Дудевича-ван дер Мюлена(m=1)"},
        {"Criterion_UniformityDudewiczMeulen2", kRightTail, u8"Критерий Дудевича-ван дер Мюлена(m-корень(n))", u8"Критерий Дудевича-ван дер Мюлена(m-корень(n))", u8"Критерий (m-корень(n)) Дудевича-ван дер Мюлена"},
        {"Criterion_UniformityDudewiczMeulen3", kRightTail, u8"Критерий Дудевича-ван дер Мюлена(m-max)", u8"Критерий Дудевича-ван дер Мюлена(m-max)", u8"Критерий (m-max) Дудевича-ван дер Мюлена(m-max)"},
        {"Criterion_UniformityDudewiczMeulen", kRightTail, u8"Критерий Дудевича-ван дер Мюлена(m-optimal)", u8"Критерий Дудевича-ван дер Мюлена(m-optimal)", u8"Критерий (m-optimal) Дудевича-ван дер Мюлена"},
        {"Criterion_UniformityCressieLTest", kRightTail, u8"L-критерий Кресси модиф.(m-optimal)", u8"L-критерий Кресси модиф.(m-optimal)", u8"L-критерий Кресси модиф.(m-optimal)"},
        {"Criterion_UniformityCressieSTest", kRightTail, u8"S-критерий Кресси модиф.(m-optimal)", u8"S-критерий Кресси модиф.(m-optimal)", u8"S-критерий Кресси модиф.(m-optimal)"},
        {"Criterion_UniformityPardo", kRightTail, u8"Критерий Пардо(m-optimal)", u8"Критерий Пардо(m-optimal)", u8"Критерий Пардо(m-optimal)"},
        {"Criterion_UniformityYousefzadehArghami", kRightTail, u8"Критерий равномерности HY2(m-optimal)", u8"Критерий HY2(m-optimal)", u8"Критерий HY2(m-optimal)"},
        {"Criterion_UniformityZamanzade", kRightTail, u8"Критерий равномерности HY1(m-optimal)", u8"Критерий HY1(m-optimal)", u8"Критерий HY1(m-optimal)"},
};

TEST(UniformityRegistry, CategoryTwelveHoldsExactlyTheThirtyThree) {
    std::vector<CriterionBase*> listed;
    TestManager::Instance()->GetByCategory(listed, kCategoryUniformity);
    std::set<std::string> names;
    for (const CriterionBase* c : listed) names.insert(c->GetName());
    // The size is checked on the vector because the set would swallow a criterion listed twice.
    EXPECT_EQ(listed.size(), 33u);
    // Set equality catches both a missing and a surplus name, whatever order the registry lists
    // them in.
    EXPECT_EQ(names, std::set<std::string>(AllNames().begin(), AllNames().end()));
    // The opposite direction: a criterion named like a uniformity one but filed under another
    // category would be absent from the list above, so the whole registry is searched for the
    // prefix.
    std::vector<CriterionBase*> all;
    TestManager::Instance()->GetAll(all);
    for (const CriterionBase* c : all) {
        if (c->GetName().starts_with("Criterion_Uniformity")) {
            EXPECT_EQ(c->info.group, kCategoryUniformity);
        }
    }
}

TEST(UniformityRegistry, TextsKindsAndDeclaredInput) {
    // Guards the loop below, which would otherwise pass quietly over a row dropped from the table.
    ASSERT_EQ(std::size(kShapes), 33u);
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        const std::unique_ptr<CriterionBase> c = Create(s.name);
        // Fatal, since the following lines dereference the pointer; it ends the whole test, not
        // just this row.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetName(), s.name);
        EXPECT_EQ(c->info.name, Cp1251(s.title));
        EXPECT_EQ(c->info.filename, Cp1251(s.fullTitle));
        EXPECT_EQ(c->info.note, Cp1251(s.note));
        EXPECT_EQ(c->info.group, kCategoryUniformity);
        EXPECT_EQ(c->CriticalRegionKind(), s.kind);
        // The decision tests below rely on this base class: it is the one that takes its verdict
        // from a stored quantiles table.
        EXPECT_NE(dynamic_cast<Criterion_QuantilesTableBased*>(c.get()), nullptr);
        // Exactly one declared parameter, so a criterion that starts to declare a further input
        // fails here even if its sample list is unchanged.
        ASSERT_EQ(c->declaredParameters.Size(), 1u);
        Parameter* declared = c->declaredParameters.Get("SamplesList");
        ASSERT_NE(declared, nullptr);
        EXPECT_EQ(declared->GetInt(), 1);
    }
    // The stored bytes are code page 1251: "ритерий" of the last Hegazy-Green text.
    EXPECT_EQ(Create(kHG2)->info.note.substr(0, 7), "\xF0\xE8\xF2\xE5\xF0\xE8\xE9");
}

TEST(UniformityRegistry, ClonesAnswerLikeTheirPrototypes) {
    // Seven distinct values inside (0, 1), deliberately unsorted, so the statistics receive them
    // in storage order and not in ascending order.
    const std::vector<double> x = {0.12, 0.5, 0.31, 0.77, 0.93, 0.05, 0.66};
    ParametersSet request = Request({x});
    ParametersSet empty;
    for (const std::string& name : AllNames()) {
        SCOPED_TRACE(name);
        std::vector<CriterionBase*> listed;
        TestManager::Instance()->GetByCategory(listed, kCategoryUniformity);
        CriterionBase* prototype = nullptr;
        // The pointers in the list belong to the registry and are not freed here; only the clone
        // made below is owned by the test.
        for (CriterionBase* c : listed)
            if (c->GetName() == name) prototype = c;
        ASSERT_NE(prototype, nullptr);
        const std::unique_ptr<CriterionBase> clone(prototype->Clone());
        EXPECT_EQ(clone->GetName(), name);
        EXPECT_EQ(clone->info.name, prototype->info.name);
        EXPECT_EQ(clone->CriticalRegionKind(), prototype->CriticalRegionKind());
        // Exact equality is right here because both objects run the same computation on the same
        // request. A NaN from either would fail, as it does not equal itself.
        EXPECT_EQ(clone->Statistic(&request), prototype->Statistic(&request));
        EXPECT_TRUE(clone->AcceptsParameters(request));
        // A set without "SamplesList" lacks the one declared input, so it must be turned down.
        EXPECT_FALSE(clone->AcceptsParameters(empty));
    }
}

// "SampleToTestIndex" picks the tested sample of the list; an index past the
// list has no sample to test.
TEST(UniformityRegistry, ReadsTheSampleAtTheTestIndex) {
    // Two samples of different size, so that reading the wrong one changes the result.
    ParametersSet request = Request({{0.5}, {0.1, 0.4, 0.8}});
    const std::unique_ptr<CriterionBase> greenwood = Create(kG);
    // Without an index the first sample is tested. The value 0.5 cuts (0, 1) into two gaps of 0.5,
    // and 2 * (0.25 + 0.25) = 1.
    EXPECT_DOUBLE_EQ(greenwood->Statistic(&request), 1.0);
    request.Set(NewParameterInt("SampleToTestIndex", 1));
    // The second sample leaves gaps 0.1, 0.3, 0.4 and 0.2; their squares add up to 0.3, and times
    // the four gaps this is 1.2.
    EXPECT_NEAR(greenwood->Statistic(&request), 1.2, 1e-12);
    request.Set(NewParameterInt("SampleToTestIndex", 2));
    // Indices count from 0, so 2 is the first one past a list of two. The answer is the
    // not-computed mark, not an error or the last sample.
    EXPECT_EQ(greenwood->Statistic(&request), -1e100);
}

// A table under the class name decides; without one, or with a statistic
// that could not be formed, the result fails with the framework's message.
class UniformityDecision : public ::testing::Test {
protected:
    // Writes a small table file and loads it into the process-wide manager before each test of the
    // fixture.
    void SetUp() override {
        // Quantiles for samples of three values only: 1, 2 and 3 are the 0.9, 0.95 and 0.99
        // points. Other sizes have no row, which the failure test depends on.
        const std::string row =
            "<table volumes_count=\"1\" probabilities=\"0.9 0.95 0.99\">"
            "<row volumes=\"3\" data=\"1 2 3\"/></table>";
        std::string text;
        // Just these two criteria get a table; Greenwood is left out on purpose so that its
        // decision finds none.
        for (const char* name : {kM2, kV})
            text += "<criterion name=\"" + std::string(name) + "\">" + row + "</criterion>";
        const std::string path = varko::test::WorkDir() + "/uniformity.qtx";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before it is loaded.
        std::ofstream(platform::ToOsPath(path), std::ios::binary) << text;
        // Tables left by earlier tests would otherwise stay available and could give Greenwood a
        // verdict.
        QuantilesTablesManager::Instance()->Clear();
        // A fatal failure in SetUp keeps the test body from running against missing tables.
        ASSERT_EQ(QuantilesTablesManager::Instance()->LoadFile(path), 0);
    }
    // The manager is shared by the whole process, so it is dropped to keep these made-up quantiles
    // out of later tests.
    void TearDown() override { QuantilesTablesManager::Destroy(); }

    // Runs the full decision on one sample and returns a result the caller owns, which outlives
    // the criterion and the request. The name must be registered, because the created pointer is
    // used unchecked.
    static std::unique_ptr<TestingResult> Decide(const char* name, const std::vector<double>& x) {
        ParametersSet request = Request({x});
        return std::unique_ptr<TestingResult>(Create(name)->Test(&request));
    }
};

TEST_F(UniformityDecision, DecidesByTheTableUnderTheClassName) {
    // Moran 2 on evenly spread values: 0, below every point.
    std::unique_ptr<TestingResult> r = Decide(kM2, {0.25, 0.5, 0.75});
    ASSERT_FALSE(r->failed) << r->message;
    // The p-value is 1 minus the probability of the first point the statistic does not exceed: 0
    // is under the 0.9 point of 1, which gives 0.1.
    EXPECT_NEAR(r->pValue, 0.1, 1e-12);
    // A tie is the far end of the right tail: past every point.
    r = Decide(kM2, {0.2, 0.2, 0.7});
    // Equal values leave a gap of zero length, yet this counts as a valid statistic and gets a
    // verdict, unlike the value outside [0, 1] in the next test.
    ASSERT_FALSE(r->failed) << r->message;
    // Beyond the 0.99 point no tabulated probability remains, so the p-value is 0 and not 0.01.
    EXPECT_NEAR(r->pValue, 0.0, 1e-12);
    r = Decide(kV, {0.25, 0.5, 0.75});
    // Only that a verdict exists is checked, showing that the second table in the file is found
    // under its own name.
    EXPECT_FALSE(r->failed) << r->message;
}

TEST_F(UniformityDecision, FailsWithoutTableOrStatistic) {
    // Three values would fit the row size, so the missing table is the sole reason for this
    // failure.
    std::unique_ptr<TestingResult> r = Decide(kG, {0.25, 0.5, 0.75});
    EXPECT_TRUE(r->failed);
    EXPECT_EQ(r->message, kNoQuantilesTableMessage);
    // Moran 2 has a table, but four values match no row; the message differs from that of a
    // missing table.
    r = Decide(kM2, {0.25, 0.5, 0.75, 0.8});
    EXPECT_TRUE(r->failed);
    EXPECT_EQ(r->message, kNoQuantilesForSizesMessage);
    // The size fits again, but -0.25 lies outside [0, 1], so no statistic is formed and the result
    // says so instead of looking up a quantile.
    r = Decide(kM2, {-0.25, 0.5, 0.75});
    EXPECT_TRUE(r->failed);
    EXPECT_EQ(r->message, kStatisticNotComputedMessage);
}

}  // namespace
