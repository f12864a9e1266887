// The simulation worker on its own, against a scripted job source: seeding
// and positioning of the laws' generators, censoring, progress, the wait for
// a job, stops, and the statistic samples it gives back.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "core/Rng.h"
#include "distributions/D0Uniform.h"
#include "distributions/D22BetaThirdKind.h"
#include "distributions/D9Normal.h"
#include "tasks/TaskClock.h"
#include "tasks/TaskMath.h"
#include "tests/tasks/WorkerTestUtil.h"

using namespace worktest;

namespace {

// Counts the pauses instead of taking them; may stop a worker at one.
class CountingClock : public TaskClock {
public:
    CountingClock() { SetTaskClock(this); }
    ~CountingClock() override { SetTaskClock(nullptr); }
    void Sleep(int ms) override {
        pauses.push_back(ms);
        if (stopAt > 0 && static_cast<int>(pauses.size()) == stopAt && worker != nullptr) worker->Stop();
    }
    std::time_t Now() override { return 0; }

    std::vector<int> pauses;
    int stopAt = 0;
    Task* worker = nullptr;
};

// A worker bound to the source with the job set, as the generator makes it.
std::unique_ptr<TaskMath> Worker(Task& source, ParametersSet& set) {
    TaskMath prototype;
    std::unique_ptr<TaskMath> worker(static_cast<TaskMath*>(prototype.Clone()));
    worker->SetInner(&source);
    worker->SetParameters(&set);
    return worker;
}

std::vector<double> SortedDraws(std::uint32_t seed, std::uint64_t skip, int n) {
    RNG_Uniform g;
    g.SetSeed(seed);
    g.Skip(skip);
    std::vector<double> u;
    for (int i = 0; i < n; ++i) {
        const int d = g.NextInt();
        u.push_back(d > 0 ? d * 4.656612873077392578125e-10 : 1.0 / 4294967296.0);
    }
    std::sort(u.begin(), u.end());
    return u;
}

}  // namespace

TEST(TaskMath, NoFirstJobMeansNoCallToTheSource) {
    ScriptedSource source({0});
    auto set = Job({new D0}, {5}, {new Probe([](ParametersSet*) { return 0.0; })}, 1, 0, 1);
    for (int code : {50, 100, -1}) {
        set->Set(NewParameterInt("ReturnGetNewJob", code));
        auto worker = Worker(source, *set);
        EXPECT_EQ(worker->Start(), 0) << code;
        EXPECT_EQ(worker->IsFinished(), 0);
    }
    set->Remove("ReturnGetNewJob");
    EXPECT_EQ(Worker(source, *set)->Start(), 0);
    EXPECT_EQ(source.asked + source.returned, 0);
}

TEST(TaskMath, EachLawDrawsFromItsOwnSeedPositionedByTheJobsFirstSample) {
    // Seed 100, two laws of size 20, a job from f = 3: law 0 draws from the
    // stream of 100, law 1 from that of 107, both after 60 draws; the next
    // sample of the job follows on in the same streams.
    std::vector<std::vector<double>> seen;
    auto probe = new Probe([&](ParametersSet* set) {
        for (const Sample* s : Simulated(set)) {
            std::vector<double> v = Values(*s);
            std::sort(v.begin(), v.end());
            seen.push_back(v);
        }
        return 0.0;
    });
    auto set = Job({new D0, new D0}, {20, 20}, {probe}, 100, 3, 2);
    ScriptedSource source({100});
    auto worker = Worker(source, *set);
    EXPECT_EQ(worker->Start(), 1);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], SortedDraws(100, 60, 20));
    EXPECT_EQ(seen[1], SortedDraws(107, 60, 20));
    EXPECT_EQ(seen[2], SortedDraws(100, 80, 20));
    EXPECT_EQ(seen[3], SortedDraws(107, 80, 20));
    EXPECT_NE(seen[0], seen[1]);
}

TEST(TaskMath, AJobPastTwoToTheThirtyTwoDrawsIsPositionedRight) {
    // f = 2^28 samples of 20: the first draw is number 5368709120. Values by
    // /usr/bin/python3 from the closed form of the generator (A = 0x15A00004E35,
    // x0 = 100 A + 1, x_n = A^n x0 + (A^n - 1)/(A - 1) mod 2^64), the next 20
    // outputs (x >> 32) & 0x7fffffff times 2^-31, sorted.
    const std::vector<double> expected = {
        0.1761536761187017, 0.20517395250499249, 0.298893635161221,  0.3731853673234582, 0.4391666669398546,
        0.46453988645225763, 0.5053015984594822, 0.5368424654006958, 0.5395520953461528, 0.6122790309600532,
        0.6408178149722517, 0.6904212269000709,  0.6955321258865297, 0.7874676096253097, 0.830092251766473,
        0.8784473249688745, 0.8791577308438718,  0.9333590138703585, 0.9565369002521038, 0.9970764573663473};
    std::vector<double> seen;
    auto probe = new Probe([&](ParametersSet* set) {
        seen = Values(*Simulated(set)[0]);
        std::sort(seen.begin(), seen.end());
        return 0.0;
    });
    auto set = Job({new D0}, {20}, {probe}, 100, 1 << 28, 1);
    ScriptedSource source({100});
    EXPECT_EQ(Worker(source, *set)->Start(), 1);
    EXPECT_EQ(seen, expected);
}

TEST(TaskMath, CensoringDegreesBecomeBoundsOfTheFirstLaw) {
    // Quantiles of the standard normal law by scipy.stats.norm.ppf.
    const double q05 = -1.6448536269514729, q90 = 1.2815515655446004;
    struct Case {
        int type;
        std::vector<double> degrees;
        int code;
        std::vector<double> bounds;
    };
    const std::vector<Case> cases = {
        {4, {0.05}, 2, {q05}},     {5, {0.1}, 2, {q90}},      {6, {0.05, 0.1}, 3, {q05, q90}},
        {7, {0.1}, 2, {2}},        {8, {0.3}, 2, {7}},        {9, {0.1, 0.2}, 3, {2, 5}},
        {0, {0.1}, 0, {0.1}},      {12, {0.5}, 0, {0.5}},
    };
    D9 normal;
    for (const Case& c : cases) {
        std::vector<double> bounds;
        EXPECT_EQ(TaskMath::CensoringBounds(c.type, c.degrees, normal, 25, bounds), c.code) << c.type;
        for (std::size_t i = 0; i < c.bounds.size(); ++i) EXPECT_NEAR(bounds[i], c.bounds[i], 1e-9) << c.type;
    }
}

TEST(TaskMath, CensoredCountsOfTheFirstSizeAreClampedToEachLaw) {
    // Type 8 with degree 0.5 of the first size 20 censors 10 values; the
    // second law draws 4, so all 4 are censored instead of none drawn.
    std::vector<std::int64_t> volumes;
    std::vector<int> counts;
    auto probe = new Probe([&](ParametersSet* set) {
        for (const Sample* s : Simulated(set)) {
            volumes.push_back(s->Volume());
            counts.push_back(s->Count());
        }
        return 0.0;
    });
    auto set = Job({new D9, new D9}, {20, 4}, {probe}, 5, 0, 1);
    set->Set(NewParameterInt("CensoringType", 8));
    set->Set(NewParameterVectorDouble("CensoringDegrees", new std::vector<double>{0.5}));
    ScriptedSource source({100});
    EXPECT_EQ(Worker(source, *set)->Start(), 1);
    EXPECT_EQ(volumes, (std::vector<std::int64_t>{20, 4}));
    EXPECT_EQ(counts, (std::vector<int>{11, 1}));
}

TEST(TaskMath, ProgressStepsOnBitThreeOfTheSampleIndex) {
    TaskMath* worker = nullptr;
    std::vector<double> progress;
    auto probe = new Probe([&](ParametersSet*) {
        progress.push_back(worker->GetProgress());
        return 0.0;
    });
    auto set = Job({new D0}, {3}, {probe}, 1, 0, 20);
    ScriptedSource source({100});
    auto w = Worker(source, *set);
    worker = w.get();
    EXPECT_EQ(w->Start(), 1);
    // Seen at sample k: the progress set after sample k - 1.
    const std::vector<double> expected = {0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 45, 50, 55, 60, 65, 70, 75, 75, 75, 75};
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_DOUBLE_EQ(progress[k], expected[k]) << k;
    EXPECT_EQ(w->GetProgress(), 100.0);
}

TEST(TaskMath, WaitsForAJobInStepsOfATenthOfASecondAndStopsWaitingOnAStop) {
    struct Case {
        int stopAt;
        int pauses;
        int asked;
    };
    for (const Case& c : {Case{0, 20, 2}, Case{5, 5, 1}}) {
        CountingClock clock;
        auto set = Job({new D0}, {3}, {new Probe([](ParametersSet*) { return 1.0; })}, 1, 0, 2);
        ScriptedSource source({50, 100}, 2);
        auto worker = Worker(source, *set);
        clock.worker = worker.get();
        clock.stopAt = c.stopAt;
        EXPECT_EQ(worker->Start(), 1);
        EXPECT_EQ(clock.pauses, std::vector<int>(c.pauses, 100)) << c.stopAt;
        EXPECT_EQ(source.asked, c.asked) << c.stopAt;
        worker->SetInner(nullptr);  // the done flag, not the source's
        EXPECT_EQ(worker->IsFinished(), 1);
    }
}

TEST(TaskMath, AStopInTheMiddleOfAJobReturnsNothing) {
    TaskMath* worker = nullptr;
    int calls = 0;
    auto probe = new Probe([&](ParametersSet*) {
        if (++calls == 5) worker->Stop();
        return 1.0;
    });
    auto set = Job({new D0}, {3}, {probe}, 1, 0, 50);
    ScriptedSource source({0});
    auto w = Worker(source, *set);
    worker = w.get();
    EXPECT_EQ(w->Start(), 1);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(source.returned + source.asked, 0);
    w->SetInner(nullptr);  // the done flag, not the source's
    EXPECT_EQ(w->IsFinished(), 1);
    EXPECT_FALSE(w->GetParameters()->Has("samples"));
    EXPECT_FALSE(w->GetParameters()->Has("SamplesList"));
}

TEST(TaskMath, ReturnsOneTitledExactStatisticSamplePerCriterion) {
    // Two jobs of 500 samples from seed 100; the statistics are the sample
    // index as seen by the probe, and the second its square.
    int k = 0;
    auto first = new Probe([&](ParametersSet*) { return static_cast<double>(k++); },
                           "Критерий Кокса-Стюарта для проверки тренда в средних");
    auto second = new Probe([&](ParametersSet*) { return static_cast<double>((k - 1) * (k - 1)); }, "Второй");
    auto set = Job({new D0}, {2}, {first, second}, 100, 0, 500);
    ScriptedSource source({0, 100});
    auto worker = Worker(source, *set);
    EXPECT_EQ(worker->Start(), 1);
    EXPECT_EQ(source.returned, 2);
    EXPECT_EQ(source.asked, 2);
    EXPECT_FALSE(source.sawSamplesListWhenReturned);
    EXPECT_FALSE(source.sawSamplesListWhenAsked);
    ASSERT_EQ(source.returnedSamples.size(), 2u);
    const auto& s = source.returnedSamples[0];
    EXPECT_EQ(s.title, "Критерий Кокса-Стюарта для проверки тренда в средних N=500 ГСЧ=100");
    EXPECT_EQ(s.fileName, s.title + ".dat");
    EXPECT_EQ(s.type, 0);
    EXPECT_EQ(s.volume, 500);
    ASSERT_EQ(s.records.size(), 500u);
    for (int i = 0; i < 500; ++i) {
        const Observation& r = s.records[i];
        // The second job: samples 500 to 999 of the probe's count.
        EXPECT_EQ(r.left, 500.0 + i);
        EXPECT_EQ(r.right, 500.0 + i);
        EXPECT_EQ(r.weight, 1);
        EXPECT_EQ(r.order, i + 1);
        EXPECT_EQ(source.returnedSamples[1].records[i].left, (500.0 + i) * (500.0 + i));
    }
    EXPECT_FALSE(worker->GetParameters()->Has("samples"));
    EXPECT_FALSE(worker->GetParameters()->Has("SamplesList"));
    EXPECT_EQ(std::unique_ptr<Task>(worker->Clone())->GetParameters(), nullptr);
}

// A worker stopped before its Start (from another thread, as a manager stops
// a worker whose thread is about to begin) computes no sample and returns no
// job; the stop is used up, so a later Start works.
TEST(TaskMath, AStopBeforeStartComputesNothingAndIsUsedUp) {
    int calls = 0;
    auto probe = new Probe([&](ParametersSet*) {
        ++calls;
        return 1.0;
    });
    auto set = Job({new D0}, {3}, {probe}, 1, 0, 50);
    ScriptedSource source({100});  // no job after the first
    auto worker = Worker(source, *set);
    std::thread stopper([&] { worker->Stop(); });
    stopper.join();
    EXPECT_EQ(worker->Start(), 1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(source.returned + source.asked, 0);
    EXPECT_EQ(worker->IsRunning(), 0);

    EXPECT_EQ(worker->Start(), 1);
    EXPECT_EQ(calls, 50);
    EXPECT_EQ(source.returned, 1);
}

// A job the worker cannot run (a law whose parameters its own check refuses
// gives no number) goes back to the source at once, for another worker, and
// the worker ends.
TEST(TaskMath, AJobThatCannotBeRunGoesBackToTheSourceAtOnce) {
    ScriptedSource source({0});
    auto set = Job({new D22(100, 0, 0, 0, 2.5, 0)}, {20}, {new Probe([](ParametersSet*) { return 0.0; })}, 1, 0, 5);
    set->Set(NewParameterInt("JobNumber", 7));
    auto worker = Worker(source, *set);
    EXPECT_EQ(worker->Start(), -1);
    EXPECT_EQ(source.released, std::vector<int>{7});
    EXPECT_EQ(source.returned, 0);
}
