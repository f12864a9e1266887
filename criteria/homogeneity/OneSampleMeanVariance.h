#pragma once
// The four one-sample tests of a normal sample: its mean against m0 with
// the standard deviation known (z) or unknown (Student's t), and its
// standard deviation against sigma0 with the mean known or unknown
// (chi-square). The sample is the one "SampleToTestIndex" names (the first
// without it), m0 and sigma0 the entries of "MeanList" and "DispersionList"
// at that index.
//
// An index outside "SamplesList", a list too short for it, an empty sample
// or a divisor that is not positive (sigma0 = 0, s = 0, a single record for
// t) give -1e100; the first two are also logged.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"

class Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal : public Criterion_StatisticDistributionBased {
public:
    Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    // sqrt(n) (mean - m0) / sigma0.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

class Criterion_OneSampleCriterion_m_eq_m0_unknown_disp : public Criterion_StatisticDistributionBased {
public:
    Criterion_OneSampleCriterion_m_eq_m0_unknown_disp();
    // "OneSampleCriterion_m_eq_m0_unknown_disp", without the class prefix.
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    // sqrt(n) (mean - m0) / s.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Student's law with n - 1 degrees of freedom.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

class Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean : public Criterion_StatisticDistributionBased {
public:
    Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean();
    // "OneSampleCriterion_sigma_eq_sigma0_known_mean".
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    // sum (x - m0)^2 / sigma0^2.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Chi-square with n degrees of freedom.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

class Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean : public Criterion_StatisticDistributionBased {
public:
    Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean();
    // "OneSampleCriterion_sigma_eq_sigma0_unknown_mean".
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    // sum (x - mean)^2 / sigma0^2; "MeanList" is declared but not read.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Chi-square with n - 1 degrees of freedom.
    Distribution* LimitingLaw(ParametersSet* request) override;
};
