#pragma once
// Shared by the tests of the driver, identification and anomalies: a scope
// that keeps the program-wide options those runs read and resets the null
// window interface, and samples with names (so that they have results
// files).

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineUi.h"
#include "params/GlobalOptions.h"
#include "samples/Sample.h"
#include "tests/support/TestSupport.h"

namespace enginetest {

class RunScope {
public:
    RunScope()
        : graph_(GlobalOptions.IdentGraph), crit_(GlobalOptions.IdentCrit), robust_(GlobalOptions.GroupForEstimate),
          nik_(GlobalOptions.Nik) {
        GetNullEngineUi().Reset();
        SetEngineUi(nullptr);
    }
    ~RunScope() {
        GlobalOptions.IdentGraph = graph_;
        GlobalOptions.IdentCrit = crit_;
        GlobalOptions.GroupForEstimate = robust_;
        GlobalOptions.Nik = nik_;
        GetNullEngineUi().Reset();
    }
    NullEngineUi& Ui() { return GetNullEngineUi(); }

private:
    int graph_, crit_, robust_, nik_;
};

// A sample of the records under the file name (its results file the name
// with ".res"), bounds from the data; the results file starts empty.
inline std::unique_ptr<Sample> Named(const std::string& name, const std::vector<Observation>& records,
                                     std::int32_t type) {
    SampleHeader header;
    header.SetTitle(name);
    header.type = type;
    auto s = std::make_unique<Sample>(header, records, name);
    s->RefreshBoundsFromData();
    std::remove(s->ResultsFileName().c_str());
    return s;
}

inline std::unique_ptr<Sample> NamedExact(const std::string& name, const std::vector<double>& values) {
    std::vector<Observation> records;
    for (std::size_t i = 0; i < values.size(); ++i)
        records.emplace_back(static_cast<std::int32_t>(i + 1), values[i], values[i], 1);
    return Named(name, records, 0);
}

inline std::string Results(const Sample& s) { return varko::test::ReadFileBytes(s.ResultsFileName()); }

// The lines of a text, without their breaks.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
        lines.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Twenty values of N(10, 2) (numpy default_rng(7), rounded to 0.01).
inline const std::vector<double> kTwenty = {10.0, 10.6, 9.45, 8.22,  9.09, 8.02, 10.12, 12.68, 9.02, 8.76,
                                            10.98, 10.71, 10.21, 8.14, 9.94, 11.39, 7.31, 9.08, 6.2, 7.42};

}  // namespace enginetest
