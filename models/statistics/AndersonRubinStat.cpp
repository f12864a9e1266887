/*
 * Tests whether the predetermined variables left out of an equation still explain what remains
 * once its endogenous part is removed. One function does the arithmetic, and both the workbench
 * statistic and the simulation criterion delegate to it. The criterion also words the refusals as
 * messages in SettingsError, where the arithmetic would throw.
 */
#include "models/statistics/AndersonRubinStat.h"

#include "criteria/framework/TestManager.h"
#include "models/ModelError.h"
#include "models/SEM.h"
#include "models/TMatrix.h"
#include "models/statistics/LimitingLawText.h"
#include "models/statistics/StatisticMatrices.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"

// --- Statistic -------------------------------------------------------------

double AndersonRubinStatistic(const SEM& model, int n, int equation) {
    // Comes first because the counting and sampling calls below take the equation number as given.
    if (equation < 1 || equation > model.EndogenousCount()) {
        throw ModelError();
    }
    const int K = model.PredeterminedCount();
    const int ki = model.CountIncludedPredetermined(equation);
    // Both degrees of freedom, K - k_i and n - K, must be positive: the first is a divisor below,
    // the second a factor.
    if (ki >= K || n <= K || n != model.SampleSize()) {
        throw ModelError();
    }
    const TMatrix X = model.PredeterminedSample();
    const TMatrix Xi = model.IncludedPredeterminedSample(equation);
    const TMatrix r = EndogenousPart(model, equation);
    const double Si = ResidualSumOfSquares(r, Xi);
    const double S = ResidualSumOfSquares(r, X);
    if (!(S > 0.0)) {
        throw ModelError();
    }
    // With n = 20, K = 4, k_i = 2, Si = 30 and S = 24 this gives 6 * 16 / (24 * 2) = 2. The
    // difference is taken in double; only the products are widened.
    const long double difference = static_cast<long double>(Si - S) * (n - K);
    return static_cast<double>(difference / (static_cast<long double>(S) * (K - ki)));
}

// --- Statistic of the workbench --------------------------------------------

AndersonRubinStat::AndersonRubinStat() : StatBase("Статистика Андерсона-Рубина") {
    for (const char* key : {"N", "n", "GSCH", ParamKey::num_eq, "Gyp"}) {
        AddKey(key);
    }
    // Excluded variables that matter raise Si above S, so large values speak against the
    // hypothesis.
    rightTailed_ = true;
}

double AndersonRubinStat::Compute(SEM& model, int n, int equation, int, int) const {
    return AndersonRubinStatistic(model, n, equation);
}

std::string AndersonRubinStat::LimitingLaw(const SEM& model, int equation) const {
    const int K = model.PredeterminedCount();
    return FLawText(K - model.CountIncludedPredetermined(equation), model.SampleSize() - K);
}

// --- Criterion -------------------------------------------------------------

Statistic_AndersonRubinStat::Statistic_AndersonRubinStat() : SemStatisticCriterion("Статистика Андерсона-Рубина") {
    Statistic_AndersonRubinStat::DeclareParameters();
}

// The default 0 names no equation, since they count from 1; a request has to supply a real number.
void Statistic_AndersonRubinStat::DeclareParameters() { declaredParameters.Set(NewParameterInt(ParamKey::num_eq, 0)); }

bool Statistic_AndersonRubinStat::ReadSettings(const ParametersSet& request, Settings& settings) const {
    return ReadInt(request, ParamKey::num_eq, settings.equation);
}

std::string Statistic_AndersonRubinStat::SettingsError(const SEM& model, int n, const Settings& settings) const {
    std::string problem = EquationOutOfRange(model, settings.equation);
    if (!problem.empty()) {
        return problem;
    }
    const int K = model.PredeterminedCount();
    // Relies on the range check above having returned already for a bad equation number.
    if (model.CountIncludedPredetermined(settings.equation) >= K) {
        return "Уравнение включает все предопределенные переменные: K - k_i = 0";
    }
    // A negative n skips the length check. With K = 4, n = 4 is refused and n = 5 passes.
    if (n >= 0 && n <= K) {
        return "Объем выборки мал: нужно n > K";
    }
    return std::string();
}

double Statistic_AndersonRubinStat::Compute(SEM& copy, int n, const Settings& settings) const {
    return AndersonRubinStatistic(copy, n, settings.equation);
}

static CriterionRegistrar registrar(new Statistic_AndersonRubinStat);
