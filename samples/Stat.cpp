/*
 * Ties one sample to one law and holds the grouping and fit levels worked out for the pair. The
 * constructor settles the effective grouping, sizes the shared arrays and sets ready last; the two
 * computing methods do nothing while it is 0. ComputeGroupBoundaries writes the boundaries and
 * then the frequencies that follow from them, and InitialApproximation runs it before handing both
 * arrays to the starting rules. The significance methods only read levels, weights and flags, so
 * their result means something once the levels have been filled.
 */
#include "samples/Stat.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "core/Log.h"
#include "distributions/Distribution.h"
#include "distributions/OptimalGrouping.h"
#include "params/GlobalOptions.h"
#include "params/GroupingSettings.h"
#include "params/StatOpt.h"
#include "samples/Grouping.h"
#include "samples/InitialParameterEstimate.h"
#include "samples/Sample.h"
#include "samples/SampleHeader.h"
#include "samples/StartingValues.h"

namespace {

// Allocates n zeros; false, with the out-of-memory report, without memory.
bool Allocate(std::vector<double>& v, std::size_t n, const char* place) {
    try {
        v.assign(n, 0.0);
        return true;
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(place);
        return false;
    }
}

}  // namespace

Stat::Stat(Sample* sample_, Distribution* law_, const StatOpt* options) {
    // A zero in notComputed lets the statistic count, so one with a non-zero weight enters
    // WeightedSignificance with level 0 until its level is written.
    for (int i = 0; i < kStatistics; ++i) {
        statistics[i][0] = statistics[i][1] = 1e100;
        levels[i][0] = levels[i][1] = 0;
        notComputed[i] = 0;
        W[i] = options->W[i];
    }
    est_meth = options->est_meth;
    est_type = options->est_type;
    est_subj = options->est_subj;
    est_init = options->est_init;
    est_init_q = options->est_init_q;
    gr_numb_own = options->gr_numb_own;
    rangeLeft = options->gr_left;
    rangeRight = options->gr_right;
    gr_delta = options->gr_delta;
    fixed = options->fixed;
    hypothesis = options->hypothesis;
    Nik = options->Nik;
    GenTestDistr = options->GenTestDistr;
    NumberSamples = options->NumberSamples;
    MaxSampleSize = options->MaxSampleSize;
    significance = options->significance;
    search = options->search;
    VisualSearch = options->VisualSearch;
    eps = options->eps;
    epsf = options->epsf;
    newton = options->newton;
    approx = options->approx;
    DoSmirnovTransform = options->DoSmirnovTransform;
    // Without own points there is nothing to copy (rather than an array of
    // -1 elements).
    if (gr_numb_own > 1) {
        const std::size_t wanted = static_cast<std::size_t>(gr_numb_own - 1);
        // K groups need K - 1 points. With gr_numb_own 5 and three points in X_set, count is 3 and
        // gr_numb_own drops to 4; a null X_set leaves one group.
        const std::size_t count = options->X_set ? std::min(options->X_set->size(), wanted) : 0;
        try {
            if (count > 0)
                ownPoints.assign(options->X_set->begin(), options->X_set->begin() + static_cast<std::ptrdiff_t>(count));
        } catch (const std::bad_alloc&) {
            // Leaving here keeps sample and law null as well as ready at 0.
            ReportOutOfMemory("для граничных точек\n");
            return;
        }
        // Points from elsewhere are used as far as they go, and in order:
        // boundaries out of order would spread weights negatively.
        std::sort(ownPoints.begin(), ownPoints.end());
        gr_numb_own = static_cast<int>(count) + 1;
    }

    // Written only when it changes, so that objects made from the program's
    // own options on other threads write nothing.
    if (GlobalOptions.GroupForEstimate != options->robust) GlobalOptions.GroupForEstimate = options->robust;

    groupType = options->gr_type;
    groupCount = options->gr_numb;
    if (groupType == GR_OWN) groupCount = gr_numb_own;
    // Kept before the sample's own groups or the midpoint rule below replace the effective values.
    requestedGroupType = groupType;
    requestedGroupCount = groupCount;

    this->sample = sample_;
    this->law = law_;
    const int records = sample_->Count();
    // A grouped sample keeps its own groups, as in every chi-square test.
    if (const int own = OwnGroupCount(*sample_); own > 0) {
        groupType = GR_NONE;
        groupCount = own;
    }
    // One boundary per record. A grouped sample has already become GR_NONE and does not come here.
    if (groupType == GR_MIN) groupCount = records + 1;
    // At least one group, which then holds everything.
    if (groupCount < 1) groupCount = 1;
    // The sample's range overrides gr_left and gr_right, which stand only for an empty sample.
    if (records > 0) {
        rangeLeft = sample_->OrderedXb(0);
        rangeRight = sample_->OrderedXa(records - 1);
    }

    // A negative count cast to size_t would become a huge size, hence the floor of 0.
    const std::size_t parameters = static_cast<std::size_t>(std::max(law_->GetParameterCount(), 0));
    const std::size_t places = static_cast<std::size_t>(groupCount) + 1;
    if (!Allocate(upperEnds, parameters, "для оценок\n") || !Allocate(lowerEnds, parameters, "для оценок\n") ||
        !Allocate(boundaries, places, "для граничных точек\n") || !Allocate(frequencies, places, "для частот\n") ||
        !Allocate(probabilities, places, "для вероятностей\n"))
        return;
    ready = 1;
}

// Defined here, where Sample and Distribution are complete types: the unique_ptr members need that
// to delete them, and the header only declares the classes.
Stat::~Stat() = default;

void Stat::ComputeGroupBoundaries() {
    if (!ready) return;
    const int K = groupCount;
    const int m = K - 1;
    double* t = boundaries.data();
    const Sample& s = *sample;
    const int n = s.Count();
    switch (groupType) {
    case GR_NONE: {
        // K is the number of non-exact records, so the K - 1 boundaries are used up before the
        // last of them. Left-censored at 1, interval 1 to 2, right-censored from 2: the first
        // gives 1, the second gives 2 because its left end is not beyond 1, and the third is not
        // read.
        int taken = 0;
        for (int i = 0; i < n && taken < m; ++i) {
            const Observation r = s.xi(i);
            const int kind = r.Kind();
            if (kind == Observation::KindExact) continue;
            double bound;
            if (taken == 0)
                bound = kind == Observation::KindLeftCensored ? r.right : r.left;
            else
                bound = r.left > t[taken - 1] ? r.left : r.right;
            t[taken++] = bound;
        }
        // Too few records of their own: the last boundary again (0 without
        // any), so that the boundaries stay in order.
        const double fill = taken > 0 ? t[taken - 1] : 0.0;
        for (int i = taken; i < m; ++i) t[i] = fill;
        // Records may come in an order that gives a lower bound after a higher one, while the
        // groups need ascending boundaries.
        std::sort(t, t + std::max(m, 0));
        break;
    }
    case GR_AOG:
        if (m <= 0) break;
        if (law->HasOptimalGrouping(m, 0) == 1) {
            for (int j = 0; j < m; ++j) t[j] = law->OptimalGroupingPoint(j, m, 0);
            break;
        }
        // The quantiles are the starting point that AsymptoticallyOptimalGrouping then works on; a
        // law without parameters keeps them as they are.
        if (estimating)
            s.Sample::FillQuantiles(t, m);
        else
            law->Distribution::FillQuantiles(t, m);
        // The same criterion as the grouping of samples: the determinant of
        // the grouped information.
        if (law->GetParameterCount() > 0) law->AsymptoticallyOptimalGrouping(t, m, kGroupingDeterminant);
        break;
    case GR_EPG:
        if (m <= 0) break;
        if (estimating)
            s.Sample::FillQuantiles(t, m);
        else
            law->Distribution::FillQuantiles(t, m);
        break;
    case GR_EFG:
        if (m > 0) s.Sample::FillQuantiles(t, m);
        break;
    case GR_OWN:
        // m is never more than the points: the count was taken from them.
        for (int j = 0; j < m && j < static_cast<int>(ownPoints.size()); ++j) t[j] = ownPoints[static_cast<std::size_t>(j)];
        break;
    case GR_MIN:
        // The constructor made m equal to the record count, and t is filled on that footing, so
        // the sample must keep its number of records. Without records m is 0 and nothing is
        // written.
        if (n == 1) {
            t[0] = s.OrderedXc(0) - 0.5;  // no neighbour gives a width
        } else if (n > 1) {
            // Centres 1, 3 and 4 give the boundaries 0, 2 and 3.5: each centre lies in a group of
            // its own, and group 0 is below them all.
            const double c0 = s.OrderedXc(0), c1 = s.OrderedXc(1);
            t[0] = c0 - (c1 - c0) / 2;
            for (int j = 1; j < m; ++j) t[j] = (s.OrderedXc(j - 1) + s.OrderedXc(j)) / 2;
        }
        break;
    default:
        if (m <= 0) break;
        t[0] = rangeLeft;
        if (m == 1) break;
        // K is at least 3 here, as m == 1 has left already and would divide by zero. The outer
        // groups lie outside the range, so K - 2 share it: K = 5 over 0 to 6 gives step 2 and
        // boundaries 0, 2, 4, 6.
        gr_delta = (rangeRight - rangeLeft) / (K - 2);
        for (int j = 1; j < m; ++j) t[j] = t[j - 1] + gr_delta;
        break;
    }
    std::fill(frequencies.begin(), frequencies.end(), 0.0);
    SpreadOverGroups(s, t, std::max(m, 0), frequencies.data());
}

void Stat::InitialApproximation() {
    if (!ready) return;
    // Types 1 and 2 may need the law's parameters, which are only about to be set. The type is put
    // back below, but boundaries and frequencies stay those of equal frequencies until
    // ComputeGroupBoundaries runs again.
    const int savedType = groupType;
    if (groupType == GR_AOG || groupType == GR_EPG) groupType = GR_EFG;
    ComputeGroupBoundaries();
    sample->ComputeMoments();

    GenericStartingRules rules(boundaries.data(), frequencies.data(), groupCount, sample->SupportLower(),
                               sample->SupportUpper(), *law);
    // Goes from the last parameter to the first. The law's own rule for parameter i follows its
    // generic rule at once, and only when no weights are left.
    for (int i = law->GetParameterCount() - 1; i >= 0; --i) {
        rules.Apply(i, *law);
        if (rules.WeightsLeft() == 0) InitialParameterEstimate(i, *sample, *law);
    }
    groupType = savedType;

    if (GetTraceLevel() > 1) {
        sample->AppendToResults("");
        sample->AppendToResults("===");
        sample->AppendToResults(law->GetName(0));
        sample->AppendToResults("Начальное приближение");
        const int count = law->GetParameterCount();
        for (int i = 0; i < count; ++i) {
            // The largest double prints as 309 digits, a point and 14 decimals, so 512 leaves room
            // for the kind text; snprintf cuts anything longer.
            char line[512];
            std::snprintf(line, sizeof line, "%s t[%d] = %6.14f", ParameterKindText(law->GetParameterKind(i)).c_str(),
                          i, law->GetParameter(i));
            sample->AppendToResults(line);
        }
    }
}

long double Stat::IntervalPoint(int i) const {
    if (i < 0 || i >= kStatistics) return 0;
    switch (est_subj) {
    case 0:
    case 1:
        return (static_cast<long double>(levels[i][0]) + levels[i][1]) / 2;
    case 2:
        return levels[i][0];
    case 3:
        return levels[i][1];
    default:
        return 0;
    }
}

long double Stat::WeightedSignificance() const {
    long double sum = 0, weights = 0;
    for (int i = 0; i < kStatistics; ++i) {
        // Levels 0.2 and 0.6 with weights 1 and 3 give (0.2 + 1.8) / 4 = 0.5.
        if (W[i] == 0 || notComputed[i] != 0) continue;
        sum += W[i] * IntervalPoint(i);
        weights += W[i];
    }
    // The sum is tested, so weights of opposite sign that cancel also give 0.
    return weights == 0 ? 0 : sum / weights;
}
