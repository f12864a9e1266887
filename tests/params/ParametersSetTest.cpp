#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Exceptions.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"

namespace {

// An integer parameter that reports its destruction, to check who deletes what.
class TrackedInt : public ParameterInt {
public:
    TrackedInt(const std::string& name, int value, int* deaths) : ParameterInt(name, value), deaths(deaths) {}
    ~TrackedInt() override { ++*deaths; }
    Parameter* Clone() override { return new TrackedInt(name, GetInt(), deaths); }

private:
    int* deaths;
};

std::vector<std::string> WalkNames(ParametersSet& set) {
    std::vector<std::string> names;
    if (set.IsEmpty()) return names;
    set.First();
    while (!set.AtEnd()) names.push_back(set.Next()->GetName());
    return names;
}

// Expected values: h = h*31 + signed byte, modulo 2^32 (computed by hand and
// with Python's ctypes.c_int32).
TEST(NameHash, KnownValues) {
    struct Case {
        std::string name;
        std::int32_t hash;
    };
    const Case cases[] = {
        {"", 0},
        {"a", 97},
        {"tau", 114600},
        {"xi1", 118624},
        {"SamplesList", 1838407719},
        {"CriteriaList", -176385859},
        {"\xC0", -64},
        {"Aa", 2112},
        {"BB", 2112},
        {"\xFF\x01", -31 + 1},
        {"ГСЧ", (-61 * 31 + -47) * 31 + -41},  // CP1251 C3 D1 D7
    };
    for (const Case& c : cases) EXPECT_EQ(NameHash(c.name), c.hash) << c.name;
}

TEST(ParametersSet, SetGetHasAndReplaceOfAnExistingName) {
    int deaths = 0;
    ParametersSet set;
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_EQ(set.Get("RNGSeed"), nullptr);
    EXPECT_FALSE(set.Has("RNGSeed"));

    auto* first = new TrackedInt("RNGSeed", 1, &deaths);
    EXPECT_TRUE(set.Set(first));
    EXPECT_TRUE(set.Has("RNGSeed"));
    EXPECT_EQ(set.Get("RNGSeed"), first);
    EXPECT_FALSE(set.IsEmpty());

    // The very parameter again: nothing changes.
    EXPECT_TRUE(set.Set(first));
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(set.Size(), 1u);

    auto* second = new TrackedInt("RNGSeed", 2, &deaths);
    EXPECT_TRUE(set.Set(second));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(set.Size(), 1u);
    EXPECT_EQ(set.Get("RNGSeed")->GetInt(), 2);
    EXPECT_THROW(set.Set(nullptr), IllegalOperationException);
}

TEST(ParametersSet, AddRefusesATakenNameAndDeletesTheRefusedParameter) {
    int deaths = 0;
    ParametersSet set;
    EXPECT_TRUE(set.Add(new TrackedInt("n", 1, &deaths)));
    EXPECT_FALSE(set.Add(new TrackedInt("n", 2, &deaths)));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(set.Get("n")->GetInt(), 1);
    EXPECT_EQ(set.Size(), 1u);
}

TEST(ParametersSet, NamesWithEqualHashAreOneKey) {
    int deaths = 0;
    ParametersSet set;
    auto* aa = new TrackedInt("Aa", 1, &deaths);
    set.Set(aa);
    EXPECT_TRUE(set.Has("BB"));
    EXPECT_EQ(set.Get("BB"), aa);
    EXPECT_FALSE(set.Add(new TrackedInt("BB", 2, &deaths)));
    EXPECT_EQ(deaths, 1);
    set.Set(new TrackedInt("BB", 3, &deaths));
    EXPECT_EQ(deaths, 2);  // the Aa parameter is gone
    EXPECT_EQ(set.Get("Aa")->GetName(), "BB");
}

// A stored parameter renamed and stored again must not end under two keys
// (it would be deleted twice; the sanitizer build checks).
TEST(ParametersSet, RenamedParameterMovesToItsNewKey) {
    int deaths = 0;
    ParametersSet set;
    auto* p = new TrackedInt("old", 1, &deaths);
    set.Set(p);
    set.Set(new TrackedInt("taken", 2, &deaths));
    p->SetName("new");
    EXPECT_TRUE(set.Set(p));
    EXPECT_FALSE(set.Has("old"));
    EXPECT_EQ(set.Get("new"), p);
    EXPECT_EQ(set.Size(), 2u);

    // Renamed onto a taken key, Add refuses it: it leaves the set, deleted.
    p->SetName("taken");
    EXPECT_FALSE(set.Add(p));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(set.Size(), 1u);
    EXPECT_EQ(set.Get("taken")->GetInt(), 2);
}

// Handing the set a parameter it already holds must neither delete it while
// it is stored nor let the caller take it as its own (the sanitizer build
// reports a use after free or a double free otherwise).
TEST(ParametersSet, AddOrReplaceOfTheStoredParameterItselfChangesNothing) {
    int deaths = 0;
    ParametersSet set;
    auto* p = new TrackedInt("n", 1, &deaths);
    set.Set(p);
    EXPECT_FALSE(set.Add(p));
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(set.Get("n"), p);
    EXPECT_EQ(set.Get("n")->GetInt(), 1);

    EXPECT_EQ(set.Replace(p), nullptr);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(set.Get("n"), p);
    EXPECT_EQ(set.Size(), 1u);

    // Renamed onto a key held by another parameter, Replace swaps it in and
    // gives the other one back; it no longer sits under its old key.
    set.Set(new TrackedInt("m", 2, &deaths));
    p->SetName("m");
    std::unique_ptr<Parameter> old(set.Replace(p));
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->GetInt(), 2);
    EXPECT_FALSE(set.Has("n"));
    EXPECT_EQ(set.Get("m"), p);
    EXPECT_EQ(set.Size(), 1u);
    old.reset();
    set.Clear();
    EXPECT_EQ(deaths, 2);
}

TEST(ParametersSet, WalksInAscendingSignedHashOrder) {
    ParametersSet set;
    set.Set(new ParameterInt("SamplesList", 1));
    set.Set(new ParameterInt("tau", 2));
    set.Set(new ParameterInt("CriteriaList", 3));
    EXPECT_EQ(WalkNames(set), (std::vector<std::string>{"CriteriaList", "tau", "SamplesList"}));
    // Next at the end gives null and stays there.
    EXPECT_TRUE(set.AtEnd());
    EXPECT_EQ(set.Next(), nullptr);
    EXPECT_TRUE(set.AtEnd());

    ParametersSet empty;
    empty.First();
    EXPECT_TRUE(empty.AtEnd());
}

TEST(ParametersSet, RemovingTheParameterAtTheCursorMovesTheCursorOn) {
    ParametersSet set;
    set.Set(new ParameterInt("SamplesList", 1));
    set.Set(new ParameterInt("tau", 2));
    set.Set(new ParameterInt("CriteriaList", 3));
    set.First();
    EXPECT_EQ(set.Next()->GetName(), "CriteriaList");
    EXPECT_TRUE(set.Remove("tau"));  // the cursor stood on it
    ASSERT_FALSE(set.AtEnd());
    EXPECT_EQ(set.Next()->GetName(), "SamplesList");
    EXPECT_TRUE(set.AtEnd());
}

TEST(ParametersSet, RemoveDetachAndReplace) {
    int deaths = 0;
    ParametersSet set;
    set.Set(new TrackedInt("a", 1, &deaths));
    set.Set(new TrackedInt("b", 2, &deaths));

    EXPECT_FALSE(set.Remove("zzz"));
    EXPECT_TRUE(set.Remove("a"));
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(set.Has("a"));

    Parameter* b = set.Get("b");
    EXPECT_TRUE(set.Detach("b"));
    EXPECT_FALSE(set.Detach("b"));
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(set.IsEmpty());
    std::unique_ptr<Parameter> ownedB(b);

    // Replace on an absent name: nothing happens, p stays with the caller.
    auto absent = std::make_unique<TrackedInt>("c", 3, &deaths);
    EXPECT_EQ(set.Replace(absent.get()), nullptr);
    EXPECT_TRUE(set.IsEmpty());

    set.Set(new TrackedInt("c", 4, &deaths));
    Parameter* old = set.Replace(absent.release());
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->GetInt(), 4);
    EXPECT_EQ(set.Get("c")->GetInt(), 3);
    delete old;
    EXPECT_EQ(deaths, 2);
}

TEST(ParametersSet, CopyAndCloneAreDeep) {
    ParametersSet set;
    set.Set(new ParameterInt("n", 1));
    set.Set(new ParameterVectorDouble("MeanList", new std::vector<double>{1.5}));
    set.Get("n")->SetDeepClone(0);

    std::unique_ptr<ParametersSet> clone(set.Clone());
    ParametersSet copy(set);
    ParametersSet assigned;
    assigned.Set(new ParameterInt("other", 9));
    assigned = set;
    for (ParametersSet* s : {clone.get(), &copy, &assigned}) {
        EXPECT_EQ(s->Size(), 2u);
        EXPECT_FALSE(s->Has("other"));
        EXPECT_NE(s->Get("n"), set.Get("n"));
        EXPECT_EQ(s->Get("n")->GetDeepClone(), 1);
        EXPECT_NE(s->Get("MeanList")->GetVectorDouble(), set.Get("MeanList")->GetVectorDouble());
        s->Get("n")->SetInt(5);
        s->Get("MeanList")->GetVectorDouble()->push_back(2.0);
    }
    EXPECT_EQ(set.Get("n")->GetInt(), 1);
    EXPECT_EQ(set.Get("MeanList")->GetVectorDouble()->size(), 1u);
    EXPECT_EQ(WalkNames(copy), WalkNames(set));
    assigned = assigned;
    EXPECT_EQ(assigned.Size(), 2u);
}

TEST(ParametersSet, HasAllDifferenceAndMerge) {
    ParametersSet a;
    a.Set(new ParameterInt("x", 1));
    a.Set(new ParameterInt("y", 2));
    ParametersSet b;
    b.Set(new ParameterInt("y", 20));
    b.Set(new ParameterInt("z", 30));
    ParametersSet empty;

    EXPECT_TRUE(a.HasAll(empty));
    EXPECT_TRUE(empty.HasAll(empty));
    EXPECT_FALSE(a.HasAll(b));
    EXPECT_FALSE(empty.HasAll(a));

    std::unique_ptr<ParametersSet> self(a.Difference(a));
    EXPECT_TRUE(self->IsEmpty());
    std::unique_ptr<ParametersSet> diff(a.Difference(b));
    EXPECT_EQ(WalkNames(*diff), (std::vector<std::string>{"x"}));
    EXPECT_NE(diff->Get("x"), a.Get("x"));

    EXPECT_TRUE(a.Merge(a));
    EXPECT_EQ(a.Size(), 2u);
    EXPECT_TRUE(a.Merge(b));
    EXPECT_EQ(a.Size(), 3u);
    EXPECT_EQ(a.Get("y")->GetInt(), 2);  // present ones stay
    EXPECT_EQ(a.Get("z")->GetInt(), 30);
    EXPECT_NE(a.Get("z"), b.Get("z"));
    EXPECT_TRUE(a.HasAll(b));
}

TEST(ParametersSet, ClearFreesReleaseAllLeavesHeldObjectsAlive) {
    int deaths = 0;
    ParametersSet set;
    set.Set(new TrackedInt("a", 1, &deaths));
    set.Set(new TrackedInt("b", 2, &deaths));
    set.First();
    set.Clear();
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_TRUE(set.AtEnd());

    // Values owned elsewhere survive ReleaseAll (the sanitizer build would
    // report a double free or a use after free otherwise).
    std::vector<double> values{1.0, 2.0};
    std::vector<Observation> records{Observation(1, 0.0, 1.0, 1)};
    set.Set(new ParameterVectorDouble("MeanList", &values));
    set.Set(new ParameterVectorObservation("CriteriaStatisticsList", &records));
    set.Set(new TrackedInt("c", 3, &deaths));
    set.ReleaseAll();
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(records.front().right, 1.0);
}

TEST(ParametersSet, DestructorDeletesEveryParameter) {
    int deaths = 0;
    {
        ParametersSet set;
        for (int i = 0; i < 10; ++i) set.Set(new TrackedInt("p" + std::to_string(i), i, &deaths));
        set.Set(new ParameterVectorString("NetIpList", new std::vector<std::string>{"10.0.0.1"}));
    }
    EXPECT_EQ(deaths, 10);
}

}  // namespace
