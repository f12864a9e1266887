// The file-based simulations let window messages through the engine's window
// interface and hold the engine busy while they run, and only then, also
// when a run is stopped from inside.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/GuiThread.h"
#include "engine/EngineUi.h"
#include "engine/Ident.h"
#include "tests/engine/SimulationTestUtil.h"
#include "tests/support/TestSupport.h"

namespace {

// A run's setting: the options kept, a folder of its own, the Kolmogorov
// statistic only, and a normal law with its shift estimated.
struct Setting {
    explicit Setting(const std::string& name) : folder(name), law(simtest::Law("Normal(0?,1)")) {
        simtest::OptionsScope::Weights(0, 0, 1, 0, 0, 0);
    }
    simtest::OptionsScope options;
    simtest::Folder folder;
    Ident ident;
    std::unique_ptr<Distribution> law;
};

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
        Setting setting(std::string("busy-") + c.name);
        Ident& ident = setting.ident;
        Distribution* law = setting.law.get();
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

// A stop asked on the thread (as a window's worker is asked) ends a run
// before its next sample or after its last: the samples done are told,
// nothing is written, the law is given back; a checkpoint written before
// stays whole.
TEST(SimulationRuns, StopBeforeASampleWritesNothing) {
    class Counting : public NullEngineUi {
    public:
        void Progress(std::int64_t done, std::int64_t total) override {
            last = done;
            this->total = total;
        }
        std::int64_t last = 0, total = 0;
    };
    struct Case {
        const char* name;
        std::function<int(Ident&, Distribution&)> run;
        std::int64_t stopAt;
    };
    const Case cases[] = {
        {"estimates", [](Ident& i, Distribution& law) { return i.SimulateEstimates(&law, 60, 10, 80, 3, 0); }, 2},
        {"statistics",
         [](Ident& i, Distribution& law) { return i.SimulateStatistics(&law, &law, 60, 10, 3, 0, 0, nullptr, 0); }, 2},
        {"likelihood",
         [](Ident& i, Distribution& law) { return i.SimulateLikelihoodStatistic(&law, &law, &law, 60, 10, 3); }, 2},
        // Asked during the last sample, whose estimates it may have cut short.
        {"last",
         [](Ident& i, Distribution& law) { return i.SimulateStatistics(&law, &law, 60, 10, 3, 0, 0, nullptr, 0); }, 60},
        // The checkpoint of sample 1000 and its statistic sample.
        {"checkpoint",
         [](Ident& i, Distribution& law) { return i.SimulateStatistics(&law, &law, 1200, 10, 3, 1, 0, nullptr, 0); },
         1100},
    };
    for (const Case& c : cases) {
        Setting setting(std::string("stop-") + c.name);
        Ident& ident = setting.ident;
        Distribution* law = setting.law.get();
        const std::string text = law->GetText();
        Counting ui;
        SetThreadEngineUi(&ui);
        int result = 0;
        {
            GuiWaitStopCheck check([&] { return ui.last >= c.stopAt; });
            result = c.run(ident, *law);
        }
        SetThreadEngineUi(nullptr);
        EXPECT_EQ(result, Ident::kStopped) << c.name;
        EXPECT_EQ(ui.last, c.stopAt) << c.name;
        EXPECT_EQ(law->GetText(), text) << c.name;
        const std::vector<std::string> files = simtest::Folder::Files();
        if (std::string(c.name) != "checkpoint") {
            EXPECT_EQ(files, std::vector<std::string>{}) << c.name;
            continue;
        }
        ASSERT_EQ(files.size(), 2u) << testing::PrintToString(files);
        const bool first = files[0].size() > 6 && files[0].substr(files[0].size() - 6) == ".datsr";
        const std::string& checkpoint = files[first ? 0 : 1];
        EXPECT_EQ(files[first ? 1 : 0].rfind("G[S_kolm;", 0), 0u) << testing::PrintToString(files);
        // Whole, of the sample of index 1000.
        const std::string written = varko::test::ReadFileBytes(checkpoint);
        EXPECT_NE(written.find("\nrnd_step=10010\n"), std::string::npos) << written;
        EXPECT_NE(written.find("\nipDH1="), std::string::npos) << written;
    }
}

}  // namespace
