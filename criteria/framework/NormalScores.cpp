/*
 * Computes vectors of normal scores and shares the common sizes among threads. A NormalScoreRow
 * asks the process store for a row when n is below kNormalScoreStoredSizes and otherwise has
 * BuildNormalScores make one that it owns. The store calls the same builder on a first request, so
 * both routes give the same layout of n values followed by their sum of squares. Scores of single
 * ranks bypass the rows and go straight to the core quantile.
 */
#include "criteria/framework/NormalScores.h"

#include <array>
#include <atomic>
#include <cmath>
#include <vector>

#include "core/NormalQuantile.h"
#include "core/Sync.h"
#include "distributions/D9Normal.h"

namespace {

// The four-step differences set this limit: at n = 8 the first four cells reach U(8) and the last
// four reach back to U(1), while n = 7 would need U(8) past the end.
constexpr int kZhangSmallest = 8;

// Only the lower half is computed and the upper is its exact negative. For n = 5 the probabilities
// 0.625/5.25 and 1.625/5.25 fill cells 0 and 1, then cells 4 and 3.
void Blom(int n, double* m) {
    const D9 normal;
    for (int i = 1; i <= n / 2; ++i) {
        const double score = normal.Quantile((i - 0.375) / (n + 0.25));
        m[i - 1] = score;
        m[n - i] = -score;
    }
    // The middle probability is exactly 1/2, so its score is set to 0 without a quantile call.
    if (n % 2 == 1) m[n / 2] = 0;
}

// Zhang's a: 1/((u_i - u_1)(n - 1)) and a_1 = -Σ a_i; b: the differences of
// the reciprocal four-step spacings, one-sided in the first and last four.
void Zhang(NormalScoreKind kind, int n, double* w) {
    std::vector<double> u(static_cast<std::size_t>(n));
    Blom(n, u.data());
    auto U = [&](int i) { return u[static_cast<std::size_t>(i - 1)]; };
    if (kind == NormalScoreKind::ZhangA) {
        double sum = 0;
        // Starts at 2 because U(1) - U(1) would divide by zero; w[0] then makes the weights sum to
        // zero.
        for (int i = 2; i <= n; ++i) sum += w[i - 1] = 1 / ((U(i) - U(1)) * (n - 1));
        w[0] = -sum;
        return;
    }
    for (int i = 1; i <= 4; ++i) w[i - 1] = 1 / ((U(i) - U(i + 4)) * (n - 4));
    // Empty at n = 8, where the two one-sided loops already cover all the cells.
    for (int i = 5; i <= n - 4; ++i) w[i - 1] = (1 / (U(i) - U(i + 4)) - 1 / (U(i - 4) - U(i))) / (n - 4);
    for (int i = n - 3; i <= n; ++i) w[i - 1] = 1 / ((U(i) - U(i - 4)) * (n - 4));
}

class Store {
public:
    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store() {
        for (auto& kind : slots_)
            for (auto& slot : kind) delete[] slot.load(std::memory_order_acquire);
    }

    // The indices are not checked: n must lie in 0 … kNormalScoreStoredSizes - 1. A null result is
    // not remembered, so asking again for a kind without a row takes the mutex again.
    const double* Row(NormalScoreKind kind, int n) {
        std::atomic<const double*>& slot = slots_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(n)];
        if (const double* row = slot.load(std::memory_order_acquire)) return row;
        syscore::AutoLock lock(mutex_);
        // Another thread may have built the row while this one waited for the mutex.
        if (const double* row = slot.load(std::memory_order_acquire)) return row;
        // The slot takes over the array; the store's destructor frees it.
        const double* row = BuildNormalScores(kind, n).release();
        if (row != nullptr) {
            built_.fetch_add(1, std::memory_order_relaxed);
            slot.store(row, std::memory_order_release);
        }
        return row;
    }

    int Built() const { return built_.load(std::memory_order_relaxed); }

private:
    std::array<std::array<std::atomic<const double*>, kNormalScoreStoredSizes>, kNormalScoreKinds> slots_{};
    syscore::Mutex mutex_;
    std::atomic<int> built_{0};
};

Store& TheStore() {
    static Store store;
    return store;
}

// Made during static initialisation, before any thread asks it.
Store& processStore = TheStore();

}  // namespace

std::unique_ptr<double[]> BuildNormalScores(NormalScoreKind kind, int n) {
    if (n < 1) return nullptr;
    if ((kind == NormalScoreKind::ZhangA || kind == NormalScoreKind::ZhangB) && n < kZhangSmallest) return nullptr;
    std::unique_ptr<double[]> row(new double[static_cast<std::size_t>(n) + 1]);
    double* v = row.get();
    const D9 normal;
    switch (kind) {
        case NormalScoreKind::Blom:
            Blom(n, v);
            break;
        case NormalScoreKind::BlomSpacingReciprocal: {
            std::vector<double> m(static_cast<std::size_t>(n));
            Blom(n, m.data());
            // At n = 1 there is no spacing and the loop does nothing, leaving the single 0 below.
            for (int i = 0; i + 1 < n; ++i) v[i] = 1 / (m[static_cast<std::size_t>(i) + 1] - m[static_cast<std::size_t>(i)]);
            v[n - 1] = 0;
            break;
        }
        case NormalScoreKind::Filliben: {
            const double last = std::pow(0.5, 1.0 / n);
            for (int i = 1; i <= n; ++i) {
                // The test for i == 1 comes first, so n = 1 gives 1 - 0.5 = 0.5 and a score of 0.
                const double M = i == 1 ? 1 - last : i == n ? last : (i - 0.3175) / (n + 0.365);
                v[i - 1] = normal.Quantile(M);
            }
            break;
        }
        case NormalScoreKind::BlomByRank:
            for (int r = 1; r <= n; ++r) v[r - 1] = normal.Quantile((r - 0.375) / (n + 0.25));
            break;
        case NormalScoreKind::Plotting:
        case NormalScoreKind::PlottingDensity:
            for (int i = 1; i <= n; ++i) {
                const double q = normal.Quantile(static_cast<double>(i) / (n + 1));
                v[i - 1] = kind == NormalScoreKind::Plotting ? q : std::exp(-q * q / 2) / std::sqrt(6.283185307179586);
            }
            break;
        case NormalScoreKind::ZhangA:
        case NormalScoreKind::ZhangB:
            Zhang(kind, n, v);
            break;
        case NormalScoreKind::HalfNormalPlotting:
            for (int i = 1; i <= n; ++i) v[i - 1] = HalfNormalPlottingScore(i, n);
            break;
    }
    double squares = 0;
    for (int i = 0; i < n; ++i) squares += v[i] * v[i];
    v[n] = squares;
    return row;
}

double HalfNormalPlottingScore(double r, int n) {
    // The two arguments add up to 1/2. For r = 9 and n = 9 they are 0.45 and 0.05, meaning p =
    // 0.95.
    return NormalQuantile(r / (2.0 * (n + 1)), (n + 1 - r) / (2.0 * (n + 1)));
}

double MidRankNormalScore(NormalScoreKind kind, double r, int n) {
    switch (kind) {
        case NormalScoreKind::Plotting: return NormalQuantile(r / (n + 1.0));
        case NormalScoreKind::BlomByRank: return NormalQuantile((r - 0.375) / (n + 0.25));
        case NormalScoreKind::HalfNormalPlotting: return HalfNormalPlottingScore(r, n);
        default: return std::nan("");
    }
}

// For n < 1 the row stays null, so test the object before reading it. Size 10000 comes from the
// store, 10001 is owned here.
NormalScoreRow::NormalScoreRow(NormalScoreKind kind, int n) : n_(n) {
    if (n < 1) return;
    if (n < kNormalScoreStoredSizes) {
        row_ = TheStore().Row(kind, n);
    } else {
        owned_ = BuildNormalScores(kind, n);
        row_ = owned_.get();
    }
}

// Rows built for a caller above the stored sizes are not counted.
int NormalScoreRowsBuilt() { return TheStore().Built(); }
