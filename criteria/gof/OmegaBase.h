#pragma once
// The omega-square tests: Cramer-von Mises-Smirnov (weight 1) and
// Anderson-Darling (weight 1/(F(1 - F))). One routine gives both statistics
// at their optimist and pessimist readings of interval data; censored samples
// (types 4 to 9) are integrated over the gaps between their observed values.

#include "criteria/gof/GofOrderings.h"
#include "criteria/gof/NonparametricGoodnessOfFit.h"

// Logged at level 6.
inline constexpr char kOmegaBoundsMessage[] = "Ошибка при вычислении статистики омега-квадрат";
inline constexpr char kNoObservedValuesMessage[] = "Не существует наблюдаемых значений";

struct OmegaSquareRecord {
    double cvmOptimist;
    double cvmPessimist;
    double adOptimist;
    double adPessimist;
};

// Both statistics at both readings; for an exact sample the two readings
// agree. A logarithm of F = 0 or 1 makes the Anderson-Darling value 1e100 or
// more; negative values become 0.
// The values a test needs; the others may be left 0 for an exact sample.
enum class OmegaParts { Both, CramerMises, AndersonDarling };
OmegaSquareRecord OmegaSquareStatistics(const Sample& sample, const Distribution& law,
                                        OmegaParts parts = OmegaParts::Both);

class Criterion_OmegaBase : public Criterion_NonparametricGoodnessOfFit {
public:
    Observation StatisticObservation(ParametersSet* request) override;
    // -1e100 for an empty sample.
    virtual Observation StatisticFor(const Sample& sample, const Distribution& law) const = 0;
};

// Writes the text to the log when level 6 passes the law layer's threshold.
void LogGofMessage(const char* text);
