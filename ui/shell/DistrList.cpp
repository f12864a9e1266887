/*
 * Fills a check list from the law registry, with the law's pointer kept as the object of its item,
 * so checks turn into a vector of laws and back without a lookup by name. PickDistributions runs
 * the round: check the caller's laws, show the window, read the checks back. The list and the
 * select-all box drive each other: a click on the box sets the items, and a click on an item
 * recomputes the box, with updating_ marking a state written by code.
 */
#include "ui/shell/DistrList.h"

#include <algorithm>

#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace shellui {

TDistrList::TDistrList(toolkit::Form* owner) : Form("DistrList", owner) {
    SetCaption("Список распределений");
    SetClientSize(330, 330);
    SetBorderStyle(toolkit::BorderStyle::Dialog);
    SetPosition(toolkit::FormPosition::MainFormCenter);

    Distributions = new toolkit::CheckListBox(this, "Distributions");
    Distributions->SetBounds(8, 8, 314, 276);
    Distributions->OnClickCheck = [this] { DistributionsClickCheck(); };
    SelectAll = new toolkit::CheckBox(this, "SelectAll", "Выделить все");
    SelectAll->SetBounds(8, 297, 150, 17);
    SelectAll->SetAllowGrayed(true);
    SelectAll->OnClick = [this] { SelectAllClick(); };
    BClose = new toolkit::Button(this, "BClose", "Применить");
    BClose->SetDefault(true);
    BClose->SetBounds(232, 292, 90, 27);
    BClose->SetModalResult(toolkit::mrOk);

    std::vector<Distribution*> laws;
    DistrManagerImpl::Instance()->GetAll(laws);
    for (Distribution* law : laws) Distributions->AddItem(law->GetName(0), law);
    FinishCreate();
}

void TDistrList::CheckDistributions(const std::vector<Distribution*>& laws) {
    for (int i = 0; i < Distributions->Count(); ++i) {
        auto* law = static_cast<Distribution*>(Distributions->Object(i));
        // Laws are matched by address. One that has no item in the list is passed over here, and
        // so is missing from what GetCheckedDistributions returns later.
        Distributions->SetChecked(i, std::find(laws.begin(), laws.end(), law) != laws.end());
    }
    ShowAllChecked();
}

void TDistrList::GetCheckedDistributions(std::vector<Distribution*>& laws) const {
    laws.clear();
    for (int i = 0; i < Distributions->Count(); ++i)
        if (Distributions->Checked(i)) laws.push_back(static_cast<Distribution*>(Distributions->Object(i)));
}

void TDistrList::SelectAllClick() {
    // Grayed only sums up a mixed list, so it is no order to the items; without this return a
    // click reaching that state would overwrite the user's choice.
    if (updating_ || SelectAll->State() == toolkit::CheckState::Grayed) return;
    const bool checked = SelectAll->Checked();
    for (int i = 0; i < Distributions->Count(); ++i) Distributions->SetChecked(i, checked);
}

void TDistrList::DistributionsClickCheck() { ShowAllChecked(); }

void TDistrList::ShowAllChecked() {
    int checked = 0;
    for (int i = 0; i < Distributions->Count(); ++i)
        if (Distributions->Checked(i)) ++checked;
    toolkit::CheckState state = toolkit::CheckState::Grayed;
    // Zero is tested first, so an empty list gives unchecked although 0 also equals its count. Of
    // five items, three checked leave the state grayed and five make it checked.
    if (checked == 0)
        state = toolkit::CheckState::Unchecked;
    else if (checked == Distributions->Count())
        state = toolkit::CheckState::Checked;
    updating_ = true;
    SelectAll->SetState(state);
    updating_ = false;
}

bool PickDistributions(std::vector<Distribution*>& laws) {
    TDistrList picker;
    picker.CheckDistributions(laws);
    // Leaves before GetCheckedDistributions, whose first step clears the sequence.
    if (picker.ShowModal() != toolkit::mrOk) return false;
    picker.GetCheckedDistributions(laws);
    return true;
}

}  // namespace shellui
