#pragma once

#include "distributions/DiscreteLaw.h"

#include <cstddef>
#include <vector>

// The logarithmic (log-series) law shifted to start at 0: the value k stands
// for the log-series value k + 1, probability -θ^(k+1) / ((k+1) ln(1 - θ)).
class D53 : public DiscreteLaw {
public:
    D53(double theta, int estimated);
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    double Cdf(double x) const override;
    double Density(double x) const override;
    double DensityDx(double x) const override;
    double DensityDx2(double x) const override;
    double ProbabilityRatio(double x) const override;
    // Inversion of one draw, as DiscreteLaw::Random, over the cumulative
    // probabilities of the recursion kept from earlier draws: a binary search
    // where the table reaches the draw, the recursion continued (and kept, up
    // to kMaxKept counts) where it does not. About 0.05 us a draw for any
    // theta up to 0.9999 once the table stands.
    double Random() override;

private:
    static constexpr std::size_t kMaxKept = 1 << 20;

    double theta_;
    int estimated_;
    // F(0), F(1), ... as summed by the recursion, for tableTheta_; the last
    // probability and sum in extended precision to go on from.
    std::vector<double> cumulative_;
    double tableTheta_ = 0;
    long double lastP_ = 0;
    long double lastSum_ = 0;
};
