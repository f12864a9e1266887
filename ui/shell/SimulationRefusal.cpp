/*
 * Turns a fault text into a yes or no for the caller: an empty text passes, any other is shown in
 * an error box first.
 */
#include "ui/shell/SimulationRefusal.h"

#include "tasks/SimulationRequest.h"
#include "ui/toolkit/Dialogs.h"

namespace shellui {

bool SimulationAccepted(const std::string& fault) {
    if (fault.empty()) return true;
    toolkit::MessageBox("Моделирование невозможно: " + fault, "Ошибка", toolkit::mbOK | toolkit::miError);
    return false;
}

bool SimulationAccepted(const ParametersSet& request) { return SimulationAccepted(SimulationRequestFault(request)); }

}  // namespace shellui
