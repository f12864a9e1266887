// One rule for the values of a simulation request, on both paths that read
// one: the generator's expansion of a request of this copy and a session's
// check of a request a peer sent. A request one copy runs is one its peers
// run too, and a refusal names what breaks the rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "distributions/D22BetaThirdKind.h"
#include "tests/net/ExchangeFakes.h"
#include "tests/net/NetTestSupport.h"

namespace {

using fakes::JobSet;

// A job set of the client (so a request the peer check takes whole) with
// `laws` laws of the standard normal and the sizes given.
std::unique_ptr<ParametersSet> WithSizes(int laws, std::vector<int> sizes) {
    auto set = JobSet(0, 0, 10);
    auto* list = new DistributionsList;
    for (int i = 0; i < laws; ++i) list->push_back(new D9);
    set->Set(new ParameterDistributionsList("DistributionsList", list));
    set->Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>(std::move(sizes))));
    return set;
}

// Expands the request on a generator that logs at level 2; 1 or 0, and the
// log lines it wrote.
int ExpandLocally(ParametersSet& request, std::vector<std::string>& lines) {
    const std::size_t from = varko::test::LogLinesFrom().size();
    LogConfig threshold;
    threshold.SetLevel(2);
    TaskGenerator generator(new TaskMath);
    Task::SetLogConfig(&generator, &threshold);
    const int expanded = generator.Expand(&request);
    lines = varko::test::LogLinesFrom(from);
    return expanded;
}

TEST(RequestRule, SampleSizesAreHeldToOneRuleLocallyAndFromPeers) {
    fakes::LoopbackServerSettings(1, 1000, 1000);  // registers the list kinds
    const NetServiceSettings limits;
    const std::string outside = ", а допустимы 1..1000000";
    struct Case {
        const char* what;
        int laws;
        std::vector<int> sizes;
        std::string fault;  // empty: the request runs
    };
    const Case cases[] = {
        {"the smallest size", 1, {1}, ""},
        {"the largest size", 1, {1000000}, ""},
        {"both ends, two laws", 2, {1, 1000000}, ""},
        {"size 0", 1, {0}, "объем выборки 1 равен 0" + outside},
        {"a negative size", 1, {-1}, "объем выборки 1 равен -1" + outside},
        {"one past the largest", 1, {1000001}, "объем выборки 1 равен 1000001" + outside},
        {"the largest int", 1, {INT_MAX}, "объем выборки 1 равен 2147483647" + outside},
        {"the smallest int", 1, {INT_MIN}, "объем выборки 1 равен -2147483648" + outside},
        {"the second law's size", 2, {50, 0}, "объем выборки 2 равен 0" + outside},
        {"an entry beyond the laws", 1, {50, 2000000}, "объем выборки 2 равен 2000000" + outside},
        {"fewer sizes than laws", 2, {50}, "объемов выборок 1, а законов 2"},
        {"no sizes", 1, {}, "объемов выборок 0, а законов 1"},
    };
    for (const Case& c : cases) {
        auto request = WithSizes(c.laws, c.sizes);
        EXPECT_EQ(CheckPeerRequest(*request, limits), c.fault) << c.what;
        std::vector<std::string> lines;
        EXPECT_EQ(ExpandLocally(*request, lines), c.fault.empty() ? 1 : 0) << c.what;
        if (!c.fault.empty()) {
            EXPECT_EQ(std::count(lines.begin(), lines.end(), " Моделирование отвергнуто: " + c.fault), 1) << c.what;
        }
    }
}

// The rest of the rule: criteria and laws present, and every law's
// parameters accepted by its own check; a value of another kind is no value.
TEST(RequestRule, CriteriaAndLawsAreHeldToTheSameRule) {
    fakes::LoopbackServerSettings(1, 1000, 1000);
    const NetServiceSettings limits;
    struct Case {
        const char* what;
        void (*change)(ParametersSet&);
        std::string fault;
        std::string localFault = {};  // where the generator's copy differs
    };
    const Case cases[] = {
        {"no laws", [](ParametersSet& r) { r.Remove("DistributionsList"); }, "не задан ни один закон"},
        {"an empty law list",
         [](ParametersSet& r) { r.Set(new ParameterDistributionsList("DistributionsList", new DistributionsList)); },
         "не задан ни один закон"},
        {"laws of another kind", [](ParametersSet& r) { r.Set(NewParameterInt("DistributionsList", 1)); },
         "не задан ни один закон"},
        {"a missing law",
         [](ParametersSet& r) {
             r.Set(new ParameterDistributionsList("DistributionsList", new DistributionsList{nullptr}));
         },
         "в списке законов пустое место", "не задан ни один закон"},
        {"a law its own check refuses",
         [](ParametersSet& r) {
             r.Set(new ParameterDistributionsList("DistributionsList",
                                                  new DistributionsList{new D22(100, 0, 0, 0, 2.5, 0)}));
         },
         "закон D22(100.000000000000000000,0.000000000000000000,2.500000000000000000): "
         "недопустимые значения параметров 1 (100), 2 (0)"},
        {"no criteria", [](ParametersSet& r) { r.Remove("CriteriaList"); }, "не задан ни один критерий"},
        {"a missing criterion",
         [](ParametersSet& r) { r.Set(new ParameterCriteriaList("CriteriaList", new CriteriaVector{nullptr})); },
         "в списке критериев пустое место", "не задан ни один критерий"},
        {"sizes of another kind", [](ParametersSet& r) { r.Set(NewParameterInt("sampleVolumeList", 20)); },
         "объемов выборок 0, а законов 1"},
    };
    for (const Case& c : cases) {
        auto request = JobSet(0, 0, 10);
        c.change(*request);
        EXPECT_EQ(CheckPeerRequest(*request, limits), c.fault) << c.what;
        std::vector<std::string> lines;
        EXPECT_EQ(ExpandLocally(*request, lines), 0) << c.what;
        // The generator reads its own copy, which leaves a missing entry out.
        const std::string& local = c.localFault.empty() ? c.fault : c.localFault;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), " Моделирование отвергнуто: " + local), 1) << c.what;
    }
}

}  // namespace
