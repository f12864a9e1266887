#pragma once
// Samples read from a text file or from XML the way their loaders read them,
// and one fixture sample of every type as those readers build it.

#include <tinyxml.h>

#include <fstream>
#include <string>
#include <vector>

#include "samples/Sample.h"
#include "tests/samples/SampleTestUtil.h"

namespace sampletest {

inline void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

// A sample read by ReadText, finished when the read succeeded.
class TextSample : public Sample {
public:
    TextSample(const std::string& name, bool inMemory = true, LogConfig* log = nullptr) {
        SetLogConfig(log);
        SetFileName(name);
        result = ReadText(inMemory);
        if (result == 0) Finish();
    }
    int result;
};

// A sample read by ReadXml from the element that holds "value".
class XmlSample : public Sample {
public:
    explicit XmlSample(const TiXmlElement* item, LogConfig* log = nullptr) {
        SetLogConfig(log);
        result = ReadXml(item);
        if (result == 0) Finish();
    }
    int result;
};

struct TypeFixture {
    std::int32_t type;
    double absErr, relErr;
    std::vector<Observation> records;  // as the readers number them
};

// One sample of every type, including the cases that once did not read back:
// type 1 with coinciding bounds, type 10 with an exact pair, type 11 with
// open ends, type 12 with exact values.
inline std::vector<TypeFixture> EveryTypeFixtures() {
    constexpr double inf = 1e100;
    const double third = 1.0 / 3;
    return {
        {0, 0, 0, {{1, 0.1, 0.1, 1}, {2, third, third, 1}, {3, -7e-300, -7e-300, 1}}},
        // type 1 is listed in ascending order of the measured values
        {1, 0.5, 0.25, {{1, -3, -1, 1}, {2, 7, 13, 1}}},
        {1, 0, 0, {{1, third, third, 1}, {2, 3, 3, 1}}},
        {2, 0, 0, {{0, -inf, 1, 5}, {1, 1, 2, 6}, {2, 2, inf, 7}, {4, 1.5, 1.5, 1}, {5, 0.5, 0.5, 1}}},
        {3, 0, 0, {{0, -inf, 1, 5}, {1, 1, 2, 3000000000LL}, {2, 2, inf, 7}}},
        {4, 0, 0, {{0, -inf, 3, 2}, {2, 4, 4, 1}, {3, 5, 5, 1}}},
        {5, 0, 0, {{0, 3, inf, 2}, {2, 1, 1, 1}, {3, 2, 2, 1}}},
        {6, 0, 0, {{0, -inf, 0, 1}, {0, 10, inf, 2}, {3, 5, 5, 1}, {4, 7, 7, 1}}},
        {7, 0, 0, {{0, -inf, third, 4}, {2, 4, 4, 1}}},
        {8, 0, 0, {{0, 6, inf, 1}, {2, 1, 1, 1}, {3, 2, 2, 1}}},
        {9, 0, 0, {{0, -inf, 1, 1}, {0, 5, inf, 2}, {3, 2, 2, 1}, {4, 3, 3, 1}, {5, 4, 4, 1}}},
        {10, 0, 0, {{1, 1, 2, 1}, {2, 3, 3, 1}, {3, -1, 4, 1}}},
        {11, 0.5, 0.25, {{0, -inf, 3, 4}, {1, 1, inf, 6}}},
        {12, 0, 0, {{1, 1, inf, 1}, {2, 2, inf, 1}, {3, 0.5, 0.5, 1}, {4, 3, 3, 1}}},
    };
}

inline SampleHeader FixtureHeader(const TypeFixture& f) {
    SampleHeader h = HeaderOfType(f.type, "Выборка №1");
    h.abs_err = f.absErr;
    h.rel_err = f.relErr;
    return h;
}

}  // namespace sampletest
