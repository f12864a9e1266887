// The estimate-test-graph driver of a Stat and its two summaries in the
// sample's results file.
//
// Around the estimation the driver fixes truncation points, takes starting
// values, may estimate from the grouped sample, and with `fixed` holds the
// shifts of laws bounded on one side (and the scale of laws bounded on both)
// at their starting values under maximum likelihood, or estimates them but
// keeps them out of the test under the minimum Kolmogorov distance. Beta laws
// are tested with equal-frequency grouping.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/ValueText.h"
#include "distributions/Distribution.h"
#include "engine/EngineUi.h"
#include "engine/StatLog.h"
#include "params/GlobalOptions.h"
#include "params/GroupingSettings.h"
#include "samples/Sample.h"
#include "samples/SearchCore.h"
#include "samples/Stat.h"

namespace {

void Status(const Stat& s, const char* text) {
    if (Logger::IsEnabled(2, s.logConfig)) Logger::Instance()->SetStatus(text);
}

bool IsBeta(const Distribution& law) {
    const std::string name = law.GetName(1);
    return name == "Бе-I" || name == "Бе-II" || name == "Бе-III";
}

// Whether `fixed` acts on the law at all, and on parameter i.
bool FixedApplies(const Stat& s, int method) {
    return s.fixed != 0 && s.est_meth == method && s.law->GetDomainKind() != kRealLine;
}
bool HeldByFixed(const Distribution& law, int i) {
    const int kind = law.GetParameterKind(i);
    return kind == kLowerThresholdKind || kind == kUpperThresholdKind ||
           (kind == kBoundedScaleKind && law.GetDomainKind() == kInterval);
}

void Hold(Distribution& law, std::vector<int>& saved) {
    const int n = law.GetParameterCount();
    for (int i = 0; i < n; ++i) {
        if (!HeldByFixed(law, i)) continue;
        saved[static_cast<std::size_t>(i)] = law.GetEstimated(i);
        law.SetEstimated(i, 0);
    }
}

void Release(Distribution& law, const std::vector<int>& saved) {
    const int n = law.GetParameterCount();
    for (int i = 0; i < n; ++i)
        if (HeldByFixed(law, i)) law.SetEstimated(i, saved[static_cast<std::size_t>(i)]);
}

}  // namespace

void Stat::FixTruncationBounds() {
    const double lo = sample->GetLowerBound(), hi = sample->GetUpperBound();
    const double margin = (hi - lo) * 0.002;
    const int n = law->GetParameterCount();
    for (int i = 0; i < n; ++i) {
        if (law->GetEstimated(i) == 1 && law->GetParameterKind(i) == kLeftCutKind) {
            law->SetParameter(i, lo - margin);
            law->SetEstimated(i, 0);
        }
        if (law->GetEstimated(i) == 1 && law->GetParameterKind(i) == kRightCutKind) {
            law->SetParameter(i, hi + margin);
            law->SetEstimated(i, 0);
        }
    }
}

long double Stat::EstimateTestAndPlot() {
    if (!ready) return 0;
    EngineBusyScope busy;
    FixTruncationBounds();
    InitialApproximation();

    std::vector<int> saved;
    try {
        saved.assign(static_cast<std::size_t>(std::max(law->GetParameterCount(), 0)), 0);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return 0;
    }
    const bool heldForEstimation = FixedApplies(*this, 0);
    if (heldForEstimation) Hold(*law, saved);

    Status(*this, "Оценивание");
    // The grouping in force now, which construction derived from the
    // sample; the arrays are sized for it.
    const int ownType = groupType;
    const int ownCount = groupCount;
    estimating = 1;

    Sample* own = sample;
    std::unique_ptr<Sample> grouped;
    if (GlobalOptions.GroupForEstimate != 0 && sample->Type() == SampleType::Exact && est_meth == 0) {
        ComputeGroupBoundaries();
        try {
            grouped = std::make_unique<Sample>(boundaries.data(), frequencies.data(), groupCount);
        } catch (const std::bad_alloc&) {
            ReportOutOfMemory();
        }
        if (grouped && grouped->IsLoaded()) {
            sample = grouped.get();
            // The grouped sample brings its own intervals.
            groupType = GR_NONE;
        } else {
            grouped.reset();
        }
    }

    const long double value = Estimate();
    estimating = 0;
    if (grouped) {
        sample = own;
        groupType = ownType;
        groupCount = ownCount;
        grouped.reset();
    }
    WriteEstimatesReport();
    if (estimateFailed) {
        // No estimate, nothing to test the fit of.
        if (heldForEstimation) Release(*law, saved);
        Status(*this, "");
        groupType = ownType;
        groupCount = ownCount;
        return value;
    }

    const int typeBeforeTest = groupType;
    const bool beta = IsBeta(*law);
    if (beta) groupType = GR_EFG;
    const bool heldForTest = FixedApplies(*this, 2);
    if (heldForTest) Hold(*law, saved);

    Status(*this, "Проверка согласия");
    ComputeGroupBoundaries();
    TestGoodnessOfFit();
    WriteFitReport();

    if (GlobalOptions.IdentGraph != 0) {
        Status(*this, "График");
        GetEngineUi().ShowFit(*sample, *law, groupType == GR_AOG || groupType == GR_EPG);
    }

    if (beta) groupType = typeBeforeTest;
    if (heldForEstimation || heldForTest) Release(*law, saved);
    Status(*this, "");
    // Back to the grouping construction derived (not the options' values,
    // which for a grouped sample or the midpoint grouping would not fit the
    // arrays).
    groupType = ownType;
    groupCount = ownCount;
    return value;
}

void Stat::WriteEstimatesReport() {
    char line[1024];
    sample->AppendToResults("");
    sample->AppendToResults("# Результаты оценивания параметров распределения:");
    // A point that is no estimate is not shown as one.
    sample->AppendToResults(estimateFailed ? "Оценки не найдены." : law->GetDescription(0));
    if (est_type == 1) {
        const int n = law->GetParameterCount();
        for (int i = 0; i < n && static_cast<std::size_t>(i) < lowerEnds.size(); ++i) {
            const double a = lowerEnds[static_cast<std::size_t>(i)], b = upperEnds[static_cast<std::size_t>(i)];
            std::snprintf(line, sizeof line, "t[%d] = [%8.5g,%8.5g], длина %8.5g", i, a, b, b - a);
            sample->AppendToResults(line);
        }
    }
    sample->AppendToResults(EstimationMethodName(est_meth));
    if (est_type == 0) {
        std::snprintf(line, sizeof line, "Оценка %s", EstimatePointTypeName(est_subj));
        sample->AppendToResults(line);
    }
    if (!estimationProblem.empty()) {
        const std::string warning = "Внимание: " + estimationProblem;
        sample->AppendToResults(warning);
        // The results file's lines reach the log only through the sample's
        // own threshold; this one goes there through the Stat's as well.
        statlog::Log(*this, 2, warning);
    }
}

void Stat::WriteFitReport() {
    char line[1024];
    sample->AppendToResults("");
    std::snprintf(line, sizeof line, "Результаты проверки согласия: k=%d, r=%d", groupCount,
                  law->EstimatedParameterCount());
    sample->AppendToResults(line);
    // A pair of values, or one when they are equal; a statistic still at
    // its starting 1e100, and the level of one left without a level, were
    // not computed.
    auto pairText = [](const double* v, bool computed) {
        if (!computed || v[0] == v[1]) return FormatValue("%-8.16g", v[0], computed);
        return "[" + FormatValue("%-8.16g", v[0]) + "," + FormatValue("%-8.16g", v[1]) + "]";
    };
    for (int i = 0; i < kStatistics; ++i) {
        if (W[i] == 0) continue;
        const double* S = statistics[i];
        const bool levelComputed = notComputed[i] == 0;
        const bool statisticComputed = levelComputed || S[0] < 1e100;
        sample->AppendToResults(std::string("* ") + GoodnessOfFitStatisticName(i) + " S=" +
                                pairText(S, statisticComputed) + " P=" + pairText(levels[i], levelComputed));
    }
    if (Nik != 0 && W[1] != 0) {
        sample->AppendToResults("");
        sample->AppendToResults("Прим.: статистика Хи-квадрат с поправкой Никулина");
    }
}
