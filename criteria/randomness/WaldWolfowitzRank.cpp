/*
 * Adapts the serial correlation of ranks to the framework as a two-tailed, one-sample criterion;
 * its base class decides by stored tables, so no limiting law is supplied here.
 */
#include "criteria/randomness/WaldWolfowitzRank.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_WaldWolfowitzRank::Criterion_WaldWolfowitzRank() {
    randomness::SetUpCriterion(*this, "Критерий Вальда-Вольфовитца (ранговый)", 1);
    DeclareParameters();
}

void Criterion_WaldWolfowitzRank::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_WaldWolfowitzRank::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::WaldWolfowitzRank);
}

// Neighbouring ranks that are too alike push the statistic up, alternating ones push it down.
int Criterion_WaldWolfowitzRank::CriticalRegionKind() const { return kTwoTails; }

namespace {
CriterionRegistrar registrar(new Criterion_WaldWolfowitzRank);
}  // namespace
