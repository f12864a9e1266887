#pragma once
// Royston's form of the Shapiro-Wilk test, 4 ≤ n ≤ 2000: W with coefficients
// from Royston's approximation, normalised by his transformation to a
// standard normal z; large z rejects.
//
// The coefficients of a size cost ⌊n/2⌋ normal quantiles, so they are built
// once per size and kept for the life of the process in one store shared by
// every thread.

#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "core/Sync.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/NormalityShape.h"

class Criterion_NormalityShapiroWilkRoyston final
    : public NamedCriterion<Criterion_NormalityShapiroWilkRoyston, NormalityLawCriterion,
                            "Criterion_NormalityShapiroWilkRoyston"> {
public:
    // Rows of coefficients by size, each built at most once. A filled slot
    // is read without a lock: it is published with a release store after the
    // row is complete and read with an acquire load. Building takes the
    // store's mutex, so concurrent first requests for one size build one row.
    class Storage {
    public:
        static constexpr int kSizes = 2001;  // slots for n = 0 … 2000

        Storage() = default;
        Storage(const Storage&) = delete;
        Storage& operator=(const Storage&) = delete;
        // Frees every row built.
        ~Storage();

        // The row for n (element j weighs x(n - j) - x(j + 1)), valid until
        // the store goes; null for n < 4 or n > 2000, which leaves the slot
        // empty.
        const double* Coefficients(int n);
        // The number of rows built so far.
        int RowsBuilt() const { return built_.load(std::memory_order_relaxed); }

    private:
        std::array<std::atomic<const double*>, kSizes> slots_{};
        syscore::Mutex mutex_;
        std::atomic<int> built_{0};
    };

    Criterion_NormalityShapiroWilkRoyston();
    // z = (w - μ)/σ with w = -ln(γ - ln(1 - W)) up to 11 records and
    // w = ln(1 - W) from 12; not computed without a row, for W = 1 (all
    // values on a line of normal scores) and where γ - ln(1 - W) ≤ 0.
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;

    // The one store of the process.
    static Storage& Store();
};

// Royston's coefficients for n: ⌊n/2⌋ values, or null for n < 4 or n > 2000.
std::unique_ptr<double[]> RoystonCoefficients(int n);

// The pieces of RoystonCoefficients over the normal scores
// m_i = Φ⁻¹((i - 0.375)/(n + 0.25)), m[0] = m_1 … m[n-1] = m_n.
double NormalScoresSumOfSquares(const std::vector<double>& m);
// m_i/√(Σ m_j²), i counted from 1.
double NormalizedScore(int i, const std::vector<double>& m);
// The weights of (x(n), x(1)) and of (x(n-1), x(2)): the normalised score
// plus a polynomial in 1/√n.
double RoystonLastCoefficient(int n, const std::vector<double>& m);
double RoystonSecondLastCoefficient(int n, const std::vector<double>& m);
