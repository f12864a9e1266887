// The check of fit of a Stat: the statistics, their levels from the
// limiting laws (simple hypothesis), from "NPCS.xml" or a parametric
// bootstrap (composite hypothesis), their weighted mean, and the verdict,
// all written to the log. A statistic left without a level takes no part
// in the mean, whose weights are renormalised, and the report says so.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/ChiSquare.h"
#include "core/Log.h"
#include "core/SmallNumerics.h"
#include "core/TextUtils.h"
#include "core/ValueText.h"
#include "distributions/D0Uniform.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "distributions/LimitLaws.h"
#include "engine/CompositeLimitDistribution.h"
#include "engine/StatLog.h"
#include "params/GlobalOptions.h"
#include "samples/Sample.h"
#include "samples/Stat.h"

namespace {

using statlog::Enabled;
using statlog::Log;

// A level from a limiting law: 0 when not above 1e-7 or not a number.
double Floor(double p) { return p > 1e-7 ? p : 0; }

// A statistic still at its starting 1e100 was not computed; an end at
// 1e100 or beyond of a computed pair is an open end.
std::string PairText(const double pair[2]) {
    if (pair[0] == pair[1]) return FormatValue("%10.15g", pair[0], pair[0] < 1e100);
    return "[" + FormatValue("%10.15g", pair[0]) + ", " + FormatValue("%10.15g", pair[1]) + "]";
}

// Indexed by statistic number minus 2, so Kolmogorov (2) is entry 0 and Anderson-Darling (5) is
// entry 3. kValueLabel uses the same offset and has one entry more, for Renyi (6).
const char* const kLawLabel[4] = {
    "Cтатистика Колмогорова подчиняется распределению ",
    "Cтатистика Смирнова подчиняется распределению ",
    "Cтатистика Крамера-Мизеса-Смирнова подчиняется распределению ",
    "Cтатистика Андерсона-Дарлинга подчиняется распределению ",
};
const char* const kValueLabel[5] = {
    "Статистика Колмогорова равна ",
    "Статистика Смирнова равна ",
    "Статистика Крамера-Мизеса-Смирнова равна ",
    "Статистика Андерсона-Дарлинга равна ",
    "Статистика Реньи равна ",
};

// Rule 8.1: negative values and values that are not numbers become 0.
void ClampStatistics(Stat& s) {
    // The test is a negation because comparisons with NaN are false: `v < 0` would let a NaN
    // through to the level functions. The starting value 1e100 passes unchanged.
    for (auto& pair : s.statistics)
        for (double& v : pair)
            if (!(v >= 0)) v = 0;
}

// Turns both ends of a statistic's pair into levels with the same degrees of freedom. A statistic
// that ComputeChiSquareStatistics has already given up keeps its flag and gets no level.
void ChiSquareLevel(Stat& s, int i, int df) {
    if (s.notComputed[i]) return;
    for (int e = 0; e < 2; ++e) {
        int fault = 0;
        s.levels[i][e] = ChiSquareProbability(s.statistics[i][e], 1, df, &fault);
    }
}

// Rule 8.2.
void ChiSquareLevels(Stat& s, int m) {
    // One degree of freedom is lost to the fixed total and one to each estimated parameter.
    // Nikulin's correction makes up for the estimation, so the corrected Pearson statistic uses k
    // - 1 whatever m is. With k = 8 and m = 2, the uncorrected statistics get 5 and the corrected
    // one gets 7.
    const int k = s.groupCount;
    const int df = k - m - 1;
    if (s.Nik == 1 && s.W[1] != 0 && k >= 2) {
        ChiSquareLevel(s, 1, k - 1);
        if (s.W[0] != 0) {
            if (df >= 1)
                ChiSquareLevel(s, 0, df);
            else
                s.notComputed[0] = 1;
        }
        return;
    }
    // Too few groups for the number of parameters: k = 3 with m = 2 gives df = 0. The requested
    // statistics are flagged so that they stay out of the weighted mean, and nothing is logged
    // when neither was requested.
    if (df < 1) {
        if (s.W[0] == 0 && s.W[1] == 0) return;
        Log(s, 2, "");
        Log(s, 4, "Ошибка! Число степеней свободы равно " + ToFixedWidthString(df) + "!");
        Log(s, 2, "");
        if (s.W[0] != 0) s.notComputed[0] = 1;
        if (s.W[1] != 0) s.notComputed[1] = 1;
        return;
    }
    if (s.W[0] != 0) ChiSquareLevel(s, 0, df);
    if (s.W[1] != 0 && s.Nik == 0) ChiSquareLevel(s, 1, df);
}

// Upper tail of the limiting law of statistic i at S. The Smirnov statistic tends to chi-square
// with 2 degrees of freedom, whose tail is exp(-S/2), so S = 4 gives about 0.135. The default
// branch serves Renyi, as SimpleLevels passes only 2 to 6.
double SimpleLevel(int i, double S) {
    int fault = 0;
    switch (i) {
    case 2:
        return 1 - KolmogorovCdf(S);
    case 3:
        return ChiSquareProbability(S, 1, 2, &fault);
    case 4:
        return 1 - CramerMisesLimitCdf(S);
    case 5:
        return 1 - AndersonDarlingLimitCdf(S);
    default:
        return 1 - RenyiLimitCdf(S);
    }
}

// These are the two sample types ComputeRenyi accepts. For others it returns before writing
// statistics[6], so no level may be derived from that entry.
bool RenyiDefined(const Stat& s) { return s.sample->Type() == 4 || s.sample->Type() == 5; }

// Rule 8.3.
void SimpleLevels(Stat& s) {
    for (int i = 2; i < Stat::kStatistics; ++i) {
        if (s.W[i] == 0) continue;
        if (i == 6 && !RenyiDefined(s)) {
            s.notComputed[6] = 1;
            continue;
        }
        for (int e = 0; e < 2; ++e) s.levels[i][e] = Floor(SimpleLevel(i, s.statistics[i][e]));
    }
}

// Rule 8.4 with its report; flags the statistics to simulate.
void CompositeLevels(Stat& s, int flags[Stat::kStatistics]) {
    // Tries to find a limiting law for each requested statistic. A flag set here is only a
    // request: TestGoodnessOfFit then either simulates the level or marks the statistic as not
    // computed.
    for (int i = 2; i <= 5; ++i) {
        if (s.W[i] == 0) continue;
        const std::string text = LookupCompositeLimitDistribution(*s.law, i, s.logConfig);
        if (text.empty()) {
            Log(s, 3, kValueLabel[i - 2] + PairText(s.statistics[i]));
            flags[i] = 1;
            continue;
        }
        // The created law is owned here and dropped after its two levels are taken. If none can be
        // created from the text, the statistic falls back to simulation, as when no text is found.
        std::unique_ptr<Distribution> G(DistrManagerImpl::Instance()->Create(text));
        if (!G) {
            flags[i] = 1;
            continue;
        }
        if (GlobalOptions.Echo) Log(s, 2, kLawLabel[i - 2] + G->GetDescription(1));
        for (int e = 0; e < 2; ++e) s.levels[i][e] = Floor(1 - G->Cdf(s.statistics[i][e]));
    }
    if (s.W[6] != 0) {
        Log(s, 3, kValueLabel[4] + PairText(s.statistics[6]));
        // Neither a limiting law nor exact replicates give its level.
        s.notComputed[6] = 1;
    }
}

}  // namespace

// Replaces each observation x by F(x) under sourceLaw, so that the fit can be tested against the
// uniform law. It redirects `law`, and on success also `sample` and `boundaries`, to the
// transformed problem. `law` changes even when 1 is returned, so the caller must save all three
// beforehand and restore them on either result.
int Stat::SmirnovTransform(Sample* source, Distribution* sourceLaw) {
    const std::string title = "Преобразование Смирнова " + std::string(source->Header().Title());
    uniformLaw = std::make_unique<D0>();
    law = uniformLaw.get();
    const std::int64_t volume = source->Volume();
    try {
        // Record numbers and the header's count are 32-bit. A larger volume is thrown as bad_alloc
        // so that it takes the same exit as a real allocation failure.
        if (volume > std::numeric_limits<std::int32_t>::max()) throw std::bad_alloc();
        std::vector<Observation> records;
        records.reserve(static_cast<std::size_t>(volume));
        const int n = source->Count();
        for (int i = 0; i < n; ++i) {
            const Observation r = source->xi(i);
            // A record of weight w becomes w records of weight 1, so that each unit of an interval
            // record gets its own random place. With F(left) = 0.2 and F(right) = 0.6, a random
            // fraction of 0.5 gives u = 0.2 + 0.4 * 0.5 = 0.4. Exact records need no draw.
            for (std::int64_t unit = 0; unit < r.weight; ++unit) {
                double u;
                if (r.left == r.right) {
                    u = sourceLaw->Cdf(r.left);
                } else {
                    const double Fa = sourceLaw->Cdf(r.left), Fb = sourceLaw->Cdf(r.right);
                    u = Fa + (Fb - Fa) * RandomInt15() / 32767.0;
                }
                const std::int32_t order = static_cast<std::int32_t>(records.size()) + 1;
                records.emplace_back(order, u, u, 1);
            }
        }
        const SampleHeader header(title, 0, static_cast<std::int32_t>(records.size()), volume, uniformLaw->GetLowerBound(),
                                  uniformLaw->GetUpperBound(), 0, 0);
        auto transformed = std::make_unique<Sample>(header, records, "test_smirnovtransform.dat", true);
        if (!transformed->IsLoaded()) throw std::bad_alloc();
        transformedSample = std::move(transformed);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return 1;
    }
    sample = transformedSample.get();
    // The group boundaries move to the same scale as the observations. ComputeGroupProbabilities
    // relies on this: under DoSmirnovTransform it takes the boundaries themselves as the values of
    // F.
    for (int j = 0; j + 1 < groupCount; ++j) boundaries[static_cast<std::size_t>(j)] = sourceLaw->Cdf(boundaries[static_cast<std::size_t>(j)]);
    Log(*this, 2, "Преобразование Смирнова выполнено.");
    return 0;
}

// Parametric bootstrap: draws samples from the fitted law, estimates the parameters anew on each
// and recomputes the flagged statistics. The level is the share of replicates that exceed the
// observed value. The replicates run through this Stat's own members, so the observed statistics,
// parameters, sample pointer and estimation outcome are saved first and put back at the end.
void Stat::SimulatePValues(const int flags[kStatistics]) {
    double observed[kStatistics][2];
    std::copy(&statistics[0][0], &statistics[0][0] + 2 * kStatistics, &observed[0][0]);
    const std::int64_t N = sample->Volume();
    const std::int64_t n = std::min<std::int64_t>(N, MaxSampleSize);
    const SampleHeader header("Моделирование", 0, static_cast<std::int32_t>(n), n, law->GetLowerBound(),
                              law->GetUpperBound(), 0, 0);
    law->SaveParameters();
    // Until the final division these entries serve as counters of replicates, so they must start
    // at zero.
    for (int i = 0; i < kStatistics; ++i)
        if (flags[i]) levels[i][0] = levels[i][1] = 0;
    const bool echo = GlobalOptions.Echo != 0;
    // Keeps the Compute methods from logging their headings once per replicate.
    GlobalOptions.Echo = 0;
    Sample* own = sample;
    // The replicates' estimates are not the one the reports speak of.
    const bool ownNotConverged = notConverged;
    const int ownNotConvergedAfter = notConvergedAfter;
    const std::string ownProblem = estimationProblem;
    const bool ownFailed = estimateFailed;
    bool failed = false;
    for (int r = 0; r < NumberSamples; ++r) {
        // Estimate() on the previous replicate moved the parameters. Each replicate must be drawn
        // from the law fitted to the real sample.
        law->RestoreParameters();
        if (Enabled(*this, 2))
            Logger::Instance()->SetStatus("Вычисление вероятности согласия: " + std::to_string(r + 1) + " выборок из " +
                                          std::to_string(NumberSamples));
        std::unique_ptr<Sample> replicate;
        try {
            replicate = std::make_unique<Sample>("test.dat", header, law, true, nullptr, 0, true, nullptr);
        } catch (const std::bad_alloc&) {
        }
        if (!replicate || !replicate->IsLoaded()) {
            ReportOutOfMemory();
            failed = true;
            break;
        }
        sample = replicate.get();
        // Estimating again on each replicate lets the simulated statistics reflect fitted
        // parameters, as the observed one does. Skipping it would give the distribution for a
        // simple hypothesis and levels that are too high.
        Estimate();
        if (flags[2] || flags[3]) ComputeKolmogorovSmirnov();
        if (flags[4] || flags[5]) ComputeOmegaSquare();
        if (flags[6]) ComputeRenyi();
        for (int i = 0; i < kStatistics; ++i) {
            if (!flags[i]) continue;
            // The replicate's first value is compared with both observed ends, giving one level
            // per end. If 50 of 1000 replicates exceed an end, its level is 0.05.
            if (statistics[i][0] > observed[i][0]) levels[i][0] += 1;
            if (statistics[i][0] > observed[i][1]) levels[i][1] += 1;
        }
        // `replicate` is destroyed at the end of this pass, so `sample` must not go on pointing to
        // it.
        sample = own;
    }
    for (int i = 0; i < kStatistics; ++i) {
        if (!flags[i]) continue;
        if (failed) {
            // Counts of a stopped bootstrap are no levels.
            levels[i][0] = levels[i][1] = 0;
            notComputed[i] = 1;
        } else if (NumberSamples > 0) {
            levels[i][0] /= NumberSamples;
            levels[i][1] /= NumberSamples;
        } else {
            notComputed[i] = 1;
        }
    }
    if (failed) Log(*this, 2, "Моделирование прервано: вероятности согласия по моделированию не вычислены.");
    std::copy(&observed[0][0], &observed[0][0] + 2 * kStatistics, &statistics[0][0]);
    law->RestoreParameters();
    sample = own;
    notConverged = ownNotConverged;
    notConvergedAfter = ownNotConvergedAfter;
    estimationProblem = ownProblem;
    estimateFailed = ownFailed;
    if (echo) GlobalOptions.Echo = 1;
}

// Runs the whole check and returns 1 when the hypothesis is not rejected, 0 when it is, and -1
// when no verdict is possible. The statistics come first, then their levels, then the weighted
// mean that is compared with `significance`.
int Stat::TestGoodnessOfFit() {
    Log(*this, 2, "");
    Log(*this, 2, "Проверка гипотез о согласии");
    for (int i = 0; i < kStatistics; ++i) notComputed[i] = 0;

    if (DoSmirnovTransform) {
        Sample* ownSample = sample;
        Distribution* ownLaw = law;
        std::vector<double> ownBoundaries = boundaries;
        const int failed = SmirnovTransform(sample, law);
        if (failed == 0) {
            ComputeChiSquareStatistics();
            ComputeKolmogorovSmirnov();
            ComputeOmegaSquare();
            ComputeRenyi();
        }
        // Restored before the failure check, because SmirnovTransform redirects `law` even when it
        // fails. From here on the parameter count, the search for limiting laws and the simulation
        // work with the original law and sample.
        boundaries = std::move(ownBoundaries);
        sample = ownSample;
        law = ownLaw;
        if (failed != 0) {
            Log(*this, 2, "Преобразование Смирнова не выполнено: проверка гипотезы о согласии прекращена.");
            return -1;
        }
    } else {
        ComputeChiSquareStatistics();
        ComputeKolmogorovSmirnov();
        ComputeOmegaSquare();
        ComputeRenyi();
    }

    ClampStatistics(*this);
    const int m = law->EstimatedParameterCount();
    ChiSquareLevels(*this, m);
    // With estimated parameters the limiting laws of a simple hypothesis no longer hold for
    // statistics 2 to 6, so their levels come from CompositeLevels or simulation.
    if (m > 0) {
        Log(*this, 2, "Сложная гипотеза");
        int flags[kStatistics] = {0, 0, 0, 0, 0, 0, 0};
        CompositeLevels(*this, flags);
        bool any = false;
        for (int i = 2; i < kStatistics; ++i) any = any || flags[i] != 0;
        if (any && GenTestDistr == 1) {
            SimulatePValues(flags);
        } else {
            for (int i = 2; i < kStatistics; ++i)
                if (flags[i]) notComputed[i] = 1;
        }
    } else {
        Log(*this, 2, "Простая гипотеза");
        SimpleLevels(*this);
    }

    int counted = 0;
    for (int i = 0; i < kStatistics; ++i) {
        if (W[i] == 0) continue;
        if (notComputed[i])
            Log(*this, 2, std::string("Вероятность согласия по статистике ") + GoodnessOfFitStatisticName(i) +
                              " не вычислена");
        else
            ++counted;
    }
    Log(*this, 2, "");
    char line[1024];
    std::snprintf(line, sizeof line, "Уровень значимости (вероятность ошибки первого рода) a= %-8.16g", significance);
    Log(*this, 2, line);
    // Without a single level there is nothing to average, so the method leaves before
    // WeightedSignificance.
    if (counted == 0) {
        Log(*this, 2, "Ни одна статистика не вычислена: вывод о согласии не делается.");
        return -1;
    }
    const double P = static_cast<double>(WeightedSignificance());
    std::snprintf(line, sizeof line, "Достигаемый уровень значимости (вероятность согласия) P=1-G(S|H0)= %-8.16g", P);
    Log(*this, 2, line);
    // Equality counts as acceptance: with significance 0.05, P = 0.05 is not rejected.
    const bool accepted = P >= significance;
    Log(*this, 2, accepted ? "P>a: гипотеза о согласии НЕ ОТВЕРГАЕТСЯ" : "P<a: гипотеза о согласии ОТВЕРГАЕТСЯ");
    return accepted ? 1 : 0;
}
