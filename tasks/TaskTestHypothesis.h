#pragma once
// Tests every criterion of a request on the observed sample, each by its own
// decision (its limiting law or its tables of percentage points), then marks
// as not decided the results of fifteen randomness and trend criteria whose
// tables and limiting laws do not hold for small samples or laws other than
// the normal one. The whole work runs inside Start, on the calling thread,
// which may be a worker: a Stop from another thread ends it before the next
// criterion (the criteria left have no result).

#include <atomic>
#include <string>
#include <vector>

#include "tasks/Task.h"

class CriterionBase;
class TestingResult;
class TestingResultList;

// The message of a result that the small-sample rules leave undecided.
extern const char* const kNoPercentagePointsMessage;

class TaskTestHypothesis : public Task {
public:
    // The task works on its own clone of the request, which stays the caller's.
    explicit TaskTestHypothesis(ParametersSet* request);
    // Frees the results unless a set handed out by GetResult still holds them.
    ~TaskTestHypothesis() override;

    // A new set: "CriteriaList" with the task's own criteria and
    // "TestingResultList" with the results, one entry per criterion in list
    // order (null for a criterion not run). Both are held jointly with the
    // task; the last holder frees them, so a holder may also Reset its
    // "CriteriaList" before deleting the set. Null before Start.
    ParametersSet* GetResult() override;
    // Runs every criterion; always 1. A later run starts a new results list.
    int Start() override;
    // Any thread: no further criterion is tested, by this run or a later one.
    int Stop() override;
    // Any thread: percent of the criteria of the run tested so far.
    double GetProgress() override;
    // Fires the event with this task as the sender; the dispatcher's answer.
    int Notify(const std::string& event) override;

    // True when the small-sample rule of the criterion's class fires for a
    // sample of n observations under a law of that display name.
    static bool SmallSampleRuleFires(const CriterionBase& criterion, int n, const std::string& lawName);
    // The display name of the standard normal law.
    static const std::string& NormalLawName();

protected:
    // Stores the results (the task owns the vector and its entries).
    void KeepResults(std::vector<TestingResult*>* results);

private:
    TestingResultList* results_;
    std::atomic<bool> stopped_{false};
    std::atomic<std::size_t> tested_{0};
    std::atomic<std::size_t> count_{0};
};
