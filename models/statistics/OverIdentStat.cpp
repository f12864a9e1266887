/*
 * Computes the over-identification statistic in one free function and offers it in two forms. The
 * workbench form runs on a model whose caller has already prepared data and estimates, while the
 * criterion form estimates a simulated copy itself before calling the same function. The function
 * takes coefficients and samples from the model, builds its moments in two passes over the
 * observations, and throws ModelError on input it cannot use. A registrar at the end creates the
 * criterion during static initialization.
 */
#include "models/statistics/OverIdentStat.h"

#include "criteria/framework/TestManager.h"
#include "models/ModelError.h"
#include "models/SEM.h"
#include "models/statistics/LimitingLawText.h"
#include "models/statistics/StatisticMatrices.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"

namespace {

// One mean moment <P, Q> being summed: each term p_t(a) q_t(b) rounded as a
// product of 1-row matrices, added in 80 bits and rounded as TMatrix::Add.
class Moment {
public:
    // Only references to P and Q are kept, so both matrices must outlive the object. Add
    // accumulates straight into sum_, which therefore has to start as zeros.
    Moment(const TMatrix& P, const TMatrix& Q) : P_(P), Q_(Q), sum_(P.Cols(), Q.Cols()) {}
    void Add(int t) {
        const double* p = P_.RowData(t);
        const double* q = Q_.RowData(t);
        for (int a = 0; a < P_.Cols(); ++a) {
            double* s = sum_.RowData(a);
            for (int b = 0; b < Q_.Cols(); ++b) {
                // The product is rounded to double before it is added, so the result depends on
                // this grouping and on the order of t. Adding 0.0 turns a product of -0 into +0,
                // as a sum started from zero would.
                const double term = static_cast<double>(0.0 + static_cast<long double>(p[a]) * q[b]);
                s[b] = static_cast<double>(static_cast<long double>(s[b]) + term);
            }
        }
    }
    TMatrix Mean(double c) const { return sum_.MultiplyScalar(c); }

private:
    const TMatrix& P_;
    const TMatrix& Q_;
    TMatrix sum_;
};

}  // namespace

double OverIdentStatistic(const SEM& model, int n, int equation) {
    if (equation < 1 || equation > model.EndogenousCount()) {
        throw ModelError();
    }
    const int K = model.PredeterminedCount();
    const int mi = model.CountIncludedEndogenous(equation);
    const int ki = model.CountIncludedPredetermined(equation);
    // With ki == 0 there would be no D to invert, and with ki == K no excluded columns and so no
    // H. The bounds on n keep 1 / n finite and the row loops inside the sample.
    if (ki == 0 || ki == K || n < 1 || n > model.SampleSize()) {
        throw ModelError();
    }
    const TMatrix beta = Column(model.EndogenousCoefficients(equation), mi);
    const TMatrix gamma = Column(model.EquationParameters(equation, 4), ki);
    const TMatrix Yi = model.IncludedEndogenousSample(equation);
    const TMatrix Xi = model.IncludedPredeterminedSample(equation);
    const TMatrix Xe = model.ExcludedPredeterminedSample(equation);
    const double c = static_cast<double>(1.0L / n);

    Moment a(Yi, Yi), d(Xi, Xi), e(Xe, Xi);
    for (int t = 0; t < n; ++t) {
        a.Add(t);
        d.Add(t);
        e.Add(t);
    }
    const TMatrix A = a.Mean(c), D = d.Mean(c), E = e.Mean(c);
    const TMatrix Dinverse = D.Inverse();
    // E D^-1 holds the coefficients of the excluded variables regressed on the included ones, so Z
    // is what Xi leaves unexplained. With K = 5 and ki = 2, E is 3 x 2, its product with Dinverse
    // is transposed to 2 x 3, and Z has 3 columns.
    const TMatrix Z = Xe.Subtract(Xi.Multiply(E.Multiply(Dinverse).Transpose()));

    Moment h(Z, Z), l(Z, Yi), o(Xi, Yi);
    for (int t = 0; t < n; ++t) {
        h.Add(t);
        l.Add(t);
        o.Add(t);
    }
    // The moments of (Yi, Z) and (Yi, Xi) are these transposed, term for term.
    const TMatrix H = h.Mean(c), L = l.Mean(c), O = o.Mean(c), R = L.Transpose(), T = O.Transpose();
    // Z is orthogonal to Xi over the n observations, so the parts of Yi explained by each can be
    // subtracted one after the other, without inverting the moments of all K variables together.
    const TMatrix W = A.Subtract(T.Multiply(Dinverse).Multiply(O)).Subtract(R.Multiply(H.Inverse()).Multiply(L));
    const TMatrix betat = beta.Transpose();
    const double q1 = betat.Multiply(A).Multiply(beta).At(0, 0);
    const double q2 = gamma.Transpose().Multiply(D).Multiply(gamma).At(0, 0);
    const double q3 = betat.Multiply(W).Multiply(beta).At(0, 0);
    if (q3 == 0.0) {
        throw ModelError();
    }
    // For example q1 = 5, q2 = 1, q3 = 3.2 and n = 40 give a ratio of 1.25 and a statistic of 10.
    const long double ratio = (static_cast<long double>(q1) - q2) / q3;
    return static_cast<double>((ratio - 1.0L) * n);
}

// --- Statistic of the workbench --------------------------------------------

OverIdentStat::OverIdentStat() : StatBase("Статистика переопределения") {
    for (const char* key : {"N", "n", "GSCH", ParamKey::num_eq, "Method"}) {
        AddKey(key);
    }
    rightTailed_ = true;
}

// Does not estimate: the "Method" key tells the caller to do so beforehand. The parameter number
// and the horizon are unused.
double OverIdentStat::Compute(SEM& model, int n, int equation, int, int) const {
    return OverIdentStatistic(model, n, equation);
}

std::string OverIdentStat::LimitingLaw(const SEM& model, int equation) const {
    return ChiSquareLawText(model.IdentificationDegree(equation));
}

// --- Criterion -------------------------------------------------------------

Statistic_OverIdentStat::Statistic_OverIdentStat() : SemStatisticCriterion("Статистика переопределения") {
    Statistic_OverIdentStat::DeclareParameters();
}

// The default equation 0 lies outside the valid range, so a request that leaves it unchanged is
// refused by SettingsError.
void Statistic_OverIdentStat::DeclareParameters() {
    DeclareEstimation();
    declaredParameters.Set(NewParameterInt(ParamKey::num_eq, 0));
}

bool Statistic_OverIdentStat::ReadSettings(const ParametersSet& request, Settings& settings) const {
    return ReadEstimation(request, settings) && ReadInt(request, ParamKey::num_eq, settings.equation);
}

// The equation number is checked first because the later model queries are made for that equation.
std::string Statistic_OverIdentStat::SettingsError(const SEM& model, int n, const Settings& settings) const {
    std::string problem = EquationOutOfRange(model, settings.equation);
    if (!problem.empty()) {
        return problem;
    }
    if (model.SystemIdentification() == 0) {
        return "Модель не идентифицирована";
    }
    const int K = model.PredeterminedCount();
    const int ki = model.CountIncludedPredetermined(settings.equation);
    if (ki == 0 || ki == K) {
        return "Уравнение включает все или ни одной предопределенной переменной";
    }
    // An n of -1 means the size is unknown and skips this check. With K = 5, n = 5 is refused and
    // n = 6 accepted: K independent regressors fit K observations exactly and leave no residual
    // variance for q3.
    if (n >= 0 && n <= K) {
        return "Объем выборки мал: нужно n > K";
    }
    return std::string();
}

double Statistic_OverIdentStat::Compute(SEM& copy, int n, const Settings& settings) const {
    // The copy arrives with the true coefficients, so the estimate has to replace them before the
    // statistic reads them.
    copy.Estimate(settings.method, settings.xi1, settings.xi2);
    return OverIdentStatistic(copy, n, settings.equation);
}

static CriterionRegistrar registrar(new Statistic_OverIdentStat);
