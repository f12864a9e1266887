#pragma once
// The distances of Hegazy and Green and of Ali, Chergo and Revesz between
// the standardised order statistics (x(i) - x̄)/s and the plotting scores
// q_i = Φ⁻¹(i/(n + 1)).

class Sample;

enum class HegazyGreenForm {
    // (1/n)·Σ|(x(i) - x̄)/s - q_i|
    Absolute,
    // (1/n)·Σ((x(i) - x̄)/s - q_i)²
    Squared,
    // Σ((x(i) - x̄)/s - q_i)²·φ(q_i), not divided by n
    DensityWeighted,
};

// kStatisticNotComputed without a spread.
double HegazyGreenDistance(Sample* sample, HegazyGreenForm form);
