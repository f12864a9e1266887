#include "criteria/framework/GoodnessOfFitReport.h"

#include <cmath>

#include "core/TextUtils.h"
#include "core/ValueText.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/TestingResult.h"
#include "distributions/Distribution.h"

namespace {

constexpr char kVerdictHead[] = ". Гипотеза о виде распределения ";
constexpr char kRejected[] = "ОТВЕРГАЕТСЯ";
constexpr char kNotRejected[] = "НЕ отвергается";

// The comparison of the statistic with its critical value: the words of a
// rejection and of an acceptance, by critical-region kind.
const char* Relation(int kind, bool rejected) {
    switch (kind) {
        case kLeftTail:
            return rejected ? " < " : " >= ";
        case kTwoTails:
            return rejected ? " NOT in " : " IN ";
        default:
            return rejected ? " > " : " <= ";
    }
}

// The general forms of ToString and ToFixedWidthString, with the open ends
// and values not computed in words.
std::string Text(double v) { return FormatValue("%.16g", v); }
std::string Fixed(double v) { return FormatValue("%10.15g", v); }

// An observation as ObservationToString writes it with 8 decimals, its open
// ends and a bound that is no number in words.
std::string ObservationText(const Observation& o) {
    const std::string left = FormatValue("%.8f", o.left), right = FormatValue("%.8f", o.right);
    return o.left == o.right ? left : "[" + left + ", " + right + "]";
}

// Whether the result carries the bound its verdict line compares with: a
// decision by simulated statistics of an interval statistic keeps none, and
// the default pair of open ends would read "S <= -infty".
bool CarriesCriticalValue(int kind, const Observation& cv) {
    if (kind == kTwoTails)
        return !std::isnan(cv.left) && !std::isnan(cv.right) && (cv.left > -1e100 || cv.right < 1e100);
    return cv.left > -1e100 && cv.left < 1e100;
}

}  // namespace

std::vector<std::string> FormatGoodnessOfFitReport(const TestingResult& result, const CriterionBase& criterion) {
    std::vector<std::string> lines;
    lines.push_back(criterion.info.name);
    const double S = result.statistic.left;
    if (result.failed) {
        if (result.errorCode != 1)
            lines.push_back("Значение статистики: " + (IsStatisticComputed(result.statistic)
                                                           ? ObservationText(result.statistic)
                                                           : std::string(kNotComputedText)));
        lines.push_back(result.message);
        return lines;
    }
    if (result.fittedLaw != nullptr)
        lines.push_back("Распределение с оцененными параметрами: " + result.fittedLaw->GetDescription(0));
    if (!result.message.empty()) lines.push_back(result.message);

    const int kind = criterion.CriticalRegionKind();
    const std::size_t n = result.rejectionLevels.size();
    const double p = result.pValue;
    for (std::size_t i = n > 0 ? n - 1 : 0; i <= n; ++i) {
        Observation cv;
        double level;
        bool rejected;
        if (i < n) {
            // A result whose lists disagree in length shows no bound rather
            // than fail the whole report.
            if (i < result.exceededCriticalValues.size()) cv = result.exceededCriticalValues[i];
            level = result.rejectionLevels[i];
            rejected = true;
        } else if (p >= 0.01) {
            cv = result.criticalValue;
            level = p;
            rejected = false;
        } else if (p == 0) {
            lines.push_back("S = " + Text(S) + ", P < 0.01. Гипотеза о виде распределения ОТВЕРГАЕТСЯ.");
            return lines;
        } else {
            lines.push_back("S = " + Text(S) + ", P = " + ToString(p, 1, 5) +
                            ". Гипотеза о виде распределения ОТВЕРГАЕТСЯ.");
            return lines;
        }
        const char* relation = Relation(kind, rejected);
        std::string head;
        if (!CarriesCriticalValue(kind, cv))
            head = kind == kTwoTails ? "S = " + Text(S) : "S = " + Fixed(S);
        else if (kind == kTwoTails)
            head = "S = " + Text(S) + relation + "[" + Text(cv.left) + ", " + Text(cv.right) + "]";
        else if (kind == kAbsoluteTail && S < 0)
            head = "|S| = |" + Fixed(S) + "|" + relation + Fixed(cv.left);
        else
            head = "S = " + Fixed(S) + relation + Fixed(cv.left);
        lines.push_back(head + kVerdictHead + (rejected ? kRejected : kNotRejected) + " при P = " +
                        ToString(level, 1, 4) + ".");
    }
    return lines;
}

void NoteEstimationProblem(TestingResult& result, const std::string& problem) {
    if (problem.empty()) return;
    if (result.failed)
        result.message += ": " + problem;
    else
        result.message = "Внимание: " + problem;
}
