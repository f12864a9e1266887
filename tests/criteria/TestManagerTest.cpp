// The criterion registry: a registry of the test's own for the rules, and the
// process registry for self-registration.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "tests/criteria/FakeCriteria.h"

using namespace crittest;

namespace {

// Returns an object the caller owns until a registry accepts it through Add.
FakeCriterion* Prototype(const std::string& name, int group, int nonparametric = 0, const char* title = "") {
    auto* c = new FakeCriterion(name);
    c->info.group = group;
    c->info.nonparametric = nonparametric;
    c->info.name = title;
    return c;
}

// Each entry is dereferenced, so a list with a null left in it would crash here.
std::vector<std::string> Names(const std::vector<CriterionBase*>& list) {
    std::vector<std::string> names;
    for (const CriterionBase* c : list) names.push_back(c->GetName());
    return names;
}

class Registry : public testing::Test {
protected:
    void SetUp() override {
        // Registered out of order; "Criterion_A(2)" comes twice.
        for (CriterionBase* c : std::vector<CriterionBase*>{
                 Prototype("Statistic_DF1", 6), Prototype("Criterion_Ab", 1, 1), Prototype("Criterion_AB", 1, 0),
                 Prototype("Criterion_A_", 1, 1), Prototype("Criterion_AX", 0), Prototype("Criterion_A(2)", 0, 0, "first"),
                 Prototype("Criterion_A(10)", 0), Prototype("Criterion_A", 4)})
            ASSERT_TRUE(registry.Add(c));
        // Add refuses a name already taken and leaves the object with the caller, so it is put in
        // a smart pointer before the attempt.
        second.reset(Prototype("Criterion_A(2)", 5, 0, "second"));
        EXPECT_FALSE(registry.Add(second.get()));
    }

    // The fixture is built anew for each test, so a flag set on a prototype in one test does not
    // reach the next.
    TestManager registry;
    std::unique_ptr<CriterionBase> second;  // refused, so still ours
};

TEST_F(Registry, ListsInByteOrderOfTheNames) {
    // Longer than the eight prototypes and filled with nulls: GetAll has to replace the whole
    // content, not just the front.
    std::vector<CriterionBase*> all(20, nullptr);
    registry.GetAll(all);
    // In ASCII "(" comes before the capitals, these before "_", and "_" before the small letters.
    // "(10)" precedes "(2)" because "1" is less than "2"; digits are not read as numbers.
    const std::vector<std::string> order = {"Criterion_A",  "Criterion_A(10)", "Criterion_A(2)", "Criterion_AB",
                                            "Criterion_AX", "Criterion_A_",    "Criterion_Ab",   "Statistic_DF1"};
    EXPECT_EQ(Names(all), order);
    // The first registration of a name stays.
    EXPECT_EQ(all[2]->info.name, "first");
    std::vector<CriterionBase*> shorter(1, nullptr);
    registry.GetAll(shorter);
    EXPECT_EQ(Names(shorter), order);
}

TEST_F(Registry, CreatesClonesByTheWholeName) {
    const std::unique_ptr<CriterionBase> made(registry.CreateByName("Criterion_A(2)"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->info.name, "first");
    std::vector<CriterionBase*> all;
    registry.GetAll(all);
    // The clone carries the prototype's data but is another object, which the caller deletes.
    EXPECT_NE(made.get(), all[2]);
    // "Criterion_A(" is only the start of a registered name and "Criterion_AXY" extends one;
    // neither may match.
    for (const char* name : {"criterion_a", "Criterion_a", "Criterion_A(", "Criterion_", "Criterion_AXY", ""})
        EXPECT_EQ(registry.CreateByName(name), nullptr) << name;
}

TEST_F(Registry, SelectiveQueriesEmptyTheirVectorFirst) {
    // Never registered, so any entry left over from before a query shows up in the result.
    FakeCriterion stranger("Criterion_Stranger");
    std::vector<CriterionBase*> list(3, &stranger);
    registry.GetChecked(list);
    EXPECT_TRUE(list.empty());
    list.assign(3, &stranger);
    registry.GetByCategory(list, 12);
    EXPECT_TRUE(list.empty());

    list.assign(3, &stranger);
    registry.GetByCategory(list, 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Criterion_A(10)", "Criterion_A(2)", "Criterion_AX"}));
    // The list still holds the three names of the query before. The last argument selects by
    // `nonparametric`, which splits the three prototypes of group 1 into two and one.
    registry.GetByCategoryAndKind(list, 1, 1);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Criterion_A_", "Criterion_Ab"}));
    registry.GetByCategoryAndKind(list, 1, 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Criterion_AB"}));
}

TEST_F(Registry, ClonesLeaveThePrototypesAlone) {
    std::vector<CriterionBase*> all;
    registry.GetAll(all);
    // GetAll gives the prototypes themselves, so the flag set here is what GetChecked sees. The
    // result comes in name order, although Criterion_AX was marked first.
    all[4]->checked = true;  // Criterion_AX
    all[0]->checked = true;  // Criterion_A
    std::vector<CriterionBase*> list;
    registry.GetChecked(list);
    EXPECT_EQ(list, (std::vector<CriterionBase*>{all[0], all[4]}));

    // Each clone call must replace the old list without touching its objects: before round 0 it
    // holds prototypes, which the loop must not delete, and before round 1 pointers already
    // deleted.
    for (int round = 0; round < 2; ++round) {
        if (round == 0)
            registry.CloneChecked(list);
        else
            registry.CloneByCategory(list, 0);
        for (CriterionBase* c : list) {
            EXPECT_EQ(std::find(all.begin(), all.end(), c), all.end()) << c->GetName();
            delete c;
        }
    }
    std::vector<CriterionBase*> again;
    registry.GetAll(again);
    EXPECT_EQ(again, all);
    EXPECT_EQ(again[4]->GetName(), "Criterion_AX");
}

TEST(ProcessRegistry, HoldsTheCriteriaOfStaticRegistrars) {
    TestManager* registry = TestManager::Instance();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry, TestManager::Instance());
    const std::unique_ptr<CriterionBase> made(registry->CreateByName("Criterion_SelfRegistered"));
    ASSERT_NE(made, nullptr);
    // The registrars ran before main, in the order they are defined in their file, so "first" was
    // accepted and "second" refused.
    EXPECT_EQ(made->info.name, "first");
    EXPECT_EQ(made->CriticalRegionKind(), kLeftTail);
    std::vector<CriterionBase*> uniformity;
    registry->GetByCategory(uniformity, kCategoryUniformity);
    // An exact match, so registering another criterion of this group in the test program would
    // break it.
    EXPECT_EQ(Names(uniformity), std::vector<std::string>{"Criterion_SelfRegistered"});
}

}  // namespace
