// The job generator's protocol: answers before and after the expansion,
// ageing and re-issue, the time-out and the waits, progress, the returns and
// releases it accepts and those it ignores, workers and the shared result.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/tasks/GeneratorTestUtil.h"

using namespace gentest;

namespace {

// A job asked for at the given time; the answer code.
int Ask(TaskGenerator& g, ParametersSet& job, ManualClock& clock, std::time_t at) {
    clock.Set(at);
    return g.GetNewJob(&job);
}

int State(const TaskGenerator& g, int job) { return g.Jobs()[job].state; }

// What "main.log" has received since the start.
std::string LogSince(std::size_t start) {
    return varko::test::ReadFileBytes(varko::test::WorkDir() + "/main.log").substr(start);
}

std::size_t LogSize() {
    Logger::Instance();
    return varko::test::ReadFileBytes(varko::test::WorkDir() + "/main.log").size();
}

}  // namespace

TEST(TaskGenerator, BeforeTheExpansionAndWithoutJobs) {
    ManualClock clock(100);
    TaskGenerator idle;
    ParametersSet job;
    EXPECT_EQ(idle.GetNewJob(&job), -1);
    EXPECT_EQ(job.Size(), 1u);
    EXPECT_EQ(IntOf(job, "ReturnGetNewJob"), -1);
    EXPECT_EQ(idle.ReturnJob(&job), 0);
    EXPECT_EQ(idle.ReleaseJob(&job), -1);
    EXPECT_EQ(idle.GetProgress(), 100.0);
    EXPECT_EQ(idle.IsFinished(), 0);
    EXPECT_EQ(idle.SaveResults(), 1);
    EXPECT_EQ(idle.Penalty(), 8);
    EXPECT_EQ(idle.Timeout(), 30u);

    // N = 0: no jobs; done at once.
    auto none = Expanded(0, 200);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->Jobs().empty());
    EXPECT_EQ(none->GetNewJob(&job), 100);
    EXPECT_EQ(IntOf(job, "NeedWaitTimeForNewJob"), 0);
    EXPECT_EQ(IntOf(job, "ReturnGetNewJob"), 100);
    EXPECT_EQ(none->GetProgress(), 100.0);
    EXPECT_EQ(none->IsFinished(), 1);

    // Stopped: every asker is told -1.
    auto stopped = Expanded(10, 5);
    stopped->Stop();
    ParametersSet late;
    EXPECT_EQ(stopped->GetNewJob(&late), -1);
    EXPECT_FALSE(late.Has("JobNumber"));
}

TEST(TaskGenerator, AgeingReissuesAJobWhoseWorkerIsSilent) {
    // P = 11 (one thread), T = 30; twenty jobs of one sample.
    ManualClock clock;
    auto g = Expanded(20, 1);
    ASSERT_EQ(g->Penalty(), 11);
    ParametersSet job;
    ASSERT_EQ(Ask(*g, job, clock, 100), 0);
    EXPECT_EQ(IntOf(job, "JobNumber"), 0);
    EXPECT_EQ(IntOf(job, "SampleNumber"), 1);
    EXPECT_EQ(IntOf(job, "SampleNumberFrom"), 0);
    EXPECT_EQ(State(*g, 0), -11);

    // Up to 130 it stays out untouched.
    ASSERT_EQ(Ask(*g, job, clock, 130), 0);
    EXPECT_EQ(IntOf(job, "JobNumber"), 1);
    EXPECT_EQ(State(*g, 0), -11);

    // Later each request that finds a free job ages it by one; the request
    // that frees it still gets the free job it found first.
    for (int k = 1; k <= 11; ++k) {
        ASSERT_EQ(Ask(*g, job, clock, 131), 0);
        EXPECT_EQ(IntOf(job, "JobNumber"), k + 1);
        EXPECT_EQ(State(*g, 0), -11 + k) << k;
        EXPECT_EQ(State(*g, 1), -11) << "handed out at 130, not yet overdue";
    }
    ASSERT_EQ(Ask(*g, job, clock, 131), 0);
    EXPECT_EQ(IntOf(job, "JobNumber"), 0);
    EXPECT_EQ(State(*g, 0), -11);
}

TEST(TaskGenerator, WaitsWhenEveryJobIsOut) {
    ManualClock clock;
    auto g = Expanded(1, 1);
    ParametersSet job;
    ASSERT_EQ(Ask(*g, job, clock, 100), 0);
    struct Case {
        std::time_t at;
        int wait;
        int state;
    } cases[] = {
        {110, 20, -11},  // 30 - 10
        {145, 3, -10},   // overdue: aged once, 45 / 30 + 2
        {160, 4, -9},    // 60 / 30 + 2
    };
    for (const Case& c : cases) {
        ParametersSet other;
        EXPECT_EQ(Ask(*g, other, clock, c.at), 50) << c.at;
        EXPECT_EQ(IntOf(other, "NeedWaitTimeForNewJob"), c.wait) << c.at;
        EXPECT_EQ(IntOf(other, "ReturnGetNewJob"), 50) << c.at;
        EXPECT_FALSE(other.Has("JobNumber"));
        EXPECT_EQ(State(*g, 0), c.state) << c.at;
    }
}

TEST(TaskGenerator, TimeoutFollowsTheDurationsOfDoneJobs) {
    ManualClock clock;
    auto g = Expanded(3, 1);
    ParametersSet a, b, c;
    Ask(*g, a, clock, 0);
    Ask(*g, b, clock, 0);
    clock.Set(10);
    Compute(a, 1);
    ASSERT_EQ(g->ReturnJob(&a), 0);
    EXPECT_EQ(g->Timeout(), 12u);  // 10 * 1.1 + 1
    clock.Set(14);
    Compute(b, 1);
    ASSERT_EQ(g->ReturnJob(&b), 0);
    EXPECT_EQ(g->Timeout(), 14u);  // average 12: 12 * 0.1 + 12 + 1 = 14.2

    // One job of no time at all: T = 1.
    auto quick = Expanded(1, 1);
    Ask(*quick, c, clock, 50);
    Compute(c, 1);
    ASSERT_EQ(quick->ReturnJob(&c), 0);
    EXPECT_EQ(quick->Timeout(), 1u);
    EXPECT_EQ(quick->IsFinished(), 1);
}

TEST(TaskGenerator, ProgressCountsDoneJobs) {
    ManualClock clock(5);
    auto g = Expanded(8, 1, 2);
    std::vector<ParametersSet> jobs(8);
    for (auto& job : jobs) ASSERT_EQ(g->GetNewJob(&job), 0);
    EXPECT_EQ(g->GetProgress(), 0.0);
    for (int i : {0, 3, 7}) {
        Compute(jobs[i], 2);
        ASSERT_EQ(g->ReturnJob(&jobs[i]), 0);
    }
    EXPECT_EQ(g->GetProgress(), 37.5);
    EXPECT_EQ(g->IsFinished(), 0);
    for (int i : {1, 2, 4, 5, 6}) {
        Compute(jobs[i], 2);
        ASSERT_EQ(g->ReturnJob(&jobs[i]), 0);
    }
    EXPECT_EQ(g->GetProgress(), 100.0);
    EXPECT_EQ(g->IsFinished(), 1);
    // Every value is where its job said.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 8; ++i) EXPECT_EQ(g->StatisticSamples()[c]->xa(i), 1000.0 * c + i);
    ParametersSet after;
    EXPECT_EQ(g->GetNewJob(&after), 100);
}

TEST(TaskGenerator, ReturnsThatDoNotMatchAreIgnored) {
    // Ten jobs of 5 samples, two criteria. Each case damages the return of
    // job 1 (or its state) and expects it ignored: result 0, "samples" left
    // in the set, the job still as it was and nothing written.
    struct Case {
        const char* what;
        void (*damage)(ParametersSet& job, ParametersSet& first, TaskGenerator& g, ManualClock& clock);
    } cases[] = {
        {"first index", [](ParametersSet& j, ParametersSet&, TaskGenerator&, ManualClock&) { j.Set(NewParameterInt("SampleNumberFrom", 6)); }},
        {"size", [](ParametersSet& j, ParametersSet&, TaskGenerator&, ManualClock&) { j.Set(NewParameterInt("SampleNumber", 4)); }},
        {"job number -1", [](ParametersSet& j, ParametersSet&, TaskGenerator&, ManualClock&) { j.Set(NewParameterInt("JobNumber", -1)); }},
        {"job number J", [](ParametersSet& j, ParametersSet&, TaskGenerator&, ManualClock&) { j.Set(NewParameterInt("JobNumber", 10)); }},
        {"job number 2^31-1", [](ParametersSet& j, ParametersSet&, TaskGenerator&, ManualClock&) { j.Set(NewParameterInt("JobNumber", 2147483647)); }},
        {"no job number", [](ParametersSet& j, ParametersSet&, TaskGenerator&, ManualClock&) { j.Remove("JobNumber"); }},
        {"job number of another kind", [](ParametersSet& j, ParametersSet&, TaskGenerator&, ManualClock&) { j.Set(NewParameterDouble("JobNumber", 1)); }},
        {"no first index", [](ParametersSet& j, ParametersSet&, TaskGenerator&, ManualClock&) { j.Remove("SampleNumberFrom"); }},
        {"one sample for two criteria",
         [](ParametersSet& j, ParametersSet&, TaskGenerator&, ManualClock&) {
             j.Set(new ParameterSamplesList("samples", Values(1, 5, 5, [](int, int i) { return double(i); })));
         }},
        {"a sample short of records",
         [](ParametersSet& j, ParametersSet&, TaskGenerator&, ManualClock&) {
             auto* samples = Values(2, 5, 5, [](int, int i) { return double(i); });
             std::unique_ptr<std::vector<Sample*>> shorter(Values(1, 5, 4, [](int, int i) { return double(i); }));
             delete (*samples)[1];
             (*samples)[1] = (*shorter)[0];
             j.Set(new ParameterSamplesList("samples", samples));
         }},
        {"aged back to free",
         [](ParametersSet&, ParametersSet& first, TaskGenerator& g, ManualClock& clock) {
             // Job 0 done; then eight overdue requests hand out jobs 2 to 9
             // and three find job 1 first among those out: eleven steps
             // free it without handing it out again.
             Compute(first, 2);
             g.ReturnJob(&first);
             for (int k = 0; k < 11; ++k) {
                 ParametersSet other;
                 clock.Set(1000);
                 g.GetNewJob(&other);
             }
         }},
        {"released", [](ParametersSet& j, ParametersSet&, TaskGenerator& g, ManualClock&) { g.ReleaseJob(&j); }},
    };
    for (const Case& c : cases) {
        ManualClock clock(100);
        auto g = Expanded(50, 5, 2);
        LogConfig threshold;
        threshold.SetLevel(2);
        Task::SetLogConfig(g.get(), &threshold);
        ParametersSet first, job;
        g->GetNewJob(&first);
        ASSERT_EQ(g->GetNewJob(&job), 0);
        ASSERT_EQ(IntOf(job, "JobNumber"), 1);
        Compute(job, 2);
        c.damage(job, first, *g, clock);
        const int stateBefore = State(*g, 1);
        const double progressBefore = g->GetProgress();
        const std::size_t logStart = LogSize();
        EXPECT_EQ(g->ReturnJob(&job), 0) << c.what;
        const std::string logged = LogSince(logStart);
        EXPECT_NE(logged.find("Генератор заданий: "), std::string::npos) << c.what;
        EXPECT_NE(logged.find("оно пропущено"), std::string::npos) << c.what << ": " << logged;
        EXPECT_TRUE(job.Has("samples")) << c.what;
        EXPECT_EQ(State(*g, 1), stateBefore) << c.what;
        EXPECT_LE(State(*g, 1), 0) << c.what;
        if (std::string(c.what) == "aged back to free" || std::string(c.what) == "released") {
            EXPECT_EQ(State(*g, 1), 0) << c.what;
        }
        for (const Sample* s : g->StatisticSamples())
            for (int i = 5; i < 10; ++i) ASSERT_EQ(s->xa(i), 0.0) << c.what;
        EXPECT_EQ(g->GetProgress(), progressBefore) << c.what;
    }
}

TEST(TaskGenerator, LateReturnsAndReleases) {
    ManualClock clock(0);
    auto g = Expanded(2, 1);
    ParametersSet a, b;
    ASSERT_EQ(g->GetNewJob(&a), 0);
    ParametersSet copyOfA(a);
    Compute(a, 1);
    ASSERT_EQ(g->ReturnJob(&a), 0);
    EXPECT_FALSE(a.Has("samples"));
    EXPECT_EQ(State(*g, 0), 10);

    // A second return of a done job (the other worker of a re-issue) is
    // ignored; a release does not make it free again.
    ParametersSet second(copyOfA);
    second.Set(new ParameterSamplesList("samples", Values(1, 0, 1, [](int, int) { return 99.0; })));
    EXPECT_EQ(g->ReturnJob(&second), 0);
    EXPECT_TRUE(second.Has("samples"));
    EXPECT_EQ(g->StatisticSamples()[0]->xa(0), 0.0);
    EXPECT_EQ(g->ReleaseJob(&copyOfA), 0);
    EXPECT_EQ(State(*g, 0), 10);

    // A release frees a job that is out; out of range it changes nothing.
    ASSERT_EQ(g->GetNewJob(&b), 0);
    ParametersSet outside;
    outside.Set(NewParameterInt("JobNumber", 2));
    EXPECT_EQ(g->ReleaseJob(&outside), 0);
    EXPECT_EQ(g->ReleaseJob(&b), 0);
    EXPECT_EQ(State(*g, 1), 0);
    ASSERT_EQ(g->GetNewJob(&b), 0);
    EXPECT_EQ(IntOf(b, "JobNumber"), 1);

    // The last job done: later returns get -1.
    Compute(b, 1);
    ParametersSet bAgain(b);
    ASSERT_EQ(g->ReturnJob(&b), 0);
    EXPECT_EQ(g->IsFinished(), 1);
    EXPECT_EQ(g->ReturnJob(&bAgain), -1);
    EXPECT_TRUE(bAgain.Has("samples"));

    // After a stop a return is ignored and keeps its samples.
    auto stopped = Expanded(2, 1);
    ParametersSet job;
    ASSERT_EQ(stopped->GetNewJob(&job), 0);
    Compute(job, 1);
    stopped->Stop();
    EXPECT_EQ(stopped->ReturnJob(&job), 0);
    EXPECT_TRUE(job.Has("samples"));
    EXPECT_EQ(stopped->ReleaseJob(&job), -1);
}

TEST(TaskGenerator, WorkersAndTheSharedResult) {
    ManualClock clock(7);
    // Without a prototype there is no worker to make.
    auto bare = Expanded(4, 2);
    EXPECT_EQ(bare->CreateWorker(), nullptr);

    TaskGenerator g(new BoundWorker);
    LogConfig threshold;
    Task::SetLogConfig(&g, &threshold);
    auto request = Request(4, 2);
    ASSERT_EQ(g.Expand(request.get()), 1);
    std::unique_ptr<Task> first(g.GetInner());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetInner(), &g);
    EXPECT_EQ(first->GetLogConfig(), &threshold);
    ParametersSet* set = first->GetParameters();
    ASSERT_NE(set, nullptr);
    EXPECT_NE(set, g.GetParameters());
    EXPECT_EQ(IntOf(*set, "ReturnGetNewJob"), 0);
    EXPECT_EQ(IntOf(*set, "JobNumber"), 0);
    EXPECT_EQ(IntOf(*set, "SampleNumber"), 2);
    // The generator's own copy keeps the request's N.
    EXPECT_EQ(IntOf(*g.GetParameters(), "SampleNumber"), 4);
    std::unique_ptr<Task> second(g.CreateWorker());
    std::unique_ptr<Task> third(g.CreateWorker());
    EXPECT_EQ(IntOf(*second->GetParameters(), "JobNumber"), 1);
    EXPECT_EQ(IntOf(*third->GetParameters(), "ReturnGetNewJob"), 50);

    // A prototype that clones its job source instead of keeping it makes no
    // worker.
    TaskGenerator cloning(new Task);
    ASSERT_EQ(cloning.Expand(Request(4, 2).get()), 1);
    EXPECT_EQ(cloning.CreateWorker(), nullptr);

    // The result holds the statistic samples themselves, jointly with the
    // generator: either may go first (the sanitizer build checks).
    for (bool generatorFirst : {true, false}) {
        auto owner = Expanded(3, 1, 2);
        const std::vector<Sample*> samples = owner->StatisticSamples();
        std::unique_ptr<ParametersSet> result(owner->GetResult());
        ASSERT_EQ(result->Size(), 2u);
        EXPECT_EQ(*result->Get("ReturnFailedCountList")->GetVectorInt(), std::vector<int>({0, 0}));
        const std::vector<Sample*>* returned = result->Get("ReturnSamplesList")->GetSamples();
        ASSERT_NE(returned, nullptr);
        EXPECT_EQ(*returned, samples);
        if (generatorFirst) {
            owner.reset();
            EXPECT_EQ((*returned)[1]->Count(), 3);
        } else {
            result.reset();
            EXPECT_EQ(owner->StatisticSamples()[1]->Count(), 3);
        }
    }
}

// A criterion's values by sample index: criterion 0 fails in every way a
// statistic can, criterion 1 never.
TEST(TaskGenerator, FailedStatisticsAreLeftOutOnceEveryJobIsBack) {
    ManualClock clock(5);
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int index;
        double value;
        bool kept;
    };
    const Case cases[] = {
        {0, -1e100, false},  {1, 0.5, true},      {2, std::nan(""), false}, {3, inf, false},
        {4, -inf, false},    {5, 1e100, true},    {6, -1e101, false},       {7, -9.9e99, true},
        {8, -1e100, false},  {9, -1e100, false},  {10, 0.0, true},          {11, -1e100, false},
    };
    const int n = 12;
    auto g = Expanded(n, 5, 2);  // jobs 0-3, 4-7, 8-11: failures on both sides of a job's edge
    ASSERT_TRUE(g);
    auto value = [&cases](int c, int i) { return c == 0 ? cases[i].value : 100.0 + i; };
    std::vector<ParametersSet> jobs(3);
    for (ParametersSet& job : jobs) {
        ASSERT_EQ(g->GetNewJob(&job), 0);
        const int from = IntOf(job, "SampleNumberFrom"), m = IntOf(job, "SampleNumber");
        job.Set(new ParameterSamplesList("samples", Values(2, from, m, value)));
    }
    // Returned in another order than handed out.
    for (int j : {2, 0}) EXPECT_EQ(g->ReturnJob(&jobs[j]), 0);
    // Before the end the samples hold every record, the failed ones too.
    EXPECT_EQ(g->IsFinished(), 0);
    EXPECT_EQ(g->StatisticSamples()[0]->Count(), n);
    EXPECT_EQ(g->StatisticSamples()[0]->xa(0), -1e100);
    EXPECT_EQ(g->FailedCounts(), std::vector<int>({0, 0}));
    const std::string fileName = g->StatisticSamples()[0]->FileName();
    const std::string title(g->StatisticSamples()[0]->Header().Title());

    EXPECT_EQ(g->ReturnJob(&jobs[1]), 0);
    EXPECT_EQ(g->IsFinished(), 1);
    std::vector<double> kept;
    for (const Case& c : cases)
        if (c.kept) kept.push_back(c.value);
    const Sample& failing = *g->StatisticSamples()[0];
    ASSERT_EQ(failing.Count(), static_cast<int>(kept.size()));
    EXPECT_EQ(failing.Volume(), static_cast<std::int64_t>(kept.size()));
    for (int i = 0; i < failing.Count(); ++i) {
        EXPECT_EQ(failing.xa(i), kept[i]) << i;
        EXPECT_EQ(failing.xb(i), kept[i]) << i;
    }
    // Its name and title stay those of the expansion.
    EXPECT_EQ(failing.FileName(), fileName);
    EXPECT_EQ(failing.Header().Title(), title);
    EXPECT_EQ(failing.Type(), SampleType::Exact);
    const Sample& sound = *g->StatisticSamples()[1];
    ASSERT_EQ(sound.Count(), n);
    for (int i = 0; i < n; ++i) EXPECT_EQ(sound.xa(i), 100.0 + i);

    const std::vector<int> counts = {n - static_cast<int>(kept.size()), 0};
    EXPECT_EQ(g->FailedCounts(), counts);
    std::unique_ptr<ParametersSet> result(g->GetResult());
    EXPECT_EQ(*result->Get("ReturnFailedCountList")->GetVectorInt(), counts);
    EXPECT_EQ(*result->Get("ReturnSamplesList")->GetSamples(), g->StatisticSamples());
    // Asking again changes nothing.
    EXPECT_EQ(g->IsFinished(), 1);
    EXPECT_EQ(g->FailedCounts(), counts);
    EXPECT_EQ(g->StatisticSamples()[0]->Count(), static_cast<int>(kept.size()));
}
