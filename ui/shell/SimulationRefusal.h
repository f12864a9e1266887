#pragma once
// The box a window shows instead of queueing a simulation the generator
// would refuse. The generator tells such a refusal only in the log, where
// the user who pressed the button never looks: the window asks first and
// leaves its controls as they were.

#include <string>

class ParametersSet;

namespace shellui {

// True, and nothing shown, when the fault is empty; otherwise the error box
// "Моделирование невозможно: " and the fault, then false.
bool SimulationAccepted(const std::string& fault);
// The same for a request as the generator reads it (SimulationRequestFault).
bool SimulationAccepted(const ParametersSet& request);

}  // namespace shellui
