#pragma once
// Requests for the exponentiality criteria: one exact sample of given values
// (and weights) in a "SamplesList", the criteria made by registry name, and
// the samples the tests share.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "params/ParameterKeys.h"
#include "samples/Sample.h"
#include "transforms/ListParameters.h"

namespace exptest {

// Records in the order given; the sample sorts its index when made.
inline ParametersSet Request(const std::vector<double>& values, const std::vector<std::int64_t>& weights = {}) {
    std::vector<Observation> records;
    for (std::size_t i = 0; i < values.size(); ++i)
        records.emplace_back(static_cast<std::int32_t>(i + 1), values[i], values[i],
                             weights.empty() ? 1 : weights[i]);
    SampleHeader header;
    header.SetTitle("X");
    header.type = SampleType::Exact;
    ParametersSet request;
    request.Set(new ParameterSamplesList(ParamKey::SamplesList,
                                         new std::vector<Sample*>{new Sample(header, records)}));
    return request;
}

inline std::unique_ptr<CriterionBase> Make(const std::string& name) {
    return std::unique_ptr<CriterionBase>(TestManager::Instance()->CreateByName(name));
}

inline double StatisticOf(const std::string& name, const std::vector<double>& values,
                          const std::vector<std::int64_t>& weights = {}) {
    ParametersSet request = Request(values, weights);
    return Make(name)->Statistic(&request);
}

// Two random samples, in the order drawn (numpy default_rng(20261216):
// exponential(2, 12), then gamma(1.5, 1, 20), rounded to three decimals).
inline const std::vector<double> kA = {2.8, 0.293, 5.143, 1.483, 3.613, 1.739, 1.623, 1.958, 0.52, 1.222, 6.676, 0.522};
inline const std::vector<double> kB = {1.78,  2.271, 0.374, 2.906, 0.179, 0.491, 8.849, 1.732, 1.131, 0.63,
                                       2.286, 2.441, 0.934, 0.222, 0.595, 1.127, 0.091, 2.347, 2.504, 0.327};

}  // namespace exptest
