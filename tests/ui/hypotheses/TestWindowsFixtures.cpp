#include <vector>

#include "distributions/DistrManager.h"
#include "params/ParametersSet.h"
#include "tests/ui/hypotheses/TestWindowsTest.h"
#include "transforms/ListParameters.h"

namespace teststest {

namespace {

// A: decided by its law, with a trimming fraction. Б: decided by its law,
// with the same trimming fraction, the index of the true hypothesis, a
// declared list of means (kept, without a row) and a request key of its own
// (never put into a request). В: only by simulation, no inputs.
const CriterionRegistrar a(new FixtureCriterion("Criterion_AFixtureA", kFixtureTitles[0], true,
                                                {NewParameterDouble("TrimmedMean", 0.1)}));
const CriterionRegistrar b(
    new FixtureCriterion("Criterion_AFixtureB", kFixtureTitles[1], true,
                         {NewParameterDouble("TrimmedMean", 0.1), NewParameterInt("SampleToTestIndex", 0),
                          NewParameterVectorDouble("MeanList", new std::vector<double>{7.5}),
                          NewParameterVectorInt("sampleVolumeList", new std::vector<int>{999})}));
const CriterionRegistrar c(new FixtureCriterion("Criterion_AFixtureC", kFixtureTitles[2], false, {}));

}  // namespace

std::vector<CriterionBase*> FixturePrototypes() {
    std::vector<CriterionBase*> all;
    TestManager::Instance()->GetByCategory(all, 0);
    std::vector<CriterionBase*> fixtures;
    for (CriterionBase* criterion : all)
        if (criterion->GetName().rfind("Criterion_AFixture", 0) == 0) fixtures.push_back(criterion);
    return fixtures;
}

}  // namespace teststest
