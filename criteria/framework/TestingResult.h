#pragma once
// The outcome of one test of a hypothesis.

#include <string>
#include <vector>

#include "criteria/framework/NotComputed.h"
#include "params/Observation.h"

class Distribution;

class TestingResult {
public:
    TestingResult() = default;
    // Every member copied; the copy owns a clone of the fitted law.
    TestingResult(const TestingResult& other);
    TestingResult& operator=(const TestingResult& other);
    ~TestingResult();

    // Exact (left = right = S) or an interval.
    Observation statistic;
    // Attained significance level.
    double pValue = 0;
    // The critical point, or the pair [lower, upper], that brackets the
    // statistic.
    Observation criticalValue;
    // The critical points the statistic went past, in the order examined.
    std::vector<Observation> exceededCriticalValues;
    // The levels at which the hypothesis is rejected, one per entry of
    // exceededCriticalValues.
    std::vector<double> rejectionLevels;
    // The law fitted while computing the statistic, or null; owned.
    Distribution* fittedLaw = nullptr;
    // Reason of a failed result; the framework's own failures store 0.
    int errorCode = 0;
    // Text of a failed result.
    std::string message;
    // The criterion cannot decide.
    bool failed = false;
};

// Messages of the framework's failed results.
inline constexpr char kNoLimitingLawMessage[] = "Неизвестно предельное распределение для данного критерия";
inline constexpr char kStatisticNotComputedMessage[] = "Статистика критерия не может быть вычислена для данной выборки";
inline constexpr char kNoSimulatedStatisticsMessage[] = "Нет смоделированных значений статистики критерия";
inline constexpr char kSampleNotNumbersMessage[] = "Выборка содержит значения, не являющиеся числами";

// A new failed result (owned by the caller) holding the statistic, the code
// and the message, everything else at its default.
TestingResult* NewFailedResult(const Observation& statistic, int errorCode, const std::string& message);

// False for a statistic that no decision may use: a bound that is not a
// number, the exact value kStatisticNotComputed (or below) by which criteria
// say that they could not compute it, or an exact value that is not finite (an overflow,
// never a verdict). An interval with one infinite bound is a censored
// statistic and is decided.
bool IsStatisticComputed(const Observation& statistic);

// Null when IsStatisticComputed accepts the statistic; otherwise a new failed
// result (owned by the caller) with the statistic, code 0 and
// kStatisticNotComputedMessage. Every decision calls it before it decides,
// so such a statistic is never given a verdict.
TestingResult* RefuseUncomputedStatistic(const Observation& statistic);
