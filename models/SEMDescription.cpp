// Identification of a model by the order condition, and its description as
// the workbench shows it.

#include "core/TextUtils.h"
#include "models/SEM.h"

#include <cmath>
#include <cstdio>

namespace {

// A range bound as a whole number, truncated toward zero: -5.7 gives -5.
std::string WholeNumber(double value) {
    // The longest finite double printed with no decimals has 309 digits, so with a sign and the
    // terminator it still fits.
    char buffer[400];
    // Adding 0 turns the -0 of a truncated -0.5 into 0.
    std::snprintf(buffer, sizeof buffer, "%.0f", std::trunc(value) + 0.0);
    return buffer;
}

}  // namespace

// Equations count from 1 while the rows of included_ count from 0; the second index is the
// position in variables_, not the variable's own number. The equation's own variable is counted
// too when its flag is set.
int SEM::CountIncludedEndogenous(int equation) const {
    CheckEquation(equation);
    int count = 0;
    for (int p = 0; p < VariableCount(); ++p) {
        if (included_[equation - 1][p] && variables_[p]->Kind() == Variable::kEndogenous) {
            ++count;
        }
    }
    return count;
}

int SEM::CountIncludedPredetermined(int equation) const {
    CheckEquation(equation);
    int count = 0;
    for (int p = 0; p < VariableCount(); ++p) {
        const int kind = variables_[p]->Kind();
        if (included_[equation - 1][p] && (kind == Variable::kExogenous || kind == Variable::kLagged)) {
            ++count;
        }
    }
    return count;
}

// The order condition: predetermined variables left out of the equation, less its endogenous ones,
// plus 1 for the dependent variable. With 4 predetermined in the model, 2 of them included and 2
// endogenous included, 4 - 2 - 2 + 1 = 1, so overidentified; 0 is exact and a negative value
// unidentified.
int SEM::IdentificationDegree(int equation) const {
    return PredeterminedCount() - CountIncludedPredetermined(equation) - CountIncludedEndogenous(equation) + 1;
}

// Returns 0 when some equation is unidentified, 2 when none is but at least one is overidentified,
// otherwise 1. KClassEstimate refuses to run on 0.
int SEM::SystemIdentification() const {
    bool over = false;
    for (int i = 1; i <= nEnd_; ++i) {
        const int degree = IdentificationDegree(i);
        if (degree < 0) {
            return 0;
        }
        // A positive degree cannot end the loop, because a later equation may still be
        // unidentified and that outweighs it.
        over = over || degree > 0;
    }
    return over ? 2 : 1;
}

// Three passes over variables_ put the endogenous terms first, then the exogenous, then the
// lagged, whatever their order there. Each term ends in "+", so the closing noise term completes
// the sum even when there are no others.
std::string SEM::EquationText(int equation) const {
    CheckEquation(equation);
    const std::string i = ToString(equation);
    const auto& row = included_[equation - 1];
    std::string text = VariableNameOf(Variable::kEndogenous, equation) + "=";
    for (int p = 0; p < VariableCount(); ++p) {
        const Variable& v = *variables_[p];
        // The equation's own variable already stands on the left. The others carry a minus,
        // matching EndogenousRegressors, which negates their data.
        if (row[p] && v.Kind() == Variable::kEndogenous && v.Number() != equation) {
            text += "-g(" + i + "," + ToString(v.Number()) + ")*" + VariableName(v) + "+";
        }
    }
    for (int p = 0; p < VariableCount(); ++p) {
        const Variable& v = *variables_[p];
        if (row[p] && v.Kind() == Variable::kExogenous) {
            text += "h(" + i + "," + ToString(v.Number()) + ")*" + VariableName(v) + "+";
        }
    }
    for (int p = 0; p < VariableCount(); ++p) {
        const Variable& v = *variables_[p];
        if (row[p] && v.Kind() == Variable::kLagged) {
            // Lagged variables are numbered after the exogenous ones, as in the columns of X_:
            // with nExo_ = 3, lagged variable 2 in equation 1 gets h(1,5).
            text += "h(" + i + "," + ToString(nExo_ + v.Number()) + ")*" + VariableName(v) + "+";
        }
    }
    return text + "e[" + i + "](t)";
}

std::string SEM::ExogenousDescription(const Variable& variable) const {
    switch (variable.Kind()) {
    case Variable::kEndogenous:
    case Variable::kLagged:
        return VariableName(variable);
    case Variable::kExogenous: {
        const std::string head = VariableName(variable) + "=";
        if (variable.FromRange()) {
            // Only the shown bounds are truncated: a range from 0.5 to 2.9 reads [0,2].
            return head + "[" + WholeNumber(variable.Min()) + "," + WholeNumber(variable.Max()) + "]";
        }
        return head + variable.ExpressionText();
    }
    default:
        return std::string();
    }
}

// Builds the lines top to bottom, with indentation as part of the text. The exogenous and lagged
// headings appear only when the model has such variables.
std::vector<std::string> SEM::Description() const {
    std::vector<std::string> lines;
    lines.push_back("Уравнения:");
    for (int i = 1; i <= nEnd_; ++i) {
        lines.push_back("  " + EquationText(i));
    }
    lines.push_back("Переменные:");
    lines.push_back("  Эндогенные:");
    for (const auto& v : variables_) {
        if (v->Kind() == Variable::kEndogenous) {
            lines.push_back("    " + VariableName(*v));
        }
    }
    if (nExo_ > 0) {
        lines.push_back("  Экзогенные:");
        for (const auto& v : variables_) {
            if (v->Kind() == Variable::kExogenous) {
                lines.push_back("    " + ExogenousDescription(*v));
            }
        }
    }
    if (nLag_ > 0) {
        lines.push_back("  Лаговые эндогенные:");
        for (const auto& v : variables_) {
            if (v->Kind() == Variable::kLagged) {
                lines.push_back("    " + VariableName(*v));
            }
        }
    }
    for (int i = 1; i <= nEnd_; ++i) {
        const int degree = IdentificationDegree(i);
        std::string line = "Уравнение " + ToString(i);
        if (degree < 0) {
            line += " - Неидентифицируемое";
        } else if (degree == 0) {
            line += " - Точно идентифицируемое";
        } else {
            // Only an overidentified equation shows its degree, the number of surplus
            // restrictions.
            line += " - Сверхидентифицируемое (" + ToString(degree) + ")";
        }
        lines.push_back(line);
    }
    switch (SystemIdentification()) {
    case 0:
        lines.push_back("Система неидентифицируемая");
        break;
    case 1:
        lines.push_back("Система точно идентифицируемая");
        break;
    default:
        lines.push_back("Система сверхидентифицируемая");
        break;
    }
    return lines;
}
