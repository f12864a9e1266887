// The registration of the parametrised Laplace-transform,
// characteristic-function, power-mean, Baringhaus-Henze, Deshpande and
// partial-sum tests: one prototype per value, named and shown with the value
// as the registry spells it, each deciding by its own tables.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "criteria/exponentiality/ExponentialityShape.h"
#include "tests/criteria/exponentiality/ExponentialityTestSupport.h"

namespace {

using namespace exptest;

// One row for each parametrised class. The registered name is className + "(" + value + ")" and
// the display text is prefix + value + ")", so a prefix has to end with its opening parenthesis.
struct Family {
    const char* className;
    const char* prefix;  // both display names, before the value
    const char* description;
    // Expected result of CriticalRegionKind(): 3 for the Deshpande and Multiple rows, 0 for the
    // others.
    int kind;
    // Kept as text because names are compared character by character: "1" and "1.0" would be two
    // different names. The order is free, since the values are compared as a set.
    std::vector<const char*> values;
};

// The texts as the classes must hold them (compiled to CP1251); Т in T1 and
// T2 is the Cyrillic letter.
const Family kFamilies[] = {
    {"Criterion_ExponentialityHenze", "Крит.показ-ти Хензе (", "Проверка показательности критерием Хензе", 0,
     {"0.025", "0.1", "0.5", "1", "1.5", "2.5", "5"}},
    {"Criterion_ExponentialityHenzeMeintanisL", "Крит.показ-ти Хензе-Мейнтаниса L (",
     "Проверка показательности критерием Хензе-Мейнтаниса L", 0, {"0.1", "0.5", "0.75", "1", "1.5", "2.5", "5"}},
    {"Criterion_ExponentialityKlar", "Крит.показ-ти Клара (", "Проверка показательности критерием Клара", 0,
     {"1", "10"}},
    {"Criterion_ExponentialityHenzeMeintanisT1", "Крит.показ-ти Хензе-Мейнтаниса Т1 (",
     "Проверка показательности критерием Хензе-Мейнтаниса Т1", 0, {"1.5", "2.5"}},
    {"Criterion_ExponentialityHenzeMeintanisT2", "Крит.показ-ти Хензе-Мейнтаниса Т2 (",
     "Проверка показательности критерием Хензе-Мейнтаниса Т2", 0, {"1.5", "2.5"}},
    {"Criterion_ExponentialityHenzeMeintanisW1", "Крит.показ-ти Хензе-Мейнтаниса W1 (",
     "Проверка показательности критерием Хензе-Мейнтаниса W1", 0, {"0.5", "0.75", "1", "1.5", "2.5"}},
    {"Criterion_ExponentialityHenzeMeintanisW2", "Крит.показ-ти Хензе-Мейнтаниса W2 (",
     "Проверка показательности критерием Хензе-Мейнтаниса W2", 0, {"0.5", "0.75", "1", "1.5", "2.5"}},
    {"Criterion_ExponentialityAtkinson", "Крит.показ-ти Аткинсона ПолуНорм (",
     "Проверка показательности критерием Аткинсона ПолуНорм", 0,
     {"-0.99", "-0.75", "-0.5", "-0.25", "0", "0.25", "0.5", "0.75", "0.99"}},
    {"Criterion_ExponentialityBaringhausHenze", "Крит.показ-ти Барингхауса-Хензе (",
     "Проверка показательности критерием Барингхауса-Хензе", 0, {"0.1", "0.5", "1", "1.5", "2.5", "5", "10"}},
    {"Criterion_ExponentialityDeshpande", "Крит.показ-ти Дешпанде (", "Проверка показательности критерием Дешпанде", 3,
     {"0.1", "0.2", "0.3", "0.4", "0.44", "0.5", "0.6", "0.7", "0.8", "0.9"}},
    {"Criterion_ExponentialityMultiple", "Крит.показ-ти Лоуренса (", "Проверка показательности критерием Лоуренса", 3,
     {"0.1", "0.25", "0.5", "0.75", "0.9"}},
};

TEST(ParametrisedRegistry, EveryValueIsRegisteredWithItsTexts) {
    std::vector<CriterionBase*> category;
    TestManager::Instance()->GetByCategory(category, kCategoryExponentiality);
    // Registered names by class (the registry keeps them sorted by name).
    std::map<std::string, std::set<std::string>> byClass;
    // The class is the part of the name before the first parenthesis. For a name without one, find
    // gives npos and substr returns the whole name, so such a criterion gets a key of its own and
    // does not disturb the families.
    for (const CriterionBase* c : category) {
        const std::string name = c->GetName();
        byClass[name.substr(0, name.find('('))].insert(name);
    }

    std::size_t instances = 0;
    for (const Family& f : kFamilies) {
        std::set<std::string> expected;
        for (const char* v : f.values) expected.insert(std::string(f.className) + "(" + v + ")");
        // Comparing whole sets catches an extra registered value as well as a missing one. For a
        // class with no registrations operator[] makes an empty set, so the check fails with a
        // readable difference instead of throwing.
        EXPECT_EQ(byClass[f.className], expected);
        instances += f.values.size();

        for (const char* v : f.values) {
            const std::string name = std::string(f.className) + "(" + v + ")";
            SCOPED_TRACE(name);
            // Made through the registry by the full name, so the row also checks that lookup finds
            // what the category listing shows.
            const std::unique_ptr<CriterionBase> c = Make(name);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->GetName(), name);
            const std::string text = std::string(f.prefix) + v + ")";
            EXPECT_EQ(c->info.name, text);
            EXPECT_EQ(c->info.filename, text);
            // The note carries no value: it is the same for each member of a family, unlike the
            // name and the filename.
            EXPECT_EQ(c->info.note, f.description);
            EXPECT_EQ(c->info.group, 5);
            EXPECT_EQ(c->CriticalRegionKind(), f.kind);
            EXPECT_NE(dynamic_cast<Criterion_QuantilesTableBased*>(c.get()), nullptr);
            // Stops here unless there is exactly one declared parameter; the next line then shows
            // that this one is SamplesList.
            ASSERT_EQ(c->declaredParameters.Size(), 1u);
            EXPECT_EQ(c->declaredParameters.Get("SamplesList")->GetInt(), 1);

            // A clone has to carry the parameter value and not just the class. The statistics are
            // compared exactly, because both objects should do the same arithmetic on the same
            // request; a twin with another value would give another number.
            const std::unique_ptr<CriterionBase> twin(c->Clone());
            EXPECT_EQ(twin->GetName(), name);
            EXPECT_EQ(twin->info.name, text);
            ParametersSet request = Request(kB);
            EXPECT_EQ(twin->Statistic(&request), c->Statistic(&request));
        }
    }
    // Counts the values in the table, not in the registry: 7+7+2+2+2+5+5+9+7+10+5 = 61.
    // Registering a new value means changing both its row and this total.
    EXPECT_EQ(instances, 61u);
}

TEST(ParametrisedRegistry, NamesAndTextsAsSpelt) {
    for (const char* name : {"Criterion_ExponentialityAtkinson(-0.99)", "Criterion_ExponentialityAtkinson(0)",
                             "Criterion_ExponentialityHenze(0.025)", "Criterion_ExponentialityKlar(10)",
                             "Criterion_ExponentialityDeshpande(0.44)"})
        EXPECT_NE(Make(name), nullptr) << name;
    // These give null because lookup goes by spelling: -0 and 10.0 equal registered numbers but
    // are not the registered texts. The bare class name has no prototype, and T1 is registered for
    // 1.5 and 2.5 but not for 1.
    for (const char* name : {"Criterion_ExponentialityAtkinson(-0)", "Criterion_ExponentialityKlar(10.0)",
                             "Criterion_ExponentialityHenze", "Criterion_ExponentialityHenzeMeintanisT1(1)"})
        EXPECT_EQ(Make(name), nullptr) << name;

    // The letter before the digit of T1 and T2 is the Cyrillic Т, 0xD2 in
    // CP1251; W1 keeps the Latin W.
    const std::string t1 = Make("Criterion_ExponentialityHenzeMeintanisT1(1.5)")->info.name;
    // The digit followed by " (" is the one in the test's own name; the 1 of the value 1.5 is
    // followed by a point, so it cannot match.
    const std::size_t digit = t1.find("1 (");
    ASSERT_NE(digit, std::string::npos);
    // Without the cast a signed char holding this byte would be negative and never equal 0xD2.
    EXPECT_EQ(static_cast<unsigned char>(t1[digit - 1]), 0xD2);
    const std::string t2 = Make("Criterion_ExponentialityHenzeMeintanisT2(2.5)")->info.note;
    EXPECT_EQ(static_cast<unsigned char>(t2.back()), '2');
    // The note ends with the letter and the digit, with no value after them, so the letter is the
    // second byte from the end.
    EXPECT_EQ(static_cast<unsigned char>(t2[t2.size() - 2]), 0xD2);
    const std::string w1 = Make("Criterion_ExponentialityHenzeMeintanisW1(0.75)")->info.name;
    // "W1 (0.75)" is nine characters long, so the tail covers the letter, the digit and the value.
    EXPECT_EQ(w1.substr(w1.size() - 9), "W1 (0.75)");
}

}  // namespace
