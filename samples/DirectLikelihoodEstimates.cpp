#include "samples/DirectLikelihoodEstimates.h"

#include <typeinfo>
#include <vector>

#include "distributions/Cauchy.h"
#include "distributions/DirectFit.h"
#include "distributions/DLn.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "distributions/Exponential.h"
#include "distributions/Laplace.h"
#include "distributions/LnNormal.h"
#include "distributions/Logistic.h"
#include "distributions/Normal.h"
#include "distributions/WrappedLaw.h"
#include "samples/Sample.h"

namespace {

// What was recognised: the standard law's own solution, whether it is
// taken under a logarithm, and the index of the threshold (the outer shift)
// when there is one.
struct Form {
    const DirectFit* fit = nullptr;
    bool logarithm = false;
    int threshold = -1;
};

// Shift(Scale(standard)) and the named laws built as that chain.
bool IsShift(const Distribution& law) {
    const std::type_info& t = typeid(law);
    return t == typeid(DShift) || t == typeid(Normal) || t == typeid(Exponential) || t == typeid(Laplace) ||
           t == typeid(Logistic) || t == typeid(Cauchy);
}

// The solution of Scale(standard), null for any other law.
const DirectFit* ScaledFit(const Distribution& law) {
    if (typeid(law) != typeid(DScale)) return nullptr;
    return static_cast<const DScale&>(law).Inner().DirectMaximumLikelihood();
}

// e^X over a standard law solved under a logarithm (the normal law):
// Ln(Shift(Scale(standard))), the log-normal law's own class included.
const DirectFit* LogarithmFit(const Distribution& law) {
    if (typeid(law) != typeid(DLn) && typeid(law) != typeid(LnNormal)) return nullptr;
    const Distribution& shifted = static_cast<const DLn&>(law).Inner();
    if (typeid(shifted) != typeid(DShift)) return nullptr;
    const DirectFit* fit = ScaledFit(static_cast<const DShift&>(shifted).Inner());
    return fit != nullptr && fit->SolvesLogarithm() ? fit : nullptr;
}

// The law by exact classes: Shift(Scale(standard)), Scale(standard) alone
// and under a shift as its threshold for a standard law over a threshold
// (gamma, Weibull), the log-normal law, and the log-normal law under a shift.
Form Recognise(const Distribution& law) {
    if (const DirectFit* fit = LogarithmFit(law)) return {fit, true, -1};
    if (typeid(law) == typeid(DScale)) {
        const DirectFit* fit = ScaledFit(law);
        if (fit != nullptr && fit->OverThreshold()) return {fit, false, -1};
        return {};
    }
    if (!IsShift(law)) return {};
    const Distribution& inner = static_cast<const DShift&>(law).Inner();
    const int threshold = law.GetParameterCount() - 1;
    if (typeid(law) == typeid(DShift))
        if (const DirectFit* fit = LogarithmFit(inner)) return {fit, true, threshold};
    const DirectFit* fit = ScaledFit(inner);
    if (fit == nullptr) return {};
    return {fit, false, fit->OverThreshold() ? threshold : -1};
}

// The sample's records as the laws' solutions read them: in place when the
// sample holds them in memory, as every simulated one does; copied once
// from a sample on disk.
class SampleRecords final : public FitRecords {
public:
    SampleRecords(const Sample& sample, const Observation* records) : FitRecords(records, sample.Count()), sample_(sample) {}
    const Observation& Ordered(int i) const override { return sample_.xi(sample_.IndexByXa(i)); }

private:
    const Sample& sample_;
};

}  // namespace

bool SameDirectlySolvedForm(const Distribution& a, const Distribution& b) {
    const Form fa = Recognise(a);
    const Form fb = Recognise(b);
    if (fa.fit == nullptr || fa.fit != fb.fit || fa.logarithm != fb.logarithm || fa.threshold != fb.threshold)
        return false;
    const Distribution* x = &a;
    const Distribution* y = &b;
    while (typeid(*x) == typeid(*y)) {
        const auto* wrapper = dynamic_cast<const WrappedLaw*>(x);
        if (wrapper == nullptr) return x->GetParameterCount() == y->GetParameterCount();
        x = &wrapper->Inner();
        y = &static_cast<const WrappedLaw*>(y)->Inner();
    }
    return false;
}

bool DirectLikelihoodEstimate(const Sample& sample, Distribution& law, int pointType) {
    const Form form = Recognise(law);
    if (form.fit == nullptr) return false;
    const Observation* inMemory = sample.RecordsInMemory();
    std::vector<Observation> copy;
    if (inMemory == nullptr) {
        copy.resize(sample.Count() > 0 ? sample.Count() : 0);
        for (int i = 0; i < static_cast<int>(copy.size()); ++i) copy[i] = sample.xi(i);
    }
    const SampleRecords records(sample, inMemory != nullptr ? inMemory : copy.data());
    if (form.logarithm) return form.fit->EstimateLogarithm(records, law, form.threshold);
    const bool survival = pointType == 0 || pointType == 1;
    return form.fit->Estimate(records, law, form.threshold, survival);
}
