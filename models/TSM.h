#pragma once
// The autoregressive time-series model
//
//     y_t = c z_t + a_1 y_(t-1) + ... + a_p y_(t-p) + u_t,
//
// a SEM of one equation, y[1](t), whose equation always includes every
// lagged value y[1](t-1) .. y[1](t-p) and the optional trend z[1](t), a
// formula of t. Its structural parameters are the trend coefficient h(1,1)
// when there is a trend, then one coefficient per lag. Every change of the
// order or the trend rebuilds Gamma as zeros: the coefficients are entered
// again afterwards. The order only grows.

#include "models/SEM.h"

#include <string>

// The settings of a simulation study of a time-series model.
struct ModParam {
    int modN = 0;
    // Always "M_OLS": least squares is the only method of these models.
    std::string modMethod;
    // The structural parameter looked at, from 1.
    int modParameter = 0;
};

class TSM : public SEM {
public:
    // y[1](t) alone: one equation, B = [1], a noise item without a law,
    // order 0, no trend. Study settings n 100, "M_OLS", parameter 1.
    TSM();
    ~TSM() override;

    int Order() const { return order_; }
    bool HasTrend() const { return hasTrend_ != 0; }

    // Adds y[1](t-p) for the new order p.
    void IncreaseOrder();
    // Adds the trend with that formula; a model that has one keeps its
    // formula. A malformed formula throws the parser's TError and changes
    // nothing.
    void SetTrend(std::string expression);
    // Deletes the trend; nothing without one.
    void RemoveTrend();
    // The formula of the trend; the empty text without one.
    std::string TrendExpression() const;
    // Deletes the last variable of a kind (2 exogenous, 3 lagged) in list
    // order; nothing when there is none. The series itself (kind 1) is never
    // deleted: ModelError. Order and trend follow what is left.
    void DeleteLastOfKind(int kind);

    // Stored as given, nothing validated.
    void SetModelingParameters(int n, const std::string& method, int parameter);
    ModParam GetModelingParameters() const;

private:
    int order_ = 0;
    int hasTrend_ = 0;
    int modN_ = 100;
    std::string modMethod_ = "M_OLS";
    int modParameter_ = 1;
};
