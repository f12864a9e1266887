#pragma once
// Requests for the homogeneity criteria: samples given by their values (and
// record weights), laws given as objects.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "samples/Sample.h"
#include "transforms/ListParameters.h"

namespace homtest {

using Values = std::vector<double>;

// An exact, sorted sample whose header bounds are its extremes, as a loaded
// or simulated sample's are; weights default to 1.
inline Sample* NewSample(const Values& values, const std::vector<std::int64_t>& weights = {}) {
    std::vector<Observation> records;
    for (std::size_t i = 0; i < values.size(); ++i)
        records.emplace_back(static_cast<std::int32_t>(i + 1), values[i], values[i], weights.empty() ? 1 : weights[i]);
    SampleHeader header;
    header.SetTitle("X");
    header.type = SampleType::Exact;
    auto* sample = new Sample(header, records);
    sample->RefreshBoundsFromData();
    return sample;
}

inline ParametersSet Request(const std::vector<Values>& samples) {
    auto* list = new std::vector<Sample*>;
    for (const Values& v : samples) list->push_back(NewSample(v));
    ParametersSet request;
    request.Set(new ParameterSamplesList(ParamKey::SamplesList, list));
    return request;
}

// Adds "DistributionsList" holding the laws (taken over).
inline void SetLaws(ParametersSet& request, std::vector<Distribution*> laws) {
    request.Set(new ParameterDistributionsList(ParamKey::DistributionsList, new DistributionsList(std::move(laws))));
}

// A fresh object of a registered criterion.
inline std::unique_ptr<CriterionBase> Create(const char* name) {
    return std::unique_ptr<CriterionBase>(TestManager::Instance()->CreateByName(name));
}

}  // namespace homtest
