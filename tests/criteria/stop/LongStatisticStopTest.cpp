// The statistics whose cost grows faster than n log n give up once the
// thread's task is asked to stop: with a stop asked they return "not
// computed" instead of running through their pairs; without one they
// compute as before. The samples are large enough that a statistic that
// never looks at the stop would compute a value.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/GuiThread.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/NotComputed.h"
#include "criteria/framework/TestManager.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "tests/criteria/homogeneity/HomogeneityFixtures.h"
#include "transforms/ListParameters.h"

namespace {

struct LongStatistic {
    const char* name;  // the registered name, or its start for a parametrised family
    int size;          // above the steps between two stop checks in its first rows
};

const LongStatistic kLong[] = {
    {"Criterion_NormalityEppsPalli", 3000},
    {"Criterion_NormalityOyaT3T4", 3000},
    {"Criterion_NormalityOyaT1T2", 3000},
    {"Criterion_NormalityOyaT1T2Modified", 3000},
    {"Criterion_NormalityLockeSpurrierT2n", 3000},
    {"Criterion_NormalityNorLockeSpurrierT2n", 3000},
    {"Criterion_NormalityZamanzadeArghamiTZ1m1", 3000},
    {"Criterion_NormalityZamanzadeArghamiTZ2m5", 3000},
    {"Criterion_ExponentialityBaringhausHenze", 3000},
    {"Criterion_ExponentialityHenzeMeintanisW1", 3000},
    {"Criterion_ExponentialityHenzeMeintanisW2", 3000},
    {"Criterion_ExponentialityHenze(", 3000},
    {"Criterion_ExponentialityHenzeMeintanisL", 3000},
    {"Criterion_ExponentialityHollanderProschan", 3000},
    // n⁴ sums, computed only up to 100 values by default.
    {"Criterion_ExponentialityHenzeMeintanisT1", 100},
    {"Criterion_ExponentialityHenzeMeintanisT2", 100},
    {"Criterion_ExponentialityKernel", 100},
    {"Criterion_UniformityHermansRasson", 3000},
};

// Distinct values in (0.05, 0.95): usable by the normality, exponentiality
// and uniformity statistics alike.
Sample* NewSample(int n) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) {
        const double u = i * 0.6180339887498949 + 0.137;
        values.push_back(0.05 + 0.9 * (u - static_cast<int>(u)));
    }
    return homtest::NewSample(values);
}

CriterionBase* Prototype(const std::string& name) {
    std::vector<CriterionBase*> all;
    TestManager::Instance()->GetAll(all);
    for (CriterionBase* c : all)
        if (c->GetName().rfind(name, 0) == 0) return c;
    return nullptr;
}

TEST(LongStatisticStop, EachGivesUpWhenItsTaskIsAskedToStopAndComputesOtherwise) {
    for (const LongStatistic& row : kLong) {
        SCOPED_TRACE(row.name);
        CriterionBase* prototype = Prototype(row.name);
        ASSERT_NE(prototype, nullptr);
        std::unique_ptr<CriterionBase> criterion(prototype->Clone());
        ParametersSet request;
        request.Set(new ParameterSamplesList(ParamKey::SamplesList, new std::vector<Sample*>{NewSample(row.size)}));
        request.Set(NewParameterInt(ParamKey::SampleToTestIndex, 0));
        request.Merge(criterion->declaredParameters);

        EXPECT_TRUE(IsComputedValue(criterion->Statistic(&request)));
        {
            const GuiWaitStopCheck stopped([] { return true; });
            EXPECT_EQ(criterion->Statistic(&request), kStatisticNotComputed);
        }
        // The stop belongs to the task that was asked: the next run computes.
        EXPECT_TRUE(IsComputedValue(criterion->Statistic(&request)));
    }
}

}  // namespace
