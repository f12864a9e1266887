#pragma once
// Samples, laws and Stat objects shared by the tests of the older engine.

#include <memory>
#include <vector>

#include "core/Log.h"
#include "distributions/D1Exponential.h"
#include "distributions/D14Weibull.h"
#include "distributions/D19Gamma.h"
#include "distributions/D9Normal.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "params/GlobalOptions.h"
#include "params/StatOpt.h"
#include "samples/Sample.h"
#include "samples/Stat.h"
#include "tests/samples/EstimationTestUtil.h"
#include "tests/samples/SampleTestUtil.h"

namespace enginetest {

using esttest::MakeSample;
using esttest::MaxIterationScope;
using esttest::Normal;

inline std::unique_ptr<Sample> Exact(const std::vector<double>& values, std::int64_t weight = 1) {
    std::vector<Observation> records;
    for (std::size_t i = 0; i < values.size(); ++i)
        records.emplace_back(static_cast<std::int32_t>(i + 1), values[i], values[i], weight);
    return MakeSample(records, 0);
}

// Options of a point estimate by the method, tolerances 1e-12.
inline StatOpt Options(int method, int pointType = 0, int search = 4) {
    StatOpt o;
    o.est_meth = method;
    o.est_type = 0;
    o.est_subj = pointType;
    o.search = search;
    o.eps = 1e-12;
    o.epsf = 1e-12;
    o.approx = 0;
    o.newton = 0;
    o.gr_type = 3;
    o.gr_numb = 7;
    return o;
}

inline std::unique_ptr<Stat> MakeStat(Sample& sample, Distribution& law, const StatOpt& options) {
    return std::make_unique<Stat>(&sample, &law, &options);
}

// The first parameter of the kind, -1 without one.
inline int IndexOfKind(const Distribution& law, int kind) {
    for (int i = 0; i < law.GetParameterCount(); ++i)
        if (law.GetParameterKind(i) == kind) return i;
    return -1;
}

// Sets the trace level for one test.
class TraceScope {
public:
    explicit TraceScope(int level) : saved_(GetTraceLevel()) { SetTraceLevel(level); }
    ~TraceScope() { SetTraceLevel(saved_); }

private:
    int saved_;
};

}  // namespace enginetest
