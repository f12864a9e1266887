/*
 * Shows a law's parameters as check-list lines and reads the checks back as estimated flags; line
 * i stands for parameter i both ways.
 */
#include "ui/simulation/LawParameterList.h"

#include <string>

#include "core/NumberFormat.h"
#include "distributions/Distribution.h"
#include "ui/toolkit/ListControls.h"

namespace simui {

void FillLawParameters(toolkit::CheckListBox& list, const Distribution* law) {
    list.Clear();
    if (law == nullptr) return;
    for (int i = 0; i < law->GetParameterCount(); ++i) {
        list.AddItem("t[" + std::to_string(i) + "] = " + FormatGeneral(law->GetParameter(i), 6, '.') + " " +
                     ParameterKindText(law->GetParameterKind(i)));
        list.SetChecked(i, law->GetEstimated(i) != 0);
    }
}

void SetEstimatedFromChecks(const toolkit::CheckListBox& list, Distribution& law) {
    // The smaller count bounds the loop, so a parameter without a line keeps its flag.
    for (int i = 0; i < law.GetParameterCount() && i < list.Count(); ++i) law.SetEstimated(i, list.Checked(i) ? 1 : 0);
}

}  // namespace simui
