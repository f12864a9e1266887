/*
 * Builds the kinds of model variable through factories that set only the fields each kind uses,
 * leaving the others at their defaults.
 */
#include "models/Variable.h"

std::unique_ptr<Variable> Variable::NewEndogenous(int number) {
    // Plain new, because the constructor is private and std::make_unique could not reach it.
    return std::unique_ptr<Variable>(new Variable(kEndogenous, number));
}

std::unique_ptr<Variable> Variable::NewExogenousRange(int number, double min, double max) {
    std::unique_ptr<Variable> v(new Variable(kExogenous, number));
    v->fromRange_ = true;
    v->min_ = min;
    v->max_ = max;
    return v;
}

std::unique_ptr<Variable> Variable::NewExogenousExpression(int number, const std::string& expression) {
    std::unique_ptr<Variable> v(new Variable(kExogenous, number));
    v->expression_ = expression;
    // If the parse throws, v releases the half-built variable and the caller receives nothing.
    v->parser_.Parse(expression);
    return v;
}

std::unique_ptr<Variable> Variable::NewLagged(int number, int lag, int endogenous) {
    std::unique_ptr<Variable> v(new Variable(kLagged, number));
    v->lag_ = lag;
    v->endogenous_ = endogenous;
    return v;
}
