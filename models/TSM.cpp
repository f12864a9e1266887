/*
 * Edits a model that starts with one endogenous variable and grows by lags of it and by a trend,
 * which is held as an exogenous variable. Changing the order or the trend ends with
 * IncludeAllPredetermined, after the variable list has changed.
 */
#include "models/TSM.h"

#include "models/ModelError.h"

#include <utility>

TSM::TSM() { AddEndogenous(); }

TSM::~TSM() = default;

void TSM::IncreaseOrder() {
    // With order_ at 2 this adds lag 3; order_ rises only once the call has returned.
    AddLaggedEndogenous(order_ + 1, 1);
    ++order_;
    IncludeAllPredetermined();
}

void TSM::SetTrend(std::string expression) {
    // An existing trend is kept and the new expression ignored; replacing it takes RemoveTrend
    // first.
    if (hasTrend_ != 0) {
        return;
    }
    AddExogenousExpression(expression);
    IncludeAllPredetermined();
    hasTrend_ = 1;
}

void TSM::RemoveTrend() {
    if (hasTrend_ == 0) {
        return;
    }
    DeleteLastOfKind(Variable::kExogenous);
    IncludeAllPredetermined();
    hasTrend_ = 0;
}

std::string TSM::TrendExpression() const {
    // Positions count from 1, and the search runs from the end, as in DeleteLastOfKind.
    for (int p = VariableCount(); p >= 1; --p) {
        const Variable& v = VariableAt(p);
        if (v.Kind() == Variable::kExogenous) {
            return v.ExpressionText();
        }
    }
    return std::string();
}

void TSM::DeleteLastOfKind(int kind) {
    // Without y[1](t) the model would have no equation left to include its
    // predetermined variables in.
    if (kind == Variable::kEndogenous) {
        throw ModelError();
    }
    for (int p = VariableCount(); p >= 1; --p) {
        if (VariableAt(p).Kind() == kind) {
            DeleteVariable(p);
            // Both are recounted from the remaining variables, as either a lag or the trend may
            // have gone.
            order_ = LaggedCount();
            hasTrend_ = ExogenousCount() > 0 ? 1 : 0;
            return;
        }
    }
}

void TSM::SetModelingParameters(int n, const std::string& method, int parameter) {
    modN_ = n;
    modMethod_ = method;
    modParameter_ = parameter;
}

ModParam TSM::GetModelingParameters() const {
    ModParam p;
    p.modN = modN_;
    p.modMethod = modMethod_;
    p.modParameter = modParameter_;
    return p;
}
