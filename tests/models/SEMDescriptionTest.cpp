// Identification by the order condition and the description of a model,
// byte for byte in code page 1251.

#include "models/ModelError.h"
#include "models/SEM.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A model of endogenous variables and `predetermined` exogenous range
// variables in which each equation includes the listed positions besides its own.
std::unique_ptr<SEM> Build(int endogenous, int predetermined, const std::vector<std::vector<int>>& includes) {
    // Endogenous variables go in first, so they take positions 1 to `endogenous` and the exogenous
    // ranges follow. With 3 and 1, position 4 is z[1].
    auto m = std::make_unique<SEM>();
    for (int i = 0; i < endogenous; ++i) {
        m->AddEndogenous();
    }
    for (int c = 0; c < predetermined; ++c) {
        m->AddExogenousRange(0, 1);
    }
    for (std::size_t i = 0; i < includes.size(); ++i) {
        // Positions count from 1 over the whole variable list. The own variable needs no entry: an
        // empty list still gives m = 1 in the cases below.
        for (int p : includes[i]) {
            m->SetIncluded(static_cast<int>(i) + 1, p, true);
        }
    }
    return m;
}

}  // namespace

TEST(SEMIdentification, CountsDegreesAndVerdicts) {
    struct Case {
        const char* what;
        int endogenous;
        int predetermined;
        std::vector<std::vector<int>> includes;
        std::vector<int> m;  // per equation
        std::vector<int> k;
        // K - k - m + 1, where K is the number of predetermined variables. For two endogenous and
        // K = 2, an equation with m = 2 and k = 1 gets 2 - 1 - 2 + 1 = 0, exactly identified.
        std::vector<int> d;
        // 0 when some degree is negative, even if others are positive; otherwise 2 when some
        // degree is positive, and 1 when all are zero. A model without equations also gives 1.
        int system;
        Lines verdicts;  // the description's last lines
    };
    const std::vector<Case> cases = {
        {"own variable only, K = 2", 1, 2, {{}}, {1}, {0}, {2}, 2,
         {"Уравнение 1 - Сверхидентифицируемое (2)", "Система сверхидентифицируемая"}},
        {"two other endogenous and all of K = 1", 3, 1, {{2, 3, 4}, {}, {}}, {3, 1, 1}, {1, 0, 0}, {-2, 1, 1}, 0,
         {"Уравнение 1 - Неидентифицируемое", "Уравнение 2 - Сверхидентифицируемое (1)",
          "Уравнение 3 - Сверхидентифицируемое (1)", "Система неидентифицируемая"}},
        {"exactly and over-identified", 2, 2, {{2, 3}, {}}, {2, 1}, {1, 0}, {0, 2}, 2,
         {"Уравнение 1 - Точно идентифицируемое", "Уравнение 2 - Сверхидентифицируемое (2)",
          "Система сверхидентифицируемая"}},
        {"both exactly identified", 2, 2, {{2, 3}, {1, 4}}, {2, 2}, {1, 1}, {0, 0}, 1,
         {"Уравнение 1 - Точно идентифицируемое", "Уравнение 2 - Точно идентифицируемое",
          "Система точно идентифицируемая"}},
        {"no equations", 0, 1, {}, {}, {}, {}, 1, {"Система точно идентифицируемая"}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<SEM> model = Build(c.endogenous, c.predetermined, c.includes);
        const SEM& m = *model;
        for (int i = 1; i <= c.endogenous; ++i) {
            EXPECT_EQ(c.m[i - 1], m.CountIncludedEndogenous(i)) << c.what << ", equation " << i;
            EXPECT_EQ(c.k[i - 1], m.CountIncludedPredetermined(i)) << c.what << ", equation " << i;
            EXPECT_EQ(c.d[i - 1], m.IdentificationDegree(i)) << c.what << ", equation " << i;
        }
        EXPECT_EQ(c.system, m.SystemIdentification()) << c.what;
        const Lines description = m.Description();
        // Stops the test before the iterator arithmetic below could reach in front of begin().
        ASSERT_GE(description.size(), c.verdicts.size());
        // The verdicts close the description, so only its tail is compared; the equations and
        // variables before them are left to the tests below.
        EXPECT_EQ(c.verdicts, Lines(description.end() - static_cast<std::ptrdiff_t>(c.verdicts.size()), description.end()))
            << c.what;
    }
    // The model has one equation, so index 2 is out of range and must be refused with an
    // exception.
    EXPECT_THROW((void)Build(1, 0, {{}})->IdentificationDegree(2), ModelError);
}

TEST(SEMDescription, WholeModel) {
    SEM m;
    m.AddEndogenous();
    m.AddEndogenous();
    m.AddExogenousRange(-5.7, 5.7);
    m.AddLaggedEndogenous(1, 1);
    m.AddExogenousExpression("1+0.9*t");
    // The list is y[1], y[2], z[1], y[1](t-1), z[2]. Equation 1 takes all five, giving degree 3 -
    // 3 - 2 + 1 = -1; equation 2 takes itself and z[1], giving 3 - 1 - 1 + 1 = 2.
    m.SetIncluded(1, 2, true);
    m.SetIncluded(1, 3, true);
    m.SetIncluded(1, 4, true);
    m.SetIncluded(1, 5, true);
    m.SetIncluded(2, 3, true);
    // The g term has a minus because endogenous coefficients belong to the left side of the
    // equation. The lag is added before z[2], yet it gets the last coefficient, h(1,3).
    const Lines expected = {
        "Уравнения:",
        "  y[1](t)=-g(1,2)*y[2](t)+h(1,1)*z[1](t)+h(1,2)*z[2](t)+h(1,3)*y[1](t-1)+e[1](t)",
        "  y[2](t)=h(2,1)*z[1](t)+e[2](t)",
        "Переменные:",
        "  Эндогенные:",
        "    y[1](t)",
        "    y[2](t)",
        "  Экзогенные:",
        "    z[1](t)=[-5,5]",
        "    z[2](t)=1+0.9*t",
        "  Лаговые эндогенные:",
        "    y[1](t-1)",
        "Уравнение 1 - Неидентифицируемое",
        "Уравнение 2 - Сверхидентифицируемое (2)",
        "Система неидентифицируемая",
    };
    const Lines description = m.Description();
    EXPECT_EQ(expected, description);
    // The texts are code page 1251 bytes.
    ASSERT_FALSE(description.empty());
    // Escapes pin the bytes themselves, independently of how the Cyrillic literals above are
    // encoded.
    EXPECT_EQ("\xD3\xF0\xE0\xE2\xED\xE5\xED\xE8\xFF:", description.front());
    EXPECT_EQ("\xD1\xE8\xF1\xF2\xE5\xEC\xE0 \xED\xE5\xE8\xE4\xE5\xED\xF2\xE8\xF4\xE8\xF6\xE8\xF0\xF3\xE5\xEC\xE0\xFF",
              description.back());
    // Twelve lines of equations and variables, 0 to 11, come before the first verdict.
    EXPECT_EQ("\xD3\xF0\xE0\xE2\xED\xE5\xED\xE8\xE5 1 - \xCD\xE5\xE8\xE4\xE5\xED\xF2\xE8\xF4\xE8\xF6\xE8\xF0\xF3\xE5\xEC\xEE\xE5",
              description.at(12));
}

TEST(SEMDescription, OnlyEndogenousVariables) {
    SEM m;
    m.AddEndogenous();
    // With no predetermined variables the degree is 0 - 0 - 1 + 1 = 0, and the headings of the two
    // empty groups are left out.
    const Lines expected = {
        "Уравнения:", "  y[1](t)=e[1](t)", "Переменные:", "  Эндогенные:", "    y[1](t)",
        "Уравнение 1 - Точно идентифицируемое", "Система точно идентифицируемая",
    };
    EXPECT_EQ(expected, m.Description());
}

TEST(SEMDescription, VariablesWithTheirLaws) {
    // Bounds are cut toward zero, not rounded down: -5.7 prints as -5, and -0.5 as 0 without a
    // sign. Large values appear in full digits, not with an exponent.
    const std::vector<std::pair<std::pair<double, double>, std::string>> ranges = {
        {{0.5, 2.5}, "z[1](t)=[0,2]"},
        {{-5.7, 5.7}, "z[1](t)=[-5,5]"},
        {{-0.5, 0.5}, "z[1](t)=[0,0]"},
        {{-1e6, 3}, "z[1](t)=[-1000000,3]"},
    };
    for (const auto& [range, text] : ranges) {
        SEM m;
        m.AddExogenousRange(range.first, range.second);
        EXPECT_EQ(text, m.ExogenousDescription(m.VariableAt(1)));
    }
    SEM m;
    m.AddEndogenous();
    // The lag comes first, then the number of the endogenous variable: (4, 1) is y[1](t-4).
    m.AddLaggedEndogenous(4, 1);
    m.AddExogenousExpression("sin(t) + 2");
    // Endogenous and lagged variables have no law, so just their name comes back; an expression is
    // repeated with its spaces.
    EXPECT_EQ("y[1](t)", m.ExogenousDescription(m.VariableAt(1)));
    EXPECT_EQ("y[1](t-4)", m.ExogenousDescription(m.VariableAt(2)));
    EXPECT_EQ("z[1](t)=sin(t) + 2", m.ExogenousDescription(m.VariableAt(3)));
}

// The equation text names the coefficients as the parameter vector does:
// exogenous before lagged, whatever the list order.
TEST(SEMDescription, EquationTextFollowsTheParameterOrder) {
    SEM m;
    m.AddEndogenous();
    m.AddLaggedEndogenous(2, 1);
    m.AddExogenousRange(0, 1);
    m.SetIncluded(1, 2, true);
    m.SetIncluded(1, 3, true);
    EXPECT_EQ("y[1](t)=h(1,1)*z[1](t)+h(1,2)*y[1](t-2)+e[1](t)", m.EquationText(1));
    const Lines description = m.Description();
    EXPECT_EQ(Lines({"  Экзогенные:", "    z[1](t)=[0,1]", "  Лаговые эндогенные:", "    y[1](t-2)"}),
              Lines(description.begin() + 5, description.begin() + 9));
}
