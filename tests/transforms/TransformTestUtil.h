/*
 * Builds samples from a list of observations and reads the records back through the accessor, so
 * that a test can apply a transform and compare what each record became.
 */
#pragma once
// Small builders shared by the transform tests.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "samples/Sample.h"

namespace transformtest {

// The title and type are fixed; with inMemory false the same records give a sample kept on disk
// under fileName.
inline std::unique_ptr<Sample> MakeSample(const std::vector<Observation>& records, bool inMemory = true,
                                          const std::string& fileName = "t.dat") {
    SampleHeader header;
    header.SetTitle("T");
    header.type = SampleType::Segment;
    auto sample = std::make_unique<Sample>(header, records, fileName, inMemory);
    return sample;
}

// Numbers the records from 1 and gives each equal bounds. Non-empty weights must be at least as
// long as values, because they are indexed unchecked.
inline std::vector<Observation> Exact(const std::vector<double>& values,
                                      const std::vector<std::int64_t>& weights = {}) {
    std::vector<Observation> records;
    for (std::size_t i = 0; i < values.size(); ++i)
        records.emplace_back(static_cast<std::int32_t>(i + 1), values[i], values[i],
                             weights.empty() ? 1 : weights[i]);
    return records;
}

// The records in storage order, read back through the accessor.
inline std::vector<Observation> Records(const Sample& sample) {
    std::vector<Observation> out;
    for (int i = 0; i < sample.Count(); ++i) out.push_back(sample.xi(i));
    return out;
}

}  // namespace transformtest
