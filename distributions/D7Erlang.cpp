#include "distributions/D7Erlang.h"

#include "core/TextUtils.h"

#include <cmath>

namespace {

// The order as a whole number, truncated toward zero; a value no int holds
// is shown as it is.
std::string OrderText(double value) {
    if (std::fabs(value) < 2147483647.0) return ToString(static_cast<int>(value));
    return ToString(value);
}

}  // namespace

D7::D7(double lambda, int lambdaEstimated) : D28(lambda, lambdaEstimated, 1, 0) { SetCode("D7"); }

Distribution* D7::Clone() const { return new D7(lambda_, lambdaEstimated_); }

std::string D7::GetName(int shortForm) const { return shortForm ? "Эрл" : "Эрланга"; }

std::string D7::GetDescription(int shortForm) const {
    if (shortForm) return "Эрл(" + OrderText(lambda_) + ")";
    return "Эрланга порядка " + OrderText(lambda_);
}

int D7::GetParameterCount() const { return 1; }
