// The exponentiality classes of the ratio, F, spacing, triple-count, score
// and entropy families as the registry holds them: names, texts byte for
// byte, category, kind, deciding base, declared input, clones, and the
// parametrised ones once per value.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "criteria/exponentiality/ExponentialityShape.h"
#include "tests/criteria/exponentiality/ExponentialityTestSupport.h"

namespace {

using namespace exptest;

struct Member {
    const char* name;  // the registry name
    int kind;
    bool byLaw;
    const char* text;  // both names
    const char* description;
};

// The texts as the classes must hold them (the sources are compiled to
// CP1251).
const Member kMembers[] = {
    {"Criterion_ExponentialityGreenwood", 3, false, "Крит.показ-ти Гринвуда", "Проверка показательности критерием Гринвуда"},
    {"Criterion_ExponentialityMoran", 3, false, "Крит.показ-ти Морана(норм)", "Проверка показательности критерием Морана(норм)"},
    {"Criterion_ExponentialitySherman", 0, false, "Крит.показ-ти Шермана/Пиэтра",
     "Проверка показательности критерием Шермана/Пиэтра"},
    {"Criterion_ExponentialityLawless", 3, false, "Крит.показ-ти Лоулесса", "Проверка показательности критерием Лоулесса"},
    {"Criterion_ExponentialityWongWong", 3, false, "Крит.показ-ти Вонга-Вонга", "Проверка показательности критерием Вонга-Вонга"},
    {"Criterion_ExponentialityJackson", 3, false, "Критерий показ-ти Джексона", "Проверка показательности критерием Джексона"},
    {"Criterion_ExponentialitySpacingsGini", 3, false, "Крит.показ-ти Sn (осн.на Gini)",
     "Проверка показательности критерием Sn (осн.на Gini)"},
    {"Criterion_ExponentialityGini", 2, true, "Крит.показ-ти Джини", "Проверка показательности критерием Джини"},
    {"Criterion_ExponentialityCoxOakes", 2, true, "Крит.показ-ти Кокса-Оукса", "Проверка показательности критерием Кокса-Оукса"},
    {"Criterion_ExponentialityHarrisF(0.1)", 3, true, "Крит.показ-ти Харриса (0.1)", "Проверка показательности критерием Харриса"},
    {"Criterion_ExponentialityHarrisF(0.2)", 3, true, "Крит.показ-ти Харриса (0.2)", "Проверка показательности критерием Харриса"},
    {"Criterion_ExponentialityHarrisF(0.25)", 3, true, "Крит.показ-ти Харриса (0.25)", "Проверка показательности критерием Харриса"},
    {"Criterion_ExponentialityHarrisF(0.3)", 3, true, "Крит.показ-ти Харриса (0.3)", "Проверка показательности критерием Харриса"},
    {"Criterion_ExponentialityHarrisF(0.4)", 3, true, "Крит.показ-ти Харриса (0.4)", "Проверка показательности критерием Харриса"},
    {"Criterion_ExponentialityGnedenkoF(0.1)", 3, true, "Крит.показ-ти Гнеденко (0.1)", "Проверка показательности критерием Гнеденко"},
    {"Criterion_ExponentialityGnedenkoF(0.2)", 3, true, "Крит.показ-ти Гнеденко (0.2)", "Проверка показательности критерием Гнеденко"},
    {"Criterion_ExponentialityGnedenkoF(0.3)", 3, true, "Крит.показ-ти Гнеденко (0.3)", "Проверка показательности критерием Гнеденко"},
    {"Criterion_ExponentialityGnedenkoF(0.4)", 3, true, "Крит.показ-ти Гнеденко (0.4)", "Проверка показательности критерием Гнеденко"},
    {"Criterion_ExponentialityGnedenkoF(0.5)", 3, true, "Крит.показ-ти Гнеденко (0.5)", "Проверка показательности критерием Гнеденко"},
    {"Criterion_ExponentialityGnedenkoF(0.6)", 3, true, "Крит.показ-ти Гнеденко (0.6)", "Проверка показательности критерием Гнеденко"},
    {"Criterion_ExponentialityGnedenkoF(0.7)", 3, true, "Крит.показ-ти Гнеденко (0.7)", "Проверка показательности критерием Гнеденко"},
    {"Criterion_ExponentialityGnedenkoF(0.8)", 3, true, "Крит.показ-ти Гнеденко (0.8)", "Проверка показательности критерием Гнеденко"},
    {"Criterion_ExponentialityGnedenkoF(0.9)", 3, true, "Крит.показ-ти Гнеденко (0.9)", "Проверка показательности критерием Гнеденко"},
    {"Criterion_ExponentialityEpstein", 3, false, "Крит.показ-ти Эпштейна", "Проверка показательности критерием Эпштейна"},
    {"Criterion_ExponentialityTiko", 3, false, "Крит.показ-ти Тико", "Проверка показательности критерием Тико"},
    {"Criterion_ExponentialityMaxInterval", 0, false, "Крит.показ-ти наибольшего интервала",
     "Проверка показательности критерием наибольшего интервала"},
    {"Criterion_ExponentialityFisher", 0, false, "Крит.показ-ти Фишера", "Проверка показательности критерием Фишера"},
    {"Criterion_ExponentialityU1", 0, false, "Крит.показ-ти U1", "Проверка показательности критерием U1"},
    {"Criterion_ExponentialityU2", 0, false, "Крит.показ-ти U2", "Проверка показательности критерием U2"},
    {"Criterion_ExponentialityHollanderProschan", 3, false, "Крит.показ-ти Холландера-Прошана",
     "Проверка показательности критерием Холландера-Прошана"},
    {"Criterion_ExponentialityKARR", 2, false, "Крит.показ-ти Климко-Антла-Радемакера-Рокетта",
     "Проверка показательности критерием Климко-Антла-Радемакера-Рокетта"},
    // We0 is positive: both tails.
    {"Criterion_ExponentialityShapiroWilkE", 3, false, "Крит.показ-ти Шапиро-Уилка We0",
     "Проверка показательности критерием Шапиро-Уилка We0"},
    {"Criterion_ExponentialityShapiroWilk", 3, false, "Крит.показ-ти Шапиро-Уилка", "Проверка показательности критерием Шапиро-Уилка"},
};

TEST(ExponentialityRegistry, ClassesAreRegisteredWithTheirTextsKindsAndInput) {
    std::vector<CriterionBase*> category;
    TestManager::Instance()->GetByCategory(category, kCategoryExponentiality);
    std::set<std::string> names;
    for (const CriterionBase* c : category) names.insert(c->GetName());

    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(names.count(m.name), 1u);
        const std::unique_ptr<CriterionBase> c = Make(m.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetName(), m.name);
        EXPECT_EQ(c->info.name, m.text);
        EXPECT_EQ(c->info.filename, m.text);
        EXPECT_EQ(c->info.note, m.description);
        EXPECT_EQ(c->info.group, 5);
        EXPECT_EQ(c->info.nonparametric, 0);
        EXPECT_EQ(c->CriticalRegionKind(), m.kind);
        EXPECT_EQ(dynamic_cast<Criterion_StatisticDistributionBased*>(c.get()) != nullptr, m.byLaw);
        EXPECT_EQ(dynamic_cast<Criterion_QuantilesTableBased*>(c.get()) != nullptr, !m.byLaw);
        ASSERT_EQ(c->declaredParameters.Size(), 1u);
        EXPECT_EQ(c->declaredParameters.Get("SamplesList")->GetInt(), 1);

        const std::unique_ptr<CriterionBase> twin(c->Clone());
        EXPECT_EQ(twin->GetName(), m.name);
        EXPECT_EQ(twin->info.name, m.text);
        ParametersSet request = Request(kB);
        EXPECT_EQ(twin->Statistic(&request), c->Statistic(&request));
    }
    // Values that are not registered, or written otherwise.
    for (const char* absent : {"Criterion_ExponentialityHarrisF(0.5)", "Criterion_ExponentialityGnedenkoF(0.50)",
                               "Criterion_ExponentialityGnedenkoF(1)", "Criterion_ExponentialityHarrisF"})
        EXPECT_EQ(Make(absent), nullptr) << absent;
}

}  // namespace
