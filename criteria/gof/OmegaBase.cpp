#include "criteria/gof/OmegaBase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/Log.h"
#include "distributions/DistrManager.h"

namespace {

bool IsCensoredType(int type) { return type >= 4 && type <= 9; }

// Exact samples: one distribution value per record, each weight unit at
// its own plotting position.
OmegaSquareRecord ExactRecords(const Sample& sample, const Distribution& law, OmegaParts parts) {
    const double n = static_cast<double>(sample.Volume());
    const double half = 0.5 / n;
    double cvm = 1.0 / (12.0 * n), ad = 0.0, p = 0.0;
    bool impossible = false;
    for (int i = 0; i < sample.Count(); ++i) {
        const double f = law.CheckedCdf(sample.OrderedXa(i));
        const std::int64_t w = sample.OrderedXaWeight(i);
        if (w <= 0) continue;
        // W runs over (2p + 1)/(2n) .. (2(p + w) - 1)/(2n).
        double sumW = 0.0;
        for (std::int64_t j = 0; j < w; ++j, p += 1.0) {
            const double W = (2.0 * p + 1.0) * half;
            if (parts != OmegaParts::AndersonDarling) cvm += (f - W) * (f - W);
            sumW += W;
        }
        if (parts == OmegaParts::CramerMises) continue;
        if (f <= 0.0 || f >= 1.0)
            impossible = true;
        else
            ad += sumW * std::log(f) + (static_cast<double>(w) - sumW) * std::log1p(-f);
    }
    const double A = impossible ? 2.0 * kGofInfinite : -(n + 2.0 * ad);
    return {cvm, cvm, A, A};
}

// Grouped and interval samples: position by position, the left bound at
// that position of the left-bound order against the right bound at that
// position of the right-bound order.
OmegaSquareRecord Uncensored(const Sample& sample, const Distribution& law) {
    const std::int64_t volume = sample.Volume();
    const double n = static_cast<double>(volume);
    GofUnitCursor left(sample, law, GofBound::Left), right(sample, law, GofBound::Right);
    left.StartAscending();
    right.StartAscending();
    double cvmOpt = 1.0 / (12.0 * n), cvmPes = cvmOpt, adOpt = 0.0, adPes = 0.0;
    for (std::int64_t p = 0; p < volume; ++p) {
        const double W = (2.0 * static_cast<double>(p) + 1.0) / (2.0 * n);
        const double fl = left.Next();
        const double fr = right.Next();
        if (fl > fr) LogGofMessage(kOmegaBoundsMessage);
        const double dl = (fl - W) * (fl - W), dr = (fr - W) * (fr - W);
        if (fl > W)
            cvmOpt += dl;
        else if (fr < W)
            cvmOpt += dr;
        cvmPes += std::max(dl, dr);
        if (fl >= 1.0 || fr <= 0.0)
            adOpt = -kGofInfinite;
        else
            adOpt += W * std::log(fr) + (1.0 - W) * std::log1p(-fl);
        if (fl <= 0.0 || fr >= 1.0)
            adPes = -kGofInfinite;
        else
            adPes += W * std::log(fl) + (1.0 - W) * std::log1p(-fr);
    }
    return {cvmOpt, cvmPes, -(n + 2.0 * adOpt), -(n + 2.0 * adPes)};
}

// One observed record of a censored sample: F at its bounds, the number of
// observations below it, and its weight.
struct ObservedPoint {
    double fa;
    double fb;
    double below;
    double weight;
};

// Censored samples: only the exact records are observed; the integral runs
// over the gaps between consecutive observed values, plus the gap beyond the
// observed range where the empirical function is known (above the last one
// under left censoring, below the first one under right censoring).
OmegaSquareRecord Censored(const Sample& sample, const Distribution& law) {
    const int type = sample.Type();
    const double n = static_cast<double>(sample.Volume());
    std::vector<ObservedPoint> points;
    points.reserve(static_cast<std::size_t>(sample.Count()));
    double c = 0.0;
    for (int i = 0; i < sample.Count(); ++i) {
        const Observation& o = sample.xi(sample.IndexByXa(i));
        const double w = static_cast<double>(o.weight);
        if (o.Kind() == Observation::KindExact)
            points.push_back({law.CheckedCdf(o.left), law.CheckedCdf(o.right), c, w});
        c += w;
    }
    const bool leftCensored = type == 4 || type == 7;
    const bool rightCensored = type == 5 || type == 8;
    double cvmOpt = 1.0 / (12.0 * n), cvmPes = cvmOpt, adOpt = 0.0, adPes = 0.0;
    bool infiniteOpt = false, infinitePes = false;
    if (!points.empty()) {
        // The gap beyond the observed range where the empirical function is
        // known: 1 above the last point, 0 below the first.
        if (leftCensored) {
            const double flOpt = points.back().fa, flPes = points.back().fb;
            if (flOpt > 0.0) adOpt = flOpt - 1.0 - std::log(flOpt); else infiniteOpt = true;
            if (flPes > 0.0) adPes = flPes - 1.0 - std::log(flPes); else infinitePes = true;
        } else if (rightCensored) {
            const double ffOpt = points.front().fb, ffPes = points.front().fa;
            if (ffOpt < 1.0) adOpt = -std::log1p(-ffOpt) - ffOpt; else infiniteOpt = true;
            if (ffPes < 1.0) adPes = -std::log1p(-ffPes) - ffPes; else infinitePes = true;
        }
    }
    if (sample.Count() < 2 || points.size() < 2) {
        LogGofMessage(kNoObservedValuesMessage);
    } else {
        for (std::size_t j = 0; j < points.size(); ++j) {
            const ObservedPoint& lo = points[j];
            if (lo.fa > lo.fb) {
                LogGofMessage(kOmegaBoundsMessage);
                break;
            }
            for (double k = lo.below; k < lo.below + lo.weight; k += 1.0) {
                const double W = (2.0 * k + 1.0) / (2.0 * n);
                const double dl = (lo.fa - W) * (lo.fa - W), dr = (lo.fb - W) * (lo.fb - W);
                if (lo.fa > W)
                    cvmOpt += dl;
                else if (lo.fb < W)
                    cvmOpt += dr;
                cvmPes += std::max(dl, dr);
            }
            if (j + 1 == points.size()) break;
            const ObservedPoint& up = points[j + 1];
            const double V = (lo.below + lo.weight) / n;
            // Optimist: the gap from the right bound below to the right bound
            // above, weighted on the other side from left bound to left bound.
            if (lo.fa < 1.0 && lo.fb > 0.0 && up.fb > 0.0 && up.fa < 1.0)
                adOpt += V * V * std::log(up.fb / lo.fb) + (1.0 - V) * (1.0 - V) * std::log((1.0 - lo.fa) / (1.0 - up.fa)) -
                         (up.fb - lo.fb);
            else
                infiniteOpt = true;
            if (lo.fa > 0.0 && lo.fb < 1.0 && up.fa > 0.0 && up.fb < 1.0)
                adPes += V * V * std::log(up.fa / lo.fa) + (1.0 - V) * (1.0 - V) * std::log((1.0 - lo.fb) / (1.0 - up.fb)) -
                         (up.fa - lo.fa);
            else
                infinitePes = true;
        }
    }
    // An integral that diverges is practically infinite, never 0.
    adOpt = infiniteOpt ? kGofInfinite : n * adOpt;
    adPes = infinitePes ? kGofInfinite : n * adPes;
    return {cvmOpt, cvmPes, adOpt, adPes};
}

}  // namespace

void LogGofMessage(const char* text) {
    if (Logger::IsEnabled(6, DistrManagerImpl::Instance()->GetLogConfig())) Logger::Instance()->Log(text);
}

OmegaSquareRecord OmegaSquareStatistics(const Sample& sample, const Distribution& law, OmegaParts parts) {
    OmegaSquareRecord r = sample.Type() == SampleType::Exact ? ExactRecords(sample, law, parts)
                          : IsCensoredType(sample.Type()) ? Censored(sample, law)
                                                          : Uncensored(sample, law);
    r.cvmOptimist = std::max(r.cvmOptimist, 0.0);
    r.cvmPessimist = std::max(r.cvmPessimist, 0.0);
    r.adOptimist = std::max(r.adOptimist, 0.0);
    r.adPessimist = std::max(r.adPessimist, 0.0);
    return r;
}

Observation Criterion_OmegaBase::StatisticObservation(ParametersSet* request) {
    const Sample* sample = SampleUnderTest(*request);
    const Distribution* law = FirstLaw(*request);
    if (sample == nullptr || law == nullptr) return Observation(0, kStatisticNotComputed, kStatisticNotComputed, 1);
    return StatisticFor(*sample, *law);
}
