#pragma once
// The criteria check list and the editor of the checked criteria's extra
// parameters, shared by the one-sample test windows. The window keeps its
// own set of those parameters; these keep it equal to the union of what the
// checked criteria declare, show the editable ones as rows (captions as
// keys) and read the edited texts back.

#include <string>
#include <vector>

class CriterionBase;
class ParametersSet;

namespace toolkit {
class CheckListBox;
class ValueListEditor;
}  // namespace toolkit

namespace hypothesesui {

// Appends a clone of the criterion of every checked item, in list order;
// the caller owns the clones. Nothing when either argument is null.
void CollectCheckedCriteria(std::vector<CriterionBase*>* criteria, const toolkit::CheckListBox* list);
// Deletes the criteria and empties the vector.
void FreeCriteria(std::vector<CriterionBase*>& criteria);

// Brings the set and the editor in step with the criteria's declared inputs:
// inputs no criterion declares any more leave the set with their rows; a new
// editable input gets a row with its start value. A parameter whose row
// exists takes the row's text, so the set holds what the editor shows.
// Nothing when an argument is null.
void SyncCriteriaValueEditor(const std::vector<CriterionBase*>* criteria, ParametersSet* criteriaParameters,
                             toolkit::ValueListEditor* editor);

// Reads every row back into the set by the type of the parameter held; an
// empty cell stands for `enteredValue` (the text the current row had when
// the editor was entered) and stays empty. Nothing when the set or the
// editor is null.
void ApplyCriteriaValueEditor(ParametersSet* criteriaParameters, const std::string& enteredValue,
                              toolkit::ValueListEditor* editor);

// The check of a value cell when it is left: the index of the true
// hypothesis' law is limited to 0..1 in the cell.
void ValidateCriteriaValue(toolkit::ValueListEditor* editor, int col, int row, const std::string& key,
                           const std::string& value);

// Lenient readings of cell texts, which refuse nothing: leading blanks and
// one sign, digits up to the first other character, 0 without a digit
// (limited to the int range); a real is the longest leading part that reads
// as one, 0 when there is none or it is not finite.
int ReadLeadingInteger(const std::string& text);
double ReadLeadingReal(const std::string& text);

}  // namespace hypothesesui
