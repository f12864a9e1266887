// The exponentiality classes of the ratio, F, spacing, triple-count, score
// and entropy families as the registry holds them: names, texts byte for
// byte, category, kind, deciding base, declared input, clones, and the
// parametrised ones once per value; then the whole category by class.

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <set>

#include "criteria/exponentiality/ExponentialityShape.h"
#include "tests/criteria/exponentiality/ExponentialityTestSupport.h"

namespace {

using namespace exptest;

// One expected row for a registered class. The registry test builds the class by name and compares
// the fields below with what the object reports, so a change to a class's texts, tail or base must
// be made here as well.
struct Member {
    // The full name including the prefix and, for a parametrised class, the value as written in
    // the registry: "HarrisF(0.25)" is found, while a spelling such as "GnedenkoF(0.50)" is
    // expected to give no object.
    const char* name;  // the registry name
    // The number CriticalRegionKind() must return. In this table 1 marks the left tail, which only
    // Ebrahimi's row uses, and 3 marks both tails.
    int kind;
    // True when the class derives from Criterion_StatisticDistributionBased, false when it derives
    // from Criterion_QuantilesTableBased. Here that is Gini, Cox-Oakes and the Harris and Gnedenko
    // rows.
    bool byLaw;
    // Compared with info.name and with info.filename. For Harris and Gnedenko it carries the
    // parameter value, so the rows of one class differ here.
    const char* text;  // both names
    // Compared with info.note. The Harris rows share one description, as do the Gnedenko rows. The
    // descriptions of Corr and Corr2 end in a space, which belongs to the expected text and must
    // not be trimmed.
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
    {"Criterion_ExponentialityKochar", 0, false, "Крит.показ-ти Кочара", "Проверка показательности критерием Кочара"},
    {"Criterion_ExponentialityCorr", 0, false, "Корреляционный критерий показ-ти",
     "Проверка показательности корреляционным критерием "},
    {"Criterion_ExponentialityCorr2", 0, false, "Корреляционный критерий показ-ти аппроксимация",
     "Проверка показательности аппроксимированным корреляционным критерием "},
    {"Criterion_ExponentialityFortianaGrane", 3, false, "Крит.показ-ти Фортиана и Гране",
     "Проверка показательности критерием Фортиана и Гране"},
    {"Criterion_ExponentialityHegazyGreen01", 0, false, "Критерий Хегази-Грина T*1",
     "Проверка показательности критерием Хегази-Грина T*1"},
    {"Criterion_ExponentialityHegazyGreen02", 0, false, "Критерий Хегази-Грина T*2",
     "Проверка показательности критерием Хегази-Грина T*2"},
    // Departures lower Ebrahimi's ratio: the left tail.
    {"Criterion_ExponentialityEbrahimi", 1, false, "Критерий Ибрагими KL(m-optimal)",
     "Проверка показательности критерием Ибрагими KL (m-optimal)"},
    {"Criterion_ExponentialityCrzcgorzewski", 0, false, "Критерий Заманзаде (m-optimal)",
     "Проверка показательности критерием Заманзаде (m-optimal)"},
    {"Criterion_ExponentialityBaratpourHabibirad", 0, false, "Критерий показ-ти Садепура при r=2",
     "Проверка показательности критерием Садепура при r=2"},
    {"Criterion_ExponentialityTorabi1", 0, false, "Крит.показ-ти Тораби1", "Проверка показательности критерием Тораби1"},
    {"Criterion_ExponentialityTorabi2", 0, false, "Крит.показ-ти Тораби2", "Проверка показательности критерием Тораби2"},
    {"Criterion_ExponentialityMontazeriTorabi", 3, false, "Крит.показ-ти Монтазери и Тораби",
     "Проверка показательности критерием Монтазери и Тораби"},
    {"Criterion_ExponentialityMadukaife", 0, false, "Критерий показ-ти Мадукайфе",
     "Проверка показательности критерием Мадукайфе"},
};

// Goes from the table to the registry: a row without a class fails here. A registered class
// without a row goes unnoticed, and is left to the totals of the category test below.
TEST(ExponentialityRegistry, ClassesAreRegisteredWithTheirTextsKindsAndInput) {
    std::vector<CriterionBase*> category;
    TestManager::Instance()->GetByCategory(category, kCategoryExponentiality);
    // A set only tells whether a name is present, so the count below is 0 or 1. How often a class
    // is registered is counted by the category test.
    std::set<std::string> names;
    for (const CriterionBase* c : category) names.insert(c->GetName());

    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(names.count(m.name), 1u);
        // Make returns null for a name the registry does not know, so the assertion after it has
        // to stop the test before the pointer is used. The rows that follow are then not checked
        // in that run.
        const std::unique_ptr<CriterionBase> c = Make(m.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetName(), m.name);
        // This compares the contents of the strings, byte by byte. The literals above and those in
        // the classes must therefore be compiled to the same character set, or texts that look
        // alike in an editor will differ here.
        EXPECT_EQ(c->info.name, m.text);
        EXPECT_EQ(c->info.filename, m.text);
        EXPECT_EQ(c->info.note, m.description);
        // Written as a number and not as kCategoryExponentiality, so that a change to the
        // constant's value would show up here.
        EXPECT_EQ(c->info.group, 5);
        EXPECT_EQ(c->info.nonparametric, 0);
        EXPECT_EQ(c->CriticalRegionKind(), m.kind);
        // dynamic_cast gives null when the object lacks that base. Together with the next check,
        // it requires exactly one of the two bases: a class with both, or with neither, fails
        // whichever value byLaw has.
        EXPECT_EQ(dynamic_cast<Criterion_StatisticDistributionBased*>(c.get()) != nullptr, m.byLaw);
        EXPECT_EQ(dynamic_cast<Criterion_QuantilesTableBased*>(c.get()) != nullptr, !m.byLaw);
        // The size is asserted first, so that an empty declaration ends the test before the lookup
        // below is dereferenced. A second declared parameter also fails here.
        ASSERT_EQ(c->declaredParameters.Size(), 1u);
        EXPECT_EQ(c->declaredParameters.Get("SamplesList")->GetInt(), 1);

        // The clone is a separate object owned by this test. It must keep the registry name,
        // including the value in parentheses, and the texts of the object it came from.
        const std::unique_ptr<CriterionBase> twin(c->Clone());
        EXPECT_EQ(twin->GetName(), m.name);
        EXPECT_EQ(twin->info.name, m.text);
        ParametersSet request = Request(kB);
        // Exact equality, since both objects should do the same arithmetic on the same sample. A
        // clone that lost its p would usually show: on kB, HarrisF(0.1) gives 1.7824 and
        // HarrisF(0.2) gives 1.0096. HarrisF(0.25) and HarrisF(0.3) both give 0.7671 there, so for
        // that pair only the name check tells them apart.
        EXPECT_EQ(twin->Statistic(&request), c->Statistic(&request));
    }
    // Values that are not registered, or written otherwise.
    for (const char* absent : {"Criterion_ExponentialityHarrisF(0.5)", "Criterion_ExponentialityGnedenkoF(0.50)",
                               "Criterion_ExponentialityGnedenkoF(1)", "Criterion_ExponentialityHarrisF"})
        EXPECT_EQ(Make(absent), nullptr) << absent;
}

// Bolshev has its own test because no Member row can describe it: it has neither deciding base,
// while byLaw always demands one of them.
TEST(ExponentialityRegistry, BolshevHasOneTextAndHandsTheDecisionOn) {
    const std::unique_ptr<CriterionBase> c = Make("Criterion_ExponentialityBolshev");
    ASSERT_NE(c, nullptr);
    // The loop takes pointers to the three strings so that one expected text is compared with each
    // field in turn.
    for (const std::string* text : {&c->info.name, &c->info.filename, &c->info.note})
        EXPECT_EQ(*text, "Крит.показ-ти Большева");
    EXPECT_EQ(c->info.group, 5);
    EXPECT_EQ(c->CriticalRegionKind(), 0);
    // Both casts must be null. Deriving the class from either base would change how it is decided
    // and fail here.
    EXPECT_EQ(dynamic_cast<Criterion_StatisticDistributionBased*>(c.get()), nullptr);
    EXPECT_EQ(dynamic_cast<Criterion_QuantilesTableBased*>(c.get()), nullptr);
}

// Every exponentiality class with the number of prototypes it registers
// (0: a plain class, one prototype under its own name).
struct ClassCount {
    // The name without the prefix and without a value in parentheses, which is the key used in
    // both maps below.
    const char* name;
    // A parametrised class with a single value would need 1 here, not 0, because the number also
    // selects the map in which the class is looked up.
    int instances;
    bool laterFamily;  // the Laplace-transform, characteristic-function and other parametrised tests
};

// A new class needs a row here and a matching change to the table size and the totals asserted in
// the test below.
const ClassCount kClasses[] = {
    {"AndersonDarling", 0, false}, {"CramerMises", 0, false}, {"KolmogorovSmirnov", 0, false}, {"Kuiper", 0, false},
    {"Watson", 0, false}, {"ZhangA", 0, false}, {"Frocini", 0, false}, {"KimberMichael", 0, false}, {"Uni", 0, false},
    {"KolmogorovMRL", 0, false}, {"CramerMisesSmirnovMRL", 0, false}, {"EppsPulley", 0, false},
    {"IntegralL2", 0, false}, {"Kernel", 0, false}, {"Greenwood", 0, false}, {"Moran", 0, false},
    {"Sherman", 0, false}, {"Lawless", 0, false}, {"WongWong", 0, false}, {"Jackson", 0, false},
    {"SpacingsGini", 0, false}, {"Gini", 0, false}, {"CoxOakes", 0, false}, {"HarrisF", 5, false},
    {"GnedenkoF", 9, false}, {"Bolshev", 0, false}, {"Epstein", 0, false}, {"Tiko", 0, false},
    {"MaxInterval", 0, false}, {"Fisher", 0, false}, {"U1", 0, false}, {"U2", 0, false},
    {"Henze", 7, true}, {"HenzeMeintanisL", 7, true}, {"Klar", 2, true}, {"HenzeMeintanisT1", 2, true},
    {"HenzeMeintanisT2", 2, true}, {"HenzeMeintanisW1", 5, true}, {"HenzeMeintanisW2", 5, true},
    {"Atkinson", 9, true}, {"BaringhausHenze", 7, true}, {"Deshpande", 10, true}, {"Multiple", 5, true},
    {"HollanderProschan", 0, false}, {"KARR", 0, false}, {"ShapiroWilkE", 0, false}, {"ShapiroWilk", 0, false},
    {"Kochar", 0, false}, {"Corr", 0, false}, {"Corr2", 0, false}, {"FortianaGrane", 0, false},
    {"HegazyGreen01", 0, false}, {"HegazyGreen02", 0, false}, {"Ebrahimi", 0, false}, {"Crzcgorzewski", 0, false},
    {"BaratpourHabibirad", 0, false}, {"Torabi1", 0, false}, {"Torabi2", 0, false}, {"MontazeriTorabi", 0, false},
    {"Madukaife", 0, false},
};

// 122 prototypes of category 5: 47 plain classes and 75 parametrised
// instances. The eleven Laplace-transform, characteristic-function and
// other parametrised classes (61 instances) land on their own: until then
// they are absent as a whole and the count is 61; once they are in, every
// class counts in full and the count is 122. Only Ebrahimi's test uses the
// left tail.
TEST(ExponentialityRegistry, CategoryHoldsEveryClassOnceOrOncePerValue) {
    // 47 plain classes, HarrisF and GnedenkoF, and 11 later ones make 60. A row dropped by mistake
    // is caught before any counting starts.
    ASSERT_EQ(std::size(kClasses), 60u);
    std::vector<CriterionBase*> category;
    TestManager::Instance()->GetByCategory(category, kCategoryExponentiality);
    // Prototypes per class name, split by whether the registered name has a parenthesis. Reading a
    // missing key with [] gives 0, so an absent class fails as a wrong count.
    std::map<std::string, int> plain, parametrised;
    const std::string prefix = "Criterion_Exponentiality";
    int registered = 0;
    for (const CriterionBase* c : category) {
        const std::string name = c->GetName();
        // rfind with position 0 can match only at the start, so it is a prefix test. The skip must
        // come before ++registered, since no row of kClasses accounts for these names.
        if (name.rfind(prefix + "FakeParametrised(", 0) == 0) continue;  // the shape test's own class
        // Must hold before the name is cut: substr throws when its start lies beyond the end of
        // the string.
        ASSERT_EQ(name.rfind(prefix, 0), 0u) << name;
        ++registered;
        // For "Criterion_ExponentialityHarrisF(0.25)" the prefix has 24 characters and the
        // parenthesis is at 31, so the key is the 7 characters "HarrisF". The five Harris values
        // thus add up under one key.
        const std::size_t open = name.find('(');
        if (open == std::string::npos)
            ++plain[name.substr(prefix.size())];
        else
            ++parametrised[name.substr(prefix.size(), open - prefix.size())];
        // Compares two booleans, so it fails both when another class uses the left tail and when
        // Ebrahimi stops using it.
        EXPECT_EQ(c->CriticalRegionKind() == kLeftTail, name == prefix + "Ebrahimi") << name;
    }
    // Counts the later classes that have at least one registered value. Whether the number of
    // values is right is checked further down.
    int later = 0;
    for (const ClassCount& k : kClasses)
        if (k.laterFamily && parametrised.count(k.name) != 0) ++later;
    // Some but not all of the eleven would fit neither set of totals, so the test stops here and
    // prints how many were found.
    ASSERT_TRUE(later == 0 || later == 11) << later;

    int plainCount = 0, parametrisedCount = 0;
    for (const ClassCount& k : kClasses) {
        SCOPED_TRACE(k.name);
        if (k.laterFamily && later == 0) continue;
        if (k.instances == 0) {
            EXPECT_EQ(plain[k.name], 1);
            // A plain class must not also appear with a value in parentheses. The parametrised
            // branch makes the opposite check.
            EXPECT_EQ(parametrised.count(k.name), 0u);
            ++plainCount;
        } else {
            EXPECT_EQ(parametrised[k.name], k.instances);
            EXPECT_EQ(plain.count(k.name), 0u);
            // Adds the expected number from the table, not the number found, so this sum checks
            // kClasses itself.
            parametrisedCount += k.instances;
        }
    }
    EXPECT_EQ(plainCount, 47);
    // 14 is 5 Harris and 9 Gnedenko values; the 61 later instances bring it to 75.
    EXPECT_EQ(parametrisedCount, later == 0 ? 14 : 75);
    // The one total taken from the registry: 47 + 14 = 61 or 47 + 75 = 122. A registered class
    // that has no row in kClasses passes the loop above and is caught only here.
    EXPECT_EQ(registered, later == 0 ? 122 - 61 : 122);
}

}  // namespace
