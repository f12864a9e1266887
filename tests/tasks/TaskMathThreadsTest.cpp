// A whole simulation through the thread manager, the generator and its
// simulation workers: the statistic samples are the same, bit for bit,
// whatever the number of threads and the size of the jobs, and equal to a
// plain loop that draws sample k of law i from the stream seeded
// seed + 7 i after size_i k draws. Two laws of different sizes, a transform
// of the second, a censored sample type, and criteria with shared state of
// their own (the coefficient store of Royston's W, an estimation of the
// law's parameters) show any shared state. A criterion that fails on some
// samples loses those values, and only those, whatever the threads.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "core/Rng.h"
#include "criteria/framework/TestManager.h"
#include "distributions/D1Exponential.h"
#include "distributions/D9Normal.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "params/GroupingSettings.h"
#include "params/StatOpt.h"
#include "samples/EstimateParameters.h"
#include "tasks/TaskGenerator.h"
#include "tasks/TaskMath.h"
#include "tasks/TaskThreadManager.h"
#include "tests/tasks/WorkerTestUtil.h"
#include "transforms/T0NoTransform.h"
#include "transforms/T1Trend.h"

using namespace worktest;

namespace {

constexpr int kSeed = 4242;
constexpr int kSamples = 1003;  // no job size divides it: tail jobs
const std::vector<int> kSizes = {20, 13};

struct Situation {
    int censoringType;  // -1 without
    double degree;
    std::vector<double> bounds;  // of each law, by hand: floor(0.25 * 20) = 5
};

// The normal law with location and scale fitted by maximum likelihood to
// the first sample (by a search on censored data), its parameters folded.
double NormalFit(ParametersSet* set) {
    const DShift law(new DScale(new D9, 1, 1), 0, 1);
    StatOpt options;
    options.est_meth = 0;
    options.est_type = 0;
    const auto fitted = EstimateLaw(*Simulated(set)[0], law, nullptr, options, GroupingSettings(), false);
    if (!fitted) return -1;
    double h = 0;
    for (int j = 0; j < fitted->GetParameterCount(); ++j) h += fitted->GetParameter(j) * (1 + 1000 * j);
    return h;
}

std::vector<CriterionBase*> Criteria() {
    auto* smirnov = TestManager::Instance()->CreateByName("Criterion_HomogeneitySmirnov");
    auto* royston = TestManager::Instance()->CreateByName("Criterion_NormalityShapiroWilkRoyston");
    return {smirnov, royston, new Probe(Fingerprint, "Fingerprint"), new Probe(NormalFit, "Fit")};
}

Transform* Trend() { return new TTrend(20, 80, 0.5, 1, 0, 0.2, 2, 0, 1, 0.5, 0, 0, 1, 0); }

std::unique_ptr<ParametersSet> Request(const Situation& s, int threads, int jobSize) {
    auto request = std::make_unique<ParametersSet>();
    request->Set(new ParameterCriteriaList("CriteriaList", new CriteriaVector(Criteria())));
    request->Set(new ParameterDistributionsList("DistributionsList", new DistributionsList{new D9, new D1}));
    request->Set(new ParameterTransformsList("TransformsList", new TransformsList{new TNoTransform, Trend()}));
    request->Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>(kSizes)));
    request->Set(NewParameterInt("SampleNumber", kSamples));
    request->Set(NewParameterInt("RNGSeed", kSeed));
    request->Set(NewParameterInt("NumberOfThreads", threads));
    request->Set(NewParameterInt("FreeSamplesOnDestroy", 1));
    request->Set(NewParameterInt("ElementsPerThread", jobSize));
    request->Set(NewParameterInt("SampleToTestIndex", 0));
    if (s.censoringType >= 0) {
        request->Set(NewParameterInt("CensoringType", s.censoringType));
        request->Set(NewParameterVectorDouble("CensoringDegrees", new std::vector<double>{s.degree}));
    }
    return request;
}

// The plain loop: every sample from a freshly seeded and skipped generator.
std::vector<std::vector<std::uint64_t>> Reference(const Situation& s) {
    std::vector<std::unique_ptr<CriterionBase>> criteria;
    for (CriterionBase* c : Criteria()) criteria.emplace_back(c);
    const std::unique_ptr<Distribution> laws[] = {std::make_unique<D9>(), std::make_unique<D1>()};
    const std::unique_ptr<Transform> trend(Trend());
    auto* list = new std::vector<Sample*>(2, nullptr);
    ParametersSet set;
    set.Set(new ParameterSamplesList("SamplesList", list));
    set.Set(NewParameterInt("SampleToTestIndex", 0));
    std::vector<std::vector<std::uint64_t>> values(criteria.size());
    for (int k = 0; k < kSamples; ++k) {
        for (int i = 0; i < 2; ++i) {
            Distribution& law = *laws[i];
            law.GetRNG().SetSeed(kSeed + 7 * i);
            law.GetRNG().Skip(static_cast<std::uint64_t>(kSizes[i]) * k);
            const int type = s.censoringType >= 0 ? s.censoringType : 0;
            const SampleHeader header("Test Sample", type, kSizes[i], kSizes[i], law.GetLowerBound(),
                                      law.GetUpperBound(), 0, 0);
            std::vector<double> bounds = s.bounds;
            delete (*list)[i];
            (*list)[i] = new Sample("Test.dat", header, &law, true, bounds.empty() ? nullptr : bounds.data(),
                                    bounds.empty() ? 0 : 2, true, nullptr);
            if (i == 1) trend->Apply((*list)[i]);
        }
        for (std::size_t c = 0; c < criteria.size(); ++c)
            values[c].push_back(std::bit_cast<std::uint64_t>(criteria[c]->Statistic(&set)));
    }
    return values;
}

std::vector<std::vector<std::uint64_t>> Simulate(const Situation& s, int threads, int jobSize) {
    auto request = Request(s, threads, jobSize);
    auto* generator = new TaskGenerator(new TaskMath);
    TaskThreadManager manager(generator);
    manager.Prepare(request.get());
    EXPECT_EQ(manager.LocalWorkerCount(), threads);
    manager.Run();
    EXPECT_EQ(generator->IsFinished(), 1);
    std::vector<std::vector<std::uint64_t>> values;
    for (const Sample* statistic : generator->StatisticSamples()) {
        values.emplace_back();
        for (int k = 0; k < statistic->Count(); ++k) values.back().push_back(std::bit_cast<std::uint64_t>(statistic->xa(k)));
    }
    return values;
}

// A criterion that cannot give a statistic when the first value of the
// first sample lies above the normal law's 80% quantile, and one that
// always can.
constexpr double kFailAbove = 0.8416212335729143;  // scipy.stats.norm.ppf(0.8)

double FailsOnLargeFirstValue(ParametersSet* set) {
    return Simulated(set)[0]->xa(0) > kFailAbove ? -1e100 : Fingerprint(set);
}

struct Study {
    std::vector<std::vector<std::uint64_t>> values;
    std::vector<int> failed;
    bool operator==(const Study&) const = default;
};

Study SimulateWithFailures(int threads, int jobSize) {
    auto request = std::make_unique<ParametersSet>();
    request->Set(new ParameterCriteriaList(
        "CriteriaList", new CriteriaVector{new Probe(FailsOnLargeFirstValue, "Failing"), new Probe(Fingerprint, "Sound")}));
    request->Set(new ParameterDistributionsList("DistributionsList", new DistributionsList{new D9}));
    request->Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>{kSizes[0]}));
    request->Set(NewParameterInt("SampleNumber", kSamples));
    request->Set(NewParameterInt("RNGSeed", kSeed));
    request->Set(NewParameterInt("NumberOfThreads", threads));
    request->Set(NewParameterInt("FreeSamplesOnDestroy", 1));
    request->Set(NewParameterInt("ElementsPerThread", jobSize));
    auto* generator = new TaskGenerator(new TaskMath);
    TaskThreadManager manager(generator);
    manager.Prepare(request.get());
    EXPECT_EQ(manager.LocalWorkerCount(), threads);
    manager.Run();
    EXPECT_EQ(generator->IsFinished(), 1);
    Study study;
    for (const Sample* statistic : generator->StatisticSamples()) {
        study.values.emplace_back();
        for (int k = 0; k < statistic->Count(); ++k)
            study.values.back().push_back(std::bit_cast<std::uint64_t>(statistic->xa(k)));
    }
    study.failed = generator->FailedCounts();
    return study;
}

}  // namespace

// The failed replicates are counted and left out, the others kept in
// replicate order: the plain loop over the same samples says which.
TEST(TaskMathThreads, FailedStatisticsAreLeftOutAndCountedWhateverTheThreads) {
    Study expected;
    expected.values.resize(2);
    expected.failed = {0, 0};
    D9 law;
    auto* list = new std::vector<Sample*>(1, nullptr);
    ParametersSet set;
    set.Set(new ParameterSamplesList("SamplesList", list));
    for (int k = 0; k < kSamples; ++k) {
        law.GetRNG().SetSeed(kSeed);
        law.GetRNG().Skip(static_cast<std::uint64_t>(kSizes[0]) * k);
        const SampleHeader header("Test Sample", SampleType::Exact, kSizes[0], kSizes[0], law.GetLowerBound(),
                                  law.GetUpperBound(), 0, 0);
        delete (*list)[0];
        (*list)[0] = new Sample("Test.dat", header, &law, true, nullptr, 0, true, nullptr);
        const std::uint64_t value = std::bit_cast<std::uint64_t>(Fingerprint(&set));
        if ((*list)[0]->xa(0) > kFailAbove)
            ++expected.failed[0];
        else
            expected.values[0].push_back(value);
        expected.values[1].push_back(value);
    }
    // About a fifth of the replicates fail.
    EXPECT_GT(expected.failed[0], 150);
    EXPECT_LT(expected.failed[0], 260);

    const int all = std::max(4, static_cast<int>(std::thread::hardware_concurrency()));
    struct Split {
        int threads, jobSize;
    };
    for (const Split& split : {Split{1, 500}, Split{4, 7}, Split{all, 100}})
        EXPECT_EQ(SimulateWithFailures(split.threads, split.jobSize), expected)
            << split.threads << " threads, jobs of " << split.jobSize;
}

TEST(TaskMathThreads, StatisticSamplesDoNotDependOnThreadsOrJobSplit) {
    const int all = std::max(4, static_cast<int>(std::thread::hardware_concurrency()));
    const std::vector<Situation> situations = {{-1, 0, {}}, {8, 0.25, {5, 0}}};
    struct Split {
        int threads, jobSize;
    };
    const std::vector<Split> splits = {{1, 500}, {2, 7}, {3, 1}, {all, 100}, {all, 7}, {2, 500}, {3, 100}, {1, 1}};
    for (const Situation& s : situations) {
        const auto expected = Reference(s);
        ASSERT_EQ(expected.size(), 4u);
        // The statistics vary from sample to sample: the comparison means something.
        for (const auto& criterion : expected)
            EXPECT_GT(std::set<std::uint64_t>(criterion.begin(), criterion.end()).size(), 10u);
        for (const Split& split : splits)
            EXPECT_EQ(Simulate(s, split.threads, split.jobSize), expected)
                << "censoring " << s.censoringType << ", " << split.threads << " threads, jobs of " << split.jobSize;
    }
}
