// Simulated statistics of fixed seeds, bit for bit: tables of percentage
// points are simulated in parts and a part simulated later must continue the
// values of the earlier ones exactly. The expected values were given by the
// worker of commit 89ed51c, before its samples were reused between
// replicates (printed with %a); any change to a draw, the order of the
// draws, a sort, the moments or the kernel of a simulated sample shows here.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "distributions/D9Normal.h"
#include "tasks/TaskMath.h"
#include "transforms/T1Trend.h"
#include "tests/tasks/WorkerTestUtil.h"

using namespace worktest;

namespace {

CriterionBase* Named(const char* name) {
    CriterionBase* c = TestManager::Instance()->CreateByName(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// What a criterion may read of the first simulated sample besides its
// records: the cached moments, the kernel's width and the bounds.
std::vector<CriterionBase*> SampleProbes() {
    // The lambdas below copy first, which captures nothing, so they stay usable after this
    // function returns. Index 0 is the first law's sample: with sizes 20 and 30 the probes read
    // the sample of 20.
    auto first = [](ParametersSet* set) { return Simulated(set)[0]; };
    // The order here fixes the order of the expected rows. The kernel's width is tied to the
    // variance: in the first case's first replicate, variance 0.5439 and size 20 give sqrt(0.5439)
    // 20^-0.2 = 0.4051, the value expected in that column.
    return {new Probe([=](ParametersSet* set) { return first(set)->Mean(); }, "mean"),
            new Probe([=](ParametersSet* set) { return first(set)->Variance(); }, "variance"),
            new Probe([=](ParametersSet* set) { return first(set)->GetParameter(0); }, "kernel width"),
            new Probe([=](ParametersSet* set) { return first(set)->Header().lower; }, "lower"),
            new Probe([=](ParametersSet* set) { return first(set)->Header().upper; }, "upper")};
}

// One simulated job and the statistics it must give. expected needs one row per named criterion,
// in the order of criteria, then five more when probes is set, and m values in each row: the first
// case names three criteria with probes and m = 4, hence eight rows of four.
struct Case {
    const char* what;
    std::vector<int> sizes;  // one standard normal law each
    std::vector<const char*> criteria;
    bool probes;
    int censoringType;  // 0: exact samples
    // Read only when censoringType is not 0; one entry in the right-censored case, two in the
    // two-sided one.
    std::vector<double> degrees;
    bool trend;  // a trend applied to the first law's samples
    int seed, from, m;
    // Per criterion (then per probe), the m statistics.
    std::vector<std::vector<double>> expected;
};

// Builds the request, lets a TaskMath worker run it on the calling thread against a scripted job
// source, and turns the samples the source got back into one vector per criterion. Laws, criteria
// and parameters are created anew for each call, so no case takes over state from the one before
// through them.
std::vector<std::vector<double>> Simulate(const Case& c) {
    std::vector<Distribution*> laws;
    for (std::size_t i = 0; i < c.sizes.size(); ++i) laws.push_back(new D9);
    std::vector<CriterionBase*> criteria;
    for (const char* name : c.criteria) criteria.push_back(Named(name));
    if (c.probes)
        for (CriterionBase* p : SampleProbes()) criteria.push_back(p);
    auto set = Job(laws, c.sizes, criteria, c.seed, c.from, c.m);
    for (const CriterionBase* criterion : criteria) set->Merge(criterion->declaredParameters);
    // Type 0 is this table's own mark for exact samples: neither key is set here then, and the 0
    // is not put into the request.
    if (c.censoringType != 0) {
        set->Set(NewParameterInt("CensoringType", c.censoringType));
        set->Set(NewParameterVectorDouble("CensoringDegrees", new std::vector<double>(c.degrees)));
    }
    if (c.trend)
        set->Set(new ParameterTransformsList(
            "TransformsList", new TransformsList{new TTrend(0, 50, 1, 2, 0, 0, 0, 0, 1, 0.5, 0, 0, 0, 0)}));
    // Declared before the worker so that it is destroyed after it: the worker is given the
    // source's address by SetInner, and the returned samples are still read from the source once
    // the run is over.
    ScriptedSource source({100});
    TaskMath worker;
    worker.SetInner(&source);
    worker.SetParameters(set.get());
    // The returned samples are read right after this call, so Start must have finished the whole
    // job by the time it returns.
    EXPECT_EQ(worker.Start(), 1) << c.what;
    std::vector<std::vector<double>> values;
    for (const auto& returned : source.returnedSamples) {
        values.emplace_back();
        for (const Observation& r : returned.records) values.back().push_back(r.left);
    }
    return values;
}

}  // namespace

// The expected values are hexadecimal floating-point literals, which state a double exactly, so
// the comparison allows no tolerance: a result that differs in its last bit fails. A deliberate
// change to the arithmetic or the draw order therefore needs new values for the cases it touches.
TEST(SeededStatistics, TheWorkerGivesTheValuesItAlwaysGave) {
    const std::vector<Case> cases = {
        {"normality n = 20", {20}, {"Criterion_NormalityShapiroWilk", "Criterion_NormalityShapiroWilkRoyston",
                                     "Criterion_NormalityB1B2"}, true, 0, {}, false, 2024, 3, 4,
         {
          {0x1.f0805600322ep-1, 0x1.ee44baaff57a8p-1, 0x1.e577832bb05cap-1, 0x1.dcc52920ddp-1},
          {-0x1.56407a10f6cbfp-1, -0x1.906ab56628655p-2, 0x1.9a1f6141c663bp-2, 0x1.f8c4fa885acf9p-1},
          {0x1.5697f7c2e8883p-1, 0x1.74ca85e984dd7p-1, 0x1.dd8b9513e42a4p-3, 0x1.ce54c8571b75ap+0},
          {0x1.34e40a6fa5326p-4, -0x1.23b4b2babb23cp-2, -0x1.3901cab7743efp-4, 0x1.ecffa08bc6568p-4},
          {0x1.16790630258dap-1, 0x1.8e8d33350aca7p-1, 0x1.bb9fec5582454p-2, 0x1.b12b7b39178cfp-1},
          {0x1.9ecfa1c0ea9d4p-2, 0x1.f0403591d651fp-2, 0x1.723690dd7fc9ap-2, 0x1.02ad5aa188526p-1},
          {-0x1.5cd722a6521d2p+0, -0x1.b7b2a27efdab4p+0, -0x1.874cda8186aep+0, -0x1.0a44ed8efa6a4p+1},
          {0x1.5fecdc5c2c14bp+0, 0x1.dc9436b86b90bp+0, 0x1.250216624ac7p+0, 0x1.5a7e2f5847e45p+0},
         }},
        {"normality n = 1000", {1000}, {"Criterion_NormalityShapiroWilkRoyston", "Criterion_NormalityB1B2"},
         true, 0, {}, false, 7, 11, 2,
         {
          {-0x1.5811847968377p-8, -0x1.f32510fec5a08p-3},
          {0x1.fc45412021afep-2, 0x1.17710135627b5p+1},
          {0x1.17cd859c0a8d3p-6, -0x1.3200806ac8526p-6},
          {0x1.ef14e99c3167cp-1, 0x1.dc34e078fb60fp-1},
          {0x1.f9dd12e0f38a7p-3, 0x1.f020737764a59p-3},
          {-0x1.f70b02cd61b1dp+1, -0x1.7e26439911f54p+1},
          {0x1.78ed60f9ff77p+1, 0x1.f6ffdfbca056fp+1},
         }},
        {"two samples", {20, 30}, {"Criterion_HomogeneitySmirnov", "Criterion_HomogeneityAnsariBradley",
                                    "Criterion_HomogeneityFcriterion"}, true, 0, {}, false, 99, 0, 3,
         {
          {0x1.d8f7208e6b82dp-1, 0x1.0a0b02501c79ap-1, 0x1.d8f7208e6b832p-2},
          {0x1.04p+8, 0x1.0bp+8, 0x1.dap+7},
          {0x1.ffcf352c06484p-1, 0x1.baaa6e986e8cp-1, 0x1.1fdd0659ef474p+0},
          {0x1.278346e1c749ap-2, 0x1.86443f6da45d8p-4, 0x1.42e29a97a5346p-3},
          {0x1.3de5d114e8256p-1, 0x1.e5351498a9966p-1, 0x1.3a71c431c5p+0},
          {0x1.bb33f75ae8897p-2, 0x1.11c63803b49d6p-1, 0x1.37af5c99a8143p-1},
          {-0x1.741c014691c13p+0, -0x1.8c5d0b2081563p+0, -0x1.06533dc1a3935p+1},
          {0x1.a3de5f7b24c2ap+0, 0x1.c804c03771567p+0, 0x1.0d7487b21b485p+1},
         }},
        {"type II right censored", {20}, {}, true, 8, {0.2}, false, 5, 2, 3,
         {
          {-0x1.d04c5ad9916e8p-2, -0x1.906ea9e9ecacp-2, -0x1.0984c367c0b19p-1},
          {0x1.9d2029bd97fc4p-1, 0x1.9c8b64c5f546bp-2, 0x1.c912a6fa6cddp-2},
          {0x1.f93e21ce86684p-2, 0x1.6502599bf348p-2, 0x1.77c85a28d4f85p-2},
          {-0x1.340e8b72107b1p+1, -0x1.be0435a7fcb5bp+0, -0x1.a651325f76f51p+0},
          {0x1.249ad2594c37dp+332, 0x1.249ad2594c37dp+332, 0x1.249ad2594c37dp+332},
         }},
        {"type I two-sided censored", {25}, {}, true, 6, {0.1, 0.15}, false, 6, 1, 3,
         {
          {-0x1.7b90652b8c6e7p-2, -0x1.1a35024b72b7ep-2, -0x1.e58449c497b6bp-3},
          {0x1.52c81f25d6c8fp-2, 0x1.52a6c351d4db8p-2, 0x1.1edb1a5403336p-2},
          {0x1.3566b3aa9cd36p-2, 0x1.355777ae8e1e1p-2, 0x1.1cb44551edccap-2},
          {-0x1.249ad2594c37dp+332, -0x1.249ad2594c37dp+332, -0x1.249ad2594c37dp+332},
          {0x1.249ad2594c37dp+332, 0x1.249ad2594c37dp+332, 0x1.249ad2594c37dp+332},
         }},
        {"a trend over the first half", {20}, {"Criterion_NormalityB1B2"}, true, 0, {}, true, 8, 0, 3,
         {
          {0x1.3e95297a64afap+2, 0x1.ed6a7bc08ec52p+1, 0x1.5b7458a992a89p+0},
          {0x1.68f1301b234ecp-1, 0x1.be5fac39602c5p-1, 0x1.ec1fa766e695p-1},
          {0x1.5dcd5ef07fa1cp+2, 0x1.0adc1bea1f7d4p+2, 0x1.0e5a78f353611p+2},
          // The kernel's width follows the trended records: sqrt(variance) 20^-0.2.
          {0x1.48bdf755df504p+0, 0x1.1f22766c74096p+0, 0x1.21020dfc47121p+0},
          {-0x1.3e3fbea2171d6p+1, -0x1.3803eb2ae8e88p+0, -0x1.34e3711db755bp+1},
          {0x1.5dad17fa63079p+1, 0x1.c8b5f146416d5p+0, 0x1.e9a24d0c9d0d3p+0},
         }},
    };
    for (const Case& c : cases) {
        const auto got = Simulate(c);
        // A fatal check, because the loop below indexes expected by the columns of the result and
        // would read past its end if the worker gave more columns than listed.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        // Whole vectors are compared, so a wrong number of statistics fails as well as a wrong
        // value.
        for (std::size_t j = 0; j < got.size(); ++j) EXPECT_EQ(got[j], c.expected[j]) << c.what << ", column " << j;
    }
}
