/*
 * Supplies the interval terms of Pearson's statistic and its limiting law. CellTerm leaves out the
 * division by N, which CombineCellTerms does once on the sum, so the two must be changed together.
 */
#include "criteria/gof/ChiSquarePearson.h"

#include <limits>

#include "criteria/framework/TestManager.h"
#include "params/GroupingSettings.h"
#include "params/ParameterKeys.h"
#include "samples/Grouping.h"

namespace {
constexpr char kNote[] = "Универсальный критерий согласия";
}

Criterion_ChiSquarePearson::Criterion_ChiSquarePearson() : Criterion_ChiSquarePearson("Критерий Хи-квадрат Пирсона") {}

Criterion_ChiSquarePearson::Criterion_ChiSquarePearson(const char* name) { SetInfo(name, name, kNote); }

// Asks ChiSquareGrouping rather than the settings alone, because a grouped sample keeps its own
// groups.
int RequestIntervals(ParametersSet* request) {
    return ChiSquareGrouping(request->GetSampleToTest(ParamKey::SamplesList),
                             request->GetGroupingSettings(ParamKey::GroupingSettings))
        .Intervals();
}

Distribution* Criterion_ChiSquarePearson::SimpleLimitingLaw(ParametersSet* request) {
    return ChiSquareLaw(RequestIntervals(request) - 1);
}

double Criterion_ChiSquarePearson::CellTerm(int, std::int64_t n, std::int64_t N, double p) const {
    if (p <= 0) return n > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    // For n = 12, N = 100, p = 0.1 the term is 2 * 2 / 0.1 = 40, which becomes 0.4 after the
    // division by N.
    const double d = static_cast<double>(n) - static_cast<double>(N) * p;
    return d * d / p;
}

namespace {
CriterionRegistrar registrar(new Criterion_ChiSquarePearson);
}
