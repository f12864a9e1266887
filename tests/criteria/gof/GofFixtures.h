/*
 * Builds the samples and requests that the goodness-of-fit tests feed to criteria created by name.
 * Exact values pass through MakeSample into a heap sample, Request wraps that sample and a law
 * into a parameter set, and the set then goes to a criterion obtained from Create. Request takes
 * over raw pointers, so a test that needs the same data twice builds it twice. The name constants
 * are registry keys, and AllNames lets a test loop over them.
 */
#pragma once
// Samples, laws and requests for the goodness-of-fit tests.

#include <memory>
#include <string>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "criteria/gof/NonparametricGoodnessOfFit.h"
#include "params/OptionParameters.h"
#include "params/ParameterKeys.h"
#include "params/StatOpt.h"
#include "samples/Sample.h"
#include "transforms/ListParameters.h"

namespace goftest {

// A sample of the given type from its records (bounds and weights).
inline Sample* MakeSample(const std::vector<Observation>& records, int type) {
    SampleHeader header;
    header.SetTitle("X");
    header.type = type;
    return new Sample(header, records);
}

// Each value becomes a record whose two bounds coincide, numbered from 1. Weights are either left
// out, and then each is 1, or given for every value, because they are read at the index of the
// value.
inline Sample* Exact(const std::vector<double>& values, const std::vector<std::int64_t>& weights = {}) {
    std::vector<Observation> records;
    for (std::size_t i = 0; i < values.size(); ++i)
        records.emplace_back(static_cast<std::int32_t>(i + 1), values[i], values[i],
                             weights.empty() ? 1 : weights[i]);
    return MakeSample(records, SampleType::Exact);
}

// A request over one sample and one law (both owned by it) with options of
// the given method and point type.
inline std::unique_ptr<ParametersSet> Request(Sample* sample, Distribution* law, int estMeth = 0, int estSubj = 1) {
    auto request = std::make_unique<ParametersSet>();
    request->Set(new ParameterSamplesList(ParamKey::SamplesList, new std::vector<Sample*>{sample}));
    request->Set(new ParameterDistributionsList(ParamKey::DistributionsList, new DistributionsList{law}));
    auto* options = new StatOpt();
    options->est_meth = estMeth;
    options->est_type = 0;
    options->est_subj = estSubj;
    options->fixed = 0;
    request->Set(new ParameterStatisticOptions(ParamKey::StatisticOptions, options));
    return request;
}

inline std::unique_ptr<Criterion_NonparametricGoodnessOfFit> Create(const std::string& name) {
    CriterionBase* c = TestManager::Instance()->CreateByName(name);
    // The cast gives null for an object outside the nonparametric goodness-of-fit base, so a null
    // result can also mean a criterion of the wrong kind.
    return std::unique_ptr<Criterion_NonparametricGoodnessOfFit>(dynamic_cast<Criterion_NonparametricGoodnessOfFit*>(c));
}

inline constexpr const char* kKolmogorov = "Criterion_GoodnessOfFitKolmogorov";
inline constexpr const char* kSmirnov = "Criterion_GoodnessOfFitSmirnov";
inline constexpr const char* kKuiper = "Criterion_GoodnessOfFitKuiper";
inline constexpr const char* kCvM = "Criterion_GoodnessOfFitOmegaSmall";
inline constexpr const char* kAD = "Criterion_GoodnessOfFitOmegaBig";
inline constexpr const char* kADMod = "Criterion_GoodnessOfFitAndersonDarlingMod";
inline constexpr const char* kWatson = "Criterion_GoodnessOfFitWatson";
inline constexpr const char* kZk = "Criterion_GoodnessOfFitZk";
inline constexpr const char* kZa = "Criterion_GoodnessOfFitZa";
inline constexpr const char* kZc = "Criterion_GoodnessOfFitZc";
inline constexpr const char* kNoughabi = "Criterion_GoodnessOfFitNoughabiKulbakLeibler";

inline const std::vector<std::string>& AllNames() {
    // Built on the first call and shared by later ones, so the returned reference stays valid for
    // a range loop.
    static const std::vector<std::string> names = {kKolmogorov, kSmirnov, kKuiper, kCvM, kAD,       kADMod,
                                                   kWatson,     kZk,      kZa,     kZc,  kNoughabi};
    return names;
}

}  // namespace goftest
