#pragma once
// Lists of samples and laws keep the chosen object as the item's object;
// these select the item of a given object.

#include <cstddef>
#include <vector>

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

// The entry of an item in what a window keeps beside its list item by item
// (such as the registry's references of the listed objects); an empty one
// for an index of no item.
template <class Entry>
Entry ListedAt(const std::vector<Entry>& listed, int index) {
    return index >= 0 && index < static_cast<int>(listed.size()) ? listed[static_cast<std::size_t>(index)] : Entry{};
}

}  // namespace shellui
