#pragma once
// The thirty randomness and trend criteria of category 10. Each reads one
// sample in its recorded order and stands on the base that decides it: by
// the limiting law of its statistic or by tables of percentage points. The
// hypothesis-test task tells fifteen of them apart by run-time type to apply
// its small-sample rules. None keeps state: one prototype may serve several
// threads at once. The statistics are in RandomnessStatistics.h;
// every class is registered in RandomnessRegistration.cpp.

#include <string>

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/Criterion_StatisticDistributionBased.h"

// Trend in means and in scale: records and mirrored pairs.
class Criterion_FosterStuartMean : public Criterion_QuantilesTableBased {
public:
    Criterion_FosterStuartMean();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

class Criterion_FosterStuartDisp : public Criterion_QuantilesTableBased {
public:
    Criterion_FosterStuartDisp();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

class Criterion_CoxStuartMean : public Criterion_StatisticDistributionBased {
public:
    Criterion_CoxStuartMean();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};

class Criterion_CoxStuartDisp : public Criterion_StatisticDistributionBased {
public:
    Criterion_CoxStuartDisp();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};

// A change in variance about the median.
class Criterion_HsuH : public Criterion_StatisticDistributionBased {
public:
    Criterion_HsuH();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};

class Criterion_HsuG : public Criterion_QuantilesTableBased {
public:
    Criterion_HsuG();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

// Rank tests of a trend in scale.
class Criterion_RankDispKlotz : public Criterion_StatisticDistributionBased {
public:
    Criterion_RankDispKlotz();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};

class Criterion_RankDispSavage : public Criterion_StatisticDistributionBased {
public:
    Criterion_RankDispSavage();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};

// Serial dependence: lag-1 circular correlation and the sum of two autocorrelations.
class Criterion_Autocorrelation : public Criterion_StatisticDistributionBased {
public:
    Criterion_Autocorrelation();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};

class Criterion_LjungBox : public Criterion_QuantilesTableBased {
public:
    Criterion_LjungBox();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

class Criterion_Moran : public Criterion_StatisticDistributionBased {
public:
    Criterion_Moran();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};

class Criterion_DuforRoy : public Criterion_StatisticDistributionBased {
public:
    Criterion_DuforRoy();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};

class Criterion_AutocorrelationSum : public Criterion_QuantilesTableBased {
public:
    Criterion_AutocorrelationSum();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

// Serial correlation of ranks and of values, the rank von Neumann ratio, the
// halves' means and the runs about the median.
class Criterion_WaldWolfowitzRank : public Criterion_QuantilesTableBased {
public:
    Criterion_WaldWolfowitzRank();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

class Criterion_WaldWolfowitzParam : public Criterion_StatisticDistributionBased {
public:
    Criterion_WaldWolfowitzParam();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};

class Criterion_Bartels : public Criterion_StatisticDistributionBased {
public:
    Criterion_Bartels();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};

class Criterion_Cochran : public Criterion_QuantilesTableBased {
public:
    Criterion_Cochran();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

class Criterion_WaldWolfowitzSerial : public Criterion_StatisticDistributionBased {
public:
    Criterion_WaldWolfowitzSerial();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};

// Inversions.
class Criterion_Inversion : public Criterion_QuantilesTableBased {
public:
    Criterion_Inversion();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

class Criterion_InversionT : public Criterion_QuantilesTableBased {
public:
    Criterion_InversionT();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

class Criterion_InversionK : public Criterion_QuantilesTableBased {
public:
    Criterion_InversionK();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

class Criterion_InversionNorm : public Criterion_StatisticDistributionBased {
public:
    Criterion_InversionNorm();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};

// Runs of the first differences and about the median.
class Criterion_Runs : public Criterion_QuantilesTableBased {
public:
    Criterion_Runs();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

class Criterion_RunsNorm : public Criterion_QuantilesTableBased {
public:
    Criterion_RunsNorm();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

class Criterion_RamachandranRanganathan : public Criterion_QuantilesTableBased {
public:
    Criterion_RamachandranRanganathan();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

class Criterion_CumulativeSum : public Criterion_QuantilesTableBased {
public:
    Criterion_CumulativeSum();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

// Signed-rank serial dependence and the runs about the median.
class Criterion_Hollin : public Criterion_QuantilesTableBased {
public:
    Criterion_Hollin();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

class Criterion_HollinMod : public Criterion_QuantilesTableBased {
public:
    Criterion_HollinMod();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

class Criterion_Serial1 : public Criterion_StatisticDistributionBased {
public:
    Criterion_Serial1();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};

class Criterion_Serial2 : public Criterion_StatisticDistributionBased {
public:
    Criterion_Serial2();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
