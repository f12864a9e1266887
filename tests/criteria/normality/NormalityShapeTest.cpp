// What every normality class shares: its registration under its name with
// its texts, category, kind and declared input; clones; the sample a request
// names; the limiting laws; the decision by a percentage-point table.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/QuantilesTablesManager.h"
#include "criteria/normality/NormalityShape.h"
#include "distributions/Distribution.h"
#include "platform/TextEncoding.h"
#include "tests/criteria/normality/NormalityTestSupport.h"
#include "tests/criteria/normality/Samples.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace normtest;

// Checks what the normality criteria have in common, partly from a table and partly on single
// classes. The table kMembers drives the registration test and, through its byLaw rows, the
// limiting-law test. The remaining tests pick classes by name to check the bytes of the texts, the
// choice of sample within a request, and a decision by percentage points. That last one works
// through the QuantilesTablesManager singleton: it clears it, loads a table written to the work
// directory, and destroys it when done.
struct Member {
    const char* name;
    // Expected CriticalRegionKind() of the criterion and its clone.
    int kind;
    // True if the class must derive from Criterion_StatisticDistributionBased, and so offer
    // LimitingLaw().
    bool byLaw;
    // Expected info.nonparametric, which is 1 for the skewness and kurtosis rows and 0 for the
    // others.
    int nonparametric;
    const char* shortName;
    // Compared with info.filename, which carries the long title.
    const char* fullName;
    const char* description;
};

// The texts as the classes must hold them (the sources are compiled to
// CP1251).
const Member kMembers[] = {
    {"Criterion_NormalitySkewness", 2, false, 1, "Критерий симметрии", "Критерий симметрии",
     "Данный критерий возвращает значение симметрии"},
    {"Criterion_NormalityKurtosis", 3, false, 1, "Критерий эксцесса", "Критерий эксцесса",
     "Данный критерий возвращает значение эксцесса"},
    {"Criterion_NormalityB1B2", 0, true, 0, "Критерий Харке-Бера", "Критерий нормальности Харке-Бера",
     "Проверка нормальности критерием Харке-Бера"},
    {"Criterion_NormalityDAgoustinoSkewnessToZ1", 2, true, 0, "Критерий Д'Агостино симметрии Z1",
     "Критерий Д'Агостино симметрии Z1", "Проверка нормальности преобразованием Д'Агостино критерия симметрии"},
    {"Criterion_NormalityDAgoustinoKurtosisToZ2", 2, true, 0, "Критерий Д'Агостино эксцесса Z2",
     "Критерий Д'Агостино эксцесса Z2", "Проверка нормальности преобразованием Д'Агостино критерия эксцесса Z2"},
    {"Criterion_NormalityZ1Z2", 0, true, 0, "Критерий Д'Агостино Ep=Z1^2xZ2^2", "Критерий Д'Агостино Ep=Z1^2xZ2^2",
     "Проверка нормальности совместным критерием Д'Агостино Ep=Z1^2xZ2^2"},
    {"Criterion_NormalityRobustB1B2", 0, false, 0, "Критерий Гелы-Гаствирта", "Критерий нормальности Гелы-Гаствирта",
     "Проверка нормальности критерием Гелы-Гаствирта"},
    {"Criterion_NormalityBonettSeier", 3, false, 0, "Критерий Бонетта-Сейер", "Критерий нормальности Бонетта-Сейер",
     "Проверка нормальности критерием Бонетта-Сейер"},
    {"Criterion_NormalityShapiroWilk", 1, false, 0, "Критерий Шапиро-Уилка", "Критерий Шапиро-Уилка",
     "Проверка нормальности критерием Шапиро-Уилка"},
    {"Criterion_NormalityShapiroWilkModif", 1, true, 0, "Критерий Шапиро-Уилка Модиф.",
     "Критерий Шапиро-Уилка Модиф.", "Проверка нормальности модифицированным критерием Шапиро-Уилка"},
    {"Criterion_NormalityShapiroWilkRoyston", 0, true, 0, "Критерий Ройстона", "Критерий Ройстона",
     "Проверка нормальности критерием Ройстона"},
};

// The category listing shows that a class is registered, and CreateByName shows that the same name
// yields a working object; both are needed for each row.
TEST(NormalityShape, EveryClassIsRegisteredWithItsTextsKindAndInput) {
    std::vector<CriterionBase*> category;
    TestManager::Instance()->GetByCategory(category, kCategoryNormality);
    std::set<std::string> names;
    for (const CriterionBase* c : category) names.insert(c->GetName());

    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(names.count(m.name), 1u);
        const std::unique_ptr<CriterionBase> c = Make(m.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetName(), m.name);
        EXPECT_EQ(c->info.name, m.shortName);
        EXPECT_EQ(c->info.filename, m.fullName);
        EXPECT_EQ(c->info.note, m.description);
        EXPECT_EQ(c->info.group, 0);
        EXPECT_EQ(c->info.nonparametric, m.nonparametric);
        EXPECT_EQ(c->CriticalRegionKind(), m.kind);
        // Compares the outcome of the cast with the row, so a class fails both when it lacks the
        // law base and when it has it unexpectedly.
        EXPECT_EQ(dynamic_cast<Criterion_StatisticDistributionBased*>(c.get()) != nullptr, m.byLaw);
        // A newly made criterion must start out not checked.
        EXPECT_FALSE(c->checked);
        ASSERT_EQ(c->declaredParameters.Size(), 1u);
        ASSERT_NE(c->declaredParameters.Get("SamplesList"), nullptr);
        EXPECT_EQ(c->declaredParameters.Get("SamplesList")->GetInt(), 1);

        // A clone of the clone: the same shape and the same statistic.
        const std::unique_ptr<CriterionBase> twin(c->Clone());
        EXPECT_EQ(twin->GetName(), m.name);
        EXPECT_EQ(twin->info.note, m.description);
        EXPECT_EQ(twin->CriticalRegionKind(), m.kind);
        // No index is set, so both objects take the only sample, kA.
        ParametersSet request = Request({kA});
        EXPECT_EQ(twin->Statistic(&request), c->Statistic(&request));
        EXPECT_NE(c->Statistic(&request), kStatisticNotComputed);
    }
}

// The expected bytes are written as escapes, so they do not depend on the encoding the compiler
// gives to string literals. In CP1251 a Cyrillic letter takes one byte: the 17 characters of this
// name are 17 bytes, where UTF-8 would need 33.
TEST(NormalityShape, TextsAreCp1251Bytes) {
    EXPECT_EQ(Make("Criterion_NormalityShapiroWilkRoyston")->info.name,
              "\xCA\xF0\xE8\xF2\xE5\xF0\xE8\xE9\x20\xD0\xEE\xE9\xF1\xF2\xEE\xED\xE0");
    // The reverse view: the CP1251 byte CA becomes D0 9A in UTF-8, while the space, the apostrophe
    // and "Z1" are ASCII and pass through unchanged.
    EXPECT_EQ(platform::Cp1251ToUtf8(Make("Criterion_NormalityDAgoustinoSkewnessToZ1")->info.name),
              "\xD0\x9A\xD1\x80\xD0\xB8\xD1\x82\xD0\xB5\xD1\x80\xD0\xB8\xD0\xB9 \xD0\x94'\xD0\x90\xD0\xB3\xD0\xBE"
              "\xD1\x81\xD1\x82\xD0\xB8\xD0\xBD\xD0\xBE \xD1\x81\xD0\xB8\xD0\xBC\xD0\xBC\xD0\xB5\xD1\x82\xD1\x80"
              "\xD0\xB8\xD0\xB8 Z1");
}

// The sample at "SampleToTestIndex" of "SamplesList", the first without the
// key; an index with no sample, or no list, leaves nothing to compute.
TEST(NormalityShape, TestsTheSampleTheRequestNames) {
    const std::unique_ptr<CriterionBase> c = Make("Criterion_NormalityKurtosis");
    ParametersSet request = Request({kP, kQ, kR});
    EXPECT_TRUE(c->AcceptsParameters(request));
    // Without an index the first sample, kP, is tested.
    EXPECT_NEAR(c->Statistic(&request), 1.7, 1e-12);
    // Indices count from 0, so 2 names the third sample, kR. The expected value below is given to
    // six decimals, hence the wider tolerance.
    request.Set(NewParameterInt(ParamKey::SampleToTestIndex, 2));
    EXPECT_NEAR(c->Statistic(&request), 2.121538, 5e-7);
    // Setting the key again replaces the index. 3 is one past the last of three samples.
    request.Set(NewParameterInt(ParamKey::SampleToTestIndex, 3));
    EXPECT_EQ(c->Statistic(&request), kStatisticNotComputed);

    ParametersSet noList;
    // An index without a list is refused by AcceptsParameters(), before any statistic is asked
    // for.
    noList.Set(NewParameterInt(ParamKey::SampleToTestIndex, 0));
    EXPECT_FALSE(c->AcceptsParameters(noList));
}

TEST(NormalityShape, LimitingLawsAreNewObjectsEachTime) {
    for (const Member& m : kMembers) {
        if (!m.byLaw) continue;
        SCOPED_TRACE(m.name);
        const std::unique_ptr<CriterionBase> c = Make(m.name);
        // The pointer is used unchecked: it relies on byLaw being right, which the registration
        // test verifies.
        auto* byLaw = dynamic_cast<Criterion_StatisticDistributionBased*>(c.get());
        ParametersSet request = Request({kA});
        // The caller owns each law. Both are alive at once, so different addresses prove two
        // objects; a shared one would be deleted twice by these pointers.
        const std::unique_ptr<Distribution> first(byLaw->LimitingLaw(&request)), second(byLaw->LimitingLaw(&request));
        EXPECT_NE(first.get(), second.get());
        for (double x : {-1.5, 0.5, 3.0}) EXPECT_EQ(first->Cdf(x), second->Cdf(x));
    }
}

// A table for the tabled Shapiro-Wilk W at 15 records decides it in the left
// tail; a class without a table fails.
TEST(NormalityShape, DecidesByAPercentagePointTable) {
    const std::string path = varko::test::WorkDir() + "/normality.qtx";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before LoadFile() reads it.
    std::ofstream(platform::ToOsPath(path), std::ios::binary)
        << "<criterion name=\"Criterion_NormalityShapiroWilk\">"
           "<table volumes_count=\"1\" probabilities=\"0.01 0.05 0.1\">"
           "<row volumes=\"15\" data=\"0.95 0.96 0.97\"/></table></criterion>";
    // Removes tables left from earlier use of the singleton, so that the one loaded next is the
    // only one.
    QuantilesTablesManager::Instance()->Clear();
    ASSERT_EQ(QuantilesTablesManager::Instance()->LoadFile(path), 0);

    ParametersSet request = Request({kA});  // W = 0.963688
    // The left tail rejects when W falls below a critical value. W = 0.963688 lies above 0.95 and
    // 0.96 but below 0.97, so only the point for 0.1 is exceeded, and the reported p-value is
    // 0.05, the probability of the nearest point below W.
    const std::unique_ptr<TestingResult> decided(Make("Criterion_NormalityShapiroWilk")->Test(&request));
    ASSERT_FALSE(decided->failed) << decided->message;
    EXPECT_DOUBLE_EQ(decided->pValue, 0.05);
    ASSERT_EQ(decided->exceededCriticalValues.size(), 1u);
    EXPECT_DOUBLE_EQ(decided->exceededCriticalValues[0].left, 0.97);

    // The same request on a class the loaded file does not mention: the statistic exists, but
    // there is nothing to decide it by.
    const std::unique_ptr<TestingResult> none(Make("Criterion_NormalityKurtosis")->Test(&request));
    EXPECT_TRUE(none->failed);
    EXPECT_EQ(none->message, kNoQuantilesTableMessage);
    // Drops the singleton with its table, so later tests in the same process do not find it.
    QuantilesTablesManager::Destroy();
}

}  // namespace
