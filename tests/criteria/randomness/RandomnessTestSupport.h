/*
 * Turns plain numbers or weighted interval records into a request, hands it to a criterion found
 * by name and returns the statistic. Values first become records, records a heap-allocated sample,
 * and the sample the one entry of the request's list; no state is kept between calls.
 */
#pragma once
// Requests of one sample for the randomness and trend criteria, and their
// statistics by registry name.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "samples/Sample.h"
#include "transforms/ListParameters.h"

namespace randomness_test {

// Marks compared exactly by the tests: this one where a statistic is undefined, as for an empty
// sample, the next where its standardisation fails, as for Runs on one value.
constexpr double kNotComputed = -1e100;
constexpr double kNotStandardised = 1e-100;

struct Record {
    double left;
    double right;
    std::int64_t weight;
};

inline Sample* NewSample(const std::vector<Record>& records) {
    std::vector<Observation> observations;
    bool exact = true;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        observations.emplace_back(static_cast<std::int32_t>(i + 1), r.left, r.right, r.weight);
        // One record with differing bounds makes the whole sample Segment: {3, 3}, {1, 4} gives
        // false. No records leave it Exact.
        exact = exact && r.left == r.right;
    }
    SampleHeader header;
    header.SetTitle("X");
    header.type = exact ? SampleType::Exact : SampleType::Segment;
    // The caller takes ownership of the raw pointer.
    return new Sample(header, observations);
}

inline std::vector<Record> Exact(const std::vector<double>& values) {
    std::vector<Record> records;
    for (double x : values) records.push_back({x, x, 1});
    return records;
}

// A request whose "SamplesList" owns one sample of the records.
inline ParametersSet Request(const std::vector<Record>& records) {
    ParametersSet request;
    request.Set(new ParameterSamplesList(ParamKey::SamplesList, new std::vector<Sample*>{NewSample(records)}));
    return request;
}

// A clone of the registered criterion; fails the test when there is none.
inline std::unique_ptr<CriterionBase> Registered(const std::string& name) {
    return std::unique_ptr<CriterionBase>(TestManager::Instance()->CreateByName(name));
}

inline double StatisticOf(const std::string& name, const std::vector<Record>& records) {
    const std::unique_ptr<CriterionBase> criterion = Registered(name);
    // NaN equals nothing, itself included, so a missing criterion fails even a comparison of two
    // such results instead of crashing.
    if (criterion == nullptr) return std::numeric_limits<double>::quiet_NaN();
    ParametersSet request = Request(records);
    return criterion->Statistic(&request);
}

inline double StatisticOf(const std::string& name, const std::vector<double>& values) {
    return StatisticOf(name, Exact(values));
}

}  // namespace randomness_test
