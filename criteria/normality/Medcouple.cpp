#include "criteria/normality/Medcouple.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/MedianOfSorted.h"

namespace {

// The kernel matrix with rows the values ≥ med in descending order and
// columns the values ≤ med in descending order, so that every row and every
// column is non-increasing. The t values equal to med are the last t rows and
// the first t columns; their block holds the tie rule's counts of +1, 0 and
// -1 in row-major order, which keeps the block non-increasing too and meets
// its neighbours (+1 above, -1 to the right).
class KernelMatrix {
public:
    KernelMatrix(const double* ascending, int m, double med) : v_(ascending), med_(med) {
        const double* end = ascending + m;
        const int below = static_cast<int>(std::lower_bound(ascending, end, med) - ascending);
        const int above = static_cast<int>(end - std::upper_bound(ascending, end, med));
        ties_ = m - below - above;
        rows_ = above + ties_;
        columns_ = below + ties_;
        firstUpper_ = m - 1;
        lastLower_ = columns_ - 1;
        CountTies();
    }

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }

    double operator()(int i, int j) const {
        if (i >= rows_ - ties_ && j < ties_) {
            const std::int64_t place = static_cast<std::int64_t>(i - (rows_ - ties_)) * ties_ + j;
            return place < plus_ ? 1.0 : (place >= tiedPairs_ - minus_ ? -1.0 : 0.0);
        }
        const double u = v_[firstUpper_ - i], l = v_[lastLower_ - j];
        return ((u - med_) - (med_ - l)) / (u - l);
    }

private:
    // Sign(p - 1 - j - k) over the tied pairs, j = 0 … t-1 the places of med
    // among the p upper values, k = q-t … q-1 among the q lower ones.
    void CountTies() {
        const int t = ties_, p = rows_, q = columns_;
        tiedPairs_ = static_cast<std::int64_t>(t) * t;
        std::int64_t zero = 0;
        for (int j = 0; j < t; ++j) {
            const int c = p - 1 - j;  // positive for k < c, zero at k = c
            plus_ += std::clamp(c - (q - t), 0, t);
            if (c >= q - t && c <= q - 1) ++zero;
        }
        minus_ = tiedPairs_ - plus_ - zero;
    }

    const double* v_;
    double med_;
    int ties_ = 0, rows_ = 0, columns_ = 0, firstUpper_ = 0, lastLower_ = 0;
    std::int64_t tiedPairs_ = 0, plus_ = 0, minus_ = 0;
};

// A value whose weight below and at it reaches half the total: the smallest
// value where the running weight, from the smallest value up, reaches
// ⌈total/2⌉. Quickselect, linear on average.
double WeightedMedian(std::vector<std::pair<double, std::int64_t>>& items, std::int64_t total) {
    std::int64_t target = (total + 1) / 2;
    std::size_t lo = 0, hi = items.size();
    for (;;) {
        if (hi - lo == 1) return items[lo].first;
        const std::size_t mid = lo + (hi - lo) / 2;
        std::nth_element(items.begin() + static_cast<std::ptrdiff_t>(lo), items.begin() + static_cast<std::ptrdiff_t>(mid),
                         items.begin() + static_cast<std::ptrdiff_t>(hi),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::int64_t below = 0;
        for (std::size_t i = lo; i < mid; ++i) below += items[i].second;
        if (target <= below) {
            hi = mid;
        } else if (target <= below + items[mid].second) {
            return items[mid].first;
        } else {
            target -= below + items[mid].second;
            lo = mid + 1;
        }
    }
}

// The kernel value of rank r (1 the largest) among all p·q. Row i keeps the
// columns left[i] … right[i] as candidates; everything left of them is known
// to be larger than the sought value and everything right of them smaller. A
// trial value, the weighted median of the rows' middle candidates, removes at
// least a quarter of the candidates from one side each round.
double KernelOfRank(const KernelMatrix& h, std::int64_t r) {
    const int p = h.Rows(), q = h.Columns();
    std::vector<int> left(static_cast<std::size_t>(p), 0), right(static_cast<std::size_t>(p), q - 1);
    std::vector<int> greater(static_cast<std::size_t>(p)), notLess(static_cast<std::size_t>(p));
    std::vector<std::pair<double, std::int64_t>> middles;
    middles.reserve(static_cast<std::size_t>(p));
    std::int64_t candidates = static_cast<std::int64_t>(p) * q;
    bool stalled = false;
    double trial = 0;
    for (;;) {
        if (candidates <= std::max(p, 16) || stalled) {
            std::vector<double> rest;
            rest.reserve(static_cast<std::size_t>(candidates));
            std::int64_t larger = 0;
            for (int i = 0; i < p; ++i) {
                larger += left[i];
                for (int j = left[i]; j <= right[i]; ++j) rest.push_back(h(i, j));
            }
            if (rest.empty()) return trial;
            const std::int64_t last = static_cast<std::int64_t>(rest.size()) - 1;
            const auto place = rest.begin() + std::clamp<std::int64_t>(r - larger - 1, 0, last);
            std::nth_element(rest.begin(), place, rest.end(), [](double a, double b) { return a > b; });
            return *place;
        }
        middles.clear();
        for (int i = 0; i < p; ++i)
            if (left[i] <= right[i]) middles.emplace_back(h(i, left[i] + (right[i] - left[i]) / 2), right[i] - left[i] + 1);
        trial = WeightedMedian(middles, candidates);

        // Rows and columns are non-increasing: the count of each row's values
        // above the trial falls from row to row, one walk for all rows.
        std::int64_t above = 0, atLeast = 0;
        for (int i = 0, j = q; i < p; ++i) {
            while (j > 0 && h(i, j - 1) <= trial) --j;
            greater[i] = j;
            above += j;
        }
        for (int i = 0, j = q; i < p; ++i) {
            while (j > 0 && h(i, j - 1) < trial) --j;
            notLess[i] = j;
            atLeast += j;
        }
        if (r <= above) {
            for (int i = 0; i < p; ++i) right[i] = std::min(right[i], greater[i] - 1);
        } else if (r > atLeast) {
            for (int i = 0; i < p; ++i) left[i] = std::max(left[i], std::min(notLess[i], right[i] + 1));
        } else {
            return trial;
        }
        std::int64_t remaining = 0;
        for (int i = 0; i < p; ++i) remaining += std::max(0, right[i] - left[i] + 1);
        // Only a kernel made non-monotone by rounding can stall the search;
        // the few candidates left are then ranked directly.
        stalled = remaining == candidates;
        candidates = remaining;
    }
}

}  // namespace

double BrysHubertStruyfMeasure(const double* ascending, int m) {
    const double med = MedianOfSorted(ascending, static_cast<std::size_t>(m));
    const KernelMatrix h(ascending, m, med);
    const std::int64_t count = static_cast<std::int64_t>(h.Rows()) * h.Columns();
    // Ranks from the largest: the ascending middle (count + 1)/2 is the same
    // rank from either end; for an even count the ascending pair
    // count/2, count/2 + 1 is the descending pair count/2 + 1, count/2.
    if (count % 2 == 1) return KernelOfRank(h, (count + 1) / 2);
    return (KernelOfRank(h, count / 2 + 1) + KernelOfRank(h, count / 2)) / 2;
}
