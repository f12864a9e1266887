#pragma once
// Lists of samples and laws keep the chosen object as the item's object;
// these select the item of a given object.

namespace toolkit {
class ComboBox;
class ListBox;
}  // namespace toolkit

namespace shellui {

// Selects the first item holding the object. A null object selects nothing
// (item index -1); an object no item holds leaves the selection as it was; a
// null list is left alone. No change event runs.
void SelectComboItemByObject(toolkit::ComboBox* list, const void* object);
void SelectListItemByObject(toolkit::ListBox* list, const void* object);

}  // namespace shellui
