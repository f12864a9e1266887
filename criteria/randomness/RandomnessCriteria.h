#pragma once
// The randomness and trend criteria that the hypothesis-test task knows by
// their classes: after testing it applies its small-sample rules to the
// results of these fifteen. Each stands on the base that decides it (by the
// limiting law of its statistic or by tables of percentage points); their
// statistics, display records and registration are still to come, so every
// one is abstract and none is registered yet.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/Criterion_StatisticDistributionBased.h"

// Trend in means and in scale.
class Criterion_CoxStuartMean : public Criterion_StatisticDistributionBased {};
class Criterion_CoxStuartDisp : public Criterion_StatisticDistributionBased {};
class Criterion_FosterStuartMean : public Criterion_QuantilesTableBased {};
class Criterion_FosterStuartDisp : public Criterion_QuantilesTableBased {};

// A change in variance.
class Criterion_HsuH : public Criterion_StatisticDistributionBased {};

// Rank tests of scale.
class Criterion_RankDispKlotz : public Criterion_StatisticDistributionBased {};
class Criterion_RankDispSavage : public Criterion_StatisticDistributionBased {};

// Serial dependence.
class Criterion_Autocorrelation : public Criterion_StatisticDistributionBased {};
class Criterion_Moran : public Criterion_StatisticDistributionBased {};
class Criterion_DuforRoy : public Criterion_StatisticDistributionBased {};

// Runs and ranks.
class Criterion_WaldWolfowitzRank : public Criterion_QuantilesTableBased {};
class Criterion_WaldWolfowitzParam : public Criterion_StatisticDistributionBased {};
class Criterion_Bartels : public Criterion_StatisticDistributionBased {};
class Criterion_WaldWolfowitzSerial : public Criterion_StatisticDistributionBased {};

// Inversions.
class Criterion_InversionNorm : public Criterion_StatisticDistributionBased {};
