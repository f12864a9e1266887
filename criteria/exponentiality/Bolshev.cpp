#include "criteria/exponentiality/Bolshev.h"

#include <cmath>
#include <limits>
#include <vector>

#include "core/Exceptions.h"
#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/RegisteredCriteriaList.h"
#include "distributions/D0Uniform.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"
#include "params/StatOpt.h"
#include "samples/Sample.h"
#include "transforms/ListParameters.h"

namespace {

constexpr char kTitle[] = "Крит.показ-ти Большева";
// The Anderson-Darling goodness-of-fit test.
constexpr char kDefaultAuxiliary[] = "Criterion_GoodnessOfFitOmegaBig";

// The samples of "SamplesList", or null.
const std::vector<Sample*>* RequestSamples(ParametersSet* request) {
    if (request == nullptr) return nullptr;
    Parameter* p = request->Get(ParamKey::SamplesList);
    if (p == nullptr) return nullptr;
    try {
        return p->GetSamples();
    } catch (const IllegalOperationException&) {
        return nullptr;
    }
}

// The request's options; the default ones where the key holds a parameter
// of another kind, as the windows' requests hold the declared placeholder.
const StatOpt* RequestOptions(ParametersSet* request) {
    static const StatOpt defaults;
    if (request == nullptr || !request->Has(ParamKey::StatisticOptions)) return nullptr;
    try {
        return request->GetStatisticOptions(ParamKey::StatisticOptions);
    } catch (const IllegalOperationException&) {
        return &defaults;
    }
}

// What one call hands to the auxiliary criterion: the transformed sample,
// the uniform law and a copy of the options, in a set that borrows them.
class AuxiliaryRequest {
public:
    AuxiliaryRequest(std::unique_ptr<Sample> sample, const StatOpt& options, const CriterionBase& auxiliary)
        : sample_(std::move(sample)), law_(new D0), options_(new StatOpt(options)),
          set_(MakeSampleDistributionSet(sample_.get(), law_.get(), options_.get())) {
        // The auxiliary criterion's other inputs from its defaults
        // ("SampleToTestIndex" = 0 for the Anderson-Darling test).
        const std::unique_ptr<ParametersSet> extra(auxiliary.declaredParameters.Difference(*set_));
        set_->Merge(*extra);
    }
    ~AuxiliaryRequest() { ReleaseSampleDistributionSet(set_); }
    AuxiliaryRequest(const AuxiliaryRequest&) = delete;
    AuxiliaryRequest& operator=(const AuxiliaryRequest&) = delete;
    ParametersSet* Set() { return set_; }

private:
    std::unique_ptr<Sample> sample_;
    std::unique_ptr<D0> law_;
    std::unique_ptr<StatOpt> options_;
    ParametersSet* set_;
};

// Everything a call needs, or the reason it cannot be made.
struct Prepared {
    std::unique_ptr<AuxiliaryRequest> request;
    CriterionBase* auxiliary = nullptr;
    std::string why;
};

Prepared Prepare(ParametersSet* request) {
    Prepared p;
    p.auxiliary = Criterion_ExponentialityBolshev::BolshevAuxiliaryCriterion(request);
    if (p.auxiliary == nullptr) {
        p.why = kBolshevNoAuxiliaryMessage;
        return p;
    }
    const StatOpt* options = RequestOptions(request);
    if (options == nullptr) {
        p.why = kBolshevNoOptionsMessage;
        return p;
    }
    std::unique_ptr<Sample> sample = Criterion_ExponentialityBolshev::BolshevTransformedSample(request, &p.why);
    if (sample == nullptr) return p;
    p.request = std::make_unique<AuxiliaryRequest>(std::move(sample), *options, *p.auxiliary);
    return p;
}

}  // namespace

Criterion_ExponentialityBolshev::Criterion_ExponentialityBolshev() {
    info.name = kTitle;
    info.filename = kTitle;
    info.note = kTitle;
    info.group = kCategoryExponentiality;
    info.nonparametric = 0;
    DeclareParameters();
}

void Criterion_ExponentialityBolshev::DeclareParameters() {
    declaredParameters.Set(NewParameterInt(ParamKey::SamplesList, 1));
    declaredParameters.Set(NewParameterInt(ParamKey::StatisticOptions, 1));
    // By its registered name: it may not be registered yet while this
    // criterion is.
    declaredParameters.Set(NewRegisteredCriteriaList(ParamKey::AuxillaryCriteriaList, {kDefaultAuxiliary}));
}

int Criterion_ExponentialityBolshev::CriticalRegionKind() const { return kRightTail; }

std::unique_ptr<Sample> Criterion_ExponentialityBolshev::BolshevTransformedSample(ParametersSet* request,
                                                                                  std::string* why) {
    const std::vector<Sample*>* samples = RequestSamples(request);
    std::int64_t total = 0;
    if (samples != nullptr)
        for (const Sample* s : *samples)
            if (s != nullptr && s->Count() > 1) total += s->Count() - 1;
    if (total < 1 || total > std::numeric_limits<std::int32_t>::max()) {
        *why = kBolshevNoSampleMessage;
        return nullptr;
    }
    std::unique_ptr<Sample> pooled(CreateExactSample(static_cast<int>(total), "temp"));
    if (pooled == nullptr || pooled->Count() != total) {
        *why = kBolshevNoSampleMessage;
        return nullptr;
    }
    int next = 0;
    for (const Sample* s : *samples) {
        if (s == nullptr || s->Count() < 2) continue;
        // The running sums in double, as stored: a = S(k), b = S(k + 1).
        double a = 0, b = s->xa(0);
        for (int k = 1; k < s->Count(); ++k) {
            a += s->xa(k - 1);
            b += s->xa(k);
            if (b == 0) {
                *why = kBolshevZeroSumMessage;
                return nullptr;
            }
            const double v = std::pow(a / b, static_cast<double>(k));
            // An infinite or overflowing record gives no number here; the
            // auxiliary criterion would take it for one in the user's sample.
            if (!std::isfinite(v)) {
                *why = kStatisticNotComputedMessage;
                return nullptr;
            }
            pooled->xi(next, Observation(next + 1, v, v, 1));
            ++next;
        }
    }
    pooled->Sort();
    return pooled;
}

CriterionBase* Criterion_ExponentialityBolshev::BolshevAuxiliaryCriterion(ParametersSet* request) {
    if (request == nullptr) return nullptr;
    Parameter* p = request->Get(ParamKey::AuxillaryCriteriaList);
    if (p == nullptr) return nullptr;
    try {
        const CriteriaVector* criteria = p->GetCriteria();
        return criteria != nullptr && !criteria->empty() ? criteria->front() : nullptr;
    } catch (const IllegalOperationException&) {
        return nullptr;
    }
}

TestingResult* Criterion_ExponentialityBolshev::Test(ParametersSet* request) {
    return GuardedDecision(request, [this, request] {
        Prepared p = Prepare(request);
        if (p.request == nullptr)
            return NewFailedResult(Observation(0, kStatisticNotComputed, kStatisticNotComputed, 1), 0, p.why);
        return p.auxiliary->Test(p.request->Set());
    });
}

double Criterion_ExponentialityBolshev::Statistic(ParametersSet* request) {
    Prepared p = Prepare(request);
    return p.request == nullptr ? kStatisticNotComputed : p.auxiliary->Statistic(p.request->Set());
}

double Criterion_ExponentialityBolshev::EstimationObjective(ParametersSet* request) {
    Prepared p = Prepare(request);
    return p.request == nullptr ? kStatisticNotComputed : p.auxiliary->EstimationObjective(p.request->Set());
}

namespace {

CriterionRegistrar registrar(new Criterion_ExponentialityBolshev);

}  // namespace
