#include "criteria/framework/CriterionBase.h"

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
