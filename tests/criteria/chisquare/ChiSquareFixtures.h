/*
 * Builds a one-sample request on the heap and creates criteria by name to run on it. Value lists
 * become records through Exact, NewSample turns records into a Sample, and Request stores that
 * sample beside the law, the grouping and default options. The tests then pass the request to the
 * criterion that Create returns.
 */
#pragma once
// Requests for the chi-square tests: one sample of exact values, intervals
// or censored values against one law, with the user's own grouping points.

#include <cstdint>
#include <memory>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "params/GroupingSettings.h"
#include "params/OptionParameters.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "params/StatOpt.h"
#include "samples/Sample.h"
#include "transforms/ListParameters.h"

namespace chitest {

// Equal bounds mean an exact value. The default weight lets {v, v} stand for one observation.
struct Record {
    double left, right;
    std::int64_t weight = 1;
};

inline Sample* NewSample(const std::vector<Record>& records) {
    std::vector<Observation> obs;
    bool exact = true;
    for (std::size_t i = 0; i < records.size(); ++i) {
        obs.emplace_back(static_cast<std::int32_t>(i + 1), records[i].left, records[i].right, records[i].weight);
        // One record with differing bounds, such as {1, 2}, makes the whole sample Segment; an
        // empty list stays Exact.
        exact = exact && records[i].left == records[i].right;
    }
    SampleHeader header;
    header.SetTitle("X");
    header.type = exact ? SampleType::Exact : SampleType::Segment;
    return new Sample(header, obs);
}

inline std::vector<Record> Exact(const std::vector<double>& values) {
    std::vector<Record> r;
    for (double v : values) r.push_back({v, v});
    return r;
}

// The law is taken over; the grouping is by own points unless given.
inline std::unique_ptr<ParametersSet> Request(const std::vector<Record>& records, Distribution* law,
                                              GroupingSettings* grouping) {
    auto request = std::make_unique<ParametersSet>();
    request->Set(new ParameterSamplesList(ParamKey::SamplesList, new std::vector<Sample*>{NewSample(records)}));
    request->Set(new ParameterDistributionsList(ParamKey::DistributionsList, new DistributionsList({law})));
    request->Set(new ParameterStatisticOptions(ParamKey::StatisticOptions, new StatOpt()));
    request->Set(new ParameterGroupingSettings(ParamKey::GroupingSettings, grouping));
    // Index 0 is the sole entry of the samples list set above.
    request->Set(NewParameterInt(ParamKey::SampleToTestIndex, 0));
    return request;
}

inline std::unique_ptr<CriterionBase> Create(const char* name) {
    return std::unique_ptr<CriterionBase>(TestManager::Instance()->CreateByName(name));
}

}  // namespace chitest
