#pragma once
// Starting values of a law's estimated parameters before it is fitted: the
// sample is grouped, shift parameters go to the centres of the most
// populated groups, thresholds and scales come from the sample's range,
// mixture weights are spread, and then the law's own rules
// (samples/InitialParameterEstimate.h) refine what they know. The Cauchy
// law starts from its L-estimates instead.

class Distribution;
class GroupingSettings;
class Sample;

// Sets the starting values in place. Grouping types 1 and 2, which need the
// parameters being sought, group by equal frequencies instead.
void StartingValues(Sample& sample, Distribution& law, const GroupingSettings& grouping);

// The index of the largest frequency strictly below the bound, the later
// one among equals; -1 when none is below it.
int LargestFrequencyIndex(const double* frequencies, int count, double bound);

// The rules by kind alone, shared with the estimation object's starting
// pass. One object walks the parameters from the last index down.
class GenericStartingRules {
public:
    // boundaries: the k - 1 inner boundaries of the grouping, frequencies its
    // k frequencies; lo and hi the sample's bounds. Both arrays are borrowed.
    GenericStartingRules(const double* boundaries, const double* frequencies, int k, double lo, double hi,
                         const Distribution& law);

    // Applies the rule of parameter j's kind when it is estimated: kind 1
    // the centre of the next most populated group, 64 and 128 just beyond
    // the sample's ends, 2 a fifth of the range (the whole range for the
    // generalized Weibull law), 256 the range widened, 16 the next mixture
    // weight W/(W + 1).
    void Apply(int j, Distribution& law);
    // Estimated mixture weights not yet given a value; the law's own rules
    // run once it is 0.
    int WeightsLeft() const { return weights_; }

private:
    const double* boundaries_;
    const double* frequencies_;
    int k_;
    double lo_;
    double hi_;
    double bound_ = 1e100;
    int weights_ = 0;
    bool wholeRangeScale_;
};
