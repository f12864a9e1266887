#pragma once
// Small builders shared by the sample tests.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Log.h"
#include "samples/Sample.h"
#include "tests/support/TestSupport.h"

namespace sampletest {

// Lowers the memory limit for one test and restores it after.
class MemoryLimit {
public:
    explicit MemoryLimit(std::int64_t limit) : saved_(SampleMemoryLimit()) { SetSampleMemoryLimit(limit); }
    ~MemoryLimit() { SetSampleMemoryLimit(saved_); }

private:
    std::int64_t saved_;
};

inline std::vector<Observation> ExactRecords(const std::vector<double>& values,
                                             const std::vector<std::int64_t>& weights = {}) {
    std::vector<Observation> records;
    for (std::size_t i = 0; i < values.size(); ++i)
        records.emplace_back(static_cast<std::int32_t>(i + 1), values[i], values[i],
                             weights.empty() ? 1 : weights[i]);
    return records;
}

inline Observation Rec(double left, double right, std::int64_t weight = 1) {
    return Observation(0, left, right, weight);
}

inline SampleHeader HeaderOfType(std::int32_t type, const char* title = "T") {
    SampleHeader header;
    header.SetTitle(title);
    header.type = type;
    return header;
}

inline std::string LogText() { return varko::test::ReadFileBytes("main.log"); }

// How often text occurs in the log written since `from`.
inline int LogCount(const std::string& text, std::size_t from) {
    const std::string log = LogText();
    int count = 0;
    for (std::size_t at = log.find(text, from); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
}

}  // namespace sampletest
