/*
 * Checks the base Task alone and as a chain in which a task owns an inner one: the answers a bare
 * task gives, what a decorator hands inward, and what destroying, cloning and replacing do to the
 * inner task. Spy tasks write their calls and their deletion into a journal, so most chain tests
 * compare its lines in order. A journal must be declared before the chain that writes to it,
 * because the chain's destructor still adds lines. The last test covers a log configuration shared
 * by a chain.
 */
#include "tasks/Task.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "tests/tasks/TaskDoubles.h"

namespace {

using varko::test::Decorator;
using varko::test::Journal;
using varko::test::SpyTask;
using Lines = std::vector<std::string>;

int IntOf(ParametersSet* set, const char* key) { return set->Get(key)->GetInt(); }

TEST(Task, BareTaskAnswersForItself) {
    Task task;
    ParametersSet job;
    EXPECT_EQ(task.IsRunning(), 0);
    EXPECT_EQ(task.IsFinished(), 0);
    EXPECT_EQ(task.GetProgress(), 0.0);
    EXPECT_EQ(task.GetResult(), nullptr);
    EXPECT_EQ(task.GetParameters(), nullptr);
    EXPECT_EQ(task.GetInner(), nullptr);
    EXPECT_EQ(task.Setup(&job), 0);
    EXPECT_EQ(task.GetNewJob(&job), -1);
    EXPECT_EQ(task.ReleaseJob(&job), -1);
    EXPECT_EQ(task.SaveResults(), -1);
    EXPECT_EQ(task.ReturnJob(&job), -1);
    EXPECT_EQ(task.Notify("FinishedTaskSim"), 0);

    // The three waits add up to 61 seconds, so staying under 500 ms shows that Wait returns
    // without sleeping when nothing runs.
    const auto before = std::chrono::steady_clock::now();
    for (int ms : {0, 1000, 60000}) EXPECT_EQ(task.Wait(ms), 1) << ms;
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));

    EXPECT_EQ(task.Start(), 1);
    EXPECT_EQ(task.IsRunning(), 1);
    EXPECT_EQ(task.Stop(), 0);
    EXPECT_EQ(task.IsRunning(), 0);
}

// The spy's answers 7, 5, 42.5 and 1 differ from the bare task's -1, 0, 0.0 and 0, so each shows
// that the call went through to the inner task.
TEST(Task, DecoratorPassesResultSetupProgressEndAndReturnedJobsButNotTheJobSource) {
    Journal journal;
    Decorator chain(new SpyTask("source", &journal));
    ParametersSet job;

    EXPECT_EQ(chain.ReturnJob(&job), 7);  // reaches the job source
    EXPECT_EQ(chain.Setup(&job), 5);
    EXPECT_EQ(chain.GetProgress(), 42.5);
    EXPECT_EQ(chain.IsFinished(), 1);
    std::unique_ptr<ParametersSet> result(chain.GetResult());
    EXPECT_NE(result, nullptr);

    EXPECT_EQ(chain.GetNewJob(&job), -1);  // the decorator is no job source
    EXPECT_EQ(chain.ReleaseJob(&job), -1);
    EXPECT_EQ(chain.SaveResults(), -1);
    EXPECT_EQ(chain.Start(), 1);
    EXPECT_EQ(chain.Stop(), 0);
    EXPECT_EQ(journal.Lines(), (Lines{"source setup"}));  // start and stop stayed here
}

// The stop has to come before the deletion, so that an inner task still at work ends before its
// memory goes.
TEST(Task, DestroyingStopsTheInnerTaskThenDeletesIt) {
    Journal journal;
    delete new Decorator(new SpyTask("inner", &journal));
    EXPECT_EQ(journal.Lines(), (Lines{"inner stop", "inner deleted"}));
}

TEST(Task, CloneCopiesChainRunningFlagAndParameters) {
    Journal journal;
    Decorator task(new SpyTask("inner", &journal));
    auto* set = new ParametersSet;
    set->Set(NewParameterInt("SampleNumber", 1000));
    task.SetParameters(set);
    task.Start();

    std::unique_ptr<Task> clone(task.Clone());
    ASSERT_NE(clone->GetInner(), nullptr);
    EXPECT_EQ(static_cast<SpyTask*>(clone->GetInner())->Name(), "inner'");
    EXPECT_EQ(clone->IsRunning(), 1);
    ASSERT_NE(clone->GetParameters(), nullptr);
    // A different pointer with equal content means a deep copy; a shared set would be deleted by
    // both tasks.
    EXPECT_NE(clone->GetParameters(), set);
    EXPECT_EQ(IntOf(clone->GetParameters(), "SampleNumber"), 1000);

    Task bare;
    std::unique_ptr<Task> bareClone(bare.Clone());
    EXPECT_EQ(bareClone->GetInner(), nullptr);
    EXPECT_EQ(bareClone->GetParameters(), nullptr);
    EXPECT_EQ(bareClone->IsRunning(), 0);
}

// Unlike destruction, replacement leaves no "old stop" line. The prototype lives on the stack, so
// the task has to keep a clone: deleting the prototype itself would be undefined behaviour.
TEST(Task, SetInnerDeletesTheOldInnerTaskWithoutStoppingItAndKeepsAClone) {
    Journal journal;
    Decorator task(new SpyTask("old", &journal));
    SpyTask prototype("new", nullptr);
    prototype.Start();
    task.SetInner(&prototype);
    EXPECT_EQ(journal.Lines(), (Lines{"old deleted"}));

    ASSERT_NE(task.GetInner(), &prototype);
    EXPECT_EQ(static_cast<SpyTask*>(task.GetInner())->Name(), "new'");
    prototype.Stop();  // a change to the prototype does not reach the clone
    EXPECT_EQ(prototype.IsRunning(), 0);
}

TEST(Task, SetLogConfigReachesAFiveTaskChainAndOnlyTheOwnerDeletesIt) {
    // Four decorators around one plain Task make the five links counted below.
    auto chainOfFive = [] {
        return std::make_unique<Decorator>(new Decorator(new Decorator(new Decorator(new Task))));
    };

    // Declared outside the block so that it outlives the chain, and its level can still be read
    // after the chain is gone.
    LogConfig shared;
    shared.SetLevel(2);
    {
        auto chain = chainOfFive();
        Task::SetLogConfig(chain.get(), &shared);
        int count = 0;
        for (Task* task = chain.get(); task != nullptr; task = task->GetInner(), ++count)
            EXPECT_EQ(task->GetLogConfig(), &shared) << "task " << count;
        EXPECT_EQ(count, 5);
    }
    EXPECT_EQ(shared.GetLevel(), 2);  // nobody owned it: still alive

    // Owned by the outermost task: deleted once with the chain (a leak or a
    // second delete shows in the sanitizer build).
    auto chain = chainOfFive();
    auto* owned = new LogConfig;
    Task::SetLogConfig(chain.get(), owned);
    Task::SetOwnsLogConfig(chain.get());
    chain.reset();
}

}  // namespace
