/*
 * Formats parameters in one place, so registry and display names agree.
 */
#include "criteria/exponentiality/ExponentialityShape.h"

#include "core/TextUtils.h"

std::string ParameterText(double value) { return ToString(value, 1, 15); }
