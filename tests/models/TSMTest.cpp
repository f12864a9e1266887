// The time-series model: order and trend, the variables and parameters they
// give, and the study settings.

#include "core/Parser.h"
#include "models/ModelError.h"
#include "models/TSM.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;
using Values = std::vector<double>;

// Positions start at 1, so the loop runs up to and including VariableCount(). The names keep the
// model's list order, so comparing the vectors checks order and count as well as spelling.
Names VariableNames(const SEM& m) {
    Names names;
    for (int p = 1; p <= m.VariableCount(); ++p) {
        names.push_back(m.VariableNameOf(0, p));
    }
    return names;
}

// Checks equation 1, the model's only equation, and would return true for an empty list.
bool IncludesAll(const SEM& m) {
    for (int p = 1; p <= m.VariableCount(); ++p) {
        if (!m.IsIncluded(1, p)) {
            return false;
        }
    }
    return true;
}

TEST(TSM, NewModelIsTheSeriesAlone) {
    TSM m;
    EXPECT_EQ(Names({"y[1](t)"}), VariableNames(m));
    EXPECT_EQ(1, m.EndogenousCount());
    EXPECT_EQ(0, m.ExogenousCount());
    EXPECT_EQ(0, m.LaggedCount());
    EXPECT_EQ(1, m.B().Rows());
    // The coefficient of y[1](t) is fixed at 1 and is not a parameter, which is why
    // ParameterNames() is empty below.
    EXPECT_EQ(1.0, m.B().At(0, 0));
    EXPECT_EQ(0, m.Order());
    EXPECT_FALSE(m.HasTrend());
    EXPECT_TRUE(m.ParameterNames().empty());
    EXPECT_EQ("", m.TrendExpression());
    ASSERT_EQ(1u, m.NoiseItems().size());
    // The noise item exists from the start but has no law yet, so a reader of Law() must allow for
    // null.
    EXPECT_EQ(nullptr, m.NoiseItems()[0]->Law());
    const ModParam p = m.GetModelingParameters();
    EXPECT_EQ(100, p.modN);
    EXPECT_EQ("M_OLS", p.modMethod);
    EXPECT_EQ(1, p.modParameter);
}

TEST(TSM, OrderAndTrendRebuildTheEquation) {
    TSM m;
    m.IncreaseOrder();
    // A nonzero value is needed here: the zeros expected below then show that rebuilding the
    // equation dropped 0.7, not that nothing was ever set.
    m.SetParameters({0.7});
    m.IncreaseOrder();
    m.SetTrend("1+0.9*t");
    EXPECT_EQ(Names({"y[1](t)", "y[1](t-1)", "y[1](t-2)", "z[1](t)"}), VariableNames(m));
    EXPECT_TRUE(IncludesAll(m));
    EXPECT_EQ(2, m.Order());
    EXPECT_TRUE(m.HasTrend());
    // Four variables give three parameters, because y[1](t) has none.
    EXPECT_EQ(Names({"h(1,1)", "h(1,2)", "h(1,3)"}), m.ParameterNames());
    EXPECT_EQ(Values({0, 0, 0}), m.ParameterValues());
    EXPECT_EQ("1+0.9*t", m.TrendExpression());

    // A second trend keeps the first one's formula and the coefficients.
    m.SetParameters({0.25, 0.6, -0.3});
    m.SetTrend("cos(t)");
    EXPECT_EQ("1+0.9*t", m.TrendExpression());
    EXPECT_EQ(Values({0.25, 0.6, -0.3}), m.ParameterValues());

    // SetTrend leaves an existing trend alone, so a new formula needs this call first. It also
    // resets the remaining coefficients: 0.6 and -0.3 become 0 and 0.
    m.RemoveTrend();
    EXPECT_EQ(Names({"y[1](t)", "y[1](t-1)", "y[1](t-2)"}), VariableNames(m));
    EXPECT_TRUE(IncludesAll(m));
    EXPECT_FALSE(m.HasTrend());
    EXPECT_EQ(Names({"h(1,1)", "h(1,2)"}), m.ParameterNames());
    EXPECT_EQ(Values({0, 0}), m.ParameterValues());
    EXPECT_EQ("", m.TrendExpression());

    // Without a trend, removing it changes nothing, the coefficients included.
    m.SetParameters({0.5, 0.2});
    m.RemoveTrend();
    EXPECT_EQ(Values({0.5, 0.2}), m.ParameterValues());

    // A trend added before a lag stands before it in the list, but its
    // coefficient still comes first.
    m.SetTrend("t");
    m.IncreaseOrder();
    EXPECT_EQ(Names({"y[1](t)", "y[1](t-1)", "y[1](t-2)", "z[1](t)", "y[1](t-3)"}), VariableNames(m));
    EXPECT_TRUE(IncludesAll(m));
    EXPECT_EQ(Names({"h(1,1)", "h(1,2)", "h(1,3)", "h(1,4)"}), m.ParameterNames());
}

TEST(TSM, MalformedTrendChangesNothing) {
    TSM m;
    m.IncreaseOrder();
    m.SetParameters({0.4});
    // The operator * has no left operand, so parsing fails with TError, not ModelError. The lag
    // and its 0.4 must survive the throw.
    EXPECT_THROW(m.SetTrend("1+*t"), TError);
    EXPECT_FALSE(m.HasTrend());
    EXPECT_EQ(Names({"y[1](t)", "y[1](t-1)"}), VariableNames(m));
    EXPECT_EQ(Values({0.4}), m.ParameterValues());
}

TEST(TSM, DeletingTheLastOfAKind) {
    TSM m;
    m.IncreaseOrder();
    m.IncreaseOrder();
    m.SetTrend("t");
    // Kind 3 is the lags, 2 the trend and 1 the series itself. The last lag, y[1](t-2), goes
    // although z[1](t) stands after it in the list, and Order() falls from 2 to 1.
    m.DeleteLastOfKind(3);
    EXPECT_EQ(Names({"y[1](t)", "y[1](t-1)", "z[1](t)"}), VariableNames(m));
    EXPECT_EQ(1, m.Order());
    m.DeleteLastOfKind(2);
    m.DeleteLastOfKind(2);  // none left: nothing
    EXPECT_FALSE(m.HasTrend());
    EXPECT_EQ(Names({"y[1](t)", "y[1](t-1)"}), VariableNames(m));
    // The series stays: the model would have no equation.
    EXPECT_THROW(m.DeleteLastOfKind(1), ModelError);
    EXPECT_EQ(1, m.EndogenousCount());
    // The order goes on from what is left.
    m.IncreaseOrder();
    EXPECT_EQ(Names({"y[1](t)", "y[1](t-1)", "y[1](t-2)"}), VariableNames(m));
}

TEST(TSM, StudySettingsRoundTrip) {
    TSM m;
    // 250 and 2 differ from a new model's 100 and 1, so reading them back shows they were stored.
    m.SetModelingParameters(250, "M_OLS", 2);
    const ModParam p = m.GetModelingParameters();
    EXPECT_EQ(250, p.modN);
    EXPECT_EQ("M_OLS", p.modMethod);
    EXPECT_EQ(2, p.modParameter);
}

}  // namespace
