// The simulation front task with an analysis window standing in: the
// request its setters build, its names and events, the samples it hands
// over against a plain simulation of the same request, and simulators that
// are never started, deleted while their chains run, or finish unheard.

#include "tasks/TaskSimulator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/Thread.h"
#include "criteria/randomness/RandomnessCriteria.h"
#include "distributions/D9Normal.h"
#include "params/GroupingSettings.h"
#include "params/ScalarParameters.h"
#include "params/StatOpt.h"
#include "tests/tasks/FrontTaskDoubles.h"
#include "transforms/T0NoTransform.h"

using fronttest::Window;

namespace {

// The setters every analysis window calls.
TaskSimulator* NewSimulator(int samples) {
    auto* s = new TaskSimulator;
    s->SetDistributions(new DistributionsList{new D9});
    s->SetSampleVolumes(new std::vector<int>{25});
    s->SetSampleNumber(samples);
    s->SetCriteria(new CriteriaVector{new Criterion_CoxStuartMean, new Criterion_Bartels});
    return s;
}

// A window that takes the result in its handler, once.
struct AnalysisWindow {
    Window window;
    std::unique_ptr<ParametersSet> result;
    TaskSimulator* simulator = nullptr;
    explicit AnalysisWindow(const std::string& name) {
        window.Listen({name}, [this](const std::string&, Task* sender) {
            EXPECT_EQ(sender, simulator);
            result.reset(simulator->GetResult());
            EXPECT_EQ(simulator->GetResult(), nullptr);  // handed over once
        });
    }
};

// The statistic samples in the window's result.
std::vector<std::vector<double>> SamplesOf(const ParametersSet& result) {
    const auto& sets = *result.Get("ParametersSetList")->GetParametersSets();
    EXPECT_EQ(sets.size(), 1u);
    std::vector<std::vector<double>> values;
    for (const Sample* s : *sets.at(0)->Get("ReturnSamplesList")->GetSamples()) values.push_back(fronttest::Values(*s));
    return values;
}

}  // namespace

// The default name with only the mandatory setters, and "SimpleCards" with
// the setters of the control-chart window over an own set that already
// holds "ElementsPerThread", both at once.
TEST(TaskSimulator, RequestKeysNamesAndTheSimulatedSamples) {
    fronttest::GuiOfTheTest gui;
    const std::size_t threads = fronttest::RegisteredThreads();
    AnalysisWindow plainWindow("TaskSimulator"), cardsWindow("SimpleCards");
    TaskSimulator* plain = NewSimulator(211);
    TaskSimulator* cards = NewSimulator(190);
    plainWindow.simulator = plain;
    cardsWindow.simulator = cards;
    auto* own = new ParametersSet;
    own->Set(NewParameterInt("ElementsPerThread", 50));
    cards->SetParametersSet(own);
    cards->SetSampleToTestIndex(0);
    cards->SetElementsPerThread(100);
    cards->SetStatisticOptions(new StatOpt);
    cards->SetName("SimpleCards");
    EXPECT_EQ(plain->ChainEvent(), "TaskSimulator+TaskSimulator");

    EXPECT_EQ(plain->Start(), 0);
    EXPECT_EQ(cards->Start(), 0);
    EXPECT_EQ(cards->Start(), 1);  // once only

    const ParametersSet& p = *plain->GetParameters();
    const std::vector<std::pair<const char*, int>> defaults = {
        {"DoNotUseCentralHost", 0}, {"ElementsPerThread", 500}, {"FreeSamplesOnDestroy", 0},
        {"RNGSeed", 100},           {"SaveSampleInFile", 0},    {"NumberOfThreads", GetProcessorCount()},
        {"SampleNumber", 211}};
    for (const auto& [key, value] : defaults) {
        ASSERT_TRUE(p.Has(key)) << key;
        EXPECT_EQ(p.Get(key)->GetInt(), value) << key;
    }
    for (const char* key : {"TransformsList", "EstimateByGroupedSample", "GroupingSettings", "NetIpList",
                            "SampleToTestIndex", "StatisticOptions"})
        EXPECT_FALSE(p.Has(key)) << key;
    EXPECT_EQ(p.Get("FinishedEvent")->GetString(), "TaskSimulator+TaskSimulator");

    const ParametersSet& c = *cards->GetParameters();
    EXPECT_EQ(c.Get("ElementsPerThread")->GetInt(), 50);
    EXPECT_EQ(c.Get("SampleToTestIndex")->GetInt(), 0);
    EXPECT_TRUE(c.Has("StatisticOptions"));
    EXPECT_EQ(c.Get("FinishedEvent")->GetString(), "SimpleCards+TaskSimulator");

    ASSERT_TRUE(fronttest::ServeUntil([&] { return plainWindow.result && cardsWindow.result; }));
    ASSERT_TRUE(fronttest::ServeUntil([&] { return fronttest::RegisteredThreads() == threads; }));
    EXPECT_EQ(plainWindow.window.Names(), std::vector<std::string>{"TaskSimulator"});
    EXPECT_EQ(cardsWindow.window.Names(), std::vector<std::string>{"SimpleCards"});
    EXPECT_EQ(plainWindow.result->Get("FinishedEvent")->GetString(), "TaskSimulator");
    EXPECT_EQ(cardsWindow.result->Get("FinishedEvent")->GetString(), "SimpleCards");
    // The very statistic samples of a plain simulation of each request.
    EXPECT_EQ(SamplesOf(*plainWindow.result), fronttest::DirectSimulation(p));
    EXPECT_EQ(SamplesOf(*cardsWindow.result), fronttest::DirectSimulation(c));
    EXPECT_EQ(SamplesOf(*cardsWindow.result).at(1).size(), 190u);
    delete plain;
    delete cards;
}

// One simulator is never started, one is deleted (its window gone first)
// while its chain runs, one finishes with no window listening: each frees
// what it holds once (the sanitizer build checks), and no event reaches a
// handler.
TEST(TaskSimulator, UnstartedDeletedAndUnheardSimulatorsFreeWhatTheyHold) {
    fronttest::GuiOfTheTest gui;
    const std::size_t threads = fronttest::RegisteredThreads();
    {
        TaskSimulator* idle = NewSimulator(10);
        idle->SetTransforms(new TransformsList{new TNoTransform});
        idle->SetGroupingSettings(new GroupingSettings);
        idle->SetStatisticOptions(new StatOpt);
        idle->SetDistributions(new DistributionsList{new D9, new D9});  // frees the first list
        delete idle;
    }
    Window listener;
    listener.Listen({"Deleted", "Unheard"}, nullptr);
    TaskSimulator* deleted = NewSimulator(3000);
    deleted->SetName("Deleted");
    TaskSimulator* unheard = NewSimulator(150);
    unheard->SetName("Unheard");
    EXPECT_EQ(deleted->Start(), 0);
    EXPECT_EQ(EventDispatcher::Instance()->Register("Deleted+TaskSimulator", &listener), 1);  // taken by the simulator
    delete deleted;
    EventDispatcher::Instance()->Unregister("Unheard");
    EXPECT_EQ(unheard->Start(), 0);
    ASSERT_TRUE(fronttest::ServeUntil([&] { return fronttest::RegisteredThreads() == threads; }));
    EXPECT_EQ(listener.Count(), 0);
    EXPECT_EQ(unheard->GetResult(), nullptr);  // deleted when nobody took it
    delete unheard;
}

// A long simulation watched from another thread: its progress never goes
// back and stays within 0..100; "Отмена" from a third thread reaches the
// chain, whose threads go, and the window hears nothing. A short one ends at
// 100 and is heard; a simulator stopped before its start starts nothing.
TEST(TaskSimulator, StopReachesTheChainAndProgressOnlyGrows) {
    fronttest::GuiOfTheTest gui;
    const std::size_t threads = fronttest::RegisteredThreads();
    Window listener;
    listener.Listen({"Long", "Short", "Never"}, nullptr);

    TaskSimulator* never = NewSimulator(10);
    never->SetName("Never");
    EXPECT_EQ(never->Stop(), 0);
    EXPECT_EQ(never->Start(), 1);
    EXPECT_EQ(fronttest::RegisteredThreads(), threads);
    delete never;

    TaskSimulator* longRun = NewSimulator(5000000);
    longRun->SetName("Long");
    EXPECT_EQ(longRun->GetProgress(), 0.0);
    ASSERT_EQ(longRun->Start(), 0);
    std::atomic<bool> watching{true};
    std::atomic<bool> ordered{true};
    std::atomic<double> highest{0.0};
    std::thread watcher([&] {
        double last = 0.0;
        while (watching) {
            const double now = longRun->GetProgress();
            if (now < last || now < 0.0 || now > 100.0) ordered = false;
            last = now;
            highest = now;
        }
    });
    ASSERT_TRUE(fronttest::ServeUntil([&] { return highest.load() > 0.0; }));
    std::thread canceller([&] { longRun->Stop(); });
    canceller.join();
    ASSERT_TRUE(fronttest::ServeUntil([&] { return fronttest::RegisteredThreads() == threads; }, 30000))
        << "the stopped chain ends";
    watching = false;
    watcher.join();
    EXPECT_TRUE(ordered);
    EXPECT_LT(longRun->GetProgress(), 100.0);
    EXPECT_EQ(longRun->GetResult(), nullptr);
    delete longRun;

    TaskSimulator* shortRun = NewSimulator(150);
    shortRun->SetName("Short");
    ASSERT_EQ(shortRun->Start(), 0);
    ASSERT_TRUE(fronttest::ServeUntil([&] { return listener.Count() == 1; }));
    ASSERT_TRUE(fronttest::ServeUntil([&] { return fronttest::RegisteredThreads() == threads; }));
    EXPECT_EQ(shortRun->GetProgress(), 100.0);
    delete shortRun;
    EXPECT_EQ(listener.Names(), std::vector<std::string>{"Short"});
}
