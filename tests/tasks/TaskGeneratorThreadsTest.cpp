// Many threads take, drop, give back, spoil and return jobs of one generator
// at random (also under ThreadSanitizer): in the end every job is done
// exactly once and every value is where its job said.

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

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

}  // namespace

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
