// The box a window shows in place of a simulation the generator would
// refuse, for the requests the test windows make: the tested samples'
// sizes, their law per sample, and the criteria the user chose to simulate.

#include "ui/shell/SimulationRefusal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "criteria/framework/CriterionBase.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/D9Normal.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "tasks/TaskSim.h"
#include "tests/ui/toolkit/WindowTest.h"
#include "transforms/ListParameters.h"

using namespace toolkit;

namespace {

// Never run: the rule asks only that a criterion is there.
class Idle : public CriterionBase {
public:
    std::string GetName() const override { return "Idle"; }
    CriterionBase* Clone() const override { return new Idle(*this); }
    double Statistic(ParametersSet*) override { return 0; }
    int CriticalRegionKind() const override { return kRightTail; }
};

// A test request as the windows send it: the standard normal law and the
// size of each tested sample.
ParametersSet TestRequest(const std::vector<int>& sizes) {
    ParametersSet request;
    auto* laws = new DistributionsList;
    for (std::size_t i = 0; i < sizes.size(); ++i) laws->push_back(new D9);
    request.Add(new ParameterDistributionsList("DistributionsList", laws));
    request.Add(NewParameterVectorInt("sampleVolumeList", new std::vector<int>(sizes)));
    request.Add(new ParameterCriteriaList("CriteriaList", new CriteriaVector{new Idle, new Idle}));
    return request;
}

using SimulationRefusalTest = varko::test::WindowTest;

TEST_F(SimulationRefusalTest, OneErrorBoxForEachSimulationTheGeneratorWouldRefuse) {
    const std::string outside = ", а допустимы 1..1000000";
    struct Case {
        const char* what;
        std::vector<int> tested;                 // the test request's sizes
        std::optional<std::vector<int>> asked;  // sizes of the simulation request's own
        int criteria;                            // chosen for simulation
        std::string box;                         // empty: no box, the simulation may run
    };
    const Case cases[] = {
        {"a sample of 1", {1}, {}, 1, ""},
        {"a sample of 1000000", {1000000}, {}, 1, ""},
        {"a sample of 1000001", {1000001}, {}, 1, "объем выборки 1 равен 1000001" + outside},
        {"two samples, the second too large", {3, 1000001}, {}, 2, "объем выборки 2 равен 1000001" + outside},
        // 3000000000 values read into an int by the windows.
        {"a volume past 2^31", {-1294967296}, {}, 1, "объем выборки 1 равен -1294967296" + outside},
        {"the simulation's own sizes come first", {1000001}, std::vector<int>{50}, 1, ""},
        {"no criterion chosen", {10}, {}, 0, "не задан ни один критерий"},
    };
    for (const Case& c : cases) {
        const ParametersSet tested = TestRequest(c.tested);
        ParametersSet asked;
        auto* chosen = new CriteriaVector;
        for (int i = 0; i < c.criteria; ++i) chosen->push_back(new Idle);
        asked.Add(new ParameterCriteriaList("CriteriaList", chosen));
        asked.Add(NewParameterInt("WantToSimulate", 1));
        if (c.asked) asked.Add(NewParameterVectorInt("sampleVolumeList", new std::vector<int>(*c.asked)));

        const std::size_t shown = driver.Messages().size();
        if (!c.box.empty()) driver.ExpectMessage();
        EXPECT_EQ(shellui::SimulationAccepted(TaskSim::SimulationFault(tested, asked)), c.box.empty()) << c.what;
        if (c.box.empty()) {
            EXPECT_EQ(driver.Messages().size(), shown) << c.what;
            continue;
        }
        ASSERT_EQ(driver.Messages().size(), shown + 1) << c.what;
        const MessageRequest& box = driver.Messages().back();
        EXPECT_EQ(box.text, "Моделирование невозможно: " + c.box) << c.what;
        EXPECT_EQ(box.caption, "Ошибка") << c.what;
        EXPECT_EQ(box.icon, miError) << c.what;
        EXPECT_EQ(box.buttons, mbOK) << c.what;
    }

    // A whole request, as the study window hands it over, by the same rule.
    driver.ExpectMessage();
    EXPECT_FALSE(shellui::SimulationAccepted(ParametersSet()));
    EXPECT_EQ(driver.Messages().back().text, "Моделирование невозможно: не задан ни один закон");
    EXPECT_TRUE(shellui::SimulationAccepted(TestRequest({1000000})));
}

}  // namespace
