// The hypothesis-test front task with a window standing in: the events in
// order and on their threads with and without simulation, the keys of the
// simulation request, the simulated decision against a plain simulation of
// the same request, two tasks simulating at once, and a task deleted while
// its chain runs, which stops the chain.

#include "tasks/TaskSim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "criteria/lists/ParameterCriteriaList.h"
#include "criteria/randomness/RandomnessCriteria.h"
#include "distributions/D9Normal.h"
#include "params/ScalarParameters.h"
#include "tasks/TaskGenerator.h"
#include "tasks/TaskTestHypothesisByDistr.h"
#include "tasks/TaskThreadManager.h"
#include "tests/criteria/randomness/RandomnessTestSupport.h"
#include "tests/tasks/FrontTaskDoubles.h"

using fronttest::Window;

namespace {

constexpr int kSize = 30;
constexpr char kFinishedTest[] = "WindowFinishedTest";

// The window's test request: Cox-Stuart's trend test in means on 30
// observations with a slight trend, below the size its limiting law needs.
std::unique_ptr<ParametersSet> TestRequest(const std::string& window, double trend) {
    std::vector<double> x;
    for (int i = 0; i < kSize; ++i) x.push_back(std::sin(2.3 * i) + trend * i);
    auto request = std::make_unique<ParametersSet>(randomness_test::Request(randomness_test::Exact(x)));
    request->Set(new ParameterCriteriaList("CriteriaList", new CriteriaVector{new Criterion_CoxStuartMean}));
    request->Set(new ParameterDistributionsList("DistributionsList", new DistributionsList{new D9}));
    request->Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>{kSize}));
    request->Set(NewParameterString("FinishedTest", window + kFinishedTest));
    request->Set(NewParameterString("FinishedTestSim", window + "FinishedTestSim"));
    request->Set(NewParameterString("FinishedEvent", "FinishedTaskSim" + window));
    return request;
}

// What the result dialog asks for: the criteria of the table test with
// their statistics, a few hundred samples on two workers.
ParametersSet* SimulationRequest(ParametersSet* tableResults, int samples, const std::vector<Parameter*>& extra) {
    auto* request = new ParametersSet;
    request->Set(NewParameterInt("WantToSimulate", 1));
    request->Set(tableResults->Get("CriteriaList")->Clone());
    auto* statistics = new std::vector<Observation>;
    for (TestingResult* r : *tableResults->Get("TestingResultList")->GetTestingResults())
        statistics->push_back(r->statistic);
    request->AddObservations("CriteriaStatisticsList", statistics);
    request->Set(NewParameterInt("SampleNumber", samples));
    request->Set(NewParameterInt("NumberOfThreads", 2));
    request->Set(NewParameterInt("SaveSampleInFile", 0));
    for (Parameter* p : extra) request->Set(p);
    return request;
}

// A test window and its TaskSim: it asks for simulation (or not) in the
// table-test event, keeps what it sees in the simulated-test event and
// deletes the task on the last event.
struct TestWindow {
    std::string name;
    TaskSim* task = nullptr;
    bool simulate = true;
    int samples = 300;
    std::vector<Parameter*> extra;  // put into the simulation request
    Window window;
    ParametersSet* simulationRequest = nullptr;  // kept by the task
    std::unique_ptr<ParametersSet> requestSeen;  // a copy read during the simulated-test event
    double tableStatistic = 0;
    bool tableFailed = false;
    bool resultBeforeSets = true, resultAfterSets = false;
    std::unique_ptr<ParametersSet> simulated, tableAgain;
    bool startReturned = false, simulatedAfterStart = false;
    bool stoppedAtEnd = false;  // the task's word on its simulation at the last event

    explicit TestWindow(std::string n) : name(std::move(n)) {
        window.Listen({name + kFinishedTest, name + "FinishedTestSim", "FinishedTaskSim" + name},
                      [this](const std::string& event, Task* sender) { Answer(event, sender); });
    }

    void Answer(const std::string& event, Task* sender) {
        if (event == name + kFinishedTest) {
            std::unique_ptr<ParametersSet> table(sender->GetResult());
            const TestingResult* r = (*table->Get("TestingResultList")->GetTestingResults())[0];
            tableStatistic = r->statistic.left;
            tableFailed = r->failed;
            resultBeforeSets = task->GetResult() != nullptr;
            if (simulate) {
                simulationRequest = SimulationRequest(table.get(), samples, extra);
                task->SetSimulationSets(simulationRequest, table.release());
            } else {
                task->SetSimulationSets(nullptr, nullptr);
            }
            std::unique_ptr<ParametersSet> again(task->GetResult());
            resultAfterSets = again != nullptr;
        } else if (event == name + "FinishedTestSim") {
            simulatedAfterStart = startReturned;
            simulated.reset(sender->GetResult());
            tableAgain.reset(task->GetResult());
            requestSeen.reset(simulationRequest->Clone());
        } else {
            EXPECT_EQ(sender, task);
            stoppedAtEnd = task->SimulationStopped();
            delete task;
            task = nullptr;
        }
    }

    int Start(ParametersSet* request) {
        task = new TaskSim(request);
        const int result = task->Start();
        startReturned = true;
        return result;
    }

    bool Finished() const { return window.Count() == 3; }

    const TestingResult& SimulatedResult() const {
        return *(*simulated->Get("TestingResultList")->GetTestingResults())[0];
    }
};

// The p-value of the statistic against the plain simulation of the request.
double DirectPValue(const ParametersSet& request, double statistic) {
    const auto values = fronttest::DirectSimulation(request);
    std::vector<Observation> records;
    for (std::size_t k = 0; k < values[0].size(); ++k) records.emplace_back(k + 1, values[0][k], values[0][k], 1);
    Sample sample(SampleHeader(), records);
    Criterion_CoxStuartMean criterion;
    std::unique_ptr<TestingResult> r(criterion.TestBySimulation(Observation(0, statistic, statistic, 1), &sample));
    return r->pValue;
}

int IntOf(const ParametersSet& set, const char* name) { return set.Get(name)->GetInt(); }

// Deleting the task stops its chain: a simulation far too long to end
// within the wait is over at once, its threads gone and nothing reported.
TEST(TaskSim, DeletingTheTaskStopsItsChain) {
    fronttest::GuiOfTheTest gui;
    const std::size_t threads = fronttest::RegisteredThreads();
    TestWindow stopped("Stopped");
    auto request = TestRequest("Stopped", 0.0);
    stopped.samples = 1000000;
    EXPECT_EQ(stopped.Start(request.get()), 1);
    delete stopped.task;
    stopped.task = nullptr;
    // Run to its end, the million samples take seconds.
    EXPECT_TRUE(fronttest::ServeUntil([&] { return fronttest::RegisteredThreads() == threads; }, 3000));
    ASSERT_TRUE(fronttest::ServeUntil([&] { return fronttest::RegisteredThreads() == threads; }));
    EXPECT_EQ(stopped.window.Names(), std::vector<std::string>{"Stopped" + std::string(kFinishedTest)});
}

// A chain that ends stopped before its last job (neither finished nor
// failed) is not taken for a finished one: nothing is tested against its
// partial statistics, the window hears only the end, and the task says that
// it was stopped.
TEST(TaskSim, AnEndStoppedBeforeTheLastJobTestsNothing) {
    fronttest::GuiOfTheTest gui;
    TestWindow halted("Halted");
    auto request = TestRequest("Halted", 0.0);
    halted.task = new TaskSim(request.get());
    TaskThreadManager stopped(new TaskGenerator);
    ASSERT_EQ(stopped.IsFinished(), 0);
    ASSERT_EQ(stopped.Failure(), "");
    halted.task->Handle(halted.task->CompletionEvent(), &stopped);
    EXPECT_EQ(halted.task, nullptr);
    EXPECT_TRUE(halted.stoppedAtEnd);
    EXPECT_EQ(halted.window.Names(), std::vector<std::string>{"FinishedTaskSimHalted"});
}

}  // namespace

TEST(TaskSim, WithoutSimulationBothEventsComeBeforeStartReturns) {
    fronttest::GuiOfTheTest gui;
    TestWindow w("NoSim");
    w.simulate = false;
    auto request = TestRequest(w.name, 0.0);
    EXPECT_EQ(w.Start(request.get()), 1);
    // Both on the calling thread, in order; the window has deleted the task.
    const auto events = w.window.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "NoSim" + std::string(kFinishedTest));
    EXPECT_EQ(events[0].senderType, typeid(TaskTestHypothesis).name());
    EXPECT_EQ(events[1].name, "FinishedTaskSimNoSim");
    EXPECT_TRUE(events[0].onGuiThread && events[1].onGuiThread);
    EXPECT_EQ(w.task, nullptr);
    // The table test ran and the small-sample rule left Cox-Stuart undecided.
    EXPECT_TRUE(w.tableFailed);
    EXPECT_FALSE(w.resultBeforeSets);
    EXPECT_FALSE(w.resultAfterSets);
}

TEST(TaskSim, ASimulationRequestWithoutWantToSimulateEndsStartWithoutTheLastEvent) {
    fronttest::GuiOfTheTest gui;
    Window window;
    TaskSim* task = nullptr;
    window.Listen({"QuietFinishedTest"}, [&](const std::string&, Task* sender) {
        task->SetSimulationSets(new ParametersSet, sender->GetResult());
    });
    auto request = TestRequest("Quiet", 0.0);
    request->Set(NewParameterString("FinishedTest", "QuietFinishedTest"));
    const std::size_t threads = fronttest::RegisteredThreads();
    task = new TaskSim(request.get());
    EXPECT_EQ(task->Start(), 1);
    EXPECT_EQ(window.Names(), std::vector<std::string>{"QuietFinishedTest"});
    EXPECT_EQ(fronttest::RegisteredThreads(), threads);  // no chain
    std::unique_ptr<ParametersSet> table(task->GetResult());
    EXPECT_NE(table, nullptr);
    delete task;
}

// Two windows simulate at once, each with its own completion: one whose
// dialog set "ElementsPerThread" and "RNGSeed" itself, one that did not.
// Each gets the simulated decision of its own request, the same as a plain
// simulation of that request gives, after Start has returned.
TEST(TaskSim, TwoTasksSimulateAtOnceEachWithItsOwnRequestAndEvents) {
    fronttest::GuiOfTheTest gui;
    const std::size_t threads = fronttest::RegisteredThreads();
    TestWindow a("A"), b("B");
    a.samples = 257;
    a.extra = {NewParameterInt("ElementsPerThread", 100), NewParameterInt("RNGSeed", 7)};
    b.samples = 301;
    auto requestA = TestRequest("A", 0.05);
    auto requestB = TestRequest("B", -0.01);
    requestB->Set(NewParameterVectorDouble("MeanList", new std::vector<double>{0.5}));
    requestB->Set(NewParameterDouble("TrimmedMean", 0.1));
    EXPECT_EQ(a.Start(requestA.get()), 1);
    EXPECT_EQ(b.Start(requestB.get()), 1);
    ASSERT_TRUE(fronttest::ServeUntil([&] { return a.Finished() && b.Finished(); }));
    ASSERT_TRUE(fronttest::ServeUntil([&] { return fronttest::RegisteredThreads() == threads; }));

    for (TestWindow* w : {&a, &b}) {
        SCOPED_TRACE(w->name);
        const auto events = w->window.Events();
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[1].name, w->name + "FinishedTestSim");
        EXPECT_EQ(events[1].senderType, typeid(TaskTestHypothesisByDistr).name());
        EXPECT_EQ(events[2].name, "FinishedTaskSim" + w->name);
        for (const auto& e : events) EXPECT_TRUE(e.onGuiThread);
        EXPECT_TRUE(w->simulatedAfterStart);
        EXPECT_FALSE(w->stoppedAtEnd);
        EXPECT_NE(w->tableAgain, nullptr);
        EXPECT_EQ(w->task, nullptr);

        const ParametersSet& sim = *w->requestSeen;
        EXPECT_EQ(IntOf(sim, "SampleNumber"), w->samples);
        // The chain's own completion name, not the window's last event.
        const std::string completion = sim.Get("FinishedEvent")->GetString();
        EXPECT_EQ(completion.rfind("FinishedSimulation", 0), 0u) << completion;
        EXPECT_EQ(IntOf(sim, "FreeSamplesOnDestroy"), 0);
        EXPECT_EQ(sim.Get("sampleVolumeList")->GetVectorInt()->at(0), kSize);
        EXPECT_EQ(sim.Get("DistributionsList")->GetDistributions()->size(), 1u);
        EXPECT_TRUE(sim.Has("SamplesList"));  // merged from the test request

        const TestingResult& r = w->SimulatedResult();
        EXPECT_FALSE(r.failed) << r.message;
        EXPECT_EQ(r.statistic.left, w->tableStatistic);
        EXPECT_EQ(r.pValue, DirectPValue(sim, w->tableStatistic));
    }
    EXPECT_EQ(IntOf(*a.requestSeen, "ElementsPerThread"), 100);
    EXPECT_EQ(IntOf(*a.requestSeen, "RNGSeed"), 7);
    EXPECT_EQ(IntOf(*b.requestSeen, "ElementsPerThread"), 500);
    EXPECT_EQ(IntOf(*b.requestSeen, "RNGSeed"), 100);
    EXPECT_NE(a.requestSeen->Get("FinishedEvent")->GetString(), b.requestSeen->Get("FinishedEvent")->GetString());
    for (const char* key : {"MeanList", "DispersionList", "TrimmedMean", "TransformsList"})
        EXPECT_FALSE(a.requestSeen->Has(key)) << key;
    EXPECT_EQ(b.requestSeen->Get("MeanList")->GetVectorDouble()->at(0), 0.5);
    EXPECT_EQ(b.requestSeen->Get("TrimmedMean")->GetDouble(), 0.1);
}

// One window deletes its task while the chain runs; the other task's
// simulation, started alongside, still ends with its events.
TEST(TaskSim, ATaskDeletedWhileItsChainRunsGetsNoMoreEventsAndLeavesTheOtherAlone) {
    fronttest::GuiOfTheTest gui;
    const std::size_t threads = fronttest::RegisteredThreads();
    TestWindow kept("Kept"), gone("Gone");
    auto requestKept = TestRequest("Kept", 0.0);
    auto requestGone = TestRequest("Gone", 0.0);
    gone.samples = 2000;
    EXPECT_EQ(kept.Start(requestKept.get()), 1);
    EXPECT_EQ(gone.Start(requestGone.get()), 1);
    delete gone.task;
    gone.task = nullptr;
    ASSERT_TRUE(fronttest::ServeUntil([&] { return kept.Finished(); }));
    ASSERT_TRUE(fronttest::ServeUntil([&] { return fronttest::RegisteredThreads() == threads; }));
    EXPECT_EQ(gone.window.Names(), std::vector<std::string>{"Gone" + std::string(kFinishedTest)});
    EXPECT_FALSE(kept.SimulatedResult().failed);
}
