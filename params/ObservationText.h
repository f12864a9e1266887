#pragma once
// The text of one sample record, as parameter values and reports show it.
// It lives above core, which knows nothing of samples.

#include <string>

#include "params/Observation.h"

// One observation with FormatDouble: "x", "[a, b]", "[-infty, b]",
// "[a, +infty]" or "undefinded".
std::string ObservationToString(const Observation& observation, const std::string& conversion);
