// Zhang's likelihood-ratio tests that k samples share one continuous law:
// Zk, the largest weighted Kullback-Leibler distance over the pooled order;
// Za, an Anderson-Darling type sum; Zc, a Cramer-von Mises type sum. No
// limiting law is known: they are decided against a simulated law.
//
// Ties are broken by the sample's place in the list and then the record's,
// so a statistic repeats on the same data. A list without samples, or with
// an empty one, gives -1e100.

#include <algorithm>
#include <cmath>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "samples/Sample.h"

// Turns a request's samples into pooled ranks and reduces those ranks to one number in three ways,
// one criterion class for each. Every Statistic first calls Rank on the thread's single ZhangRanks
// and gives up when it fails. Zk and Za then walk the pooled positions while the samples'
// distribution functions are kept up to date; Zc reads the ranks directly. The next call on the
// same thread overwrites these buffers, so nothing may be kept from them. Zk rejects for large
// values, Za and Zc for small ones.
class Criterion_KZhangHomodenZk
    : public NamedCriterion<Criterion_KZhangHomodenZk, Criterion_StatisticDistributionBased,
                            "Criterion_KZhangHomodenZk"> {
public:
    Criterion_KZhangHomodenZk();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Always null.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

class Criterion_KZhangHomodenZa
    : public NamedCriterion<Criterion_KZhangHomodenZa, Criterion_StatisticDistributionBased,
                            "Criterion_KZhangHomodenZa"> {
public:
    Criterion_KZhangHomodenZa();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};

class Criterion_KZhangHomodenZc
    : public NamedCriterion<Criterion_KZhangHomodenZc, Criterion_StatisticDistributionBased,
                            "Criterion_KZhangHomodenZc"> {
public:
    Criterion_KZhangHomodenZc();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};

namespace {

// The pooled ranks of every sample, ascending, from 1; per thread.
struct ZhangRanks {
    struct Elem {
        double value;
        // Position of the sample in the request's list; it later selects the entry of ranks.
        int sample;
    };
    std::vector<Elem> pooled;
    std::vector<std::vector<int>> ranks;  // ranks[l]: the n_l ranks of sample l
    int total = 0;
};

// Fills the ranks; false for no samples or an empty one. Ties keep the
// sample-then-record order of the pooled array (stable sort).
bool Rank(const ParametersSet& request, ZhangRanks& z) {
    const std::vector<Sample*>& samples = RequestSamples(request);
    if (samples.empty()) return false;
    z.pooled.clear();
    for (std::size_t l = 0; l < samples.size(); ++l) {
        const Sample* s = samples[l];
        // Leaves z half filled: pooled holds the earlier samples while ranks are still those of
        // the previous call, so a caller must not read z after false.
        if (s == nullptr || s->Count() <= 0) return false;
        for (int i = 0; i < s->Count(); ++i) z.pooled.push_back({s->xa(i), static_cast<int>(l)});
    }
    std::stable_sort(z.pooled.begin(), z.pooled.end(),
                     [](const ZhangRanks::Elem& a, const ZhangRanks::Elem& b) { return a.value < b.value; });
    z.ranks.resize(samples.size());
    // The lists survive from the previous request on this thread; without clearing them, old ranks
    // would mix with the new ones.
    for (std::vector<int>& r : z.ranks) r.clear();
    z.total = static_cast<int>(z.pooled.size());
    // Since j only grows, each list comes out ascending, which the walk below and Zc both rely on.
    // Samples {1, 3} and {2} give ranks {1, 3} and {2}.
    for (int j = 0; j < z.total; ++j) z.ranks[static_cast<std::size_t>(z.pooled[static_cast<std::size_t>(j)].sample)].push_back(j + 1);
    return true;
}

// Separate buffers for each thread let statistics be computed in parallel, and repeated calls
// reuse the memory already allocated.
ZhangRanks& ThreadRanks() {
    thread_local ZhangRanks z;
    return z;
}

// Walks the pooled positions j = 1 .. N, handing each to term(j, F) after
// the empirical distribution functions F_l of the samples have been set.
template <class Term>
void WalkDistributionFunctions(const ZhangRanks& z, std::vector<double>& f, Term term) {
    const std::size_t k = z.ranks.size();
    // passed[l] counts the records of sample l at or before position j.
    thread_local std::vector<int> passed;
    passed.assign(k, 0);
    f.assign(k, 0.0);
    for (int j = 1; j <= z.total; ++j) {
        for (std::size_t l = 0; l < k; ++l) {
            const std::vector<int>& r = z.ranks[l];
            const int n = static_cast<int>(r.size());
            int& c = passed[l];
            // The ranks ascend, so only the first one not yet passed can equal j; c < n stops the
            // lookup once the sample is used up.
            if (c < n && r[static_cast<std::size_t>(c)] == j) {
                ++c;
                // The sample's own record counts as half passed. For {1, 3} and {2}, the first
                // sample's F runs 0.25, 0.5, 0.75 and the second's 0, 0.5, 1 over j = 1, 2, 3.
                f[l] = (c - 0.5) / n;
            } else {
                f[l] = static_cast<double>(c) / n;
            }
        }
        // Called only after F is set for every sample at j, because term reads the whole of f, the
        // vector its caller passed in.
        term(j);
    }
}

void DeclareAnySamples(ParametersSet& declared) { DeclareSamples(declared, kAnySamples); }

constexpr char kZkText[] = "Критерий Жанга Zk (К выборок)";
constexpr char kZaText[] = "Критерий Жанга Za (К выборок)";
constexpr char kZcText[] = "Критерий Жанга Zc (К выборок)";

}  // namespace

// ---- Zk ----

Criterion_KZhangHomodenZk::Criterion_KZhangHomodenZk() {
    SetHomogeneityInfo(info, kZkText, kZkText, kZkText, kCategoryHomogeneity, 1);
    DeclareParameters();
}
void Criterion_KZhangHomodenZk::DeclareParameters() { DeclareAnySamples(declaredParameters); }
int Criterion_KZhangHomodenZk::CriticalRegionKind() const { return kRightTail; }
Distribution* Criterion_KZhangHomodenZk::LimitingLaw(ParametersSet*) { return nullptr; }

double Criterion_KZhangHomodenZk::Statistic(ParametersSet* request) {
    ZhangRanks& z = ThreadRanks();
    if (!Rank(*request, z)) return kStatisticNotComputed;
    thread_local std::vector<double> f;
    const double big = z.total;
    // Zero is a sound start: each position's sum is a weighted divergence and not negative beyond
    // rounding. A single sample has F equal to the pooled function everywhere, giving 0.
    double zk = 0;
    WalkDistributionFunctions(z, f, [&](int j) {
        // The half step keeps this strictly between 0 and 1, so the divisions and logarithms below
        // stay finite.
        const double pooled = (j - 0.5) / big;
        double a = 0;
        for (std::size_t l = 0; l < f.size(); ++l) {
            const double fl = f[l];
            const double n = static_cast<double>(z.ranks[l].size());
            double t;
            // F is 0 before a sample's first record and 1 after its last. The term whose factor
            // vanishes is dropped there, as 0 times log 0 would give NaN and spoil the sum.
            if (std::fabs(fl / pooled) < 1e-12)
                t = (1 - fl) * std::log((1 - fl) / (1 - pooled));
            else if (std::fabs(1 - fl) < 1e-12)
                t = fl * std::log(fl / pooled);
            else
                t = fl * std::log(fl / pooled) + (1 - fl) * std::log((1 - fl) / (1 - pooled));
            a += n * t;
        }
        // For {1, 3} and {2} the sums are about 0.227, 0 and 0.227, so Zk is 0.227.
        zk = std::max(zk, a);
    });
    return zk;
}

// ---- Za ----

Criterion_KZhangHomodenZa::Criterion_KZhangHomodenZa() {
    SetHomogeneityInfo(info, kZaText, kZaText, kZaText, kCategoryHomogeneity, 1);
    DeclareParameters();
}
void Criterion_KZhangHomodenZa::DeclareParameters() { DeclareAnySamples(declaredParameters); }
// Samples lying apart push their F towards 0 or 1, where the entropy terms vanish, so small values
// speak against a common law.
int Criterion_KZhangHomodenZa::CriticalRegionKind() const { return kLeftTail; }
Distribution* Criterion_KZhangHomodenZa::LimitingLaw(ParametersSet*) { return nullptr; }

double Criterion_KZhangHomodenZa::Statistic(ParametersSet* request) {
    ZhangRanks& z = ThreadRanks();
    if (!Rank(*request, z)) return kStatisticNotComputed;
    thread_local std::vector<double> f;
    const int big = z.total;
    long double sum = 0;
    WalkDistributionFunctions(z, f, [&](int j) {
        // N squared times F(1 - F) of the pooled law, never zero: for N = 3 it is 1.25, 2.25,
        // 1.25, so both ends of the order weigh more.
        const double weight = (j - 0.5) * ((big - j) + 0.5);
        for (std::size_t l = 0; l < f.size(); ++l) {
            const double fl = f[l];
            const double n = static_cast<double>(z.ranks[l].size());
            double u;
            // At F = 0 or 1 the term is 0; the branches avoid taking log 0.
            if (std::fabs(fl) < 1e-12 || fl == 0)
                u = (1 - fl) * std::log(1 - fl);
            else if (std::fabs(1 - fl) < 1e-12 || fl == 1)
                u = fl * std::log(fl);
            else
                u = fl * std::log(fl) + (1 - fl) * std::log(1 - fl);
            sum += n * u / weight;
        }
    });
    // Each u is zero or negative, so the sign change makes the statistic non-negative; {1, 3} and
    // {2} give about 2.724.
    return static_cast<double>(-sum);
}

// ---- Zc ----

Criterion_KZhangHomodenZc::Criterion_KZhangHomodenZc() {
    SetHomogeneityInfo(info, kZcText, kZcText, kZcText, kCategoryHomogeneity, 1);
    DeclareParameters();
}
void Criterion_KZhangHomodenZc::DeclareParameters() { DeclareAnySamples(declaredParameters); }
int Criterion_KZhangHomodenZc::CriticalRegionKind() const { return kLeftTail; }
Distribution* Criterion_KZhangHomodenZc::LimitingLaw(ParametersSet*) { return nullptr; }

double Criterion_KZhangHomodenZc::Statistic(ParametersSet* request) {
    ZhangRanks& z = ThreadRanks();
    if (!Rank(*request, z)) return kStatisticNotComputed;
    const double big = z.total;
    long double sum = 0;
    for (const std::vector<int>& r : z.ranks) {
        const double n = static_cast<double>(r.size());
        for (std::size_t i = 1; i <= r.size(); ++i) {
            // The argument equals (n - i + 0.5) / (i - 0.5), which is positive for i from 1 to n.
            // A sample of one record gives log 1 = 0 and adds nothing.
            const double own = std::log(n / (static_cast<double>(i) - 0.5) - 1);
            // For {1, 3} and {2}, the first sample adds log 3 · log 5 twice, about 3.536 in all,
            // and the statistic is 3.536 / 3, about 1.179.
            const double pooled = std::log(big / (r[i - 1] - 0.5) - 1);
            sum += static_cast<long double>(own) * pooled;
        }
    }
    return static_cast<double>(sum / big);
}

namespace {
// One initialisation registers the three, in the order Zk, Za, Zc.
struct ZhangRegistrars {
    // Statements in a body run in sequence, which fixes the order; being static, the registrars
    // outlive this constructor.
    ZhangRegistrars() {
        static CriterionRegistrar zk(new Criterion_KZhangHomodenZk);
        static CriterionRegistrar za(new Criterion_KZhangHomodenZa);
        static CriterionRegistrar zc(new Criterion_KZhangHomodenZc);
    }
} zhangRegistrars;
}  // namespace
