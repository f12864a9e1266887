// Record accessors, ordered access, merging of repeated records, moments
// and quantiles of a sample.

#include <algorithm>
#include <cmath>

#include "core/TextUtils.h"
#include "samples/Sample.h"

namespace {

constexpr double kInf = Observation::Infinity;

bool Finite(double bound) { return bound > -kInf && bound < kInf; }

}  // namespace

bool Sample::BadIndex(int i, const char* operation) const {
    if (i >= 0 && i < header_.count) return false;
    Log(4, std::string(operation) + ": Выход индекса за границы массива");
    return true;
}

const Observation* Sample::Record(int i) const {
    if (inMemory_)
        return static_cast<std::size_t>(i) < observations_.size() ? &observations_[static_cast<std::size_t>(i)] : nullptr;
    if (store_ == nullptr) return nullptr;
    if (cachedIndex_ != i) ReadRecord(i);
    return cachedIndex_ == i ? &cache_ : nullptr;
}

template <class Change>
void Sample::SetField(int i, Change change) {
    if (inMemory_) {
        if (static_cast<std::size_t>(i) >= observations_.size()) return;
        change(observations_[static_cast<std::size_t>(i)]);
    }
    if (store_ == nullptr || !StoreForWriting()) return;
    if (inMemory_) {
        WriteRecord(i, observations_[static_cast<std::size_t>(i)]);
    } else if (Record(i) != nullptr) {
        change(cache_);
        WriteCachedRecord();
    }
}

double Sample::StoredXa(int i) const {
    if (BadIndex(i, "xa(get)")) return 0;
    const Observation* r = Record(i);
    return r != nullptr ? r->left : 0;
}

// Every setter of bounds or weights marks the cached moments and the kernel
// width stale: a flag store, where a recomputation per value would cost
// simulations O(n) a record. A pending kernel law is made first, of the
// records before the change; its width follows the records on the next use.
void Sample::xa(int i, double value) {
    if (BadIndex(i, "xa(set)")) return;
    SettleKernel();
    meanValid_ = varianceValid_ = false;
    kernelWidthStale_ = true;
    SetField(i, [value](Observation& r) { r.left = value; });
}

double Sample::StoredXb(int i) const {
    if (BadIndex(i, "xb(get)")) return 0;
    const Observation* r = Record(i);
    return r != nullptr ? r->right : 0;
}

void Sample::xb(int i, double value) {
    if (BadIndex(i, "xb(set)")) return;
    SettleKernel();
    meanValid_ = varianceValid_ = false;
    kernelWidthStale_ = true;
    SetField(i, [value](Observation& r) { r.right = value; });
}

double Sample::StoredXc(int i) const {
    if (BadIndex(i, "xc")) return 0;
    const Observation* r = Record(i);
    return r != nullptr ? (r->left + r->right) * 0.5 : 0;
}

std::int64_t Sample::StoredXs(int i) const {
    if (BadIndex(i, "xs(get)")) return 0;
    const Observation* r = Record(i);
    return r != nullptr ? r->weight : 0;
}

// The header's volume follows the weight by the change actually made.
void Sample::xs(int i, std::int64_t value) {
    if (BadIndex(i, "xs(set)")) return;
    SettleKernel();
    meanValid_ = varianceValid_ = false;
    kernelWidthStale_ = true;
    const std::int64_t before = xs(i);
    SetField(i, [value](Observation& r) { r.weight = value; });
    const std::int64_t after = xs(i);
    if (after != before) {
        header_.volume += after - before;
        if (store_ != nullptr && StoreForWriting()) WriteHeader();
    }
}

std::int32_t Sample::StoredXm(int i) const {
    if (BadIndex(i, "xm(get)")) return 0;
    const Observation* r = Record(i);
    return r != nullptr ? r->order : 0;
}

void Sample::xm(int i, std::int32_t value) {
    if (BadIndex(i, "xm(set)")) return;
    SettleKernel();
    SetField(i, [value](Observation& r) { r.order = value; });
}

int Sample::StoredXt(int i) const {
    if (BadIndex(i, "xt")) return Observation::KindUnbounded;
    const Observation* r = Record(i);
    return r != nullptr ? r->Kind() : Observation::KindUnbounded;
}

const Observation& Sample::StoredXi(int i) const {
    if (BadIndex(i, "xi(get)")) return cache_;
    const Observation* r = Record(i);
    return r != nullptr ? *r : cache_;
}

void Sample::xi(int i, const Observation& value) {
    if (BadIndex(i, "xi(set)")) return;
    SettleKernel();
    meanValid_ = varianceValid_ = false;
    kernelWidthStale_ = true;
    const Observation record(value.order, value.left, value.right, value.weight);
    if (inMemory_ && static_cast<std::size_t>(i) < observations_.size()) observations_[static_cast<std::size_t>(i)] = record;
    if (store_ != nullptr) WriteRecord(i, record);
}

int Sample::MergeRepeated() {
    const int n = header_.count;
    if (n <= 0) return 0;
    // Weights move between records, so the volume and the law stay as they are.
    const auto weight = [this](int i, std::int64_t w) { SetField(i, [w](Observation& o) { o.weight = w; }); };
    SettleKernel();
    int b = IndexByXa(0);
    Observation r = xi(b);
    int distinct = 1;
    for (int j = 1; j < n; ++j) {
        const int c = IndexByXa(j);
        const Observation current = xi(c);
        if (Observation::SameBounds(current, r)) {
            weight(b, xs(b) + current.weight);
            weight(c, 0);
        } else {
            r = current;
            b = c;
            ++distinct;
        }
    }
    if (distinct != n) Log(2, "В выборке повторялось " + ToString(n - distinct) + " набл.");
    return distinct;
}

int Sample::CountNonExact() const {
    int count = 0;
    ForEachRecord([&count](int, const Observation& r) {
        if (r.Kind() != Observation::KindExact) ++count;
    });
    return count;
}

void Sample::RefreshBoundsFromData() {
    SettleKernel();
    const int n = header_.count;
    if (n <= 0) return;
    header_.lower = OrderedXb(0);
    header_.upper = OrderedXa(n - 1);
}

double Sample::Mean() {
    if (!meanValid_) ComputeMoments();
    return mean_;
}

double Sample::Variance() {
    if (!varianceValid_) ComputeMoments();
    return variance_;
}

void Sample::ComputeMoments() const {
    // Each term counts with its record's weight, so that a grouped or
    // censored sample has the moments of the data its frequencies stand for.
    const int n = header_.count;
    const int type = header_.type;
    long double m = 0, s2 = 0;
    if (type == SampleType::Exact) {
        const long double V = static_cast<long double>(header_.volume);
        // Compensated double sums (Knuth's two-sum, products split exactly
        // by fma when a weight is not 1) carry about 106 bits, more than long
        // double sums, and cost no x87 stores and loads per record (every
        // simulated sample comes here).
        auto add = [](double& total, double& error, double term) {
            const double t = total + term;
            const double back = t - total;
            error += (total - (t - back)) + (term - back);
            total = t;
        };
        double sum = 0, sumError = 0;
        ForEachRecord([&](int, const Observation& r) {
            if (r.weight == 1) {
                add(sum, sumError, r.left);
            } else {
                const double w = static_cast<double>(r.weight);
                const double p = w * r.left;
                add(sum, sumError, p);
                sumError += std::fma(w, r.left, -p);
            }
        });
        double mean = sum + sumError, meanLow = 0;
        const double volume = static_cast<double>(V);
        if (V >= 1) {
            mean = (sum + sumError) / volume;
            meanLow = (std::fma(-mean, volume, sum) + sumError) / volume;
        }
        double squares = 0, squaresError = 0;
        ForEachRecord([&](int, const Observation& r) {
            const double d = (r.left - mean) - meanLow;
            add(squares, squaresError, static_cast<double>(r.weight) * (d * d));
        });
        m = static_cast<long double>(mean) + meanLow;
        s2 = static_cast<long double>(squares) + squaresError;
        if (V - 1 >= 1) s2 /= V - 1;
    } else {
        // fn(term in the mean, term in the variance, weight) for every term.
        auto forEachTerm = [&](auto&& fn) {
            if (type == SampleType::Cens_random_right) {
                ForEachRecord([&](int, const Observation& r) {
                    if (r.right < kInf) fn(r.left, r.left, r.weight);
                });
                return;
            }
            if (type < SampleType::Interval || type > SampleType::Cens_II_two || n < 1) return;
            if (n == 1) {  // one record is both ends: its centre, when it has one
                const Observation& r = xi(0);
                if (Finite(r.left) && Finite(r.right)) fn(xc(0), xc(0), r.weight);
                return;
            }
            const double first = OrderedXa(0);
            if (first > -kInf) {
                const std::int64_t w = OrderedXaWeight(0);
                if (type == SampleType::Interval) fn(OrderedXc(0), OrderedXc(0), w);
                else if (type == SampleType::Grouped) fn(first, first, w);
                else fn(first, OrderedXc(0), w);
            }
            for (int i = 1; i <= n - 2; ++i) {
                const double c = OrderedXc(i);
                fn(c, c, OrderedXcWeight(i));
            }
            const double last = OrderedXb(n - 1);
            if (last < kInf) {
                const std::int64_t w = OrderedXbWeight(n - 1);
                if (type == SampleType::Interval) fn(OrderedXc(n - 1), OrderedXc(n - 1), w);
                else if (type == SampleType::Grouped) fn(last, last, w);
                else fn(last, OrderedXc(n - 1), w);
            }
        };
        long double total = 0;
        forEachTerm([&](double forMean, double, std::int64_t w) {
            total += static_cast<long double>(w);
            m += static_cast<long double>(w) * forMean;
        });
        if (total > 0) m /= total;
        forEachTerm([&](double, double forVariance, std::int64_t w) {
            const long double d = forVariance - m;
            s2 += static_cast<long double>(w) * d * d;
        });
        if (total >= 2) s2 /= total - 1;
    }
    mean_ = static_cast<double>(m);
    variance_ = static_cast<double>(s2);
    meanValid_ = true;
    varianceValid_ = true;
}

double Sample::IntervalQuantile(double p) const {
    const int n = header_.count;
    const double V = static_cast<double>(header_.volume);
    if (n <= 0 || !(V > 0)) return 0;
    // The next position of positive weight: a record merged away stands for
    // no observation and must not enter a midpoint.
    auto nextValue = [&](int i, bool left) {
        for (int j = i + 1; j < n; ++j)
            if ((left ? OrderedXaWeight(j) : OrderedXbWeight(j)) > 0) return left ? OrderedXa(j) : OrderedXb(j);
        return left ? OrderedXa(i) : OrderedXb(i);
    };
    double qa = 0, qb = 0;
    bool fixedA = false, fixedB = false;
    std::int64_t A = 0, B = 0;
    // Both halves are walked to their own quantile: the right-bound sums may
    // pass p before the left-bound sums do.
    for (int i = 0; i < n && !(fixedA && fixedB); ++i) {
        if (!fixedA) {
            A += OrderedXaWeight(i);
            const double share = static_cast<double>(A) / V;
            if (share == p) {
                qa = (OrderedXa(i) + nextValue(i, true)) * 0.5;
                fixedA = true;
            } else if (share > p) {
                qa = OrderedXa(i);
                fixedA = true;
            }
        }
        if (!fixedB) {
            B += OrderedXbWeight(i);
            const double share = static_cast<double>(B) / V;
            if (share == p) {
                qb = (OrderedXb(i) + nextValue(i, false)) * 0.5;
                fixedB = true;
            } else if (share > p) {
                qb = OrderedXb(i);
                fixedB = true;
            }
        }
    }
    return (qa + qb) * 0.5;
}

int Sample::FillQuantiles(double* out, int k) const {
    for (int i = 1; i <= k; ++i) out[i - 1] = IntervalQuantile(static_cast<double>(i) / (k + 1));
    return k + 1;
}

double Sample::AbsoluteError() const { return header_.abs_err; }
