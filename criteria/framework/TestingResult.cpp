/*
 * Implements copying and ownership for test results, and the check that keeps unusable statistics
 * away from a verdict. A result owns its fitted law, so copies clone it and the destructor deletes
 * it. A decision calls RefuseUncomputedStatistic first: null means go on, otherwise the returned
 * failed result is the answer.
 */
#include "criteria/framework/TestingResult.h"

#include <cmath>
#include <utility>

#include "distributions/Distribution.h"

TestingResult::TestingResult(const TestingResult& other)
    : statistic(other.statistic),
      pValue(other.pValue),
      criticalValue(other.criticalValue),
      exceededCriticalValues(other.exceededCriticalValues),
      rejectionLevels(other.rejectionLevels),
      fittedLaw(other.fittedLaw != nullptr ? other.fittedLaw->Clone() : nullptr),
      errorCode(other.errorCode),
      message(other.message),
      failed(other.failed) {}

TestingResult& TestingResult::operator=(const TestingResult& other) {
    if (this == &other) return *this;
    // The copy is made before any member changes, so a Clone that throws leaves this result as it
    // was.
    TestingResult copy(other);
    statistic = copy.statistic;
    pValue = copy.pValue;
    criticalValue = copy.criticalValue;
    exceededCriticalValues = std::move(copy.exceededCriticalValues);
    rejectionLevels = std::move(copy.rejectionLevels);
    // The old law passes to the local copy, whose destructor deletes it on return.
    std::swap(fittedLaw, copy.fittedLaw);
    errorCode = copy.errorCode;
    message = std::move(copy.message);
    failed = copy.failed;
    return *this;
}

TestingResult::~TestingResult() { delete fittedLaw; }

TestingResult* NewFailedResult(const Observation& statistic, int errorCode, const std::string& message) {
    auto* result = new TestingResult;
    result->statistic = statistic;
    result->errorCode = errorCode;
    result->message = message;
    result->failed = true;
    return result;
}

bool IsStatisticComputed(const Observation& statistic) {
    // Tested before the kind, so an interval with a single NaN bound is refused too.
    if (std::isnan(statistic.left) || std::isnan(statistic.right)) return false;
    if (statistic.Kind() != Observation::KindExact) return true;
    // For an exact statistic left and right are equal, so one bound is enough.
    return IsComputedValue(statistic.left);
}

TestingResult* RefuseUncomputedStatistic(const Observation& statistic) {
    if (IsStatisticComputed(statistic)) return nullptr;
    return NewFailedResult(statistic, 0, kStatisticNotComputedMessage);
}
