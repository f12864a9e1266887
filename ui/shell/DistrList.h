#pragma once
// The law picker: a modal check list of every registered law, from which a
// window takes a set of laws. The caller owns its sequence of laws; the
// picker only points at the registry's laws.

#include <vector>

#include "ui/toolkit/Form.h"

class Distribution;

namespace toolkit {
class Button;
class CheckBox;
class CheckListBox;
}  // namespace toolkit

namespace shellui {

class TDistrList : public toolkit::Form {
public:
    // Filled once here, in registry order.
    explicit TDistrList(toolkit::Form* owner = nullptr);

    // Checks exactly the items whose law is in the sequence.
    void CheckDistributions(const std::vector<Distribution*>& laws);
    // The checked laws, in item order, replace the sequence's content.
    void GetCheckedDistributions(std::vector<Distribution*>& laws) const;

    toolkit::CheckListBox* Distributions;
    toolkit::CheckBox* SelectAll;
    toolkit::Button* BClose;

private:
    void SelectAllClick();
    void DistributionsClickCheck();
    // "Выделить все" grayed when some items are checked and some not.
    void ShowAllChecked();
    bool updating_ = false;
};

// The picker's use by a window: opens it with the laws checked and, on
// "Применить", puts the checked laws into the sequence. False, with the
// sequence unchanged, when the picker was closed otherwise.
bool PickDistributions(std::vector<Distribution*>& laws);

}  // namespace shellui
