// The report lines of a goodness-of-fit result, compared whole. The number
// texts were made by Python 3 on this machine: "%.16g" % S, "%10.15g" % x,
// "%.4g" % level, "%.5g" % p and "%.8f" % S.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "criteria/framework/GoodnessOfFitReport.h"
#include "distributions/LawText.h"
#include "tests/criteria/FakeCriteria.h"

using crittest::FakeCriterion;

namespace {

// A point is an observation whose two ends coincide; the interval cases build theirs directly.
Observation Exact(double x) { return Observation(0, x, x, 1); }

// Rows fill these members by position, so reordering them would silently change or break the
// table. The defaults let a row stop after the critical value when it has no rejection, failure or
// fitted law.
struct ResultCase {
    double S;
    double p;
    // A default-constructed observation means that the result carries no critical value, and then
    // no comparison is expected. Two-tailed rows use both ends as bounds.
    Observation critical;
    // Runs parallel to levels: entry i is the critical value that S went beyond at levels[i]. Only
    // the last pair reaches the report, so {1.9, 2.1} with {0.1, 0.05} gives "> 2.1" at P = 0.05.
    std::vector<Observation> exceeded = {};
    std::vector<double> levels = {};
    bool failed = false;
    // In a failed row, 0 still expects the statistic above the message, while 1 expects the
    // message alone.
    int errorCode = 0;
    const char* message = "";
    const char* fittedLaw = nullptr;
};

TestingResult Make(const ResultCase& row) {
    TestingResult result;
    result.statistic = Exact(row.S);
    result.pValue = row.p;
    result.criticalValue = row.critical;
    result.exceededCriticalValues = row.exceeded;
    result.rejectionLevels = row.levels;
    result.failed = row.failed;
    result.errorCode = row.errorCode;
    result.message = row.message;
    // Without a law text the result keeps the fittedLaw it was constructed with, and no law line
    // is expected after the name.
    if (row.fittedLaw != nullptr) result.fittedLaw = ParseDistribution(row.fittedLaw, nullptr);
    return result;
}

const char kName[] = "Критерий Колмогорова";
// This message and the next serve both as input and as expected line, because the report has to
// pass them on unchanged.
const char kNoLaw[] = "Неизвестно предельное распределение для данного критерия";
const char kNotAccepted[] = "Заданы не все параметры критерия, или параметры заданы неверно.";

TEST(GoodnessOfFitReport, LinesOfEachKindOfResult) {
    // Fractions that do not terminate show how many digits each line form keeps: a comparison
    // writes 1/3 with 15 digits, the line for p below 0.01 with 16. 2/3 ends in 6 rather than 7
    // because the nearest double lies below it.
    const double third = 1.0 / 3, twoThirds = 2.0 / 3;
    struct Case {
        const char* what;
        // Selects the form of the comparison. The hypothesis stands on "<=" for the right tail, on
        // ">=" for the left, on "<=" with |S| for the absolute value, and on "IN" an interval for
        // two tails.
        int kind;
        ResultCase result;
        // The complete report in order, so a surplus or missing line fails the row as surely as a
        // wrong text.
        std::vector<std::string> lines;
    } cases[] = {
        {"failed without a law: the statistic, then the message", kRightTail,
         {1.5, 0, Exact(0), {}, {}, true, 0, kNoLaw},
         {kName, "Значение статистики: 1.50000000", kNoLaw}},
        {"failed at the statistic beyond every bound: no hundred digits", kRightTail,
         {1e100, 0, Exact(0), {}, {}, true, 0, kNoLaw},
         {kName, "Значение статистики: +infty", kNoLaw}},
        {"failed, statistic never computed", kRightTail,
         {1.5, 0, Exact(0), {}, {}, true, 1, kNotAccepted},
         {kName, kNotAccepted}},
        {"not rejected, no levels", kRightTail,
         {0.5, 0.35, Exact(1.2)},
         {kName, "S =        0.5 <=        1.2. Гипотеза о виде распределения НЕ отвергается при P = 0.35."}},
        {"rejected at the last level, then the attained level", kRightTail,
         {2.3, 0.025, Exact(2.5), {Exact(1.9), Exact(2.1)}, {0.1, 0.05}},
         {kName, "S =        2.3 >        2.1. Гипотеза о виде распределения ОТВЕРГАЕТСЯ при P = 0.05.",
          "S =        2.3 <=        2.5. Гипотеза о виде распределения НЕ отвергается при P = 0.025."}},
        {"p = 0 after a rejection", kRightTail,
         {third, 0, Exact(0.9), {Exact(0.3)}, {0.1}},
         {kName, "S = 0.333333333333333 >        0.3. Гипотеза о виде распределения ОТВЕРГАЕТСЯ при P = 0.1.",
          "S = 0.3333333333333333, P < 0.01. Гипотеза о виде распределения ОТВЕРГАЕТСЯ."}},
        {"p = 0.01 exactly is not rejected", kRightTail,
         {0.5, 0.01, Exact(1.2)},
         {kName, "S =        0.5 <=        1.2. Гипотеза о виде распределения НЕ отвергается при P = 0.01."}},
        {"p below 0.01", kRightTail,
         {twoThirds, 0.0041234567, Exact(1.2)},
         {kName, "S = 0.6666666666666666, P = 0.0041235. Гипотеза о виде распределения ОТВЕРГАЕТСЯ."}},
        {"no critical value carried (simulated, interval statistic): no comparison", kRightTail,
         {0.930516, 0.4925, Observation()},
         {kName, "S =   0.930516. Гипотеза о виде распределения НЕ отвергается при P = 0.4925."}},
        {"two tails, no critical value carried", kTwoTails,
         {0.2, 0.84, Observation()},
         {kName, "S = 0.2. Гипотеза о виде распределения НЕ отвергается при P = 0.84."}},
        {"absolute value, negative S", kAbsoluteTail,
         {-3, 0.2, Exact(2.24)},
         {kName, "|S| = |        -3| <=       2.24. Гипотеза о виде распределения НЕ отвергается при P = 0.2."}},
        {"two tails inside", kTwoTails,
         {0.2, 0.84, Observation(0, -1.96, 1.96, 1)},
         {kName, "S = 0.2 IN [-1.96, 1.96]. Гипотеза о виде распределения НЕ отвергается при P = 0.84."}},
        {"two tails outside, then inside a wider pair", kTwoTails,
         {2.5, 0.02, Observation(0, -2.58, 2.58, 1), {Observation(0, -2.24, 2.24, 1)}, {0.05}},
         {kName, "S = 2.5 NOT in [-2.24, 2.24]. Гипотеза о виде распределения ОТВЕРГАЕТСЯ при P = 0.05.",
          "S = 2.5 IN [-2.58, 2.58]. Гипотеза о виде распределения НЕ отвергается при P = 0.02."}},
        {"left tail", kLeftTail,
         {0.2, 0.02, Exact(0.1), {Exact(0.3)}, {0.05}},
         {kName, "S =        0.2 <        0.3. Гипотеза о виде распределения ОТВЕРГАЕТСЯ при P = 0.05.",
          "S =        0.2 >=        0.1. Гипотеза о виде распределения НЕ отвергается при P = 0.02."}},
        {"the fitted law right after the name", kRightTail,
         {12345.678901234567, 0.123456, Exact(20000), {}, {}, false, 0, "", "Shift(Scale(D9(),2),1)"},
         {kName, "Распределение с оцененными параметрами: Нормальное с масштабом 2.0000 со сдвигом 1.0000",
          "S = 12345.6789012346 <=      20000. Гипотеза о виде распределения НЕ отвергается при P = 0.1235."}},
    };
    for (const Case& c : cases) {
        // The kind is fixed at construction, so each row needs a criterion of its own.
        FakeCriterion criterion("Criterion_Fake", c.kind);
        // The heading comes from info.name; the constructor's "Criterion_Fake" appears in no
        // expected line.
        criterion.info.name = kName;
        const TestingResult result = Make(c.result);
        EXPECT_EQ(FormatGoodnessOfFitReport(result, criterion), c.lines) << c.what;
    }
}

// A decision by simulated statistics of an interval statistic, as the
// identification results window makes it (the statistic put back), carries
// no critical value: its verdict line compares S with nothing, where it once
// read "S = ... <= -infty". P = the mean of 8/11 and 5/11.
TEST(GoodnessOfFitReport, SimulatedDecisionOfAnIntervalStatisticComparesWithNothing) {
    // Values equal to an end count as reaching it: 3, 4, 5, 9, 6, 5, 3, 5 are at least 3, giving
    // 8/11, and 5, 9, 6, 5, 5 are at least 5, giving 5/11. Their mean is 13/22, printed as 0.5909.
    const std::unique_ptr<Sample> simulated(crittest::SimulatedStatistics({3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5}));
    FakeCriterion criterion("Criterion_Fake", kRightTail);
    criterion.info.name = kName;
    const Observation statistic(0, 3, 5, 1);
    const std::unique_ptr<TestingResult> result(criterion.TestBySimulation(statistic, simulated.get()));
    result->statistic = statistic;
    // Of the interval [3, 5] the verdict line shows the left end alone as S.
    EXPECT_EQ(FormatGoodnessOfFitReport(*result, criterion),
              (std::vector<std::string>{kName, "S =          3. Гипотеза о виде распределения НЕ отвергается при P = 0.5909."}));
}

// A failed result of a censored sample: the open end in words.
TEST(GoodnessOfFitReport, FailedIntervalStatisticWritesItsOpenEndInWords) {
    FakeCriterion criterion("Criterion_Fake", kRightTail);
    criterion.info.name = kName;
    TestingResult result;
    // The bound 1e100 stands for an end that is open, so it is written as a word, while the finite
    // end keeps its eight decimals.
    result.statistic = Observation(0, 0.5, 1e100, 1);
    // A failed result gets the statistic and the message in place of a verdict, so no p-value or
    // critical value needs to be set.
    result.failed = true;
    result.message = kNoLaw;
    EXPECT_EQ(FormatGoodnessOfFitReport(result, criterion),
              (std::vector<std::string>{kName, "Значение статистики: [0.50000000, +infty]", kNoLaw}));
}

// An estimation whose search fell short says so after the fitted law, and
// after the message of a result that failed for want of an estimate.
TEST(GoodnessOfFitReport, AFitThatFellShortIsSaidAfterTheLaw) {
    FakeCriterion criterion("Criterion_Fake", kRightTail);
    criterion.info.name = kName;
    // This result succeeds and has a fitted law, so the note becomes a line of its own: name, law,
    // note, verdict. That makes four lines, with the note at index 2.
    TestingResult result = Make({0.5, 0.35, Exact(1.2), {}, {}, false, 0, "", "Shift(Scale(D9(),2),1)"});
    NoteEstimationProblem(result, "оценка не сошлась за 10 итераций");
    const std::vector<std::string> lines = FormatGoodnessOfFitReport(result, criterion);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "Внимание: оценка не сошлась за 10 итераций");
    // Error code 1 suppresses the statistic, which leaves the name and the message as the whole
    // report.
    TestingResult failed = Make({0, 0, Exact(0), {}, {}, true, 1, kNotAccepted});
    NoteEstimationProblem(failed, "оценка не сошлась: поиск остановлен");
    // An empty problem text must change nothing: the first note stays, and no second ": " is added
    // to the message.
    NoteEstimationProblem(failed, "");
    // For a failed result the note is joined to the message after ": " and gets no line or warning
    // word of its own.
    EXPECT_EQ(FormatGoodnessOfFitReport(failed, criterion),
              (std::vector<std::string>{kName, std::string(kNotAccepted) + ": оценка не сошлась: поиск остановлен"}));
}

}  // namespace
