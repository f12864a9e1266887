// The file-based simulations let window messages through the engine's window
// interface and hold the engine busy while they run, and only then, also
// when a run is stopped from inside.

#include <gtest/gtest.h>

#include <functional>

#include "engine/EngineUi.h"
#include "engine/Ident.h"
#include "tests/engine/SimulationTestUtil.h"

namespace {

TEST(SimulationRuns, HoldTheEngineBusyWhileTheyLetMessagesThrough) {
    struct Case {
        const char* name;
        std::function<void(Ident&, Distribution&)> run;
        int passes;  // message passes of the whole run
    };
    const Case cases[] = {
        // One pass every 50 samples.
        {"estimates", [](Ident& i, Distribution& law) { i.SimulateEstimates(&law, 60, 10, 100, 3, 0); }, 2},
        // One pass a sample.
        {"statistics", [](Ident& i, Distribution& law) { i.SimulateStatistics(&law, &law, 3, 10, 3, 0, 0, nullptr, 0); },
         3},
        // One pass before each of the two fits of a sample.
        {"likelihood", [](Ident& i, Distribution& law) { i.SimulateLikelihoodStatistic(&law, &law, &law, 3, 10, 3); },
         6},
    };
    for (const Case& c : cases) {
        simtest::OptionsScope options;
        simtest::Folder folder(std::string("busy-") + c.name);
        simtest::OptionsScope::Weights(0, 0, 1, 0, 0, 0);
        Ident ident;
        auto law = simtest::Law("Normal(0?,1)");
        ASSERT_FALSE(EngineBusy());

        simtest::StopAtCall(0);  // never
        c.run(ident, *law);
        EXPECT_EQ(simtest::Stopper().messagePasses, c.passes) << c.name;
        EXPECT_TRUE(simtest::Stopper().busyEveryTime) << c.name;
        EXPECT_FALSE(EngineBusy()) << c.name;

        simtest::StopAtCall(2);
        EXPECT_THROW(c.run(ident, *law), simtest::Stop) << c.name;
        EXPECT_TRUE(simtest::Stopper().busyEveryTime) << c.name;
        EXPECT_FALSE(EngineBusy()) << c.name;
        simtest::StopNever();
    }
}

}  // namespace
