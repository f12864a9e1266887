#pragma once
// A criterion as the objective of minimum-distance estimation: the
// estimation layer below asks for the objective of a sample and a law, the
// criterion reads them from a request; this object builds that request once
// ("SamplesList", "DistributionsList", "StatisticOptions" and, when there is
// one, "GroupingSettings", all borrowed) and points it at each call's
// objects, so that an evaluation allocates nothing. Linking the framework
// makes EstimateParameters use it for the criteria of its requests.

#include <memory>

#include "samples/EstimationObjectives.h"

class CriterionBase;

// Minus the criterion's statistic (CriterionBase::EstimationObjective) for
// the sample and the law at its current parameters. The criterion is
// borrowed and must outlive the object.
std::unique_ptr<EstimationCriterion> MakeEstimationCriterion(CriterionBase& criterion);
