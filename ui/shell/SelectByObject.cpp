/*
 * One helper on the shared ItemList base sets the selection for combo boxes and list boxes alike,
 * so both follow the same rules.
 */
#include "ui/shell/SelectByObject.h"

#include "ui/toolkit/ListControls.h"

namespace shellui {

namespace {

void SelectByObject(toolkit::ItemList* list, const void* object) {
    if (list == nullptr) return;
    if (object == nullptr) {
        list->SetItemIndex(-1);
        return;
    }
    const int index = list->IndexOfObject(object);
    // A negative index means not found, and must not clear the selection.
    if (index >= 0) list->SetItemIndex(index);
}

}  // namespace

void SelectComboItemByObject(toolkit::ComboBox* list, const void* object) { SelectByObject(list, object); }

void SelectListItemByObject(toolkit::ListBox* list, const void* object) { SelectByObject(list, object); }

}  // namespace shellui
