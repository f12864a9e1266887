/*
 * Computes the value that parameter estimation maximises and its first and second derivatives, at
 * the law's current parameters. For the likelihood, RecordFactor turns each record into a Factor,
 * and WalkRecords sums a term of it; value, gradient and Hessian differ only in that term, so they
 * agree on which records count. Other methods ask the criterion and are differentiated
 * numerically, which moves the law's parameters for a moment and sets them back, so no other
 * thread may use the law meanwhile.
 */
#include "samples/EstimationObjectives.h"

#include <cmath>

#include "distributions/Distribution.h"
#include "params/StatOpt.h"
#include "samples/Sample.h"

namespace {

// How a record enters the likelihood.
enum class Form {
    // None skips the record; Impossible ends the whole walk.
    None,           // adds nothing
    Impossible,     // no positive factor
    Density,        // f(point)
    CdfDifference,  // F(b) - F(a)
    CdfUpper,       // F(b)
    Survival,       // 1 - F(a)
};

// Carries the points along with the value because the derivative terms need both: the law is
// differentiated at a and b, and the result is divided by value. For the last four forms value is
// positive, which the logarithm and the division rely on.
struct Factor {
    Form form = Form::None;
    double value = 0;  // the factor L
    double a = 0;      // the density's point, or the lower end
    double b = 0;
};

Factor DensityFactor(double point, double value) {
    // Written as a negated comparison so that NaN is rejected too; value <= 0 would let it
    // through.
    if (!(value > 0) || !std::isfinite(value)) return {Form::Impossible};
    return {Form::Density, value, point, point};
}

// A distribution-function factor, or the density at the fallback point when
// the probability is not positive.
Factor CdfFactor(Form form, double value, double a, double b, double fallback, const Distribution& law) {
    // Far in a tail F(a) and F(b) can round to the same number, giving a difference of 0. The
    // density at the fallback point then replaces it, and as the form changes to Density, the
    // derivatives follow the replacement.
    if (value > 0) return {form, value, a, b};
    return DensityFactor(fallback, law.CheckedDensity(fallback));
}

// Point and value come from separate calls and must belong together, since the derivative taken at
// the point is divided by the value.
Factor MaxDensityFactor(double a, double b, const Distribution& law) {
    return DensityFactor(law.MaxDensityPoint(a, b), law.MaxDensity(a, b));
}

Factor RecordFactor(const Observation& r, const Distribution& law, int pointType) {
    constexpr double kInf = Observation::Infinity;
    const double a = r.left;
    const double b = r.right;
    const bool twoStage = pointType == kTwoStageOptimist || pointType == kTwoStagePessimist;
    // Maps 12 to 2 and 13 to 3 for intervals, while censored records are treated as under type 0.
    const int intervalType = twoStage ? pointType - 10 : pointType;
    const int censoredType = twoStage ? 0 : pointType;
    switch (r.Kind()) {
    case Observation::KindExact:
        return DensityFactor(a, law.CheckedDensity(a));
    case Observation::KindInterval:
        switch (intervalType) {
        case 0:
            return CdfFactor(Form::CdfDifference, law.CheckedCdf(b) - law.CheckedCdf(a), a, b, a, law);
        case 1: {
            // The interval from 2 to 6 enters by the density at 4.
            const double c = (a + b) / 2;
            return DensityFactor(c, law.CheckedDensity(c));
        }
        case 2:
            return MaxDensityFactor(a, b, law);
        case 3:
            return DensityFactor(law.MinDensityPoint(a, b), law.MinDensity(a, b));
        default:
            return {Form::None};
        }
    case Observation::KindLeftCensored:
        switch (censoredType) {
        case 0:
        case 1:
            // Only b is read for this form, so the lower end has no effect on the derivatives
            // either.
            return CdfFactor(Form::CdfUpper, law.CheckedCdf(b), a, b, b, law);
        case 2:
            return MaxDensityFactor(-kInf, b, law);
        case 3:
            return {Form::Impossible};
        default:
            return {Form::None};
        }
    case Observation::KindRightCensored:
        switch (censoredType) {
        case 0:
        case 1:
            // The finite end a serves both as the argument of F and as the fallback point.
            return CdfFactor(Form::Survival, 1 - law.CheckedCdf(a), a, b, a, law);
        case 2:
            return MaxDensityFactor(a, kInf, law);
        case 3:
            return {Form::Impossible};
        default:
            return {Form::None};
        }
    default:
        return {Form::None};
    }
}

// dL/d theta_i of a factor.
double FactorDerivative(const Factor& f, int i, const Distribution& law) {
    // Each case differentiates the expression that gave the factor, so the two must change
    // together; Survival is negative because the derivative of 1 - F is -F'. WalkRecords passes on
    // no None or Impossible factor, so the default is not reached from there.
    switch (f.form) {
    case Form::Density:
        return law.DensityDerivative(i, f.a);
    case Form::CdfDifference:
        return law.CdfDerivative(i, f.b) - law.CdfDerivative(i, f.a);
    case Form::CdfUpper:
        return law.CdfDerivative(i, f.b);
    case Form::Survival:
        return -law.CdfDerivative(i, f.a);
    default:
        return 0;
    }
}

double FactorSecondDerivative(const Factor& f, int i, int j, const Distribution& law) {
    switch (f.form) {
    case Form::Density:
        return law.DensitySecondDerivative(i, j, f.a);
    case Form::CdfDifference:
        return law.CdfSecondDerivative(i, j, f.b) - law.CdfSecondDerivative(i, j, f.a);
    case Form::CdfUpper:
        return law.CdfSecondDerivative(i, j, f.b);
    case Form::Survival:
        return -law.CdfSecondDerivative(i, j, f.a);
    default:
        return 0;
    }
}

// Sum over the records, in storage order, of weight * term(factor). A
// distribution function that gives no number makes the point impossible
// like a zero factor: the maximisers must be able to step away from it.
template <class Term>
double WalkRecords(const Sample& sample, const Distribution& law, int pointType, Term term) {
    double sum = 0;
    const int n = sample.Count();
    // The try encloses the whole loop: one fault discards the sum gathered so far instead of
    // skipping a record.
    try {
        for (int k = 0; k < n; ++k) {
            // A copy: for a sample on disk the accessor's cache changes with the next read.
            const Observation r = sample.xi(k);
            // Tested before the factor is computed, so a record without weight cannot make the
            // point impossible.
            if (r.weight <= 0) continue;
            const Factor f = RecordFactor(r, law, pointType);
            if (f.form == Form::None) continue;
            // The gradient and the Hessian return this value too, so a caller must read -1e100 as
            // a mark and not as a slope.
            if (f.form == Form::Impossible) return kImpossibleObjective;
            sum += static_cast<double>(r.weight) * term(f);
            if (std::fabs(sum) >= 1e100) return sum;
        }
    } catch (const FloatingPointFault&) {
        return kImpossibleObjective;
    }
    return sum;
}

// The exact formulas exist for the likelihood only; approx equal to 1 forces numeric derivatives
// there as well.
bool ExactDerivatives(const StatOpt& options) { return options.approx != 1 && options.est_meth == 0; }

}  // namespace

double LogLikelihood(const Sample& sample, const Distribution& law, int pointType) {
    // A record of weight 3 with factor 0.5 adds 3 ln 0.5, about -2.08.
    return WalkRecords(sample, law, pointType, [](const Factor& f) { return std::log(f.value); });
}

double LogLikelihoodGradient(int i, const Sample& sample, const Distribution& law, int pointType) {
    // The derivative of ln L is L'/L.
    return WalkRecords(sample, law, pointType, [&](const Factor& f) { return FactorDerivative(f, i, law) / f.value; });
}

double LogLikelihoodHessian(int i, int j, const Sample& sample, const Distribution& law, int pointType) {
    return WalkRecords(sample, law, pointType, [&](const Factor& f) {
        const double Li = FactorDerivative(f, i, law);
        // On the diagonal the first derivative is reused, which saves a call into the law.
        const double Lj = i == j ? Li : FactorDerivative(f, j, law);
        // The second derivative of ln L, which is Lij/L - Li Lj/L^2. With L = 0.5, Li = Lj = 0.2
        // and Lij = 0.1 it gives (0.1 - 0.08) / 0.5 = 0.04.
        return (FactorSecondDerivative(f, i, j, law) - Li * Lj / f.value) / f.value;
    });
}

double LogLikelihood(const Sample& sample, const Distribution& law, const StatOpt& options) {
    return LogLikelihood(sample, law, options.est_subj);
}

double LogLikelihoodGradient(int i, const Sample& sample, const Distribution& law, const StatOpt& options) {
    return LogLikelihoodGradient(i, sample, law, options.est_subj);
}

double LogLikelihoodHessian(int i, int j, const Sample& sample, const Distribution& law, const StatOpt& options) {
    return LogLikelihoodHessian(i, j, sample, law, options.est_subj);
}

double EstimationObjectiveValue(const Sample& sample, const Distribution& law, EstimationCriterion* criterion,
                                const StatOpt& options, const GroupingSettings* grouping) {
    if (options.est_meth == 0) return LogLikelihood(sample, law, options);
    // A missing criterion looks like an impossible point, so a search sees -1e100 everywhere and
    // numeric derivatives of 0.
    if (criterion == nullptr) return kImpossibleObjective;
    return criterion->EstimationObjective(sample, law, options, grouping);
}

double ObjectiveDerivative(int i, const Sample& sample, Distribution& law, EstimationCriterion* criterion,
                           const StatOpt& options, const GroupingSettings* grouping) {
    if (ExactDerivatives(options)) return LogLikelihoodGradient(i, sample, law, options);
    // A parameter of 50 is tried at 50.005 and 49.995, and each trial evaluates the objective over
    // the sample. Where both neighbours are impossible the result is 0, unlike the exact
    // gradient's -1e100.
    return CentralDifference(law, i, [&] { return EstimationObjectiveValue(sample, law, criterion, options, grouping); });
}

double ObjectiveSecondDerivative(int i, int j, const Sample& sample, Distribution& law,
                                 EstimationCriterion* criterion, const StatOpt& options,
                                 const GroupingSettings* grouping) {
    if (ExactDerivatives(options)) return LogLikelihoodHessian(i, j, sample, law, options);
    // Differences are nested here, normally four objective evaluations. When i equals j, the inner
    // difference takes its step from the shifted parameter and sets it back to that shifted value;
    // the outer one then restores the original.
    return CentralDifference(law, j, [&] { return ObjectiveDerivative(i, sample, law, criterion, options, grouping); });
}
