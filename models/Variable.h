#pragma once
// One variable of a simultaneous-equation model: endogenous y[j](t),
// exogenous z[j](t) drawn from a range or given by a formula of t, or a
// lagged endogenous y[e](t-L). Numbers count from 1 within each kind, in the
// order of the model's variable list; the model keeps them so.

#include "core/Parser.h"

#include <memory>
#include <string>

class SEM;

class Variable {
public:
    static constexpr int kEndogenous = 1;
    static constexpr int kExogenous = 2;
    static constexpr int kLagged = 3;

    static std::unique_ptr<Variable> NewEndogenous(int number);
    // The range is kept as given; the editor refuses min > max.
    static std::unique_ptr<Variable> NewExogenousRange(int number, double min, double max);
    // Parses the formula at once: a malformed one throws the parser's TError.
    static std::unique_ptr<Variable> NewExogenousExpression(int number, const std::string& expression);
    static std::unique_ptr<Variable> NewLagged(int number, int lag, int endogenous);

    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

    int Kind() const { return kind_; }
    int Number() const { return number_; }
    bool FromRange() const { return fromRange_; }
    double Min() const { return min_; }
    double Max() const { return max_; }
    std::string ExpressionText() const { return expression_; }
    // Number of the endogenous variable a lagged variable delays, and by how much.
    int EndogenousNumber() const { return endogenous_; }
    int Lag() const { return lag_; }
    // Holds the parsed formula of an expression variable; empty otherwise.
    CParser& Parser() { return parser_; }
    const CParser& Parser() const { return parser_; }

private:
    friend class SEM;
    Variable(int kind, int number) : kind_(kind), number_(number) {}

    int kind_;
    int number_;
    bool fromRange_ = false;
    double min_ = 0.0;
    double max_ = 0.0;
    std::string expression_;
    CParser parser_;
    int endogenous_ = 0;
    int lag_ = 0;
};
