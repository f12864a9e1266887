#pragma once
// Fixtures of the hypothesis-test windows' tests: three criteria of the
// normality category registered under names that come first in the list
// (the real criteria of the category need not be linked), samples written
// as files of the test's folder, and the fixture of the shell's windows.

#include <cmath>
#include <string>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/TestManager.h"
#include "distributions/D9Normal.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "tests/ui/shell/ShellWindowTest.h"

namespace teststest {

// sqrt(n) times the mean of the sample: standard normal under the standard
// normal law. Decided by that law, or (without it) only by simulation.
class FixtureCriterion : public Criterion_StatisticDistributionBased {
public:
    FixtureCriterion(std::string name, std::string title, bool hasLaw, std::vector<Parameter*> inputs)
        : name_(std::move(name)), hasLaw_(hasLaw) {
        info.name = title;
        info.filename = title;
        info.note = "Описание: " + title;
        info.group = 0;
        for (Parameter* p : inputs) declaredParameters.Set(p);
    }
    std::string GetName() const override { return name_; }
    CriterionBase* Clone() const override { return new FixtureCriterion(*this); }
    double Statistic(ParametersSet* request) override {
        Sample* sample = request->GetSampleToTest("SamplesList");
        if (!sample || sample->Count() == 0) return -1e100;
        double sum = 0;
        for (int i = 0; i < sample->Count(); ++i) sum += sample->xa(i);
        return sum / std::sqrt(static_cast<double>(sample->Count()));
    }
    Distribution* LimitingLaw(ParametersSet*) override { return hasLaw_ ? new D9 : nullptr; }
    int CriticalRegionKind() const override { return kAbsoluteTail; }

private:
    std::string name_;
    bool hasLaw_;
};

// The names of the fixture criteria in list order.
inline constexpr const char* kFixtureTitles[] = {"Фикстура А", "Фикстура Б", "Фикстура В"};

// The fixture criteria in list order, from the registry.
std::vector<CriterionBase*> FixturePrototypes();

// "a.dat" with the values, registered and made current.
inline Sample* CurrentSample(const std::string& file, const std::string& title, const std::vector<double>& x) {
    std::string text = title + "\n0 " + std::to_string(x.size()) + "\n";
    for (double v : x) text += std::to_string(v) + "\n";
    shelltest::WriteFile(file, text);
    Sample* sample = SampleManagerImpl::Instance().CreateAndAdd(file, "", true, "");
    SampleManagerImpl::Instance().SetCurrent(sample);
    return sample;
}

// 1000001 values, one more than any simulated sample, held as two records
// of weights 500000 (at -0.5) and 500001 (at 0.5): the windows see the
// volume, and nothing of that size is allocated or copied. Not registered.
inline Sample* LargeSample(const std::string& title) {
    const Observation records[] = {Observation(1, -0.5, -0.5, 500000), Observation(2, 0.5, 0.5, 500001)};
    return new Sample(SampleHeader(title, SampleType::Exact, 2, 1000001, -0.5, 0.5, 0, 0), records, title + ".dat");
}

}  // namespace teststest
