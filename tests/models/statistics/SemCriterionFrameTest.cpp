// The frame of the criteria of simultaneous-equation models: the inputs that
// give -1e100, the smallest sample size, the registered model left alone and
// its changes picked up, the exogenous values fixed by the replicate's
// inputs, the settings check, and a simulation study through the task
// engine that gives the same samples on one thread and on four.

#include "core/Exceptions.h"
#include "core/Random15.h"
#include "criteria/framework/TestManager.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/D9Normal.h"
#include "models/statistics/AndersonRubinStat.h"
#include "models/statistics/HotellingStat.h"
#include "tasks/TaskGenerator.h"
#include "tasks/TaskMath.h"
#include "tasks/TaskThreadManager.h"
#include "tests/models/statistics/ModelFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace modeltest;

// One vector per equation of the two-equation model, 100 values each, so a request built on it
// supports sizes up to 100. A smaller n uses a leading part of each vector, and a size of 101 is
// refused.
const std::vector<std::vector<double>> kNoise = {Noise1(100), Noise2(100)};

// Sets the five keys the Hotelling criterion declares. With "estreduceform" at 0 the reduced form
// comes from the structural estimate, so "method" is read and the model has to be identified; with
// 1 it is fitted by least squares and identification no longer matters. The tests below also put
// these keys into requests for Anderson-Rubin, which ignores them.
void HotellingKeys(ParametersSet& request) {
    request.Set(NewParameterInt("tau", 1));
    request.Set(NewParameterString("method", "M_2SLS"));
    request.Set(NewParameterDouble("xi1", 0.0));
    request.Set(NewParameterDouble("xi2", 0.0));
    request.Set(NewParameterInt("estreduceform", 0));
}

// Every case starts from the same request, complete for both criteria, and spoils one thing in it
// or in the model, so a refusal can be traced to that one change.
TEST(SemCriterionFrame, InputsThatGiveNoStatistic) {
    struct Case {
        const char* what;
        // A factory and not a model, because the registry takes ownership and each case needs a
        // fresh one. A nullptr entry becomes an empty function, which tests false in the loop.
        std::function<std::unique_ptr<SEM>()> model;  // null: no current model
        bool hotelling;
        std::function<void(ParametersSet&)> change;
    };
    const auto none = [](ParametersSet&) {};
    // The small sizes sit exactly on the boundary. TwoEquations has G = 2 and K = 3, so n = 5 with
    // tau = 1 gives 5 - 1 - 3 - 2 + 1 = 0 degrees of freedom, and n = 3 leaves Anderson-Rubin n -
    // K = 0. OneEquation includes all three exogenous variables, so none is excluded and there is
    // nothing to test. Including list position 5 (z3) in equation 1 leaves y2 on its right-hand
    // side with no excluded exogenous variable as an instrument.
    const Case cases[] = {
        {"valid Hotelling", TwoEquations, true, none},
        {"valid Anderson-Rubin", TwoEquations, false, none},
        {"no current model", nullptr, true, none},
        {"no current model, AR", nullptr, false, none},
        {"no sampleVolumeList", TwoEquations, true, [](ParametersSet& r) { r.Remove("sampleVolumeList"); }},
        {"empty sampleVolumeList", TwoEquations, false,
         [](ParametersSet& r) { r.Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>)); }},
        {"no SamplesList", TwoEquations, false, [](ParametersSet& r) { r.Remove("SamplesList"); }},
        {"one sample for two equations", TwoEquations, false,
         [](ParametersSet& r) { r.Set(new ParameterSamplesList("SamplesList", new std::vector<Sample*>{ExactSample(Noise1(100))})); }},
        {"samples shorter than n", TwoEquations, true,
         [](ParametersSet& r) { r.Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>{101})); }},
        {"no xi2, even with M_OLS", TwoEquations, true,
         [](ParametersSet& r) { r.Set(NewParameterString("method", "M_OLS")); r.Remove("xi2"); }},
        {"no num_eq", TwoEquations, false, [](ParametersSet& r) { r.Remove("num_eq"); }},
        {"num_eq 0, the declared default", TwoEquations, false, [](ParametersSet& r) { r.Set(NewParameterInt("num_eq", 0)); }},
        {"num_eq beyond the equations", TwoEquations, false, [](ParametersSet& r) { r.Set(NewParameterInt("num_eq", 3)); }},
        {"num_eq as a text", TwoEquations, false, [](ParametersSet& r) { r.Set(NewParameterString("num_eq", "1")); }},
        {"tau 0", TwoEquations, true, [](ParametersSet& r) { r.Set(NewParameterInt("tau", 0)); }},
        {"n - tau - K - G + 1 = 0", TwoEquations, true,
         [](ParametersSet& r) { r.Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>{5})); }},
        {"AR with n = K", TwoEquations, false,
         [](ParametersSet& r) { r.Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>{3})); }},
        {"AR with k_i = K", OneEquation, false, none},
        {"unidentified, method read", [] { auto m = TwoEquations(); m->SetIncluded(1, 5, true); return m; }, true, none},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that its destructor takes the model out of the registry
        // before the next case; otherwise the cases without a current model could find the one
        // left by their predecessor.
        std::unique_ptr<CurrentModel> current;
        if (c.model) current = std::make_unique<CurrentModel>(c.model());
        auto request = Request({100}, kNoise);
        HotellingKeys(*request);
        // Set for both criteria before the case's change runs, since that change may overwrite or
        // remove any key. Applying it earlier would let these lines repair what the case had
        // spoiled.
        request->Set(NewParameterInt("num_eq", 1));
        c.change(*request);
        std::unique_ptr<SemStatisticCriterion> criterion;
        if (c.hotelling) criterion = std::make_unique<Statistic_HotellingStat>();
        else criterion = std::make_unique<Statistic_AndersonRubinStat>();
        // The expected outcome is read from the caption: one that starts with "valid" must give a
        // positive statistic, any other the refusal value. A new case therefore has to be worded
        // accordingly.
        const bool valid = std::string(c.what).rfind("valid", 0) == 0;
        std::unique_ptr<Snapshot> before;
        // Taken after registration and just before the call, so a difference afterwards can only
        // come from Statistic. The first star opens the unique_ptr, the second the Current
        // wrapper.
        if (current) before = std::make_unique<Snapshot>(**current);
        const double s = criterion->Statistic(request.get());
        if (valid) {
            EXPECT_GT(s, 0.0) << c.what;
        } else {
            // Exact equality is right here, because the refusal value is a fixed constant and not
            // the result of a computation.
            EXPECT_EQ(s, kNoStatistic) << c.what;
        }
        if (current) {
            EXPECT_TRUE(Snapshot(**current) == *before) << c.what << ": the model changed";
        }
    }
}

// n is the smallest size; samples beyond the equations are not read.
TEST(SemCriterionFrame, SmallestSizeAndExtraSamplesIgnored) {
    // The copy is made before the model moves into the registry. It is simulated and evaluated by
    // hand, giving a reference independent of the criterion.
    auto model = TwoEquations();
    auto expected = model->Copy();
    Simulate(*expected, 80, kNoise);
    const double at80 = AndersonRubinStatistic(*expected, 80, 1);
    CurrentModel current(std::move(model));
    Statistic_AndersonRubinStat criterion;
    // The smallest size stands in the middle, so taking the first or the last would fail. The 120
    // exceeds the 100 noise values available and does no harm, because only the minimum, 80, is
    // held against the sample lengths.
    auto request = Request({100, 80, 120}, kNoise);
    request->Set(NewParameterInt("num_eq", 1));
    EXPECT_EQ(criterion.Statistic(request.get()), at80);
    auto extra = Request({100, 80, 120}, {kNoise[0], kNoise[1], Noise(100, 31, 7, 3.0)});
    extra->Set(NewParameterInt("num_eq", 1));
    EXPECT_EQ(criterion.Statistic(extra.get()), at80);
    // The set is read, never changed.
    EXPECT_EQ(extra->Size(), 3u);
}

// A change of the registered model reaches the next call; the call itself
// leaves it alone.
TEST(SemCriterionFrame, PicksUpChangesOfTheCurrentModel) {
    CurrentModel current(TwoEquations());
    Statistic_AndersonRubinStat criterion;
    auto request = Request({60}, kNoise);
    request->Set(NewParameterInt("num_eq", 2));
    const double first = criterion.Statistic(request.get());
    EXPECT_EQ(criterion.Statistic(request.get()), first);

    // Only the fourth value changes, g(2,1) from -0.3 to 0.7, which is a coefficient of equation
    // 2, the one "num_eq" selects. The request stays the same, so a different result can only come
    // from the model.
    current->SetParameters({0.4, 1.0, 0.5, 0.7, -0.5, 2.0});
    // Copied after SetParameters, so the reference carries the new coefficients.
    auto expected = current->Copy();
    Simulate(*expected, 60, kNoise);
    const double second = criterion.Statistic(request.get());
    EXPECT_NE(second, first);
    EXPECT_EQ(second, AndersonRubinStatistic(*expected, 60, 2));
    // The registered model has never been given data, so the criterion must have simulated on a
    // model of its own.
    EXPECT_FALSE(current->HasData());

    // Another model made current.
    CurrentModel other(OneEquation());
    // One noise sample suffices because the current model now has one equation. The first model is
    // still registered but no longer current, and the same Anderson-Rubin object that accepted it
    // must now refuse.
    auto hotelling = Request({60}, {kNoise[0]});
    HotellingKeys(*hotelling);
    Statistic_HotellingStat h;
    EXPECT_GT(h.Statistic(hotelling.get()), 0.0);
    EXPECT_EQ(criterion.Statistic(request.get()), kNoStatistic);  // num_eq 2 of a one-equation model
}

// The range variables draw from a generator seeded by the replicate's inputs.
TEST(SemCriterionFrame, ExogenousValuesFollowTheReplicatesInputs) {
    auto model = TwoEquations();
    model->AddExogenousRange(-2.0, 5.0);  // the structure starts afresh
    // With the range variable added the list is y1, y2, z1, z2, z3, z4, so position 6 is the new
    // variable. Equation 1 includes y2, z1 and z2, equation 2 includes y1, z3 and z4, and the six
    // coefficients below follow that order.
    for (const auto& [e, p] : {std::pair{1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 5}, {2, 6}}) model->SetIncluded(e, p, true);
    model->SetParameters({0.4, 1.0, 0.5, -0.3, 2.0, 1.5});
    auto request = Request({40}, kNoise);
    request->Set(NewParameterInt("num_eq", 1));
    request->Set(NewParameterInt("RNGSeed", 17));

    auto expected = model->Copy();
    // Rebuilds by hand what the criterion does for one replicate. The seed is formed from RNGSeed
    // 17, the noise samples, G = 2 and n = 40, and the exogenous values must be drawn before the
    // endogenous ones, which depend on them. The Simulate fixture does not serve here because it
    // passes no generator.
    Random15 generator(ReplicateSeed(17, *request->Get("SamplesList")->GetSamples(), 2, 40));
    expected->SimulateExogenous(40, &generator, SEM::Progress::Silent);
    std::vector<std::span<const double>> spans(kNoise.begin(), kNoise.end());
    expected->SimulateEndogenousFromSamples(std::span<const std::span<const double>>(spans), SEM::Progress::Silent);

    CurrentModel current(std::move(model));
    Statistic_AndersonRubinStat criterion;
    const double value = criterion.Statistic(request.get());
    EXPECT_EQ(value, AndersonRubinStatistic(*expected, 40, 1));
    // A fresh criterion object gives the same value, so the draws depend on the request and the
    // model and not on what the object computed before.
    EXPECT_EQ(Statistic_AndersonRubinStat().Statistic(request.get()), value);
    request->Set(NewParameterInt("RNGSeed", 18));
    EXPECT_NE(criterion.Statistic(request.get()), value);

    // The seed reads the first n values of the first G samples only, and is odd.
    const std::vector<Sample*> a = {ExactSample(Noise1(50)), ExactSample(Noise2(50)), ExactSample(Noise1(50))};
    // The noise at t does not depend on the vector's length, so a and b agree in the first 40
    // values of their first two samples. They differ in length and in the number of samples, which
    // must not reach the seed.
    const std::vector<Sample*> b = {ExactSample(Noise1(40)), ExactSample(Noise2(60))};
    EXPECT_EQ(ReplicateSeed(3, a, 2, 40), ReplicateSeed(3, b, 2, 40));
    EXPECT_NE(ReplicateSeed(3, a, 2, 40), ReplicateSeed(3, a, 2, 41));
    EXPECT_NE(ReplicateSeed(3, a, 2, 40), ReplicateSeed(4, a, 2, 40));
    EXPECT_EQ(ReplicateSeed(3, a, 2, 40) & 1, 1);
    // ExactSample returns a sample allocated with new, and here no parameter set takes it, so the
    // test deletes them itself.
    for (Sample* s : a) delete s;
    for (Sample* s : b) delete s;
}

TEST(SemCriterionFrame, NamesCloneRegistryAndNoDecision) {
    struct Case {
        std::string name;
        const char* caption;
        // Compared by size and then key by key, which together require exactly this set: neither a
        // missing nor an additional key passes.
        std::vector<std::string> declared;
    };
    const Case cases[] = {
        {"Statistic_HotellingStat", "\xD1\xF2\xE0\xF2\xE8\xF1\xF2\xE8\xEA\xE0\x20\xD5\xEE\xF2\xE5\xEB\xEB\xE8\xED\xE3\xE0",
         {"tau", "method", "xi1", "xi2", "estreduceform"}},
        {"Statistic_AndersonRubinStat",
         "\xD1\xF2\xE0\xF2\xE8\xF1\xF2\xE8\xEA\xE0\x20\xC0\xED\xE4\xE5\xF0\xF1\xEE\xED\xE0\x2D\xD0\xF3\xE1\xE8\xED\xE0",
         {"num_eq"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(c.name));
        ASSERT_NE(criterion, nullptr) << c.name;
        EXPECT_EQ(criterion->GetName(), c.name);
        EXPECT_EQ(criterion->info.name, c.caption);
        EXPECT_EQ(criterion->info.filename, c.caption);
        EXPECT_EQ(criterion->info.note, c.caption);
        EXPECT_EQ(criterion->info.group, kCategoryEquationModels);
        EXPECT_EQ(criterion->declaredParameters.Size(), c.declared.size());
        for (const std::string& key : c.declared) EXPECT_TRUE(criterion->declaredParameters.Has(key)) << key;
        // These criteria supply a statistic but no decision: asking for the critical region
        // throws, while Test returns null.
        EXPECT_THROW(criterion->CriticalRegionKind(), IllegalOperationException);
        EXPECT_EQ(criterion->Test(nullptr), nullptr);
    }
    // Defaults, and a clone declares them whatever its source holds.
    Statistic_HotellingStat h;
    EXPECT_EQ(h.declaredParameters.Get("tau")->GetInt(), 1);
    EXPECT_EQ(h.declaredParameters.Get("method")->GetString(), "M_2SLS");
    EXPECT_EQ(h.declaredParameters.Get("estreduceform")->GetInt(), 0);
    // The default 0 names no equation and is itself refused by Statistic, so a caller has to
    // choose one.
    EXPECT_EQ(Statistic_AndersonRubinStat().declaredParameters.Get("num_eq")->GetInt(), 0);
    h.declaredParameters.Set(NewParameterInt("tau", 3));
    std::unique_ptr<CriterionBase> clone(h.Clone());
    EXPECT_EQ(clone->declaredParameters.Get("tau")->GetInt(), 1);
    // A set without "method", "xi1", "xi2" is enough for Anderson-Rubin, not for Hotelling.
    ParametersSet request;
    request.Set(NewParameterInt("num_eq", 1));
    EXPECT_TRUE(Statistic_AndersonRubinStat().AcceptsParameters(request));
    EXPECT_FALSE(h.AcceptsParameters(request));
}

TEST(SemCriterionFrame, SettingsCheckBeforeAStudy) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<SEM>()> model;
        bool hotelling;
        std::function<void(ParametersSet&)> change;
        // Whether the check must return a text. Only its being empty or not is compared, so the
        // wording can change freely.
        bool problem;
    };
    const auto none = [](ParametersSet&) {};
    // Here the number of sizes counts as well: a study needs one per equation, so a single 100 for
    // two equations is a problem. The sizes 5, 5 again give 5 - 1 - 3 - 2 + 1 = 0. The last two
    // cases use the same unidentified model and differ only in "estreduceform".
    const Case cases[] = {
        {"valid", TwoEquations, true, none, false},
        {"valid, no sizes yet", TwoEquations, false, [](ParametersSet& r) { r.Remove("sampleVolumeList"); }, false},
        {"no current model", nullptr, false, none, true},
        {"tau 0", TwoEquations, true, [](ParametersSet& r) { r.Set(NewParameterInt("tau", 0)); }, true},
        {"num_eq 0", TwoEquations, false, [](ParametersSet& r) { r.Set(NewParameterInt("num_eq", 0)); }, true},
        {"key missing", TwoEquations, true, [](ParametersSet& r) { r.Remove("xi1"); }, true},
        {"one law for two equations", TwoEquations, false,
         [](ParametersSet& r) { r.Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>{100})); }, true},
        {"sample too small", TwoEquations, true,
         [](ParametersSet& r) { r.Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>{5, 5})); }, true},
        {"unidentified, method read", [] { auto m = TwoEquations(); m->SetIncluded(1, 5, true); return m; }, true, none, true},
        {"unidentified, reduced form by least squares",
         [] { auto m = TwoEquations(); m->SetIncluded(1, 5, true); return m; }, true,
         [](ParametersSet& r) { r.Set(NewParameterInt("estreduceform", 1)); }, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CurrentModel> current;
        if (c.model) current = std::make_unique<CurrentModel>(c.model());
        ParametersSet request;
        // No SamplesList is set, because this check runs before a study has drawn any samples.
        request.Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>{100, 100}));
        HotellingKeys(request);
        request.Set(NewParameterInt("num_eq", 1));
        c.change(request);
        std::unique_ptr<CriterionBase> criterion;
        if (c.hotelling) criterion = std::make_unique<Statistic_HotellingStat>();
        else criterion = std::make_unique<Statistic_AndersonRubinStat>();
        EXPECT_EQ(!ModelCriterionSettingsProblem(*criterion, request).empty(), c.problem) << c.what;
    }
    // An empty set lacks the keys; other criteria have nothing to say.
    std::unique_ptr<CriterionBase> registered(TestManager::Instance()->CreateByName("Statistic_HotellingStat"));
    ParametersSet empty;
    EXPECT_FALSE(ModelCriterionSettingsProblem(*registered, empty).empty());
    // The smallest criterion that can be instantiated, and not one of a model, so even an empty
    // parameter set must bring no complaint.
    struct Plain : CriterionBase {
        std::string GetName() const override { return "Plain"; }
        CriterionBase* Clone() const override { return new Plain; }
        double Statistic(ParametersSet*) override { return 0.0; }
        int CriticalRegionKind() const override { return kRightTail; }
    };
    EXPECT_TRUE(ModelCriterionSettingsProblem(Plain(), empty).empty());
}

// --- A study through the task engine --------------------------------------

std::vector<std::vector<std::uint64_t>> Study(int threads) {
    auto request = std::make_unique<ParametersSet>();
    auto* criteria = new CriteriaVector{TestManager::Instance()->CreateByName("Statistic_HotellingStat"),
                                        TestManager::Instance()->CreateByName("Statistic_AndersonRubinStat")};
    request->Set(new ParameterCriteriaList("CriteriaList", criteria));
    // One noise law for each equation of the current model, matching the two sizes on the next
    // line.
    request->Set(new ParameterDistributionsList("DistributionsList", new DistributionsList{new D9, new D9}));
    request->Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>{30, 30}));
    // 203 is not a multiple of the 9 set as "ElementsPerThread": 22 x 9 = 198 leaves 5, so the
    // division into portions of that size ends with an incomplete one.
    request->Set(NewParameterInt("SampleNumber", 203));
    request->Set(NewParameterInt("RNGSeed", 5));
    request->Set(NewParameterInt("NumberOfThreads", threads));
    request->Set(NewParameterInt("FreeSamplesOnDestroy", 1));
    request->Set(NewParameterInt("ElementsPerThread", 9));
    request->Set(NewParameterInt("SampleToTestIndex", 0));
    HotellingKeys(*request);
    request->Set(NewParameterInt("num_eq", 1));
    auto* generator = new TaskGenerator(new TaskMath);
    TaskThreadManager manager(generator);
    manager.Prepare(request.get());
    manager.Run();
    EXPECT_EQ(generator->IsFinished(), 1);
    std::vector<std::vector<std::uint64_t>> values;
    for (const Sample* statistic : generator->StatisticSamples()) {
        values.emplace_back();
        // Kept as bit patterns so that two studies compare exactly, without floating-point
        // equality, which would treat 0.0 and -0.0 as equal and a NaN as different from itself.
        // The values are copied out while the manager is still alive.
        for (int k = 0; k < statistic->Count(); ++k) values.back().push_back(std::bit_cast<std::uint64_t>(statistic->xa(k)));
    }
    return values;
}

TEST(SemCriterionStudy, SameSamplesOnOneAndFourThreads) {
    // A model with a range variable, so each replicate also draws exogenous values. If those came
    // from a generator shared between replicates, the order in which threads reach them would show
    // in the results.
    auto model = TwoEquations();
    model->AddExogenousRange(-2.0, 5.0);
    for (const auto& [e, p] : {std::pair{1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 5}, {2, 6}}) model->SetIncluded(e, p, true);
    model->SetParameters({0.4, 1.0, 0.5, -0.3, 2.0, 1.5});
    CurrentModel current(std::move(model));
    const Snapshot before(*current);
    const auto one = Study(1);
    ASSERT_EQ(one.size(), 2u);
    for (const auto& criterion : one) {
        ASSERT_EQ(criterion.size(), 203u);
        // Real values that vary from replicate to replicate.
        EXPECT_GT(std::set<std::uint64_t>(criterion.begin(), criterion.end()).size(), 200u);
        EXPECT_EQ(std::count(criterion.begin(), criterion.end(), std::bit_cast<std::uint64_t>(kNoStatistic)), 0);
    }
    // Compares the values in their positions, so a replicate has to land in the same place
    // whichever thread computed it.
    EXPECT_EQ(Study(4), one);
    EXPECT_TRUE(Snapshot(*current) == before);
}

}  // namespace

namespace {

// The revision the frame watches moves with every change a criterion would
// see, and no two models share one.
TEST(ModelRevision, MovesWithStructureCoefficientsAndInclusion) {
    auto m = TwoEquations();
    Simulate(*m, 20, kNoise);
    // Applied in turn to one model, so the order matters. The exclusion undoes the inclusion,
    // which makes equation 1 identified again before the estimations, and it shows that the
    // revision moves on even when the structure returns to an earlier state. Adding a variable
    // resets the structure and therefore comes last.
    const struct {
        const char* what;
        std::function<void(SEM&)> change;
    } changes[] = {
        {"coefficients", [](SEM& s) { s.SetParameters({0.1, 1.0, 0.5, -0.3, -0.5, 2.0}); }},
        {"inclusion", [](SEM& s) { s.SetIncluded(1, 5, true); }},
        {"exclusion", [](SEM& s) { s.SetIncluded(1, 5, false); }},
        {"estimation", [](SEM& s) { s.Estimate(0, 0.0, 0.0); }},
        {"reduced form", [](SEM& s) { s.EstimateReducedForm(false, 1, 0.0, 0.0, 15); }},
        {"variables", [](SEM& s) { s.AddExogenousExpression("t"); }},
    };
    for (const auto& c : changes) {
        // A change may discard the data that the two estimations need. Simulating again before the
        // revision is read keeps the simulation itself out of the comparison.
        if (!m->HasData()) Simulate(*m, 20, kNoise);
        const std::uint64_t before = m->Revision();
        c.change(*m);
        EXPECT_NE(m->Revision(), before) << c.what;
    }
    // The converse: renaming the model or simulating exogenous values leaves the revision as it
    // was, so neither looks like a change of the model. A copy has a revision of its own even
    // though its content is the same.
    const std::uint64_t before = m->Revision();
    m->SetName("renamed");
    m->SimulateExogenous(5, nullptr, SEM::Progress::Silent);
    EXPECT_EQ(m->Revision(), before);
    EXPECT_NE(m->Copy()->Revision(), m->Revision());
}

}  // namespace
