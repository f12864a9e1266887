/*
 * Clones the criteria, laws and samples of a batch, tests the clones on a worker thread and keeps
 * the results beside them. Start fills every input before the thread begins, so Work reads them
 * without a lock. From then on progress, stopping and completion pass through atomics, while
 * results_ is a plain vector that the worker writes: read it once Finished() is true.
 */
#include "ui/analysis/EstimateAndTestRun.h"

#include "core/GuiThread.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/EstimateAndTestAll.h"
#include "criteria/framework/TestingResult.h"
#include "distributions/Distribution.h"
#include "params/ParametersSet.h"
#include "samples/Sample.h"
#include "ui/analysis/RunThread.h"

namespace analysisui {

EstimateAndTestRun::EstimateAndTestRun(const StatOpt& options, const GroupingSettings& grouping)
    : options_(options), grouping_(grouping) {}

std::shared_ptr<EstimateAndTestRun> EstimateAndTestRun::Start(const std::vector<CriterionBase*>& criteria,
                                                              const std::vector<Distribution*>& laws,
                                                              const std::vector<Sample*>& samples,
                                                              const StatOpt& options, const ParametersSet& request,
                                                              const GroupingSettings& grouping) {
    std::shared_ptr<EstimateAndTestRun> run(new EstimateAndTestRun(options, grouping));
    for (CriterionBase* criterion : criteria) run->criteria_.emplace_back(criterion->Clone());
    const DistrManagerImpl& lawRegistry = *DistrManagerImpl::Instance();
    for (Distribution* law : laws) {
        // lawRefs_ and laws_ grow in step, so index j means the same law in both; RegisteredLaw
        // depends on that.
        run->lawRefs_.push_back(lawRegistry.Ref(law));
        run->laws_.emplace_back(law->Clone());
        // The copy logs as the registered law does.
        run->laws_.back()->SetLogConfig(law->GetLogConfig());
    }
    for (Sample* sample : samples) run->samples_.emplace_back(sample->Clone());
    run->request_.reset(request.Clone());
    // One test per combination: 3 criteria, 2 laws and 4 samples make 24.
    run->total_ = static_cast<int>(criteria.size() * laws.size() * samples.size());
    // The callbacks capture a bare pointer and add no reference to the run, so they are valid only
    // while a shared pointer to it exists.
    EstimateAndTestRun* self = run.get();
    if (!StartRunThread(run, {[self] { self->Work(); }, [self] { self->Cancel(); }, [self] { return self->Cancelled(); }}))
        return nullptr;
    return run;
}

// This body runs before the members are destroyed, so the results go while the copies they refer
// to still exist.
EstimateAndTestRun::~EstimateAndTestRun() {
    for (TestingResult* result : results_) delete result;
}

void EstimateAndTestRun::Work() {
    results_ = EstimateAndTestAll(Criteria(), Laws(), Samples(), options_, *request_, grouping_, [this](int done, int) {
        done_ = done;
        return !GuiWaitStopCheck::StopRequested();
    });
    // Set last: a thread that sees finished_ true also sees the completed results_.
    finished_ = true;
}

std::vector<Sample*> EstimateAndTestRun::Samples() const {
    std::vector<Sample*> out;
    for (const auto& sample : samples_) out.push_back(sample.get());
    return out;
}

std::vector<Distribution*> EstimateAndTestRun::Laws() const {
    std::vector<Distribution*> out;
    for (const auto& law : laws_) out.push_back(law.get());
    return out;
}

std::vector<CriterionBase*> EstimateAndTestRun::Criteria() const {
    std::vector<CriterionBase*> out;
    for (const auto& criterion : criteria_) out.push_back(criterion.get());
    return out;
}

// An index beyond the batch's laws makes at() throw std::out_of_range.
Distribution* EstimateAndTestRun::RegisteredLaw(std::size_t j) const {
    return DistrManagerImpl::Instance()->Get(lawRefs_.at(j));
}

}  // namespace analysisui
