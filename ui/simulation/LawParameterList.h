#pragma once
// The law parameter list of the older simulation windows: one check-list
// line per parameter, "t[i] = value kind", checked when the parameter is
// estimated; and the flags set back from the checks.

class Distribution;

namespace toolkit {
class CheckListBox;
}

namespace simui {

// Empties the list; fills it when there is a law.
void FillLawParameters(toolkit::CheckListBox& list, const Distribution* law);
// Each parameter's estimated flag from its line's check.
void SetEstimatedFromChecks(const toolkit::CheckListBox& list, Distribution& law);

}  // namespace simui
