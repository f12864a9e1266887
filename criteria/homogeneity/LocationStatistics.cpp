/*
 * Pools samples into mid-ranks, caches normal scores by sample size, and reads moments, laws and
 * list entries for the tests. PoolMidRanks copies each sample in as a sorted block, MergeBlocks
 * joins the blocks, and a last pass gives tied values their shared rank. Score lookups go through
 * Prepare, which replaces the cached row when N changes. The request readers answer bad input with
 * false or null. The work arrays and score caches are thread_local, so callers on one thread share
 * them and a later call can overwrite what an earlier one left.
 */
#include "criteria/homogeneity/LocationStatistics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Exceptions.h"
#include "core/Log.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "distributions/D19Gamma.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "params/ParameterKeys.h"
#include "samples/Sample.h"

namespace {

// Merges the sorted blocks of out pairwise into one ascending run.
void MergeBlocks(std::vector<RankedValue>& out, std::vector<std::size_t>& ends) {
    thread_local std::vector<RankedValue> scratch;
    auto less = [](const RankedValue& a, const RankedValue& b) { return a.value < b.value; };
    std::size_t merged = ends.empty() ? 0 : ends[0];
    // ends holds cumulative ends, so the prefix up to merged is already sorted when block b joins
    // it: ends {3, 5, 9} merges [0, 3) with [3, 5), then [0, 5) with [5, 9). std::merge may not
    // write over its inputs, hence scratch; equal values keep the order of their samples.
    for (std::size_t b = 1; b < ends.size(); ++b) {
        scratch.resize(ends[b]);
        std::merge(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(merged),
                   out.begin() + static_cast<std::ptrdiff_t>(merged), out.begin() + static_cast<std::ptrdiff_t>(ends[b]),
                   scratch.begin(), less);
        std::copy(scratch.begin(), scratch.end(), out.begin());
        merged = ends[b];
    }
}

}  // namespace

std::vector<RankedValue>& ThreadRanked() {
    thread_local std::vector<RankedValue> ranked;
    return ranked;
}

bool PoolMidRanks(std::span<Sample* const> samples, std::vector<RankedValue>& out) {
    thread_local std::vector<std::size_t> ends;
    ends.clear();
    std::size_t total = 0;
    // Every sample is checked before out is resized, so a false return leaves out as it was.
    for (const Sample* s : samples) {
        if (s == nullptr || s->Count() <= 0) return false;
        total += static_cast<std::size_t>(s->Count());
        ends.push_back(total);
    }
    out.resize(total);
    std::size_t at = 0;
    for (std::size_t j = 0; j < samples.size(); ++j) {
        const Sample& s = *samples[j];
        for (int i = 0; i < s.Count(); ++i) out[at++] = RankedValue{s.OrderedXa(i), 0, static_cast<int>(j)};
    }
    MergeBlocks(out, ends);
    // Runs of exactly equal values share the mean of their ranks.
    for (std::size_t i = 0; i < total;) {
        std::size_t e = i + 1;
        while (e < total && out[e].value == out[i].value) ++e;
        // i is 0-based and e lies one past the run, so the run covers ranks i + 1 .. e: in 1, 2,
        // 2, 5 the tied pair has i = 1, e = 3 and rank 2.5.
        const double mid = (static_cast<double>(i + 1) + static_cast<double>(e)) / 2;
        for (std::size_t t = i; t < e; ++t) out[t].rank = mid;
        i = e;
    }
    return true;
}

void NormalScores::Prepare(int n) {
    // n_ starts at -1, so the first real size loads a row. A new size must also drop the
    // fourth-power sum, which belongs to the old row.
    if (n == n_) return;
    row_ = NormalScoreRow(kind_, n);
    fourthSummed_ = false;
    n_ = n;
}

double NormalScores::At(double r, int n) {
    Prepare(n);
    const double whole = std::floor(r);
    // Rank 3 reads row_[2]; a rank such as 2.5, shared by a tie over ranks 2 and 3, has no entry
    // in the row.
    if (whole == r && r >= 1 && r <= n) return row_[static_cast<int>(r) - 1];
    return MidRankNormalScore(kind_, r, n);
}

double NormalScores::SumOfSquares(int n) {
    Prepare(n);
    return row_ ? row_.SumOfSquares() : 0;
}

double NormalScores::SumOfFourthPowers(int n) {
    Prepare(n);
    if (!fourthSummed_) {
        sumFourth_ = 0;
        for (int r = 0; r < n; ++r) {
            const double z = row_[r];
            sumFourth_ += z * z * z * z;
        }
        fourthSummed_ = true;
    }
    return sumFourth_;
}

NormalScores& ThreadNormalScores() {
    thread_local NormalScores scores = NormalScores::VanDerWaerden();
    return scores;
}

NormalScores& ThreadBlomScores() {
    thread_local NormalScores scores = NormalScores::Blom();
    return scores;
}

double RecordMean(const Sample& sample) {
    const int n = sample.Count();
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += sample.xa(i);
    return sum / n;
}

RecordMoments MomentsOf(const Sample& sample) {
    RecordMoments m;
    const int n = sample.Count();
    // An empty sample keeps zero moments; RecordMean would divide by zero.
    if (n <= 0) return m;
    m.n = n;
    m.mean = RecordMean(sample);
    for (int i = 0; i < n; ++i) {
        const double d = sample.xa(i) - m.mean;
        m.ss += d * d;
    }
    return m;
}

bool ReadMeansPair(const ParametersSet& request, MeansPair& out) {
    const std::vector<Sample*>& samples = RequestSamples(request);
    if (samples.size() < 2 || samples[0] == nullptr || samples[1] == nullptr || samples[0]->Count() <= 0 ||
        samples[1]->Count() <= 0)
        return false;
    out.a = MomentsOf(*samples[0]);
    out.b = MomentsOf(*samples[1]);
    // The && stops at the first missing entry, so at most one line is logged. The moments in out
    // are already filled by then, even when the result is false.
    return ReadListEntry(request, ParamKey::MeanList, 0, out.mu1) && ReadListEntry(request, ParamKey::MeanList, 1, out.mu2);
}

double MeansPair::Standardised(double variance) const {
    // Means 5 and 3 with mu1 = 1, mu2 = 0 and variance 4 give (5 - 3 - 1) / 2 = 0.5. A zero or
    // negative variance makes the quotient infinite or NaN.
    return ComputedOrNot((a.mean - b.mean - mu1 + mu2) / std::sqrt(variance));
}

Distribution* NewChiSquareLaw(double df, bool shifted) {
    // The negated comparison refuses NaN as well as df <= 0.
    if (!(df > 0)) return nullptr;
    Distribution* law = new DScale(new D19(df * 0.5, 0), 2.0, 0);
    return shifted ? new DShift(law, 0.0, 0) : law;
}

bool ReadListEntry(const ParametersSet& request, const char* key, int index, double& out) {
    Parameter* p = request.Get(key);
    std::vector<double>* values = nullptr;
    // A parameter of another type counts as absent and is not read as a vector.
    if (p != nullptr && p->type == kParamVectorDouble) values = p->GetVectorDouble();
    if (values == nullptr || index < 0 || static_cast<std::size_t>(index) >= values->size()) {
        Logger::Instance()->Log(std::string("В \"") + key + "\" нет значения " + std::to_string(index) +
                                " для проверяемой выборки");
        return false;
    }
    out = (*values)[static_cast<std::size_t>(index)];
    return true;
}

const Sample* TestedSample(const ParametersSet& request, int& index) {
    try {
        index = request.GetSampleToTestIndex();
    } catch (const IllegalOperationException&) {
        Logger::Instance()->Log("\"SampleToTestIndex\" не является целым числом");
        return nullptr;
    }
    const std::vector<Sample*>& samples = RequestSamples(request);
    // The sign is tested before the cast, which would turn -1 into a huge position. index is
    // already assigned here, so the caller sees the rejected number.
    if (index < 0 || static_cast<std::size_t>(index) >= samples.size()) {
        Logger::Instance()->Log("\"SampleToTestIndex\" " + std::to_string(index) + " лежит вне \"SamplesList\"");
        return nullptr;
    }
    const Sample* s = samples[static_cast<std::size_t>(index)];
    return s != nullptr && s->Count() > 0 ? s : nullptr;
}
