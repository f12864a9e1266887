// The criteria list and the test-result list: their text form read whole or
// refused whole, clones that share or copy, random damage to a valid text,
// and a list declared by criterion names, built from the registry at first use.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/Exceptions.h"
#include "criteria/framework/RegisteredCriteriaList.h"
#include "criteria/framework/TestManager.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "criteria/lists/TestingResultList.h"
#include "distributions/D9Normal.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "tests/criteria/FakeCriteria.h"

namespace {

// Two registered criteria, one of them parametrised (registered per value).
class Criterion_ListFake : public crittest::FakeCriterion {
public:
    explicit Criterion_ListFake(int m = 0)
        : FakeCriterion(m == 0 ? "Criterion_ListFake" : "Criterion_ListFake(" + std::to_string(m) + ")") {
        info.name = "Критерий " + std::to_string(m);
        info.filename = "Полное имя " + std::to_string(m);
        info.note = "Описание";
        info.group = kCategoryGoodnessOfFit;
        info.nonparametric = 1;
    }
    CriterionBase* Clone() const override { return new Criterion_ListFake(*this); }
};

CriterionRegistrar plain(new Criterion_ListFake());
CriterionRegistrar withTwo(new Criterion_ListFake(2));

CriterionBase* Make(const char* id) { return TestManager::Instance()->CreateByName(id); }

ParametersSet CriteriaSet() {
    CriterionBase* first = Make("Criterion_ListFake");
    CriterionBase* second = Make("Criterion_ListFake(2)");
    first->checked = true;
    second->info.name = "Своё имя";
    second->info.note = "";
    second->info.group = -3;
    ParametersSet set;
    set.Set(new ParameterCriteriaList("CriteriaList", new CriteriaVector{first, second}));
    return set;
}

}  // namespace

TEST(CriteriaList, TextFormAndRoundTrip) {
    ParametersSet set = CriteriaSet();
    const std::string text = set.ToText();
    // The item form: index, id, checked, then info with name, filename,
    // note and group; an empty note keeps its element.
    const std::string secondItem =
        "<item><index>1</index><id>Criterion_ListFake(2)</id><checked>false</checked><info><name>Своё имя</name>"
        "<filename>Полное имя 2</filename><note></note><group>-3</group></info></item>";
    EXPECT_NE(text.find("<value type=\"9\"><item><index>0</index><id>Criterion_ListFake</id><checked>true</checked>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(secondItem), std::string::npos) << text;

    ParametersSet back;
    ASSERT_NE(back.ReadText(text), nullptr);
    EXPECT_EQ(back.ToText(), text);
    const CriteriaVector& criteria = *back.Get("CriteriaList")->GetCriteria();
    ASSERT_EQ(criteria.size(), 2u);
    EXPECT_EQ(criteria[0]->GetName(), "Criterion_ListFake");
    EXPECT_TRUE(criteria[0]->checked);
    EXPECT_EQ(criteria[1]->GetName(), "Criterion_ListFake(2)");
    EXPECT_FALSE(criteria[1]->checked);
    EXPECT_EQ(criteria[1]->info.name, "Своё имя");
    EXPECT_EQ(criteria[1]->info.note, "");
    EXPECT_EQ(criteria[1]->info.group, -3);
    // Not carried: taken from the registered prototype.
    EXPECT_EQ(criteria[1]->info.nonparametric, 1);

    // Only the exact text "true" checks a criterion.
    for (const char* word : {"True", "1", "TRUE", "yes"}) {
        std::string changed = text;
        changed.replace(changed.find("<checked>true<"), std::string("<checked>true<").size(), std::string("<checked>") + word + "<");
        ParametersSet read;
        ASSERT_NE(read.ReadText(changed), nullptr) << word;
        EXPECT_FALSE((*read.Get("CriteriaList")->GetCriteria())[0]->checked) << word;
    }

    // An empty list writes a bare value and reads back empty, never null.
    ParametersSet empty;
    empty.Set(new ParameterCriteriaList("CriteriaList", new CriteriaVector));
    EXPECT_NE(empty.ToText().find("<value type=\"9\" />"), std::string::npos) << empty.ToText();
    ParametersSet emptyBack;
    ASSERT_NE(emptyBack.ReadText(empty.ToText()), nullptr);
    ASSERT_NE(emptyBack.Get("CriteriaList")->GetCriteria(), nullptr);
    EXPECT_TRUE(emptyBack.Get("CriteriaList")->GetCriteria()->empty());
}

TEST(CriteriaList, ItemsThatDoNotReadFailTheWholeText) {
    const std::string good = CriteriaSet().ToText();
    struct Case {
        const char* what;
        std::string from, to;
    } cases[] = {
        {"unknown id", "<id>Criterion_ListFake(2)<", "<id>Criterion_ListFake(3)<"},
        {"id of another case", "<id>Criterion_ListFake<", "<id>criterion_listfake<"},
        {"formula criterion", "<id>Criterion_ListFake<", "<id>Criterion_Tree<"},
        {"no id", "<id>Criterion_ListFake</id>", ""},
        {"no checked", "<checked>false</checked>", ""},
        {"no info", "<info><name>Своё имя", "<inf><name>Своё имя"},
        {"no group", "<group>-3</group>", ""},
        {"no filename", "<filename>Полное имя 2</filename>", ""},
    };
    for (const Case& c : cases) {
        std::string text = good;
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, c.from.size(), c.to);
        ParametersSet set;
        set.Set(new ParameterInt("RNGSeed", 7));
        EXPECT_EQ(set.ReadText(text), nullptr) << c.what;
        EXPECT_EQ(set.Size(), 1u) << c.what;
    }

    ParametersSet withNull;
    withNull.Set(new ParameterCriteriaList("CriteriaList", new CriteriaVector{Make("Criterion_ListFake"), nullptr}));
    EXPECT_THROW(withNull.ToText(), IllegalOperationException);

    // The factory makes the kind by its code.
    ParametersSet one;
    ASSERT_NE(one.ReadText(good), nullptr);
    EXPECT_EQ(one.Get("CriteriaList")->type, kParamCriteriaList);
    EXPECT_THROW(one.Get("CriteriaList")->GetDistributions(), IllegalOperationException);
}

TEST(CriteriaList, ClonesShareOrCopy) {
    // A deep clone drops null entries and copies the rest.
    ParameterCriteriaList list("CriteriaList",
                               new CriteriaVector{Make("Criterion_ListFake"), nullptr, Make("Criterion_ListFake(2)")});
    std::unique_ptr<Parameter> deep(list.Clone());
    ASSERT_EQ(deep->GetCriteria()->size(), 2u);
    EXPECT_NE((*deep->GetCriteria())[0], (*list.GetCriteria())[0]);
    EXPECT_EQ((*deep->GetCriteria())[1]->GetName(), "Criterion_ListFake(2)");
    EXPECT_EQ(deep->type, kParamCriteriaList);

    // Flag 0: one container, freed once whichever holder goes last (the
    // sanitizer build sees a double free or a leak).
    for (bool sourceFirst : {true, false}) {
        auto source = std::make_unique<ParameterCriteriaList>("CriteriaList", new CriteriaVector{Make("Criterion_ListFake")});
        source->SetDeepClone(0);
        std::unique_ptr<Parameter> shallow(source->Clone());
        EXPECT_EQ(shallow->GetCriteria(), source->GetCriteria());
        EXPECT_EQ(shallow->GetDeepClone(), 1);
        if (sourceFirst) {
            source.reset();
            EXPECT_EQ((*shallow->GetCriteria())[0]->GetName(), "Criterion_ListFake");
        } else {
            shallow.reset();
            EXPECT_EQ((*source->GetCriteria())[0]->GetName(), "Criterion_ListFake");
        }
    }

    // Sets cloned from a job's set share its criteria.
    ParametersSet job;
    auto* shared = new ParameterCriteriaList("CriteriaList", new CriteriaVector{Make("Criterion_ListFake")});
    shared->SetDeepClone(0);
    job.Set(shared);
    std::unique_ptr<ParametersSet> copy(job.Clone());
    EXPECT_EQ(copy->Get("CriteriaList")->GetCriteria(), shared->GetCriteria());

    // Reset lets a holder forget; the last one leaves it to its new owner.
    auto* owned = new CriteriaVector{Make("Criterion_ListFake")};
    {
        ParameterCriteriaList first("CriteriaList", owned);
        first.SetDeepClone(0);
        std::unique_ptr<Parameter> second(first.Clone());
        first.Reset();
        EXPECT_EQ(first.GetCriteria(), nullptr);
        second->Reset();
    }
    EXPECT_EQ((*owned)[0]->GetName(), "Criterion_ListFake");
    delete (*owned)[0];
    delete owned;
}

TEST(CriteriaList, RandomlyDamagedTextsAreReadWholeOrRefused) {
    const std::string good = CriteriaSet().ToText();
    const std::string alphabet = "<>/\"'=&#;x0 Ca(";
    std::mt19937 random(37);
    int refused = 0;
    for (int round = 0; round < 1000; ++round) {
        std::string text = good;
        const int edits = 1 + int(random() % 3);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
                case 0: text[at] = alphabet[random() % alphabet.size()]; break;
                case 1: text.erase(at, 1 + random() % 8); break;
                default: text.insert(at, text.substr(at, random() % 40)); break;
            }
        }
        ParametersSet set;
        set.Set(new ParameterInt("RNGSeed", 7));
        if (set.ReadText(text) == nullptr) {
            ++refused;
            EXPECT_EQ(set.Size(), 1u);
        } else if (Parameter* list = set.Get("CriteriaList")) {
            for (const CriterionBase* c : *list->GetCriteria()) EXPECT_NE(c, nullptr);
        }
    }
    EXPECT_GT(refused, 300);
}

namespace {

TestingResult* Result(double p, bool withLaw) {
    auto* result = new TestingResult;
    result->pValue = p;
    result->statistic = Observation(0, 1.5, 1.5, 1);
    if (withLaw) result->fittedLaw = new D9;
    return result;
}

}  // namespace

TEST(TestingResultList, ClonesAndNoXmlForm) {
    TestingResultList list("TestingResultList",
                           new std::vector<TestingResult*>{Result(0.25, true), nullptr, Result(0.75, false)});
    EXPECT_EQ(list.type, 13);

    // Deep: the two results copied, the null entry dropped; each copy owns
    // a law of its own.
    std::unique_ptr<Parameter> deep(list.Clone());
    std::vector<TestingResult*>& copies = *deep->GetTestingResults();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[1]->pValue, 0.75);
    ASSERT_NE(copies[0]->fittedLaw, nullptr);
    EXPECT_NE(copies[0]->fittedLaw, (*list.GetTestingResults())[0]->fittedLaw);
    copies[0]->pValue = 0.5;
    delete copies[0]->fittedLaw;
    copies[0]->fittedLaw = nullptr;
    EXPECT_EQ((*list.GetTestingResults())[0]->pValue, 0.25);
    EXPECT_EQ((*list.GetTestingResults())[0]->fittedLaw->GetText(), "D9()");
    EXPECT_EQ(deep->type, 13);
    EXPECT_EQ(deep->GetDeepClone(), 1);

    // Shallow, in both orders of destruction.
    for (bool sourceFirst : {true, false}) {
        auto source = std::make_unique<TestingResultList>(
            "TestingResultList", new std::vector<TestingResult*>{Result(0.1, true)});
        source->SetDeepClone(0);
        std::unique_ptr<Parameter> shallow(source->Clone());
        EXPECT_EQ(shallow->GetTestingResults(), source->GetTestingResults());
        (sourceFirst ? source.reset() : shallow.reset());
        Parameter* left = sourceFirst ? shallow.get() : source.get();
        EXPECT_EQ((*left->GetTestingResults())[0]->pValue, 0.1);
    }

    // It stays in the process: no XML form, and a set holding it cannot be
    // written; the factory refuses its code.
    EXPECT_THROW(list.WriteXml(), IllegalOperationException);
    EXPECT_THROW(list.ReadXml(nullptr), IllegalOperationException);
    EXPECT_THROW(list.GetCriteria(), IllegalOperationException);
    ParametersSet set;
    set.Set(new ParameterInt("RNGSeed", 1));
    set.Set(list.Clone());
    EXPECT_THROW(set.ToXml(), IllegalOperationException);
    EXPECT_THROW(set.ToText(), IllegalOperationException);
    ParametersSet read;
    EXPECT_EQ(read.ReadText("<parameters><parameter><name>TestingResultList</name><value type=\"13\" />"
                            "</parameter></parameters>"),
              nullptr);
}

TEST(RegisteredCriteriaList, BuiltFromTheRegistryAtFirstUse) {
    // Declared before its criterion is registered, as a criterion's inputs
    // are when it is itself registered during static initialisation.
    std::unique_ptr<Parameter> declared(
        NewRegisteredCriteriaList("AuxillaryCriteriaList", {"Criterion_ListFake(5)", "Criterion_ListFake(2)"}));
    EXPECT_EQ(declared->type, kParamCriteriaList);
    EXPECT_EQ(declared->GetName(), "AuxillaryCriteriaList");
    auto* prototype = new Criterion_ListFake(5);
    prototype->checked = true;  // ticked in a window
    ASSERT_TRUE(TestManager::Instance()->Add(prototype));

    const CriteriaVector* criteria = declared->GetCriteria();
    ASSERT_EQ(criteria->size(), 2u);
    EXPECT_EQ((*criteria)[0]->GetName(), "Criterion_ListFake(5)");
    EXPECT_NE((*criteria)[0], prototype);
    EXPECT_FALSE((*criteria)[0]->checked);
    EXPECT_EQ(declared->GetCriteria(), criteria);

    // Its text is that of the list made of new criteria, and a clone is
    // such a list with criteria of its own.
    ParametersSet byHand;
    byHand.Set(new ParameterCriteriaList("AuxillaryCriteriaList",
                                         new CriteriaVector{new Criterion_ListFake(5), new Criterion_ListFake(2)}));
    ParametersSet byNames;
    byNames.Set(declared->Clone());
    EXPECT_EQ(byNames.ToText(), byHand.ToText());
    const CriteriaVector* cloned = byNames.Get("AuxillaryCriteriaList")->GetCriteria();
    ASSERT_EQ(cloned->size(), 2u);
    EXPECT_NE((*cloned)[0], (*criteria)[0]);
    EXPECT_EQ((*cloned)[1]->GetName(), "Criterion_ListFake(2)");
}

TEST(RegisteredCriteriaList, UnknownNameIsRefusedAtUseAndTriedAgain) {
    std::unique_ptr<Parameter> declared(NewRegisteredCriteriaList("AuxillaryCriteriaList", {"Criterion_ListFake(6)"}));
    EXPECT_THROW(declared->GetCriteria(), IllegalOperationException);
    EXPECT_THROW(std::unique_ptr<Parameter>(declared->Clone()), IllegalOperationException);
    ParametersSet set;
    set.Set(NewRegisteredCriteriaList("AuxillaryCriteriaList", {"Criterion_ListFake(6)"}));
    EXPECT_THROW(std::unique_ptr<ParametersSet>(set.Clone()), IllegalOperationException);

    ASSERT_TRUE(TestManager::Instance()->Add(new Criterion_ListFake(6)));
    ASSERT_EQ(declared->GetCriteria()->size(), 1u);
    EXPECT_EQ(declared->GetCriteria()->front()->GetName(), "Criterion_ListFake(6)");
}

TEST(RegisteredCriteriaListThreads, ClonedOnSeveralThreadsAtOnce) {
    // A prototype's declared inputs are cloned wherever a request is built;
    // the list is built once and every clone gets criteria of its own.
    std::unique_ptr<Parameter> declared(NewRegisteredCriteriaList("AuxillaryCriteriaList", {"Criterion_ListFake(2)"}));
    constexpr int kThreads = 4;
    std::vector<std::unique_ptr<Parameter>> clones(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&declared, &clones, t] { clones[t].reset(declared->Clone()); });
    for (std::thread& t : threads) t.join();
    for (const std::unique_ptr<Parameter>& clone : clones) {
        ASSERT_EQ(clone->GetCriteria()->size(), 1u);
        EXPECT_NE(clone->GetCriteria()->front(), declared->GetCriteria()->front());
    }
}
