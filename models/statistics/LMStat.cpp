/*
 * Tests one structural equation by asking how much of its residual variation is explained by the
 * endogenous regressors after they are projected on the excluded predetermined variables.
 * LMStatistic does the calculation from the coefficients currently in the model, and the workbench
 * class and the criterion are thin callers of it. GMMStatistic builds on the same function, so a
 * change to its scale or checks carries over there.
 */
#include "models/statistics/LMStat.h"

#include "criteria/framework/TestManager.h"
#include "models/ModelError.h"
#include "models/SEM.h"
#include "models/statistics/LimitingLawText.h"
#include "models/statistics/StatisticMatrices.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"

double LMStatistic(const SEM& model, int n, int equation) {
    if (equation < 1 || equation > model.EndogenousCount() || n != model.SampleSize()) {
        throw ModelError();
    }
    const TMatrix Xi = model.IncludedPredeterminedSample(equation);
    const TMatrix Xe = model.ExcludedPredeterminedSample(equation);
    const TMatrix Yt = model.EndogenousRegressors(equation);
    const TMatrix r = EndogenousPart(model, equation);
    const double A = ResidualSumOfSquares(r, Xi);
    // Removing the part explained by Xi leaves Z orthogonal to Xi. P lies in the span of Z, so Q
    // is a portion of A and the result stays between 0 and n, up to rounding.
    const TMatrix Z = Xe.Subtract(Projection(Xe, Xi));
    const TMatrix P = Projection(Yt, Z);
    const TMatrix rt = r.Transpose();
    const TMatrix Pt = P.Transpose();
    const double Q = rt.Multiply(P).Multiply(Pt.Multiply(P).Inverse()).Multiply(Pt).Multiply(r).At(0, 0);
    // Written as a negated comparison so that a NaN is rejected along with zero and negative
    // values. For valid input, n = 100, Q = 0.3 and A = 10 give 3.
    if (!(A > 0.0)) {
        throw ModelError();
    }
    return static_cast<double>(static_cast<long double>(n) * Q / A);
}

// --- Statistic of the workbench --------------------------------------------

LMStat::LMStat() : StatBase("Статистика LM") {
    for (const char* key : {"N", "n", "GSCH", ParamKey::num_eq, "Gyp"}) {
        AddKey(key);
    }
    rightTailed_ = true;
}

double LMStat::Compute(SEM& model, int n, int equation, int, int) const { return LMStatistic(model, n, equation); }

std::string LMStat::LimitingLaw(const SEM& model, int equation) const {
    // The degrees of freedom are the number of excluded predetermined variables: K = 6 and k_i = 4
    // give 2. When none is excluded, the law text is empty.
    return ChiSquareLawText(model.PredeterminedCount() - model.CountIncludedPredetermined(equation));
}

// --- Criterion -------------------------------------------------------------

Statistic_LMStat::Statistic_LMStat() : SemStatisticCriterion("Статистика LM") { Statistic_LMStat::DeclareParameters(); }

void Statistic_LMStat::DeclareParameters() { declaredParameters.Set(NewParameterInt(ParamKey::num_eq, 0)); }

bool Statistic_LMStat::ReadSettings(const ParametersSet& request, Settings& settings) const {
    return ReadInt(request, ParamKey::num_eq, settings.equation);
}

std::string Statistic_LMStat::SettingsError(const SEM& model, int n, const Settings& settings) const {
    std::string problem = EquationOutOfRange(model, settings.equation);
    if (!problem.empty()) {
        return problem;
    }
    // Checked only for a known volume; a negative n passes through.
    if (n >= 0 && n <= model.PredeterminedCount()) {
        return "Объем выборки мал: нужно n > K";
    }
    return std::string();
}

double Statistic_LMStat::Compute(SEM& copy, int n, const Settings& settings) const {
    return LMStatistic(copy, n, settings.equation);
}

static CriterionRegistrar registrar(new Statistic_LMStat);
