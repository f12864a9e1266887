#include "criteria/framework/CriterionBase.h"

#include <cmath>

#include "core/Exceptions.h"
#include "params/ParameterKeys.h"
#include "samples/Sample.h"

CriterionBase::CriterionBase() : checked(false) {
    // Reaches the base's own empty operation; each concrete criterion calls
    // it again from its constructor, when its override is in place.
    DeclareParameters();
}

CriterionBase::~CriterionBase() = default;

bool CriterionBase::AcceptsParameters(const ParametersSet& request) const {
    return request.HasAll(declaredParameters);
}

TestingResult* CriterionBase::Test(ParametersSet*) { return nullptr; }

Observation CriterionBase::StatisticValue(ParametersSet* request, Distribution** fittedLaw) {
    if (fittedLaw != nullptr) *fittedLaw = nullptr;
    const double s = Statistic(request);
    return Observation(0, s, s, 1);
}

double CriterionBase::EstimationObjective(ParametersSet* request) { return -Statistic(request); }

void CriterionBase::DeclareParameters() {}

namespace {

// The statistic of a decision that never reached one.
const Observation kNotComputed(0, -Observation::Infinity, -Observation::Infinity, 1);

}  // namespace

TestingResult* RefuseSamplesNotNumbers(const ParametersSet* request) {
    Parameter* parameter = request != nullptr ? request->Get(ParamKey::SamplesList) : nullptr;
    if (parameter == nullptr) return nullptr;
    const std::vector<Sample*>* samples = nullptr;
    try {
        samples = parameter->GetSamples();
    } catch (const IllegalOperationException&) {
        return nullptr;  // a declared count, not samples: nothing to read
    }
    if (samples == nullptr) return nullptr;
    for (const Sample* sample : *samples) {
        if (sample == nullptr) continue;
        const int n = sample->Count();
        for (int i = 0; i < n; ++i) {
            const Observation& record = sample->xi(i);
            if (std::isnan(record.left) || std::isnan(record.right))
                return NewFailedResult(kNotComputed, 0, kSampleNotNumbersMessage);
        }
    }
    return nullptr;
}

TestingResult* NewUncomputedResult() { return NewFailedResult(kNotComputed, 0, kStatisticNotComputedMessage); }
