// Many threads take, drop, give back, spoil and return jobs of one generator
// at random (also under ThreadSanitizer): in the end every job is done
// exactly once and every value is where its job said.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "distributions/D22BetaThirdKind.h"
#include "platform/TextEncoding.h"
#include "tasks/EventDispatcher.h"
#include "tasks/TaskThreadManager.h"
#include "tests/support/TestSupport.h"
#include "tests/tasks/GeneratorTestUtil.h"

using namespace gentest;

namespace {

// Moves on one second every sixteen readings, so that jobs age and the
// time-out adapts while the threads run.
class TickingClock : public TaskClock {
public:
    TickingClock() { SetTaskClock(this); }
    ~TickingClock() override { SetTaskClock(nullptr); }
    void Sleep(int) override {}
    std::time_t Now() override { return 1000 + readings_.fetch_add(1) / 16; }

private:
    std::atomic<long long> readings_{0};
};

// The job loop of a simulation worker, with made-up values: computes the
// job in its set, returns it and asks for the next until no job is left.
class LoopWorker : public BoundWorker {
public:
    Task* Clone() override { return new LoopWorker; }
    int Start() override {
        running_.Set(1);
        ParametersSet& set = *parameters_;
        const int criteria = static_cast<int>(set.Get("CriteriaList")->GetCriteria()->size());
        for (int code = IntOf(set, "ReturnGetNewJob"); running_.Get() != 0; code = inner_->GetNewJob(&set)) {
            if (code == 0) {
                Compute(set, criteria);
                inner_->ReturnJob(&set);
            } else if (code != 50) {
                break;
            }
        }
        running_.Set(0);
        return 0;
    }
};

}  // namespace

TEST(TaskGeneratorThreads, AThreadManagerRunsTheGeneratorToItsEnd) {
    TickingClock clock;
    auto request = Request(1000, 30, {Criterion("A", "Файл A", 4), Criterion("B", "Файл B", 4)});
    request->Set(NewParameterInt("NumberOfThreads", 4));
    request->Set(NewParameterInt("SaveSampleInFile", 1));
    auto* generator = new TaskGenerator(new LoopWorker);
    TaskThreadManager manager(generator);
    manager.Prepare(request.get());
    EXPECT_EQ(manager.LocalWorkerCount(), 4);
    EXPECT_EQ(manager.WorkerCount(), 4);
    EXPECT_EQ(manager.Run(), 0);
    EXPECT_EQ(generator->IsFinished(), 1);
    for (int c = 0; c < 2; ++c) {
        const Sample& s = *generator->StatisticSamples()[c];
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(s.xa(i), 1000.0 * c + i);
        EXPECT_TRUE(std::filesystem::is_regular_file(platform::Cp1251ToUtf8(s.FileName()))) << s.FileName();
    }
}

// A local run handed a law whose parameters its own check refuses is refused
// before any worker starts: the log tells which law and why, the run ends
// at once as one that could not start, and its finished event still fires.
TEST(TaskGeneratorThreads, ALawItsOwnCheckRefusesStartsNoWorker) {
    TickingClock clock;
    auto request = Request(1000, 30, {}, {50, 50});
    request->Set(NewParameterInt("NumberOfThreads", 4));
    request->Set(new ParameterDistributionsList(
        "DistributionsList",
        new DistributionsList{new NamedLaw("N", "Norm", {1, 2}, {1, 1}), new D22(100, 0, 0, 0, 2.5, 0)}));
    request->Set(NewParameterString("FinishedEvent", "RefusedRun"));
    struct Listener : IHandler {
        std::atomic<int> heard{0};
        void Handle(const std::string&, Task*) override { ++heard; }
        bool HandlesOnGuiThread() const override { return false; }
    } listener;
    ASSERT_EQ(EventDispatcher::Instance()->Register("RefusedRun", &listener), 0);
    const std::size_t from = varko::test::ReadFileBytes("main.log").size();

    auto* generator = new TaskGenerator(new LoopWorker);
    LogConfig threshold;
    threshold.SetLevel(2);
    {
        TaskThreadManager manager(generator);
        Task::SetLogConfig(&manager, &threshold);
        manager.Prepare(request.get());
        EXPECT_EQ(manager.WorkerCount(), 0);
        EXPECT_EQ(manager.Run(), 0);
        EXPECT_EQ(generator->IsFinished(), 0);
        EXPECT_TRUE(generator->Jobs().empty());
    }
    EventDispatcher::Instance()->Unregister("RefusedRun");
    EXPECT_EQ(listener.heard.load(), 1);
    const std::string log = varko::test::ReadFileBytes("main.log").substr(from);
    EXPECT_NE(log.find(" Моделирование отвергнуто: закон "
                       "D22(100.000000000000000000,0.000000000000000000,2.500000000000000000): "
                       "недопустимые значения параметров 1 (100), 2 (0)"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(" Не удалось запустить процесс моделирования!"), std::string::npos) << log;
}

TEST(TaskGeneratorThreads, EveryJobIsDoneExactlyOnce) {
    TickingClock clock;
    constexpr int kCriteria = 2, kThreads = 8;
    auto g = Expanded(2003, 10, kCriteria);
    ASSERT_TRUE(g);
    const int jobs = static_cast<int>(g->Jobs().size());
    std::vector<std::atomic<int>> accepted(jobs);
    std::atomic<int> dropped{0};

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(1234 + t);
            for (;;) {
                ParametersSet job;
                const int code = g->GetNewJob(&job);
                if (code == 100 || code == -1) break;
                if (code == 50) {
                    std::this_thread::yield();
                    continue;
                }
                const int number = IntOf(job, "JobNumber");
                switch (random() % 10) {
                    case 0: ++dropped; break;  // the worker went silent
                    case 1: g->ReleaseJob(&job); break;
                    case 2: {
                        Compute(job, kCriteria);
                        job.Set(NewParameterInt("SampleNumberFrom", IntOf(job, "SampleNumberFrom") + 1));
                        g->ReturnJob(&job);
                        EXPECT_TRUE(job.Has("samples"));
                        break;
                    }
                    default: {
                        Compute(job, kCriteria);
                        // Another worker may have brought a re-issued job
                        // back first.
                        if (g->ReturnJob(&job) == 0 && !job.Has("samples")) ++accepted[number];
                        (void)g->GetProgress();
                        break;
                    }
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(g->IsFinished(), 1);
    EXPECT_EQ(g->GetProgress(), 100.0);
    EXPECT_GT(dropped.load(), 0);
    for (int j = 0; j < jobs; ++j) EXPECT_EQ(accepted[j].load(), 1) << j;
    for (int c = 0; c < kCriteria; ++c)
        for (int i = 0; i < 2003; ++i) ASSERT_EQ(g->StatisticSamples()[c]->xa(i), 1000.0 * c + i) << c << " " << i;
}
