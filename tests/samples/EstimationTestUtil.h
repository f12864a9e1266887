#pragma once
// Laws, samples, options and criteria shared by the tests of the estimation
// objectives, the maximisers and the L-estimates.

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "distributions/D9Normal.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "params/GlobalOptions.h"
#include "params/StatOpt.h"
#include "samples/EstimationObjectives.h"
#include "samples/Sample.h"
#include "tests/samples/SampleTestUtil.h"

namespace esttest {

// The normal law with parameter 0 the scale (kind 2) and parameter 1 the
// shift (kind 1), both with exact derivatives.
inline std::unique_ptr<Distribution> Normal(double mean, double sd, int estimated = 1) {
    return std::make_unique<DShift>(new DScale(new D9(), sd, estimated), mean, estimated);
}
constexpr int kScale = 0;
constexpr int kShift = 1;

// A sample of the records with its bounds taken from them.
inline std::unique_ptr<Sample> MakeSample(const std::vector<Observation>& records, std::int32_t type = 10) {
    auto s = std::make_unique<Sample>(sampletest::HeaderOfType(type), records);
    s->RefreshBoundsFromData();
    return s;
}

inline StatOpt Options(int estMeth, int pointType = 0, int approx = 0, int search = 4) {
    StatOpt o;
    o.est_meth = estMeth;
    o.est_subj = pointType;
    o.approx = approx;
    o.search = search;
    o.eps = 1e-11;
    o.epsf = 1e-11;
    return o;
}

// Sets the program-wide iteration limit for one test.
class MaxIterationScope {
public:
    explicit MaxIterationScope(int limit) : saved_(GlobalOptions.MaxIteration.load()) {
        GlobalOptions.MaxIteration = limit;
    }
    ~MaxIterationScope() { GlobalOptions.MaxIteration = saved_; }

private:
    int saved_;
};

// A law of n free parameters, each valid where `valid` says (everywhere by
// default). Kinds are 32 (shape) unless set.
class FreeLaw : public Distribution {
public:
    explicit FreeLaw(std::vector<double> start) : values(std::move(start)), flags(values.size(), 1), kinds(values.size(), kShapeKind) {
        SetCode("F");
    }
    int GetParameterCount() const override { return static_cast<int>(values.size()); }
    double GetParameter(int i) const override { return Has(i) ? values[i] : 0; }
    void SetParameter(int i, double v) override {
        if (Has(i)) values[i] = v;
    }
    int GetEstimated(int i) const override { return Has(i) ? flags[i] : 0; }
    void SetEstimated(int i, int f) override {
        if (Has(i)) flags[i] = f;
    }
    int GetParameterKind(int i) const override { return Has(i) ? kinds[i] : 0; }
    int ParameterValid(int i) const override { return Has(i) && (!valid || valid(i, values[i])) ? 1 : 0; }

    std::vector<double> values;
    std::vector<int> flags;
    std::vector<int> kinds;
    std::function<bool(int, double)> valid;

private:
    bool Has(int i) const { return i >= 0 && i < static_cast<int>(values.size()); }
};

// A criterion whose objective is a given function of the law's parameters;
// it keeps every point it was asked at, and whether the law found it valid.
class FunctionCriterion : public EstimationCriterion {
public:
    explicit FunctionCriterion(std::function<double(const std::vector<double>&)> fn) : fn_(std::move(fn)) {}

    double EstimationObjective(const Sample&, const Distribution& law, const StatOpt&,
                               const GroupingSettings* grouping) override {
        std::vector<double> p(static_cast<std::size_t>(law.GetParameterCount()));
        for (std::size_t i = 0; i < p.size(); ++i) p[i] = law.GetParameter(static_cast<int>(i));
        points.push_back(p);
        allValid = allValid && law.AreParametersValid() != 0;
        lastGrouping = grouping;
        return fn_(p);
    }

    std::vector<std::vector<double>> points;
    bool allValid = true;
    const GroupingSettings* lastGrouping = nullptr;

private:
    std::function<double(const std::vector<double>&)> fn_;
};

}  // namespace esttest
