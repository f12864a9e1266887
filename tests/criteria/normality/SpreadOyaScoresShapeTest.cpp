// The registration of the spread-ratio, Oya, normal-scores and outlier
// criteria: names, texts, kinds and declared inputs, clones, and a failed
// result (never a verdict) for what cannot be computed.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/normality/NormalityShape.h"
#include "tests/criteria/normality/NormalityTestSupport.h"
#include "tests/criteria/normality/Samples.h"

namespace {

using namespace normtest;

// Holds one table of expected registration data and drives two tests from it. The first looks up
// each row's class by name, compares its texts, kind and declared inputs with the row, then checks
// that a clone reports the same and computes the same statistic. The second feeds the same classes
// input that has no usable statistic and checks the value returned and, where the statistic is not
// computed, the failed result. A class added to the table is therefore covered by both tests, and
// its behaviour on equal values and on one record must fit the exceptions coded by name.
struct Member {
    const char* name;
    // Must equal what CriticalRegionKind() returns, for the criterion and for its clone; the rows
    // use 0, 1 and 3.
    int kind;
    const char* shortName;
    // Compared with info.filename, while shortName goes with info.name and description with
    // info.note.
    const char* fullName;
    const char* description;
};

// The texts are compared character for character, so a change of wording or punctuation in a class
// has to be repeated here.
const Member kMembers[] = {
    {"Criterion_NormalityGeary", 3, "Критерий Гири", "Крит.норм-ти Гири", "Проверка нормальности критерием Гири"},
    {"Criterion_NormalityDavidHartleyPearson", 3, "Критерий Дэвида-Хартли-Пирсона",
     "Крит.норм-ти Дэвида-Хартли-Пирсона", "Проверка нормальности критерием Дэвида-Хартли-Пирсона"},
    {"Criterion_NormalitySpiegelhalterTshtrih", 0, "Критерий Шпигельхальтера T'", "Крит.норм-ти Шпигельхальтера T'",
     "Проверка нормальности критерием Шпигельхальтера T'"},
    {"Criterion_NormalityOyaT1T2", 0, "Критерий Оя T12", "Критерий нормальности Оя T12",
     "Проверка нормальности критерием Оя T12"},
    {"Criterion_NormalityOyaT1T2Modified", 0, "Модифицированный критерий Оя",
     "Модифицированный критерий нормальности Оя", "Проверка нормальности модифицированным критерием Оя"},
    {"Criterion_NormalityOyaT3T4", 0, "Критерий Оя T34", "Критерий нормальности Оя T34",
     "Проверка нормальности критерием Оя T34"},
    {"Criterion_NormalityShapiroFrancia", 1, "Критерий Шапиро-Франциа", "Критерий нормальности Шапиро-Франциа",
     "Проверка нормальности критерием Шапиро-Франциа"},
    {"Criterion_NormalityWeisbergBingham", 1, "Критерий Вайсберга-Бингема", "Критерий нормальности Вайсберга-Бингема",
     "Проверка нормальности критерием Вайсберга-Бингема"},
    {"Criterion_NormalityFilliben", 1, "Критерий Филлибена", "Критерий нормальности Филлибена",
     "Проверка нормальности критерием Филлибена"},
    {"Criterion_NormalityChenShapiro", 1, "Критерий Чена-Шапиро QH", "Критерий нормальности Чена-Шапиро QH",
     "Проверка нормальности критерием Чена-Шапиро QH"},
    {"Criterion_NormalityChenShapiroQH2", 0, "Критерий Чена-Шапиро QHx", "Критерий нормальности Чена-Шапиро QHx",
     "Проверка нормальности критерием Чена-Шапиро QHx"},
    {"Criterion_NormalityZhangQ1", 3, "Критерий Жанга Q", "Критерий нормальности Жанга Q",
     "Проверка нормальности критерием Жанга Q"},
    {"Criterion_NormalityZhangQ2", 3, "Критерий Жанга Qx", "Критерий нормальности Жанга Qx",
     "Проверка нормальности критерием Жанга Qx"},
    {"Criterion_NormalityChenG", 0, "Критерий Чена", "Критерий нормальности Чена", "Проверка нормальности критерием Чена"},
    {"Criterion_NormalityHegazyGreenT1", 0, "Критерий Хегази-Грина T1", "Крит.норм-ти Хегази-Грина T1",
     "Проверка нормальности критерием Хегази-Грина T1"},
    {"Criterion_NormalityHegazyGreenT2", 0, "Критерий Хегази-Грина T2", "Крит.норм-ти Хегази-Грина T2",
     "Проверка нормальности критерием Хегази-Грина T2"},
    {"Criterion_NormalityAliChergoRevesa", 0, "Критерий Али-Чорго-Ревеса", "Критерий нормальности Али-Чорго-Ревеса",
     "Проверка нормальности критерием Али-Чорго_Ревеса"},
    {"Criterion_NormalityGastwirth", 0, "Критерий Гаствирта", "Критерий нормальности Гаствирта",
     "Проверка нормальности критерием Гаствирта"},
    {"Criterion_NormalityGrubbs", 1, "Критерий Граббса", "Критерий Граббса", "Проверка нормальности критерием Граббса"},
};

// The category list gives only names; the criteria examined below are separate objects obtained
// through Make.
TEST(SpreadOyaScoresShape, EveryClassIsRegisteredWithItsTextsKindAndInputs) {
    std::vector<CriterionBase*> category;
    TestManager::Instance()->GetByCategory(category, kCategoryNormality);
    std::set<std::string> names;
    for (const CriterionBase* c : category) names.insert(c->GetName());

    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(names.count(m.name), 1u);
        const std::unique_ptr<CriterionBase> c = Make(m.name);
        // An assertion rather than an expectation, because every later check dereferences the
        // pointer.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetName(), m.name);
        EXPECT_EQ(c->info.name, m.shortName);
        EXPECT_EQ(c->info.filename, m.fullName);
        EXPECT_EQ(c->info.note, m.description);
        EXPECT_EQ(c->info.group, 0);
        EXPECT_EQ(c->info.nonparametric, 0);
        EXPECT_EQ(c->CriticalRegionKind(), m.kind);
        // The cast has to give null: none of these classes may derive from
        // Criterion_StatisticDistributionBased.
        EXPECT_EQ(dynamic_cast<Criterion_StatisticDistributionBased*>(c.get()), nullptr);
        ASSERT_NE(c->declaredParameters.Get("SamplesList"), nullptr);
        EXPECT_EQ(c->declaredParameters.Get("SamplesList")->GetInt(), 1);
        const bool grubbs = std::string(m.name) == "Criterion_NormalityGrubbs";
        // Grubbs declares SamplesList and its two GrubbsM…NumVibros limits, hence 3; the others
        // declare SamplesList alone.
        EXPECT_EQ(c->declaredParameters.Size(), grubbs ? 3u : 1u);

        // The clone is a separate object owned here, so both can be destroyed independently at the
        // end of the pass.
        const std::unique_ptr<CriterionBase> twin(c->Clone());
        EXPECT_EQ(twin->GetName(), m.name);
        EXPECT_EQ(twin->CriticalRegionKind(), m.kind);
        EXPECT_EQ(twin->declaredParameters.Size(), c->declaredParameters.Size());
        // The 15 values of kA are all different, so Oya's tie rule does not come into play.
        ParametersSet request = Request({kA});
        if (grubbs) request.Set(NewParameterInt("GrubbsMaximalNumVibros", 1));
        const double S = c->Statistic(&request);
        // Checked before the clone is compared: two uncomputed statistics would be equal too, and
        // the next check would then show nothing.
        EXPECT_NE(S, kStatisticNotComputed);
        // Exact equality, with no tolerance, since both objects do the same arithmetic on the same
        // request.
        EXPECT_EQ(twin->Statistic(&request), S);
    }
    // The declared defaults allow from 0 to 1, so the maximum of 1 set in the loop's request
    // repeats the default.
    const std::unique_ptr<CriterionBase> grubbs = Make("Criterion_NormalityGrubbs");
    EXPECT_EQ(grubbs->declaredParameters.Get("GrubbsMinimalNumVibros")->GetInt(), 0);
    EXPECT_EQ(grubbs->declaredParameters.Get("GrubbsMaximalNumVibros")->GetInt(), 1);
}

// Equal values and a sample of one record leave nothing to compute for every
// class (Spiegelhalter's T' alone gives its 0 for one record); the decision
// then fails with the framework's message rather than give a p-value. Records
// of weight above 1 are refused by the classes that read the weighted mean or
// variance beside the record count.
TEST(SpreadOyaScoresShape, UndefinedStatisticsFailInsteadOfDeciding) {
    // Twelve values rather than a few: with only three, Oya's statistics are not computed at all,
    // and the 0 of the tie rule would not be reached.
    const std::vector<double> equal(12, 2.5);
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        const std::unique_ptr<CriterionBase> c = Make(m.name);
        // Picks out the three Oya rows by a case-sensitive search in the class name.
        const bool oya = std::string(m.name).find("Oya") != std::string::npos;
        ParametersSet request = Request({equal});
        // Oya's tie rule: three equal values (two for T34) give 0.
        if (oya)
            EXPECT_EQ(c->Statistic(&request), 0);
        else
            EXPECT_EQ(c->Statistic(&request), kStatisticNotComputed);
        // A single record is too few for Oya's classes as well, so here they return
        // kStatisticNotComputed and not the 0 of the tie rule.
        ParametersSet one = Request({{4.0}});
        const bool spiegelhalter = std::string(m.name) == "Criterion_NormalitySpiegelhalterTshtrih";
        EXPECT_EQ(c->Statistic(&one), spiegelhalter ? 0 : kStatisticNotComputed);
        // A request without any SamplesList must also yield kStatisticNotComputed rather than a
        // crash.
        ParametersSet noSample;
        EXPECT_EQ(c->Statistic(&noSample), kStatisticNotComputed);
        // Oya's classes are left out because their 0 on equal values counts as a computed
        // statistic, so the not-computed message does not apply.
        if (!oya) {
            const std::unique_ptr<TestingResult> result(c->Test(&request));
            EXPECT_TRUE(result->failed);
            EXPECT_EQ(result->message, kStatisticNotComputedMessage);
        }
    }
    // Merged records: 1, 2, 2, 3, 5 as four records.
    const char* weighted[] = {"Criterion_NormalityGeary", "Criterion_NormalityShapiroFrancia",
                              "Criterion_NormalityFilliben", "Criterion_NormalityHegazyGreenT2",
                              "Criterion_NormalityGastwirth"};
    for (const char* name : weighted) {
        SCOPED_TRACE(name);
        // The second list holds the weights: the value 2 counts twice. The weighted mean is (1 +
        // 2·2 + 3 + 5)/5 = 2.6, whereas the four records taken once each average 11/4 = 2.75, so a
        // formula mixing the weighted mean with a count of 4 would be inconsistent.
        ParametersSet request = RequestOf(NewSample({1, 2, 3, 5}, {1, 2, 1, 1}));
        EXPECT_EQ(Make(name)->Statistic(&request), kStatisticNotComputed);
    }
}

}  // namespace
