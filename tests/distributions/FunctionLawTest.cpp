// The law of a function of random variables and the simulation of a formula
// over random variables.

#include "distributions/D9Normal.h"
#include "distributions/DFunction.h"
#include "distributions/LawText.h"
#include "distributions/RandomVariableFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<DFunction> Function(const std::string& text)
{
    Distribution* law = ParseDistribution(text, nullptr);
    auto* function = dynamic_cast<DFunction*>(law);
    if (function == nullptr)
        delete law;
    return std::unique_ptr<DFunction>(function);
}

TEST(DFunction, ProductOfTwoDistributionFunctions)
{
    const auto law = Function("Function(x[0]*x[1],D9();D1())");
    ASSERT_NE(law, nullptr);
    EXPECT_STREQ(law->GetCode(), "DFunction");
    EXPECT_EQ(law->GetParameterCount(), 0);
    EXPECT_EQ(law->GetName(1), "Функция от случайных величин: x[0]*x[1]");
    EXPECT_EQ(law->GetDescription(0), law->GetName(0));
    // scipy: norm.cdf(1)*expon.cdf(1); the density
    // norm.pdf(1)*expon.cdf(1) + norm.cdf(1)*expon.pdf(1).
    EXPECT_NEAR(law->Cdf(1), 0.5318313110523183, 1e-15);
    EXPECT_NEAR(law->Density(1), 0.46246810461941656, 1e-7);
    EXPECT_EQ(law->Cdf(-1), 0);
    // One member alone: scipy norm.pdf(0.3) and its slope -0.3 norm.pdf(0.3).
    const auto one = Function("Function(x(0),D9())");
    ASSERT_NE(one, nullptr);
    EXPECT_NEAR(one->Density(0.3), 0.38138781546052414, 1e-7);
    EXPECT_NEAR(one->DensityDx(0.3), -0.3 * 0.38138781546052414, 1e-6);
    // Far from 0 the step grows with x and the quotient keeps its digits.
    const auto far = Function("Function(X[0],Normal(1000,2))");
    ASSERT_NE(far, nullptr);
    EXPECT_NEAR(far->Density(1000.6), 0.38138781546052414 / 2, 1e-6);
}

TEST(DFunction, ParametersAreTheMembersLaidEndToEnd)
{
    const auto law = Function("Function(x[0]*x[1],Normal(0,1);Normal(2,3))");
    ASSERT_NE(law, nullptr);
    ASSERT_EQ(law->GetParameterCount(), 4);
    EXPECT_EQ(law->GetParameter(1), 0);   // first member's shift
    EXPECT_EQ(law->GetParameter(2), 3);   // second member's scale
    EXPECT_EQ(law->GetParameter(3), 2);
    EXPECT_EQ(law->GetParameter(4), 0);
    EXPECT_EQ(law->GetParameter(-1), 0);
    EXPECT_EQ(law->GetParameterKind(4), 1);
    EXPECT_EQ(law->GetParameterKind(2), law->Member(1).GetParameterKind(0));
    EXPECT_EQ(law->ParameterValid(4), 0);
    EXPECT_EQ(law->GetParameterLowerBound(4), -1e100);
    EXPECT_EQ(law->GetText(), "DFunction(1.000000000000000000,0.000000000000000000,3.000000000000000000,"
                              "2.000000000000000000)");

    const std::unique_ptr<Distribution> copy(law->Clone());
    copy->SetParameter(2, 5);
    copy->SetEstimated(0, 1);
    copy->SetParameter(7, 9);
    EXPECT_EQ(copy->GetParameter(2), 5);
    EXPECT_EQ(copy->GetParameter(0), 1);
    EXPECT_EQ(copy->GetEstimated(0), 1);
    EXPECT_EQ(law->GetParameter(2), 3);
    EXPECT_EQ(law->GetEstimated(0), 0);
    copy->SetParameter(2, 3);
    for (double x : {-1.0, 0.5, 2.0, 6.0})
        EXPECT_EQ(copy->Cdf(x), law->Cdf(x));

    // Reordering the members changes which law x[0] is, and nothing else.
    const auto swapped = Function("Function(x[0]-x[1],Normal(2,3);Normal(0,1))");
    const auto straight = Function("Function(x[1]-x[0],Normal(0,1);Normal(2,3))");
    for (double x : {-1.0, 0.5, 2.0})
        EXPECT_EQ(swapped->Cdf(x), straight->Cdf(x));
}

TEST(DFunction, IncompleteLawHoldsNoMembers)
{
    // Built directly, the law takes its members even when it cannot use them.
    DFunction bad({new D9(), new D9()}, "x[2]");
    EXPECT_FALSE(bad.IsComplete());
    EXPECT_STREQ(bad.GetCode(), "Empty");
    EXPECT_EQ(bad.GetParameterCount(), 0);
    EXPECT_EQ(bad.Cdf(0), 0);
    DFunction empty({}, "1");
    EXPECT_FALSE(empty.IsComplete());
    DFunction good({new D9()}, "x[0.5]");
    EXPECT_TRUE(good.IsComplete());
    EXPECT_EQ(good.Cdf(0), 0.5);
}

TEST(RandomVariableFunction, SeedsFixTheValues)
{
    RandomVariableFunction f(3);
    ASSERT_EQ(f.GetVariableCount(), 3);
    EXPECT_EQ(f.GetVariables()[2].GetIndex(), 2);
    std::vector<DistributionRec> records(3);
    records[0].law = new D9();
    records[1].law = new D9();
    f.GetVariables()[0].SetDistribution(&records[0]);
    f.GetVariables()[1].SetDistribution(&records[1]);
    f.SetFormula("X[0]+x[1]");
    f.SetSampleSize(200);
    f.SetSeed(11, 0);
    f.SetSeed(12, 1);
    ASSERT_TRUE(f.Simulate(records));
    const std::vector<double> first = f.GetValues();
    ASSERT_EQ(first.size(), 200u);
    ASSERT_TRUE(f.Simulate(records));
    EXPECT_EQ(f.GetValues(), first);
    f.SetSeed(13, 1);
    ASSERT_TRUE(f.Simulate(records));
    EXPECT_NE(f.GetValues(), first);

    // Equal seeds draw equal values, so the difference is 0 in every draw.
    f.SetSeed(13, 0);
    f.SetFormula("x[0]-x[1]");
    ASSERT_TRUE(f.Simulate(records));
    for (double v : f.GetValues())
        EXPECT_EQ(v, 0);
    const std::vector<double> zeros = f.GetValues();

    // Refusals keep the earlier values: a formula that does not parse, one
    // that reads a variable without a law or beyond the variables, n() or t.
    for (const char* formula : {"x[0]+", "x[0]+x[2]", "x[3]", "x[0]+n(0)", "t", "x[1,0]",
                                "sum(i(0)=0:1,x[i(0)])", "x[0]*max(i(1)=1:1000000000,1)"}) {
        SCOPED_TRACE(formula);
        f.SetFormula(formula);
        EXPECT_FALSE(f.Simulate(records));
        EXPECT_EQ(f.GetValues(), zeros);
    }
    f.SetFormula("x[0]");
    f.SetSampleSize(0);
    ASSERT_TRUE(f.Simulate(records));
    EXPECT_TRUE(f.GetValues().empty());
    // A missing record for an assigned variable is refused.
    std::vector<DistributionRec> shortList(1);
    shortList[0].law = records[0].law;
    EXPECT_FALSE(f.Simulate(shortList));
    delete records[0].law;
    delete records[1].law;
}

TEST(RandomVariableFunction, FormulaTextIsCut)
{
    RandomVariableFunction f(1);
    EXPECT_EQ(f.FormulaText(250), "");
    std::string formula = "x[0]";
    for (int i = 0; i < 100; ++i)
        formula += "+sin(x[0])";
    f.SetFormula(formula);
    ASSERT_TRUE(f.Parse());
    EXPECT_EQ(f.FormulaText(250).size(), 250u);
    EXPECT_EQ(f.FormulaText(-1).substr(0, 250), f.FormulaText(250));
}

} // namespace
