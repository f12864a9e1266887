#pragma once
// The estimate-and-test batch of the statistical analysis window on a
// worker thread (RunThread).
//
// The worker tests copies of the samples, laws and criteria with copies of
// the options, the request and the grouping settings, so that nothing the
// user does meanwhile (deleting a sample, editing a law, checking another
// criterion) reaches what it works on. The copies and the results stay the
// run's: the window shows them once the run has ended, and a stopped run's
// results are never shown.

#include <atomic>
#include <memory>
#include <vector>

#include "distributions/DistrManager.h"
#include "params/GroupingSettings.h"
#include "params/StatOpt.h"

class CriterionBase;
class Distribution;
class ParametersSet;
class Sample;
class TestingResult;

namespace analysisui {

class EstimateAndTestRun {
public:
    // On the GUI thread: copies everything and starts the worker. Null when
    // the thread could not start.
    static std::shared_ptr<EstimateAndTestRun> Start(const std::vector<CriterionBase*>& criteria,
                                                     const std::vector<Distribution*>& laws,
                                                     const std::vector<Sample*>& samples, const StatOpt& options,
                                                     const ParametersSet& request, const GroupingSettings& grouping);
    ~EstimateAndTestRun();
    EstimateAndTestRun(const EstimateAndTestRun&) = delete;
    EstimateAndTestRun& operator=(const EstimateAndTestRun&) = delete;

    // Asks the worker to stop: the test under way gives up at its next stop
    // check and no further test begins.
    void Cancel() { stop_ = true; }
    bool Cancelled() const { return stop_; }
    // True once the worker has left the batch.
    bool Finished() const { return finished_; }
    int TestsDone() const { return done_; }
    int Tests() const { return total_; }

    // Once finished and not cancelled: the batch's results (see
    // EstimateAndTestAll) and the copies they refer to, all the run's.
    const std::vector<TestingResult*>& Results() const { return results_; }
    std::vector<Sample*> Samples() const;
    std::vector<Distribution*> Laws() const;
    std::vector<CriterionBase*> Criteria() const;
    const StatOpt& Options() const { return options_; }
    const ParametersSet& Request() const { return *request_; }
    const GroupingSettings& Grouping() const { return grouping_; }
    // The registered law copy j was made of; null once it is gone.
    Distribution* RegisteredLaw(std::size_t j) const;

private:
    EstimateAndTestRun(const StatOpt& options, const GroupingSettings& grouping);
    void Work();

    std::vector<std::unique_ptr<CriterionBase>> criteria_;
    std::vector<std::unique_ptr<Distribution>> laws_;
    std::vector<std::unique_ptr<Sample>> samples_;
    std::vector<LawRef> lawRefs_;
    StatOpt options_;
    std::unique_ptr<ParametersSet> request_;
    GroupingSettings grouping_;
    std::vector<TestingResult*> results_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::atomic<int> done_{0};
    std::atomic<int> total_{0};
};

}  // namespace analysisui
