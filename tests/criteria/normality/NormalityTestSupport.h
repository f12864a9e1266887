#pragma once
// Requests for the normality criteria: exact samples of given values (and
// weights) in a "SamplesList", the criteria made by their registry names.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "transforms/ListParameters.h"

namespace normtest {

// Records in the order given; the sample sorts its index when made.
inline Sample* NewSample(const std::vector<double>& values, const std::vector<std::int64_t>& weights = {}) {
    std::vector<Observation> records;
    for (std::size_t i = 0; i < values.size(); ++i)
        records.emplace_back(static_cast<std::int32_t>(i + 1), values[i], values[i],
                             weights.empty() ? 1 : weights[i]);
    SampleHeader header;
    header.SetTitle("X");
    header.type = SampleType::Exact;
    return new Sample(header, records);
}

// A request whose "SamplesList" holds one sample per value list.
inline ParametersSet Request(const std::vector<std::vector<double>>& samples) {
    auto* list = new std::vector<Sample*>;
    for (const auto& values : samples) list->push_back(NewSample(values));
    ParametersSet request;
    request.Set(new ParameterSamplesList(ParamKey::SamplesList, list));
    return request;
}

inline ParametersSet RequestOf(Sample* sample) {
    ParametersSet request;
    request.Set(new ParameterSamplesList(ParamKey::SamplesList, new std::vector<Sample*>{sample}));
    return request;
}

inline std::unique_ptr<CriterionBase> Make(const std::string& name) {
    return std::unique_ptr<CriterionBase>(TestManager::Instance()->CreateByName(name));
}

// The statistic of the named criterion on one sample of the values.
inline double StatisticOf(const std::string& name, const std::vector<double>& values) {
    ParametersSet request = Request({values});
    return Make(name)->Statistic(&request);
}

inline std::vector<double> Mirrored(std::vector<double> values) {
    for (double& v : values) v = -v;
    return values;
}

}  // namespace normtest
