// Model structure: variables, inclusion table, B and Gamma, the structural
// parameter vector, the noise items, and what every change of the variables
// resets.

#include "core/Parser.h"
#include "distributions/D9Normal.h"
#include "models/ModelError.h"
#include "models/SEM.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;
using Values = std::vector<double>;
using Table = std::vector<std::vector<int>>;

// Kind 0 makes the second argument a position in the whole list, counted from 1, so the names come
// back in list order whatever kinds the variables are.
Names VariableNames(const SEM& m) {
    Names names;
    for (int p = 1; p <= m.VariableCount(); ++p) {
        names.push_back(m.VariableNameOf(0, p));
    }
    return names;
}

// One row per equation and one column per list position. The model counts both from 1, the table
// from 0, so IsIncluded(2, 3) lands in table[1][2].
Table Inclusion(const SEM& m) {
    Table table;
    for (int i = 1; i <= m.EndogenousCount(); ++i) {
        table.emplace_back();
        for (int p = 1; p <= m.VariableCount(); ++p) {
            table.back().push_back(m.IsIncluded(i, p) ? 1 : 0);
        }
    }
    return table;
}

// Flattens row by row, which loses the shape: a 2 x 3 and a 3 x 2 matrix can give equal lists.
// Tests that care about the shape check Rows() or Cols() as well.
Values Elements(const TMatrix& a) {
    Values values;
    for (int i = 0; i < a.Rows(); ++i) {
        for (int j = 0; j < a.Cols(); ++j) {
            values.push_back(a.At(i, j));
        }
    }
    return values;
}

// A model that can be given data and settings as if simulated, so that the
// tests see what a change of the variables keeps.
class ModelWithData : public SEM {
public:
    // Sizes come from the counts at the time of the call, so the variables must be added first; a
    // variable added later discards these matrices again. The last three values are plain markers
    // that SettingsKept() looks for afterwards.
    void FillData(int n) {
        n_ = n;
        X_ = TMatrix(n, PredeterminedCount());
        U_ = TMatrix(n, EndogenousCount());
        Y_ = TMatrix(n, EndogenousCount());
        Pi_ = TMatrix(EndogenousCount(), PredeterminedCount());
        k_.assign(static_cast<std::size_t>(EndogenousCount()), 1.0);
        simN_ = 100;
        method_ = "M_LIML";
        depth_ = 3;
    }
    // Looks at the members themselves, so one matrix or vector left over from a reset is enough to
    // make it true. It tests row counts only, which works because the tests fill with n > 0 and at
    // least one endogenous variable.
    bool HasAnyData() const {
        return n_ != 0 || X_.Rows() != 0 || U_.Rows() != 0 || Y_.Rows() != 0 || Pi_.Rows() != 0 || !k_.empty();
    }
    bool SettingsKept() const { return simN_ == 100 && method_ == "M_LIML" && depth_ == 3; }
};

// y[1](t), y[2](t), z[1](t), y[1](t-1); equation 1 includes y[2], z[1] and
// y[1](t-1), equation 2 includes z[1].
void BuildFourVariableModel(SEM& m) {
    m.AddEndogenous();
    m.AddEndogenous();
    m.AddExogenousRange(0, 1);
    m.AddLaggedEndogenous(1, 1);
    // Inclusions have to follow the last addition, because each new variable resets the table. The
    // own variable of each equation is included already and its coefficient is fixed at 1, so
    // these four calls open exactly four free parameters.
    m.SetIncluded(1, 2, true);
    m.SetIncluded(1, 3, true);
    m.SetIncluded(1, 4, true);
    m.SetIncluded(2, 3, true);
}

// The item stores its own copy of the law, so one local law can serve several items and need not
// outlive them.
std::unique_ptr<Error> NoiseItem(const Distribution& law, const std::string& name, int index) {
    return std::make_unique<Error>(law, name, index);
}

// A law with nothing to copy.
class BareLaw : public Distribution {};

}  // namespace

TEST(SEM, EmptyModel) {
    const SEM m;
    EXPECT_EQ(0, m.VariableCount());
    EXPECT_EQ(0, m.EndogenousCount());
    EXPECT_EQ(0, m.PredeterminedCount());
    EXPECT_TRUE(m.ParameterNames().empty());
    EXPECT_EQ(0, m.ParameterCount());
    EXPECT_TRUE(m.NoiseItems().empty());
    // True for want of a counterexample: with no variables there is none that goes unused.
    EXPECT_TRUE(m.AllVariablesUsed());
    EXPECT_FALSE(m.HasData());
    EXPECT_EQ(0, m.B().Rows());
    EXPECT_EQ("", m.Name());
}

TEST(SEM, AddingVariablesResetsTableAndCoefficients) {
    SEM m;
    m.AddEndogenous();
    m.AddExogenousRange(-1, 2);
    m.AddEndogenous();
    EXPECT_EQ(2, m.EndogenousCount());
    EXPECT_EQ(1, m.ExogenousCount());
    EXPECT_EQ(0, m.LaggedCount());
    EXPECT_EQ(Names({"y[1](t)", "z[1](t)", "y[2](t)"}), VariableNames(m));
    // Each endogenous variable starts out included in its own equation and nowhere else. y[2]
    // stands third in the list, behind z[1], so the 1 of row 2 is in column 3, not column 2.
    EXPECT_EQ(Table({{1, 0, 0}, {0, 0, 1}}), Inclusion(m));
    // B has a column per endogenous variable only, so it is the 2 x 2 identity even though z[1]
    // stands between y[1] and y[2] in the list.
    EXPECT_EQ(Values({1, 0, 0, 1}), Elements(m.B()));
    EXPECT_EQ(2, m.Gamma().Rows());
    EXPECT_EQ(Values({0, 0}), Elements(m.Gamma()));
    ASSERT_EQ(2u, m.NoiseItems().size());
    // Adding an endogenous variable also adds a noise item without a law; index -1 means that no
    // list position is chosen.
    for (const Error* item : m.NoiseItems()) {
        EXPECT_EQ(nullptr, item->Law());
        EXPECT_EQ(-1, item->Index());
        EXPECT_FALSE(item->DrawsNoise());
    }
    EXPECT_EQ(-1.0, m.VariableAt(2).Min());
    EXPECT_EQ(2.0, m.VariableAt(2).Max());

    // Any further variable forgets inclusions and coefficients.
    m.SetIncluded(1, 2, true);
    // The inclusion just set opens the only free parameter, h(1,1), so the vector must have length
    // 1.
    m.SetParameters({0.5});
    m.AddExogenousExpression("1+0.9*t");
    EXPECT_EQ(Table({{1, 0, 0, 0}, {0, 0, 1, 0}}), Inclusion(m));
    // Two equations by two exogenous variables, all 0: the 0.5 is gone, although z[1] is still in
    // the model at the same position.
    EXPECT_EQ(Values({0, 0, 0, 0}), Elements(m.Gamma()));
    EXPECT_EQ("1+0.9*t", m.VariableAt(4).ExpressionText());
    EXPECT_FALSE(m.VariableAt(4).FromRange());
}

TEST(SEM, ExpressionVariableParsesItsFormula) {
    SEM m;
    m.AddEndogenous();
    m.AddExogenousExpression("1+0.9*t");
    EXPECT_TRUE(m.VariableAt(2).Parser().HasTree());
    EXPECT_EQ("1+0.9*t", m.VariableAt(2).Parser().Formula());
    // Variables without an expression answer with a parser that holds no tree, so callers can ask
    // HasTree() for a variable of another kind too.
    EXPECT_FALSE(m.VariableAt(1).Parser().HasTree());

    // A malformed formula leaves the model exactly as it was.
    m.SetIncluded(1, 2, true);
    m.SetParameters({0.25});
    // The formula has to be parsed before the list, the table or the coefficients are touched;
    // otherwise the reset that goes with an addition would already have wiped the inclusion and
    // the 0.25. The exception is the parser's TError, not ModelError.
    EXPECT_THROW(m.AddExogenousExpression("1+"), TError);
    EXPECT_EQ(2, m.VariableCount());
    EXPECT_EQ(1, m.ExogenousCount());
    EXPECT_EQ(Table({{1, 1}}), Inclusion(m));
    EXPECT_EQ(Values({0.25}), m.ParameterValues());
}

TEST(SEM, DuplicateLagChangesNothing) {
    ModelWithData m;
    m.AddEndogenous();
    m.AddLaggedEndogenous(1, 1);
    m.SetIncluded(1, 2, true);
    m.SetParameters({0.5});
    m.FillData(4);
    // The same lag of the same variable is already listed, so the call returns without throwing
    // and without the reset an addition brings: inclusion, coefficient and data all survive.
    m.AddLaggedEndogenous(1, 1);
    EXPECT_EQ(1, m.LaggedCount());
    EXPECT_EQ(Table({{1, 1}}), Inclusion(m));
    EXPECT_EQ(Values({0.5}), Elements(m.Gamma()));
    EXPECT_TRUE(m.HasData());
}

TEST(SEM, DeletingRenumbersTheKind) {
    SEM m;
    m.AddEndogenous();
    m.AddExogenousRange(1, 1);
    m.AddExogenousRange(2, 2);
    m.AddExogenousRange(3, 3);
    m.DeleteVariable(2);
    EXPECT_EQ(Names({"y[1](t)", "z[1](t)", "z[2](t)"}), VariableNames(m));
    // The bounds tell which variables survived: the former z[2] and z[3] have moved up and now
    // answer to the names z[1] and z[2].
    EXPECT_EQ(2.0, m.VariableAt(2).Min());
    EXPECT_EQ(3.0, m.VariableAt(3).Min());
    EXPECT_EQ(2, m.ExogenousCount());
    EXPECT_EQ(2, m.Gamma().Cols());

    // The last endogenous variable leaves no B and no Gamma behind.
    m.DeleteVariable(1);
    // The two exogenous variables are still listed, but without an equation there are no rows to
    // hold coefficients and no noise items.
    EXPECT_EQ(0, m.EndogenousCount());
    EXPECT_EQ(0, m.B().Rows());
    EXPECT_EQ(0, m.Gamma().Rows());
    EXPECT_TRUE(m.NoiseItems().empty());
}

// No lag may name a missing or a different endogenous variable after a
// deletion.
TEST(SEM, DeletingAnEndogenousVariableTakesItsLagsAlong) {
    struct Case {
        std::vector<std::pair<int, int>> lags;  // (lag, endogenous) added after y[1..3]
        int deleted;                             // list position
        Names expected;
    };
    // Deleting y[k] removes the lags of y[k] and lowers the number in the lags of later variables.
    // In the third case y[2] goes: y[2](t-2) disappears with it, y[3](t-1) becomes y[2](t-1), and
    // both lags of y[1] keep their names. In the first case the lag of y[3] survives as y[2](t-1)
    // when y[1] goes.
    const std::vector<Case> cases = {
        {{{1, 3}}, 1, {"y[1](t)", "y[2](t)", "y[2](t-1)"}},
        {{{1, 1}}, 1, {"y[1](t)", "y[2](t)"}},
        {{{1, 1}, {2, 2}, {1, 3}, {3, 1}}, 2, {"y[1](t)", "y[2](t)", "y[1](t-1)", "y[2](t-1)", "y[1](t-3)"}},
        {{{2, 2}}, 3, {"y[1](t)", "y[2](t)", "y[2](t-2)"}},
    };
    for (const Case& c : cases) {
        SEM m;
        m.AddEndogenous();
        m.AddEndogenous();
        m.AddEndogenous();
        for (const auto& [lag, endogenous] : c.lags) {
            m.AddLaggedEndogenous(lag, endogenous);
        }
        m.DeleteVariable(c.deleted);
        EXPECT_EQ(c.expected, VariableNames(m)) << "deleting position " << c.deleted;
        // Two of the three endogenous variables remain in each case and there are no exogenous
        // ones, so the rest of the expected names are lags.
        EXPECT_EQ(static_cast<int>(c.expected.size()) - 2, m.LaggedCount());
        EXPECT_EQ(m.LaggedCount(), m.Gamma().Cols());
        for (int p = 1; p <= m.VariableCount(); ++p) {
            if (m.VariableAt(p).Kind() == Variable::kLagged) {
                EXPECT_LE(m.VariableAt(p).EndogenousNumber(), m.EndogenousCount());
            }
        }
        // The endogenous variables head the list here, so a freshly reset table has its ones at
        // (1,1) and (2,2) and nothing in the lag columns.
        Table reset(2, std::vector<int>(c.expected.size(), 0));
        reset[0][0] = 1;
        reset[1][1] = 1;
        EXPECT_EQ(reset, Inclusion(m));
        EXPECT_EQ(2u, m.NoiseItems().size());
    }
}

// Noise laws stay with the equation numbers: the last item goes.
TEST(SEM, DeletingAnEndogenousVariableDropsTheLastNoiseItem) {
    const D9 normal;
    SEM m;
    m.AddEndogenous();
    m.AddEndogenous();
    m.AddEndogenous();
    std::vector<std::unique_ptr<Error>> items;
    items.push_back(NoiseItem(normal, "A", 0));
    items.push_back(NoiseItem(normal, "B", 1));
    items.push_back(NoiseItem(normal, "C", 2));
    // Ownership of the items passes to the model, which is why they are read back through
    // NoiseItems() below.
    m.SetNoiseItems(std::move(items));
    // The first variable goes, yet "A" stays with equation 1. The old equations 2 and 3 become 1
    // and 2 and so take over "A" and "B", while "C" is dropped.
    m.DeleteVariable(1);
    const std::vector<const Error*> left = m.NoiseItems();
    ASSERT_EQ(2u, left.size());
    EXPECT_EQ("A", left[0]->LawName());
    EXPECT_EQ("B", left[1]->LawName());
}

TEST(SEM, RefusedLagsLeaveTheModel) {
    ModelWithData m;
    m.AddEndogenous();
    m.AddEndogenous();
    m.AddEndogenous();
    m.SetIncluded(1, 2, true);
    m.FillData(5);
    // A lag must be at least 1 and the endogenous number must lie in 1..3 here; 4 is the first
    // number past the end and 0 the last one before the start.
    const std::vector<std::pair<int, int>> refused = {{0, 1}, {-1, 1}, {1, 4}, {1, 0}, {1, -2}};
    for (const auto& [lag, endogenous] : refused) {
        EXPECT_THROW(m.AddLaggedEndogenous(lag, endogenous), ModelError) << "lag " << lag << " of y[" << endogenous << "]";
    }
    EXPECT_EQ(3, m.VariableCount());
    EXPECT_EQ(Table({{1, 1, 0}, {0, 1, 0}, {0, 0, 1}}), Inclusion(m));
    // The arguments have to be checked before anything is reset, or a refused call would still
    // cost the model its inclusions and data.
    EXPECT_TRUE(m.HasData());
}

// Data belong to the variables they were made with: every change of the
// variables forgets them, and keeps the settings of simulation studies.
TEST(SEM, ChangingTheVariablesDiscardsTheData) {
    // The positions refer to the list built in the loop: y[1], y[2], z[1], y[1](t-1). The added
    // lag is 2 because lag 1 exists already and a duplicate would change nothing. Removing unused
    // variables does change this model, since nothing was included by hand and z[1] and the lag
    // are therefore unused.
    const std::vector<std::pair<std::string, std::function<void(SEM&)>>> changes = {
        {"add endogenous", [](SEM& m) { m.AddEndogenous(); }},
        {"add range", [](SEM& m) { m.AddExogenousRange(0, 1); }},
        {"add expression", [](SEM& m) { m.AddExogenousExpression("t"); }},
        {"add lag", [](SEM& m) { m.AddLaggedEndogenous(2, 1); }},
        {"delete exogenous", [](SEM& m) { m.DeleteVariable(3); }},
        {"delete lag", [](SEM& m) { m.DeleteVariable(4); }},
        {"delete endogenous", [](SEM& m) { m.DeleteVariable(2); }},
        {"remove unused", [](SEM& m) { m.RemoveUnusedVariables(); }},
    };
    for (const auto& [what, change] : changes) {
        // Each change gets a fresh model; after the first one there would be no data left to lose.
        ModelWithData m;
        m.AddEndogenous();
        m.AddEndogenous();
        m.AddExogenousRange(0, 1);
        m.AddLaggedEndogenous(1, 1);
        m.FillData(6);
        // Without this check the expectations below could pass on a model that never had data.
        ASSERT_TRUE(m.HasData());
        change(m);
        EXPECT_FALSE(m.HasData()) << what;
        EXPECT_FALSE(m.HasAnyData()) << what;
        EXPECT_EQ(0, m.SampleSize()) << what;
        EXPECT_TRUE(m.SettingsKept()) << what;
    }

    // What leaves the variables alone keeps the data.
    ModelWithData m;
    BuildFourVariableModel(m);
    m.FillData(6);
    m.SetIncluded(2, 4, true);
    // The extra inclusion of y[1](t-1) in equation 2 raises the parameter count from four to five,
    // so the vector has five values.
    m.SetParameters({1, 2, 3, 4, 5});
    m.SetName("M");
    // Each of the four variables is used in some equation, so nothing is removed and the data
    // stay. The same call discards them above, where it has something to remove.
    m.RemoveUnusedVariables();
    EXPECT_THROW(m.AddExogenousExpression("(t"), TError);
    EXPECT_THROW(m.AddLaggedEndogenous(0, 1), ModelError);
    EXPECT_TRUE(m.HasAnyData());
    EXPECT_EQ(6, m.SampleSize());
}

TEST(SEM, ParameterVector) {
    SEM m;
    BuildFourVariableModel(m);
    // Parameters run equation by equation, and within an equation first the entries of B, named g,
    // then those of Gamma, named h. The fixed 1 on the diagonal of B is not a parameter. h(1,2) is
    // the second column of Gamma, which here belongs to y[1](t-1).
    EXPECT_EQ(Names({"g(1,2)", "h(1,1)", "h(1,2)", "h(2,1)"}), m.ParameterNames());
    EXPECT_EQ(Values({0, 0, 0, 0}), m.ParameterValues());

    // Equation of each parameter and its place there; 0 outside.
    const std::vector<std::vector<int>> places = {
        // p, equation, place in equation 1, place in equation 2
        {0, 0, 0, 0}, {1, 1, 1, 0}, {2, 1, 2, 0}, {3, 1, 3, 0}, {4, 2, 0, 1}, {5, 0, 0, 0},
    };
    for (const auto& row : places) {
        EXPECT_EQ(row[1], m.EquationOfParameter(row[0])) << "p " << row[0];
        EXPECT_EQ(row[2], m.ParameterPositionInEquation(1, row[0])) << "p " << row[0];
        EXPECT_EQ(row[3], m.ParameterPositionInEquation(2, row[0])) << "p " << row[0];
    }
    // An equation outside the model gives 0 here and does not throw, unlike EquationParameters().
    EXPECT_EQ(0, m.ParameterPositionInEquation(3, 1));

    m.SetParameters({0.1, 0.2, 0.3, 0.4});
    EXPECT_EQ(Values({0.1, 0.2, 0.3, 0.4}), m.ParameterValues());
    EXPECT_EQ(Values({1, 0.1, 0, 1}), Elements(m.B()));
    // Rows one after the other: 0.2 and 0.3 for equation 1, 0.4 for equation 2. The last 0 is the
    // excluded y[1](t-1) of equation 2, which has no place in the vector.
    EXPECT_EQ(Values({0.2, 0.3, 0.4, 0}), Elements(m.Gamma()));
    // The second argument selects a group: 0 gives all parameters of the equation, 1 those of B, 4
    // those of Gamma, exogenous and lagged together. With 2 the result is empty, even though
    // equation 1 includes z[1].
    EXPECT_EQ(Values({0.1, 0.2, 0.3}), m.EquationParameters(1, 0));
    EXPECT_EQ(Values({0.1}), m.EquationParameters(1, 1));
    EXPECT_EQ(Values({0.2, 0.3}), m.EquationParameters(1, 4));
    EXPECT_EQ(Values({}), m.EquationParameters(1, 2));
    EXPECT_EQ(Values({}), m.EquationParameters(2, 1));
    EXPECT_EQ(Values({0.4}), m.EquationParameters(2, 0));
    // Unlike EquationParameters(1, 1), this contains the fixed 1 of the equation's own variable.
    // Excluded variables are left out, so equation 2 gives a single value.
    EXPECT_EQ(Values({1, 0.1}), m.EndogenousCoefficients(1));
    EXPECT_EQ(Values({1}), m.EndogenousCoefficients(2));

    // A vector of another length writes nothing.
    EXPECT_THROW(m.SetParameters({9, 9, 9}), ModelError);
    EXPECT_THROW(m.SetParameters({9, 9, 9, 9, 9}), ModelError);
    EXPECT_EQ(Values({0.1, 0.2, 0.3, 0.4}), m.ParameterValues());

    // Excluding y[1](t-1) from equation 1 clears its coefficient only.
    m.SetIncluded(1, 4, false);
    // At() counts from 0, so (0, 1) is h(1,2). A stale value left here would still act in
    // calculations that read Gamma without asking the table.
    EXPECT_EQ(0.0, m.Gamma().At(0, 1));
    EXPECT_EQ(0.2, m.Gamma().At(0, 0));
    EXPECT_EQ(Names({"g(1,2)", "h(1,1)", "h(2,1)"}), m.ParameterNames());
    // Setting an unchanged flag keeps the coefficient.
    m.SetIncluded(1, 3, true);
    EXPECT_EQ(0.2, m.Gamma().At(0, 0));
    // Including again starts from 0.
    m.SetIncluded(1, 4, true);
    EXPECT_EQ(Values({0.1, 0.2, 0, 0.4}), m.ParameterValues());
}

// Gamma's columns are the exogenous variables first, then the lagged ones,
// whatever their order in the list.
TEST(SEM, LagListedBeforeAnExogenousVariable) {
    SEM m;
    m.AddEndogenous();
    m.AddLaggedEndogenous(2, 1);
    m.AddExogenousRange(0, 1);
    // Position 2 is the lag and position 3 is z[1], while in Gamma z[1] has the first column and
    // the lag the second. Code that goes from list positions to columns has to translate.
    m.SetIncluded(1, 2, true);
    m.SetIncluded(1, 3, true);
    EXPECT_EQ(Names({"y[1](t)", "y[1](t-2)", "z[1](t)"}), VariableNames(m));
    EXPECT_EQ(Names({"h(1,1)", "h(1,2)"}), m.ParameterNames());
    m.SetParameters({0.7, -0.3});
    EXPECT_EQ(0.7, m.Gamma().At(0, 0));
    EXPECT_EQ(-0.3, m.Gamma().At(0, 1));
    // Excludes the lag, so the second column is cleared and the 0.7 of z[1] stays. Taking the list
    // order for the column order would clear the wrong one.
    m.SetIncluded(1, 2, false);
    EXPECT_EQ(Values({0.7, 0}), Elements(m.Gamma()));
}

TEST(SEM, NamesAndPositions) {
    SEM m;
    m.AddEndogenous();
    m.AddExogenousRange(0, 1);
    m.AddExogenousRange(0, 1);
    m.AddLaggedEndogenous(3, 1);
    // A kind and number that do not exist give one past the end of the list, here 5, and so does
    // the unknown kind 9 below. Kind 0 passes the number through unchecked, as 7 shows, so callers
    // must compare the result with VariableCount() themselves.
    EXPECT_EQ(5, m.VariablePosition(2, 5));  // V + 1
    EXPECT_EQ(3, m.VariablePosition(2, 2));
    EXPECT_EQ(4, m.VariablePosition(3, 1));
    EXPECT_EQ(7, m.VariablePosition(0, 7));
    EXPECT_EQ(5, m.VariablePosition(9, 1));
    EXPECT_EQ("z[2](t)", m.VariableNameOf(2, 2));
    EXPECT_EQ("y[1](t-3)", m.VariableNameOf(3, 1));
    EXPECT_EQ("y[1](t-3)", m.VariableNameOf(0, 4));
    // Asking for the name of a missing variable is no error; it gives an empty text, whether the
    // number or the kind is out of range.
    EXPECT_EQ("", m.VariableNameOf(1, 2));
    EXPECT_EQ("", m.VariableNameOf(0, 5));
    EXPECT_EQ("", m.VariableNameOf(0, 0));
    EXPECT_EQ("", m.VariableNameOf(4, 1));
}

TEST(SEM, RemovingUnusedVariables) {
    SEM m;
    m.AddEndogenous();
    m.AddEndogenous();
    m.AddExogenousRange(0, 1);
    m.AddExogenousRange(5, 6);
    m.AddLaggedEndogenous(1, 1);
    m.AddLaggedEndogenous(1, 2);
    // Used are y[2] in equation 1, z[2] in equation 2 and y[2](t-1) in equation 1. That leaves
    // z[1] at position 3 and y[1](t-1) at position 5 to be removed.
    m.SetIncluded(1, 2, true);
    m.SetIncluded(2, 4, true);
    m.SetIncluded(1, 6, true);
    m.SetParameters({0.5, 0.6, 0.7});
    EXPECT_FALSE(m.AllVariablesUsed());
    m.RemoveUnusedVariables();
    EXPECT_TRUE(m.AllVariablesUsed());
    EXPECT_EQ(Names({"y[1](t)", "y[2](t)", "z[1](t)", "y[2](t-1)"}), VariableNames(m));
    EXPECT_EQ(5.0, m.VariableAt(3).Min());
    // In contrast to adding or deleting a variable, the inclusions survive and move with their
    // columns: position 4 becomes 3 and position 6 becomes 4.
    EXPECT_EQ(Table({{1, 1, 0, 1}, {0, 1, 1, 0}}), Inclusion(m));
    // Gamma starts afresh at its new size; B keeps its coefficients.
    EXPECT_EQ(Values({0, 0, 0, 0}), Elements(m.Gamma()));
    EXPECT_EQ(Values({1, 0.5, 0, 1}), Elements(m.B()));
    EXPECT_EQ(Names({"g(1,2)", "h(1,2)", "h(2,1)"}), m.ParameterNames());

    // An endogenous variable nothing includes stays.
    SEM lone;
    lone.AddEndogenous();
    // Even the inclusion of a variable in its own equation can be switched off, which leaves y[1]
    // unused.
    lone.SetIncluded(1, 1, false);
    lone.RemoveUnusedVariables();
    EXPECT_EQ(1, lone.VariableCount());
    EXPECT_FALSE(lone.AllVariablesUsed());
}

TEST(SEM, PositionsOutsideTheModelThrow) {
    SEM m;
    m.AddEndogenous();
    m.AddExogenousRange(0, 1);
    // The model has one equation and two variables, both counted from 1. The cases take 0 and the
    // first number past the end, for reading and for writing.
    const std::vector<std::function<void()>> misuses = {
        [&] { m.DeleteVariable(0); },
        [&] { m.DeleteVariable(3); },
        [&] { m.SetIncluded(0, 1, true); },
        [&] { m.SetIncluded(2, 1, true); },
        [&] { m.SetIncluded(1, 3, true); },
        [&] { (void)m.IsIncluded(1, 0); },
        [&] { (void)m.VariableAt(3); },
        [&] { (void)m.EquationParameters(2, 0); },
        [&] { (void)m.EndogenousCoefficients(0); },
    };
    for (std::size_t k = 0; k < misuses.size(); ++k) {
        EXPECT_THROW(misuses[k](), ModelError) << "misuse " << k;
    }
    EXPECT_EQ(2, m.VariableCount());
}

// A noise item keeps its own copy of the law: clearing the law registry must
// not leave a destroyed law in a model.
TEST(SEM, NoiseLawOutlivesTheLawRegistry) {
    std::vector<std::unique_ptr<Distribution>> registry;
    registry.push_back(std::make_unique<D9>());
    SEM m;
    m.AddEndogenous();
    m.AddEndogenous();
    std::vector<std::unique_ptr<Error>> items;
    items.push_back(NoiseItem(*registry[0], "norm", 0));
    items.push_back(std::make_unique<Error>());
    m.SetNoiseItems(std::move(items));
    // A different address shows that the item holds a copy; the pointer is compared while the
    // registry's law still exists.
    EXPECT_NE(registry[0].get(), m.NoiseItems()[0]->Law());
    registry.clear();

    const Error* item = m.NoiseItems()[0];
    ASSERT_NE(nullptr, item->Law());
    EXPECT_TRUE(item->DrawsNoise());
    EXPECT_EQ("norm", item->LawName());
    EXPECT_EQ(0, item->Index());
    // Calls into the copy after the original has been destroyed. The normal law is symmetric about
    // 0, so half of its mass lies below.
    EXPECT_EQ(0.5, item->Law()->Cdf(0.0));
    EXPECT_EQ("D9()", item->Law()->GetText());
    EXPECT_FALSE(m.NoiseItems()[1]->DrawsNoise());

    // A chosen law without a list position draws nothing.
    EXPECT_FALSE(Error(D9(), "norm", -1).DrawsNoise());
}

// Both refusals must come before the old items are replaced, so that "kept" is still in place at
// the end. Its index 3 is accepted in a model with one equation: the index is a position in a list
// of laws, not an equation number.
TEST(SEM, NoiseItemsMustFitTheEquations) {
    const D9 normal;
    SEM m;
    m.AddEndogenous();
    std::vector<std::unique_ptr<Error>> one;
    one.push_back(NoiseItem(normal, "kept", 3));
    m.SetNoiseItems(std::move(one));

    std::vector<std::unique_ptr<Error>> two;
    two.push_back(std::make_unique<Error>());
    two.push_back(std::make_unique<Error>());
    EXPECT_THROW(m.SetNoiseItems(std::move(two)), ModelError);
    // Holds one null pointer, so the length is right and only a check of each item can refuse it.
    std::vector<std::unique_ptr<Error>> missing(1);
    EXPECT_THROW(m.SetNoiseItems(std::move(missing)), ModelError);
    EXPECT_EQ("kept", m.NoiseItems().at(0)->LawName());

    // The constructor needs a copy of the law and throws when it cannot get one, so no item comes
    // to exist with a name but no law behind it.
    EXPECT_THROW(Error(BareLaw(), "bare", 0), ModelError);
}
