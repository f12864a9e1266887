#pragma once
// Zhang's likelihood-ratio tests that k samples share one continuous law:
// Zk, the largest weighted Kullback-Leibler distance over the pooled order;
// Za, an Anderson-Darling type sum; Zc, a Cramer-von Mises type sum. No
// limiting law is known: they are decided against a simulated law.
//
// Ties are broken by the sample's place in the list and then the record's,
// so a statistic repeats on the same data. A list without samples, or with
// an empty one, gives -1e100.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_KZhangHomodenZk
    : public NamedCriterion<Criterion_KZhangHomodenZk, Criterion_StatisticDistributionBased,
                            "Criterion_KZhangHomodenZk"> {
public:
    Criterion_KZhangHomodenZk();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Always null.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

class Criterion_KZhangHomodenZa
    : public NamedCriterion<Criterion_KZhangHomodenZa, Criterion_StatisticDistributionBased,
                            "Criterion_KZhangHomodenZa"> {
public:
    Criterion_KZhangHomodenZa();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};

class Criterion_KZhangHomodenZc
    : public NamedCriterion<Criterion_KZhangHomodenZc, Criterion_StatisticDistributionBased,
                            "Criterion_KZhangHomodenZc"> {
public:
    Criterion_KZhangHomodenZc();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
