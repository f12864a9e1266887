#pragma once
// Small models whose exogenous variables are formulas of t and whose noise
// is a fixed formula, so that the reference scripts beside these tests
// rebuild the same data; and the inputs of the model criteria.

#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "models/TSM_Manager.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "transforms/ListParameters.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace modeltest {

// ((a t) mod m) / d - 1 for t = 1 .. count.
inline std::vector<double> Noise(int count, long a, long m, double d) {
    std::vector<double> u;
    for (long t = 1; t <= count; ++t) {
        u.push_back(static_cast<double>((a * t) % m) / d - 1.0);
    }
    return u;
}
inline std::vector<double> Noise1(int count) { return Noise(count, 7919, 101, 50.0); }
inline std::vector<double> Noise2(int count) { return Noise(count, 104729, 97, 48.0); }

// y = 2 z1 + 0.5 z2 - z3 + u; z1 = 1, z2 = 3 sin(t), z3 = cos(0.7 t) + 0.1 t.
inline std::unique_ptr<SEM> OneEquation() {
    auto m = std::make_unique<SEM>();
    m->AddEndogenous();
    m->AddExogenousExpression("1");
    m->AddExogenousExpression("3*sin(t)");
    m->AddExogenousExpression("cos(0.7*t)+0.1*t");
    for (int p = 2; p <= 4; ++p) m->SetIncluded(1, p, true);
    m->SetParameters({2.0, 0.5, -1.0});
    m->SetName("One");
    return m;
}

// y1 + 0.4 y2 = z1 + 0.5 z2 + u1, -0.3 y1 + y2 = -0.5 z1 + 2 z3 + u2; both
// equations exactly identified.
inline std::unique_ptr<SEM> TwoEquations() {
    auto m = std::make_unique<SEM>();
    m->AddEndogenous();
    m->AddEndogenous();
    m->AddExogenousExpression("1");
    m->AddExogenousExpression("3*sin(t)");
    m->AddExogenousExpression("cos(0.7*t)+0.1*t");
    // List: y1, y2, z1, z2, z3.
    m->SetIncluded(1, 2, true);
    m->SetIncluded(1, 3, true);
    m->SetIncluded(1, 4, true);
    m->SetIncluded(2, 1, true);
    m->SetIncluded(2, 3, true);
    m->SetIncluded(2, 5, true);
    // g(1,2), h(1,1), h(1,2), g(2,1), h(2,1), h(2,3).
    m->SetParameters({0.4, 1.0, 0.5, -0.3, -0.5, 2.0});
    m->SetName("Two");
    return m;
}

// y = z1 + 0.8 z2 + 0.6 y(t-1) + u.
inline std::unique_ptr<SEM> Series() {
    auto m = std::make_unique<SEM>();
    m->AddEndogenous();
    m->AddExogenousExpression("1");
    m->AddExogenousExpression("3*sin(t)");
    m->AddLaggedEndogenous(1, 1);
    for (int p = 2; p <= 4; ++p) m->SetIncluded(1, p, true);
    m->SetParameters({1.0, 0.8, 0.6});
    m->SetName("Series");
    return m;
}

// Simulates count observations with the given noise, one vector per equation.
inline void Simulate(SEM& m, int count, const std::vector<std::vector<double>>& noise) {
    m.SimulateExogenous(count, nullptr, SEM::Progress::Silent);
    std::vector<std::span<const double>> spans(noise.begin(), noise.end());
    m.SimulateEndogenousFromSamples(std::span<const std::span<const double>>(spans), SEM::Progress::Silent);
}

// An exact sample of the values in their order.
inline Sample* ExactSample(const std::vector<double>& values) {
    std::vector<Observation> records;
    for (std::size_t i = 0; i < values.size(); ++i) {
        records.emplace_back(static_cast<std::int32_t>(i + 1), values[i], values[i], 1);
    }
    SampleHeader header;
    header.SetTitle("noise");
    header.type = SampleType::Exact;
    return new Sample(header, records);
}

// A request with the sizes and one sample per vector of noise.
inline std::unique_ptr<ParametersSet> Request(std::vector<int> sizes, const std::vector<std::vector<double>>& noise) {
    auto request = std::make_unique<ParametersSet>();
    request->Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>(std::move(sizes))));
    auto* samples = new std::vector<Sample*>;
    for (const auto& u : noise) samples->push_back(ExactSample(u));
    request->Set(new ParameterSamplesList("SamplesList", samples));
    return request;
}

// Registers the model with its registry and makes it current; removes it
// again on destruction.
template <class Registry, class Model>
class Current {
public:
    explicit Current(std::unique_ptr<Model> model) : model_(model.get()) {
        Registry& registry = *Registry::Instance();
        registry.SetCurrent(registry.AddModel(std::move(model)));
    }
    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;
    ~Current() {
        Registry& registry = *Registry::Instance();
        const int number = registry.NumberOf(model_);
        if (number > 0) registry.DeleteModel(number);
    }
    Model& operator*() const { return *model_; }
    Model* operator->() const { return model_; }

private:
    Model* model_;
};
using CurrentModel = Current<SEM_Manager, SEM>;

// What a registered model shows of itself: a criterion must leave it alone.
struct Snapshot {
    explicit Snapshot(const SEM& m)
        : revision(m.Revision()), n(m.SampleSize()), parameters(m.ParameterValues()), reduced(m.ReducedForm().Rows()) {}
    bool operator==(const Snapshot&) const = default;
    std::uint64_t revision;
    int n;
    std::vector<double> parameters;
    int reduced;
};
using CurrentSeries = Current<TSM_Manager, TSM>;

}  // namespace modeltest
