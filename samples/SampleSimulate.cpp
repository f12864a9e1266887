// Simulated samples by sample type. Every random number comes from the
// generator of the law being drawn (the sample's own when there is no law),
// so a seeded law gives the same sample on any thread and in any split of
// the work.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <typeinfo>
#include <vector>

#include "core/Log.h"
#include "core/Rng.h"
#include "core/TextUtils.h"
#include "samples/Sample.h"

namespace {

bool AscendingFinite(const double* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(values[i])) return false;
        if (i > 0 && values[i] < values[i - 1]) return false;
    }
    return true;
}

// A censoring count from the bounds array, truncated toward zero; -1 when it
// is not a number of observations.
std::int64_t CountOf(double value) {
    if (!(value >= 0) || value > static_cast<double>(std::numeric_limits<std::int32_t>::max())) return -1;
    return static_cast<std::int64_t>(value);
}

// The status text names the records of the last sample at most five times a
// second: simulation studies make thousands of samples a second.
bool StatusDue() {
    static std::atomic<std::int64_t> last{0};
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    std::int64_t before = last.load(std::memory_order_relaxed);
    return now - before >= 200 && last.compare_exchange_strong(before, now, std::memory_order_relaxed);
}

}  // namespace

int Sample::Simulate(Distribution* law, bool inMemory, double* bounds, int boundCount, Distribution* censoringLaw) {
    SettleKernel();
    const std::int64_t N = header_.count;
    const std::int64_t V = header_.volume;
    const double L = header_.lower, U = header_.upper;
    const double a = header_.abs_err, r = header_.rel_err;
    const int type = header_.type;
    constexpr std::int64_t kMaxRecords = std::numeric_limits<std::int32_t>::max();

    double last = 0, lastCensoring = 0;
    auto draw = [&]() { return law != nullptr ? (last = law->Random()) : last; };
    auto drawCensoring = [&]() {
        return censoringLaw != nullptr ? (lastCensoring = censoringLaw->Random()) : lastCensoring;
    };
    std::int64_t G = 0;
    bool failed = false;
    bool simulated = false;
    auto storage = [&](std::int64_t records) {
        header_.count = static_cast<std::int32_t>(records);
        simulated = true;
        // Every case below writes each record it asks storage for.
        if (CreateStorage(inMemory, true) == 0) failed = true;
        return !failed;
    };
    // A plain sample in memory takes its records straight into its array,
    // as its setter would (the moments are marked stale at the end); a view
    // keeps its own copy of the values and is given them by its setter.
    const bool direct = typeid(*this) == typeid(Sample);
    auto put = [&](std::int64_t j, const Observation& r) {
        if (direct && inMemory_ && store_ == nullptr && static_cast<std::uint64_t>(j) < observations_.size())
            observations_[static_cast<std::size_t>(j)] = r;
        else
            xi(static_cast<int>(j), r);
    };
    auto exact = [&](std::int64_t j, std::int64_t order, double x) {
        put(j, Observation(static_cast<std::int32_t>(order), x, x, 1));
        ++G;
    };
    const bool sizesValid = N >= 0 && N <= kMaxRecords && V >= 0;

    switch (sizesValid ? type : -1) {
    case SampleType::Exact: {
        if (!storage(N)) break;
        if (law == nullptr) {
            for (std::int64_t j = 0; j < N; ++j) exact(j, j + 1, draw());
            break;
        }
        // The draws a block at a time, in one call of the law. Records in
        // the array are written field by field: a record built whole on the
        // stack and copied would wait on the stores of its parts.
        const bool intoArray = direct && inMemory_ && store_ == nullptr && observations_.size() >= static_cast<std::uint64_t>(N);
        constexpr std::int64_t kBlock = 256;
        double values[kBlock];
        for (std::int64_t first = 0; first < N; first += kBlock) {
            const std::int64_t count = N - first < kBlock ? N - first : kBlock;
            law->RandomValues(values, static_cast<std::size_t>(count));
            if (intoArray) {
                Observation* records = observations_.data() + first;
                for (std::int64_t k = 0; k < count; ++k) {
                    Observation& o = records[k];
                    o.order = static_cast<std::int32_t>(first + k + 1);
                    o.padding = 0;
                    o.left = values[k];
                    o.right = values[k];
                    o.weight = 1;
                }
                G += count;
            } else {
                for (std::int64_t k = 0; k < count; ++k) exact(first + k, first + k + 1, values[k]);
            }
        }
        break;
    }

    case SampleType::Interval: {
        if (!storage(N)) break;
        RNG& errors = law != nullptr ? law->GetRNG() : GetRNG();
        for (std::int64_t j = 0; j < N; ++j) {
            const double x = draw();
            const double ua = a != 0 ? -a + 2 * a * static_cast<double>(errors.NextDouble()) : 0;
            const double ur = r != 0 ? -r + 2 * r * static_cast<double>(errors.NextDouble()) : 0;
            const double measured = (1 + ur) * x + ua;
            const double d = std::abs(measured) * r + a;
            put(j, Observation(static_cast<std::int32_t>(j + 1), measured - d, measured + d, 1));
            ++G;
        }
        break;
    }

    case SampleType::Party:
    case SampleType::Grouped: {
        const std::int64_t k = boundCount;
        const std::int64_t records = type == SampleType::Grouped ? k : N;
        if (bounds == nullptr || k < 2 || records < k || V < records - k || !AscendingFinite(bounds, boundCount - 1))
            break;
        if (!storage(records)) break;
        std::vector<std::int64_t> counts(static_cast<std::size_t>(k), 0);
        const double* inner = bounds;
        const double* innerEnd = bounds + (k - 1);
        for (std::int64_t t = V - (records - k); t > 0; --t) {
            const double x = draw();
            ++G;
            // The first group whose right bound is not below x: a value on a
            // boundary counts in the lower group.
            const std::size_t j = static_cast<std::size_t>(std::lower_bound(inner, innerEnd, x) - inner);
            if (!(x >= L) || !(x <= U)) continue;
            ++counts[j];
        }
        for (std::int64_t j = 0; j < k; ++j) {
            const double left = j == 0 ? L : bounds[j - 1];
            const double right = j == k - 1 ? U : bounds[j];
            put(j, Observation(static_cast<std::int32_t>(j + 1), left, right, counts[static_cast<std::size_t>(j)]));
        }
        for (std::int64_t j = k; j < records; ++j) exact(j, j + 1, draw());
        break;
    }

    case SampleType::Cens_I_left:
    case SampleType::Cens_I_right:
    case SampleType::Cens_I_two: {
        const bool two = type == SampleType::Cens_I_two;
        if (bounds == nullptr || boundCount != (two ? 3 : 2)) break;
        const double c1 = bounds[0];
        const double c2 = two ? bounds[1] : bounds[0];
        std::vector<double> kept;
        kept.reserve(static_cast<std::size_t>(N));
        std::int64_t low = 0, high = 0;
        for (std::int64_t t = 0; t < N; ++t) {
            const double x = draw();
            if (type != SampleType::Cens_I_right && x < c1) ++low;
            else if (type != SampleType::Cens_I_left && x > c2) ++high;
            else kept.push_back(x);
        }
        const std::int64_t front = two ? 2 : 1;
        if (!storage(static_cast<std::int64_t>(kept.size()) + front)) break;
        if (type == SampleType::Cens_I_right) {
            put(0, Observation(1, c1, U, high));
        } else {
            put(0, Observation(1, L, c1, low));
            if (two) put(1, Observation(2, c2, U, high));
        }
        G += low + high;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const std::int64_t j = static_cast<std::int64_t>(i) + front;
            exact(j, j + 1, kept[i]);
        }
        break;
    }

    case SampleType::Cens_II_left:
    case SampleType::Cens_II_right:
    case SampleType::Cens_II_two: {
        const bool two = type == SampleType::Cens_II_two;
        if (bounds == nullptr || boundCount != (two ? 3 : 2) || V > kMaxRecords) break;
        const std::int64_t m1 = CountOf(bounds[0]);
        const std::int64_t m2 = two ? CountOf(bounds[1]) : 0;
        // Every censored group holds at least one value and they leave none
        // outside the drawn values.
        if (m1 < 1 || (two && m2 < 1) || m1 + m2 > V) break;
        std::vector<double> s(static_cast<std::size_t>(V));
        for (double& x : s) x = draw();
        SortReals(s.data(), 0, static_cast<int>(V) - 1);
        auto at = [&](std::int64_t t) { return s[static_cast<std::size_t>(t)]; };
        if (type == SampleType::Cens_II_left) {
            if (!storage(V - m1 + 1)) break;
            put(0, Observation(0, L, at(m1 - 1), m1));
            G += m1;
            for (std::int64_t t = m1; t < V; ++t) exact(t - m1 + 1, t + 1, at(t));
        } else if (type == SampleType::Cens_II_right) {
            if (!storage(V - m1 + 1)) break;
            put(0, Observation(0, at(V - m1), U, m1));
            G += m1;
            for (std::int64_t t = 0; t < V - m1; ++t) exact(t + 1, t + 1, at(t));
        } else {
            if (!storage(V - m1 - m2 + 2)) break;
            put(0, Observation(0, L, at(m1 - 1), m1));
            put(1, Observation(0, at(V - m2), U, m2));
            G += m1 + m2;
            for (std::int64_t t = m1; t < V - m2; ++t) exact(t - m1 + 2, t + 1, at(t));
        }
        break;
    }

    case SampleType::Cens_random_right: {
        if (V > kMaxRecords) break;
        // Censored values gather in front: one that comes after complete
        // values takes the place of the first of them, which moves back.
        std::vector<double> values(static_cast<std::size_t>(V));
        std::size_t censored = 0;
        for (std::size_t t = 0; t < values.size(); ++t) {
            const double x = draw();
            const double c = drawCensoring();
            if (c >= x) {
                values[t] = x;
            } else {
                values[t] = values[censored];
                values[censored++] = c;
            }
        }
        if (!storage(V)) break;
        if (bounds != nullptr) bounds[0] = static_cast<double>(censored);
        for (std::size_t j = 0; j < values.size(); ++j) {
            const auto order = static_cast<std::int32_t>(j + 1);
            if (j < censored) {
                put(static_cast<std::int64_t>(j), Observation(order, values[j], U, 1));
                ++G;
            } else {
                exact(static_cast<std::int64_t>(j), order, values[j]);
            }
        }
        break;
    }

    default:
        break;
    }
    if (failed) return 0;
    if (!simulated) {
        // Nothing to draw: an empty sample.
        header_.count = 0;
        AllocateIndexes();
    }
    header_.volume = G;
    meanValid_ = varianceValid_ = false;
    if (store_ != nullptr) WriteHeader();
    if (LogEnabled(2) && StatusDue()) SetStatusText(ToString(header_.count));
    return 1;
}
