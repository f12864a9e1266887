/*
 * Supplies the cell term and the limiting law of the likelihood-ratio test.
 */
#include "criteria/gof/LikelihoodRatio.h"

#include <cmath>
#include <limits>

#include "criteria/framework/TestManager.h"
#include "criteria/gof/ChiSquarePearson.h"

Criterion_LikelihoodRatio::Criterion_LikelihoodRatio() {
    SetInfo("Критерий отношения правдоподобия", "Критерий отношения правдоподобия", "Универсальный критерий согласия");
}

Distribution* Criterion_LikelihoodRatio::SimpleLimitingLaw(ParametersSet* request) {
    return ChiSquareLaw(RequestIntervals(request) - 1);
}

double Criterion_LikelihoodRatio::CellTerm(int, std::int64_t n, std::int64_t N, double p) const {
    // Tested before p, so an empty cell of probability 0 adds 0, not infinity.
    if (n <= 0) return 0;
    if (p <= 0) return std::numeric_limits<double>::infinity();
    const double x = static_cast<double>(n);
    // Ten observations where N p = 5 add 10 ln 2 = 6.93; a cell below its expected count adds a
    // negative term.
    return x * std::log(x / (static_cast<double>(N) * p));
}

namespace {
CriterionRegistrar registrar(new Criterion_LikelihoodRatio);
}
