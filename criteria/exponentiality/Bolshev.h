#pragma once
// Bolshev's test: the records of every sample of the request, in the order
// the sample stores them, become (S(k)/S(k + 1))^k, k = 1..n - 1, S(k) the
// sum of the first k; under exponentiality these are independent and
// uniform on [0, 1]. The pooled values go with the uniform law to the
// auxiliary criterion of "AuxillaryCriteriaList" (the Anderson-Darling
// goodness-of-fit test unless the request names another), whose result,
// statistic and estimation objective are this criterion's own.
//
// Every sample of "SamplesList" is pooled; "SampleToTestIndex" is not read.
// A request the transform or the auxiliary criterion cannot serve gets a
// failed result with the reason, a statistic of -1e100.

#include <memory>
#include <string>

#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/NamedCriterion.h"

class Sample;

class Criterion_ExponentialityBolshev final
    : public NamedCriterion<Criterion_ExponentialityBolshev, CriterionBase, "Criterion_ExponentialityBolshev"> {
public:
    Criterion_ExponentialityBolshev();
    TestingResult* Test(ParametersSet* request) override;
    double Statistic(ParametersSet* request) override;
    double EstimationObjective(ParametersSet* request) override;
    // "SamplesList" = 1, "StatisticOptions" = 1 and "AuxillaryCriteriaList"
    // holding a new Anderson-Darling goodness-of-fit criterion, cloned from
    // the registry at the list's first use.
    void DeclareParameters() override;
    int CriticalRegionKind() const override;

    // The pooled transformed values, sorted: a new sample titled "temp", or
    // null with the reason in *why.
    static std::unique_ptr<Sample> BolshevTransformedSample(ParametersSet* request, std::string* why);
    // The first criterion of the request's "AuxillaryCriteriaList", still the
    // request's; null when there is none.
    static CriterionBase* BolshevAuxiliaryCriterion(ParametersSet* request);
};

// The reasons of the failed results.
inline constexpr char kBolshevNoSampleMessage[] = "Критерий Большева: нет наблюдений для преобразования";
inline constexpr char kBolshevZeroSumMessage[] =
    "Критерий Большева: нулевая частичная сумма наблюдений, преобразование не определено";
inline constexpr char kBolshevNoAuxiliaryMessage[] = "Критерий Большева: не задан вспомогательный критерий";
inline constexpr char kBolshevNoOptionsMessage[] = "Критерий Большева: не заданы параметры статистики";
