#include "criteria/randomness/InversionK.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_InversionK::Criterion_InversionK() {
    randomness::SetUpCriterion(*this, "K-критерий инверсий", 1);
    DeclareParameters();
}

std::string Criterion_InversionK::GetName() const { return "Criterion_InversionK"; }

CriterionBase* Criterion_InversionK::Clone() const { return new Criterion_InversionK; }

void Criterion_InversionK::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_InversionK::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::InversionK);
}

int Criterion_InversionK::CriticalRegionKind() const { return kTwoTails; }

namespace {
CriterionRegistrar registrar(new Criterion_InversionK);
}  // namespace
