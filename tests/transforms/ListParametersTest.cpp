// The sample, law and transform lists: clones that share or copy, their XML
// in a set's one-line text, all-or-nothing reading, the temporary set over
// borrowed objects, and random damage to a valid text.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/Exceptions.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "params/OptionParameters.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "transforms/ListParameters.h"
#include "transforms/Transform.h"
#include "transforms/TransformManager.h"

namespace {

// Each value becomes an exact record: both bounds equal, weight 1, order counted from 1. The
// number of values goes into the header as well, so the header agrees with its records. The caller
// owns the sample, normally by handing it to a list parameter.
Sample* MakeSample(const std::string& title, std::vector<double> xs) {
    std::vector<Observation> records;
    for (std::size_t i = 0; i < xs.size(); ++i) records.emplace_back(int(i) + 1, xs[i], xs[i], 1);
    const SampleHeader header(title, 0, int(xs.size()), std::int64_t(xs.size()), -1e100, 1e100, 0, 0);
    return new Sample(header, records);
}

// Makes a new object on each call, which the caller or the list it is put in must free.
Distribution* Law(const std::string& text) { return DistrManagerImpl::Instance()->Create(text); }

// A set holding one parameter of every kind the text form carries.
std::unique_ptr<ParametersSet> FullSet() {
    auto set = std::make_unique<ParametersSet>();
    set->Set(new ParameterInt("RNGSeed", -5));
    set->Set(new ParameterVectorInt("sampleVolumeList", new std::vector<int>{10, 20}));
    // The smallest positive subnormal double. Its neighbours are 0 and twice the value, so a text
    // form that loses precision shows at once. The -1e-310 in the first sample serves the same
    // end.
    set->Set(new ParameterDouble("xi1", 4.9406564584124654e-324));
    set->Set(new ParameterVectorDouble("MeanList", new std::vector<double>{-1e100, 1e100}));
    set->Set(new ParameterString("FinishedEvent", "Завершено"));
    set->Set(new ParameterVectorString("NetIpList", new std::vector<std::string>{"узел", "host"}));
    set->Set(new ParameterSamplesList(
        "SamplesList", new std::vector<Sample*>{MakeSample("Выборка", {0.5, -1e-310, 3.25}), MakeSample("b", {2})}));
    set->Set(new ParameterDistributionsList("DistributionsList",
                                            new DistributionsList{Law("D22(3,0.5,2.5?)"), Law("D9()")}));
    set->Set(new ParameterTransformsList("TransformsList",
                                         new TransformsList{TransformManagerImpl::Instance()->Create("T1(50,60)")}));
    set->Set(new ParameterStatisticOptions("StatisticOptions", new StatOpt()));
    set->Set(new ParameterVectorObservation("CriteriaStatisticsList",
                                            new std::vector<Observation>{{0, 1.5, 2.5, 1}}));
    set->Set(new ParameterGroupingSettings("GroupingSettings", new GroupingSettings()));
    return set;
}

}  // namespace

// Each parameter first travels alone, so that a kind that fails is reported with its own text, and
// only then does the whole set go through.
TEST(ListParameters, EveryKindRoundTripsThroughTheOneLineText) {
    auto set = FullSet();
    const std::string text = set->ToText();
    ParametersSet back;
    // The set keeps the cursor itself: First rewinds it, and Next returns a parameter and moves
    // on, which is why the loop has no step.
    for (set->First(); !set->AtEnd();) {
        Parameter* p = set->Next();
        ParametersSet one;
        // A clone, because p still belongs to set and must not end up in two sets that would both
        // free it.
        one.Set(p->Clone());
        ParametersSet oneBack;
        EXPECT_NE(oneBack.ReadText(one.ToText()), nullptr) << one.ToText();
    }
    ASSERT_NE(back.ReadText(text), nullptr);
    EXPECT_EQ(back.Size(), set->Size());
    // Printing what was read gives the very same bytes: every value came
    // back bit for bit.
    EXPECT_EQ(back.ToText(), text);

    // Equal bytes would not reveal a value that is lost in writing and reading alike, so the
    // contents are looked at too.
    Sample* sample = back.GetSampleAt("SamplesList", 0);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->Header().Title(), "Выборка");
    EXPECT_EQ(sample->Volume(), 3);
    EXPECT_EQ(back.GetSampleAt("SamplesList", 1)->Volume(), 1);
    // Both sides are printed forms. The text a law was created from may differ from what it
    // prints: the next test finds "D22(3." where FullSet passed "D22(3,".
    EXPECT_EQ(back.GetDistributionAt("DistributionsList", 0)->GetText(),
              set->GetDistributionAt("DistributionsList", 0)->GetText());
    ASSERT_EQ(back.Get("TransformsList")->GetTransforms()->size(), 1u);
    EXPECT_EQ((*back.Get("TransformsList")->GetTransforms())[0]->ToText(),
              (*set->Get("TransformsList")->GetTransforms())[0]->ToText());

    // Empty lists write a bare "value" and read back empty.
    ParametersSet empty;
    empty.Set(new ParameterSamplesList("SamplesList", new std::vector<Sample*>));
    empty.Set(new ParameterDistributionsList("DistributionsList", new DistributionsList));
    empty.Set(new ParameterTransformsList("TransformsList", new TransformsList));
    const std::string emptyText = empty.ToText();
    EXPECT_NE(emptyText.find("<value type=\"6\" />"), std::string::npos) << emptyText;
    ParametersSet emptyBack;
    ASSERT_NE(emptyBack.ReadText(emptyText), nullptr);
    // An empty list comes back as an existing container with no items, not as a null pointer, so
    // it can be dereferenced here.
    EXPECT_TRUE(emptyBack.Get("SamplesList")->GetSamples()->empty());
    EXPECT_TRUE(emptyBack.Get("DistributionsList")->GetDistributions()->empty());
    EXPECT_TRUE(emptyBack.Get("TransformsList")->GetTransforms()->empty());
}

TEST(ListParameters, ItemsThatDoNotReadFailTheWholeText) {
    const std::string good = FullSet()->ToText();
    // Each case swaps the first occurrence of one fragment in a valid text. The count case claims
    // 9 records where the sample carries 3, and the type case puts 99 in front of the number
    // already there.
    struct Case {
        const char* what;
        std::string from, to;
    } cases[] = {
        {"law", "D9()", "NoSuchLaw()"},
        {"law its own check refuses", "D22(3.", "D22(100."},
        {"transform", "T1(", "Tx("},
        {"sample type", "<type>", "<type>99"},
        {"sample count", "<volume_n>3<", "<volume_n>9<"},
    };
    for (const Case& c : cases) {
        std::string text = good;
        const auto at = text.find(c.from);
        // Stops the test if the printed form no longer contains the fragment; otherwise an
        // undamaged text would be read.
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, c.from.size(), c.to);
        ParametersSet set;
        // The set starts with one parameter of its own. A size still at 1 afterwards shows that
        // nothing read before the bad item was kept.
        set.Set(new ParameterInt("RNGSeed", 7));
        EXPECT_EQ(set.ReadText(text), nullptr) << c.what;
        EXPECT_EQ(set.Size(), 1u) << c.what;
    }
    // A null entry cannot be written.
    ParametersSet withNull;
    // The parameter accepts the null entry; the refusal comes only when the text is written, and
    // as an exception rather than a null result.
    withNull.Set(new ParameterDistributionsList("DistributionsList", new DistributionsList{nullptr}));
    EXPECT_THROW(withNull.ToText(), IllegalOperationException);
}

// The flag on the source decides what Clone does with the container: by default it is copied with
// its items, with 0 it is shared. The cases then destroy or reset the holders in different orders.
TEST(ListParameters, ClonesShareOrCopy) {
    auto laws = std::make_unique<ParameterDistributionsList>("DistributionsList",
                                                             new DistributionsList{Law("D9()"), Law("D1()")});
    std::unique_ptr<Parameter> deep(laws->Clone());
    EXPECT_NE(deep->GetDistributions(), laws->GetDistributions());
    EXPECT_NE((*deep->GetDistributions())[0], (*laws->GetDistributions())[0]);
    EXPECT_EQ((*deep->GetDistributions())[1]->GetText(), (*laws->GetDistributions())[1]->GetText());

    // Flag 0: the same container, freed once whoever goes last.
    laws->SetDeepClone(0);
    std::unique_ptr<Parameter> shallow(laws->Clone());
    EXPECT_EQ(shallow->GetDistributions(), laws->GetDistributions());
    // The clone does not inherit the 0: it starts with 1, so a clone made from it would be a deep
    // one again.
    EXPECT_EQ(shallow->GetDeepClone(), 1);
    // The first holder goes while the second still uses the container. Had it freed the laws, the
    // next line would read dead memory.
    laws.reset();
    EXPECT_EQ((*shallow->GetDistributions())[0]->GetText(), (*deep->GetDistributions())[0]->GetText());

    // And in the other order, through sets cloned with the shared list.
    ParametersSet job;
    auto* transforms = new ParameterTransformsList(
        "TransformsList", new TransformsList{TransformManagerImpl::Instance()->Create("T1(50,60)")});
    transforms->SetDeepClone(0);
    job.Set(transforms);
    // Copying a set clones its parameters, so the flag set on this one reaches the copy and both
    // sets see one container.
    auto* copy = new ParametersSet(job);
    EXPECT_EQ(copy->Get("TransformsList")->GetTransforms(), transforms->GetTransforms());
    delete copy;
    EXPECT_EQ(transforms->GetTransforms()->size(), 1u);

    // Reset: a holder that shares leaves the container to the other; the last
    // one lets it go unfreed, to whoever owns it now.
    auto* owned = new DistributionsList{Law("D9()")};
    {
        ParameterDistributionsList first("DistributionsList", owned);
        first.SetDeepClone(0);
        std::unique_ptr<Parameter> second(first.Clone());
        first.Reset();
        EXPECT_EQ(first.GetDistributions(), nullptr);
        EXPECT_EQ(second->GetDistributions(), owned);
        // Second is now the only holder, and without this call its destructor would free the
        // container at the closing brace.
        second->Reset();
    }
    EXPECT_EQ((*owned)[0]->GetText(), "D9()");
    // The vector holds plain pointers, so the law has to be deleted before the vector that leads
    // to it.
    delete (*owned)[0];
    delete owned;

    // Samples are copied whatever the flag.
    ParameterSamplesList samples("SamplesList", new std::vector<Sample*>{MakeSample("a", {1, 2})});
    samples.SetDeepClone(0);
    std::unique_ptr<Parameter> sampleCopy(samples.Clone());
    EXPECT_NE((*sampleCopy->GetSamples())[0], (*samples.GetSamples())[0]);
    EXPECT_EQ((*sampleCopy->GetSamples())[0]->Volume(), 2);
}

TEST(ListParameters, SampleAccessAndTheTemporarySet) {
    ParametersSet set;
    set.Set(new ParameterSamplesList("SamplesList", new std::vector<Sample*>{MakeSample("a", {1}), MakeSample("b", {1, 2}),
                                                                             MakeSample("c", {1, 2, 3})}));
    // Without a SampleToTestIndex the first sample is taken. The three volumes 1, 2 and 3 tell
    // which one came back.
    EXPECT_EQ(set.GetSampleToTest("SamplesList")->Volume(), 1);
    set.Set(new ParameterInt("SampleToTestIndex", 2));
    EXPECT_EQ(set.GetSampleToTest("SamplesList")->Volume(), 3);
    // Indexes come from peers: outside the list there is no sample.
    for (int index : {3, -1, 1 << 30}) {
        set.Set(new ParameterInt("SampleToTestIndex", index));
        EXPECT_EQ(set.GetSampleToTest("SamplesList"), nullptr) << index;
    }
    // A parameter of the wrong kind throws, whereas a bad index above merely gives null.
    EXPECT_THROW(set.GetDistributionAt("SamplesList", 0), IllegalOperationException);

    // These three stay owned by the test; the temporary set holds their very addresses, which the
    // comparisons below confirm.
    std::unique_ptr<Sample> sample(MakeSample("own", {4, 5}));
    std::unique_ptr<Distribution> law(Law("D9()"));
    auto options = std::make_unique<StatOpt>();
    ParametersSet* temporary = MakeSampleDistributionSet(sample.get(), law.get(), options.get());
    EXPECT_EQ(temporary->GetSampleToTest("SamplesList"), sample.get());
    EXPECT_EQ(temporary->GetDistributionAt("DistributionsList", 0), law.get());
    EXPECT_EQ(temporary->GetStatisticOptions("StatisticOptions"), options.get());
    // The set must go through this call and not a plain delete, since its lists would otherwise
    // free the borrowed objects. The uses afterwards touch all three to show they are still alive.
    ReleaseSampleDistributionSet(temporary);
    EXPECT_EQ(sample->Volume(), 2);
    EXPECT_EQ(law->GetText(), "D9()");
    options->gr_numb = 3;
}

// Random damage to a valid text: every result is either a set read whole or
// a refusal that leaves the set as it was; never a crash (run under the
// sanitizer build as well).
TEST(ListParameters, RandomlyDamagedTextsAreReadWholeOrRefused) {
    const std::string good = FullSet()->ToText();
    const std::string alphabet = "<>/\"'=&#;x0 Ta";
    // A fixed seed, used through plain remainders and not library distributions, gives the same
    // damage on every run.
    std::mt19937 random(20261216);
    int refused = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string text = good;
        const int edits = 1 + int(random() % 4);
        // The text can shrink to nothing, and the check keeps the remainder by its size from
        // dividing by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 4) {
                case 0: text[at] = alphabet[random() % alphabet.size()]; break;
                // Removes 1 to 8 bytes; near the end, erase stops at the last one.
                case 1: text.erase(at, 1 + random() % 8); break;
                case 2: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
                // Doubles a piece of 0 to 39 bytes, which can repeat whole tags. The piece is
                // copied out first, so inserting it into its own source is fine.
                default: text.insert(at, text.substr(at, random() % 40)); break;
            }
        }
        ParametersSet set;
        set.Set(new ParameterInt("RNGSeed", 7));
        if (set.ReadText(text) == nullptr) {
            ++refused;
            EXPECT_EQ(set.Size(), 1u);
            // The text has its own RNGSeed of -5. A partial read could replace the 7 and still
            // leave the size at 1, so the value is checked too.
            EXPECT_EQ(set.Get("RNGSeed")->GetInt(), 7);
        } else {
            (void)set.ToText();
        }
    }
    // At least a third of the rounds must be refused, or the damage would hardly be testing the
    // refusal.
    EXPECT_GT(refused, 500);
}
