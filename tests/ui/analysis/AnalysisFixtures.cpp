/*
 * Supplies three small goodness-of-fit criteria and the sample files that the analysis windows are
 * tested with. The criteria share one class and one computation, differ by a kind number and are
 * registered during static initialisation, after which Prototypes finds them by title. Every
 * computation passes through the shared state behind Held, which lets a test count computations
 * and keep them running until a stop is requested.
 */
#include "tests/ui/analysis/AnalysisFixtures.h"

#include <cmath>
#include <chrono>
#include <memory>
#include <thread>

#include "core/GuiThread.h"
#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/TestManager.h"
#include "distributions/D9Normal.h"
#include "distributions/Distribution.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"

namespace analysistest {

namespace {

// Kind 0 has a limiting law, kind 1 has none, and kind 2 fails every computation.
class FitCriterion : public Criterion_StatisticDistributionBased {
public:
    FitCriterion(std::string name, std::string title, int kind) : name_(std::move(name)), kind_(kind) {
        info.name = title;
        info.filename = title;
        // The same group number is used by Prototypes to fetch the criteria.
        info.group = 4;
        // The inputs of the program's goodness-of-fit criteria.
        declaredParameters.Set(NewParameterInt("SamplesList", 1));
        declaredParameters.Set(NewParameterInt("DistributionsList", 1));
        declaredParameters.Set(NewParameterInt("StatisticOptions", 1));
        declaredParameters.Set(NewParameterInt("SampleToTestIndex", 0));
    }
    std::string GetName() const override { return name_; }
    CriterionBase* Clone() const override { return new FitCriterion(*this); }
    double Statistic(ParametersSet* request) override {
        Distribution* fitted = nullptr;
        const double s = Compute(request, &fitted);
        // Compute hands over the fitted law, which is not wanted here; after a failure the pointer
        // is null and the delete does nothing.
        delete fitted;
        return s;
    }
    Observation StatisticValue(ParametersSet* request, Distribution** fittedLaw) override {
        const double s = Compute(request, fittedLaw);
        return Observation(0, s, s, 1);
    }
    Distribution* LimitingLaw(ParametersSet*) override { return kind_ == 0 ? new D9 : nullptr; }
    int CriticalRegionKind() const override { return kAbsoluteTail; }

private:
    double Compute(ParametersSet* request, Distribution** fittedLaw) const {
        // Cleared before any early return, so the caller never sees a stale pointer when the
        // computation fails.
        if (fittedLaw) *fittedLaw = nullptr;
        HeldStatistics& held = Held();
        // Counted before the inputs are checked, so failed computations count too. The atomic
        // increment gives each thread its own number.
        const int k = ++held.entered;
        // Once a stop is requested the wait ends, but the computation still runs on to its normal
        // result. Without a request it waits for ever.
        if (held.holdFrom > 0 && k >= held.holdFrom)
            while (!GuiWaitStopCheck::StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Sample* sample = request ? request->GetSampleToTest("SamplesList") : nullptr;
        Parameter* laws = request && request->Has("DistributionsList") ? request->Get("DistributionsList") : nullptr;
        // -1e100 is the value returned for failure, and no law is handed out with it.
        if (kind_ == 2 || !sample || sample->Count() == 0 || !laws || laws->GetDistributions()->empty()) return -1e100;
        double mean = 0;
        for (int i = 0; i < sample->Count(); ++i) mean += sample->xa(i);
        mean /= sample->Count();
        // A clone is fitted so that the law in the request keeps its parameters. It is freed here
        // unless released to the caller below.
        std::unique_ptr<Distribution> fitted(laws->GetDistributions()->front()->Clone());
        // The shift is fitted; a law without one is fitted in its first
        // parameter.
        int shift = 0;
        for (int i = 0; i < fitted->GetParameterCount(); ++i)
            if (fitted->GetParameterKind(i) == kShiftKind) shift = i;
        fitted->SetParameter(shift, mean);
        double sum = 0;
        for (int i = 0; i < sample->Count(); ++i) sum += fitted->Cdf(sample->xa(i));
        // Under the law, F(x) is uniform with variance 1/12, so the mean of n of them has variance
        // 1/(12n) and the factor brings it to 1. With n = 10 and a mean of 0.55, S = sqrt(120) *
        // 0.05, about 0.548.
        const double s = std::sqrt(12.0 * sample->Count()) * (sum / sample->Count() - 0.5);
        if (fittedLaw) *fittedLaw = fitted.release();
        return s;
    }
    std::string name_;
    int kind_;
};

const CriterionRegistrar a(new FitCriterion("Criterion_FitFixtureA", kTitles[0], 0));
const CriterionRegistrar b(new FitCriterion("Criterion_FitFixtureB", kTitles[1], 1));
const CriterionRegistrar c(new FitCriterion("Criterion_FitFixtureC", kTitles[2], 2));

}  // namespace

HeldStatistics& Held() {
    // Built on first use and shared by the whole process, so a holdFrom set by one test stays in
    // force until it is set back to 0.
    static HeldStatistics held;
    return held;
}

std::vector<CriterionBase*> Prototypes() {
    std::vector<CriterionBase*> all, out;
    TestManager::Instance()->GetByCategory(all, 4);
    // The group may hold other criteria as well; looping over the titles first picks out these
    // three and fixes their order.
    for (const char* title : kTitles)
        for (CriterionBase* c : all)
            if (c->info.name == title) out.push_back(c);
    return out;
}

Sample* AddSample(const std::string& file, const std::vector<double>& values) {
    // A title line, a line with 0 and the count, then one value per line. std::to_string writes
    // six decimals, so finer digits are lost: 0.0000001 would be stored as 0.000000.
    std::string text = "Выборка " + file + "\n0 " + std::to_string(values.size()) + "\n";
    for (double v : values) text += std::to_string(v) + "\n";
    shelltest::WriteFile(file, text);
    return SampleManagerImpl::Instance().CreateAndAdd(file, "", true, "");
}

}  // namespace analysistest
